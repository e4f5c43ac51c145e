#pragma once

#include "QorFrameExport.h"
#include "QorFrmDialog.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCmdWorkshop;
class QorDlgEditor;
class QorDlgLabel;
class l_QorApplicationFrame;

// The New workbench dialog "NewWorkbench" (docs/user-workbenches.md): the user titles a new user workbench
// of the current workshop. OK makes it, registers it, makes it current and saves it; a missing or taken
// title is refused with a warning and the dialog stays. The dialog destroys itself after OK, Cancel or the
// close box; its destruction refreshes the open Customize dialog.
class QOR_MODULE_API QorNewWorkbench : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  QorNewWorkbench();
  ~QorNewWorkbench() override;

  // "QorNewWorkbench" for level 0; the frame dialog's files below.
  QorString GetResourceFilename(int level) const override;

  // data, when not null, is the title (a QorUnicodeString*) used instead of the editor's text.
  void OkCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // The name the dialog gives its workbench.
  const QorString& GetWorkbenchName() const { return _name; }

  // The name of a new workbench of workshop, from root: root, a number of three digits and what follows
  // the generated part of the current workbench's name, the first such name not taken in the workshop.
  static QorString GenerateName(const QorCmdWorkshop* workshop, const QorString& root);

  static constexpr QorDlgStyle Style = 0xE01;

 private:
  QorUnicodeString InitialTitle() const;
  void WarnFavoritesFull() const;

  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _workshop = nullptr;
  QorDlgEditor* _editor = nullptr;
  QorDlgLabel* _label = nullptr;
  QorString _name;
  QorListValQorUnicodeString _existingTitles;
};

#pragma once

#include "QorBaseUnknown.h"
#include "QorDlgWindow.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorUnicodeString.h"

class QorCmdWorkbench;
class QorDlgEditor;
class l_QorApplicationFrame;

// The Rename workbench dialog "RenameWorkbench" (docs/user-workbenches.md): gives a user workbench a new
// title in the tree, in the frame's registry and in its settings entry. A missing or taken title (its own
// present title included) is refused with a warning and the dialog stays. The dialog ends itself after OK,
// Cancel or the close box; its destruction refreshes the open Customize dialog.
class QOR_MODULE_API QorRenameWorkbench : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  // workbench may be null: the dialog then retitles nothing.
  explicit QorRenameWorkbench(QorCmdWorkbench* workbench);
  ~QorRenameWorkbench() override;

  // "QorRenameWorkbench" for level 0; the dialog's files below.
  QorString GetResourceFilename(int level) const override;

  // data, when not null, is the new title (a QorUnicodeString*) used instead of the editor's text.
  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  static constexpr QorDlgStyle Style = 0x40E01;

 private:
  void RetitleSettingsEntry(const QorUnicodeString& title) const;
  void End();

  l_QorApplicationFrame* _frame = nullptr;
  // Held, so that a workbench deleted while the dialog is open is never reached freed.
  QorSmartPtr<QorCmdWorkbench> _workbench;
  QorDlgEditor* _editor = nullptr;
  QorListValQorUnicodeString _existingTitles;
};

// The factory of the class-name dictionary: the dialog on the workbench argument points to. An argument
// that is not a workbench of the frame's tree (a header's argument string) opens it on none. Null without a
// frame.
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorRenameWorkbench(void* workbench);

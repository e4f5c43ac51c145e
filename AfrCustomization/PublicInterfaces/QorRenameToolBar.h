#pragma once

#include "QorFrameExport.h"
#include "QorFrmDialog.h"

class QorDlgEditor;
class l_QorApplicationFrame;

// The Rename toolbar dialog "RenameToolBar" (docs/toolbar-dialogs.md): gives the toolbar QorCurrentContainer
// designates a new title through QorAfrCustomizeServices::RenameSection. A title the Customize dialog lists
// already is refused with the box "RenameError" and the dialog stays open. The dialog ends itself at OK, at
// Cancel and when its window is closed; as it goes it refreshes the open Customize dialog.
class QOR_MODULE_API QorRenameToolBar : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  QorRenameToolBar();
  ~QorRenameToolBar() override;

  // Makes the dialog usable.
  int Activate(QorCommand* from, QorNotification* notification) override;
  // Hides the dialog and ends it.
  int Cancel(QorCommand* from, QorNotification* notification) override;
  // OK: data, a QorUnicodeString* when given, replaces the editor's text.
  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // "QorRenameToolBar" at level 0, then the files of the classes it derives from.
  QorString GetResourceFilename(int level) const override;

  // OK (the default button), Cancel, grid, fixed size.
  static constexpr QorDlgStyle Style = 0x40E01;

 private:
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ShowRenameError(const QorUnicodeString& title);
  // OK of the error box: the box goes.
  void NotifyModeCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  l_QorApplicationFrame* _frame = nullptr;
  QorDlgEditor* _newName = nullptr;
};

// The factory of the class-name dictionary: the dialog on QorCurrentContainer; null without a frame. The
// argument is not used.
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorRenameToolBar(void* argument);

#pragma once

#include "QorFrameExport.h"
#include "QorFrmDialog.h"
#include "QorString.h"

class QorCmdWorkbench;
class QorCmdWorkshop;
class l_QorApplicationFrame;

// The confirmation box "RestoreAll" (docs/toolbar-dialogs.md). With the option "contents", OK gives every
// toolbar of the user's back its standard contents (QorAfrCustomizeServices::RestoreAllSections); with
// "position", OK puts every old-style toolbar back at its initial place and visibility. Any other option does
// nothing. The box ends itself at OK and Cancel; as it goes it refreshes the open Customize dialog.
class QOR_MODULE_API QorRestoreAll : public QorFrmNotify {
  QOR_DECLARE_CLASS
 public:
  explicit QorRestoreAll(QorString option);
  ~QorRestoreAll() override;

  void RestoreCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Cancel of the toolbar boxes (this one, Delete and Restore toolbar): ends the box that sent it.
  static void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // Brings forward the box of that option when one is shown, so that a second press of its button leaves
  // one box to answer; false when none is.
  static bool BringForwardShown(const QorString& option);

  // OK and Cancel.
  static constexpr QorDlgStyle Style = 0x2200200;

 private:
  void RestoreContents();
  void RestorePositions();

  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _workshop = nullptr;
  QorCmdWorkbench* _workbench = nullptr;
  QorString _option;
};

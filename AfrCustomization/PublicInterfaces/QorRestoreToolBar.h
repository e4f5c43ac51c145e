#pragma once

#include "QorFrameExport.h"
#include "QorFrmDialog.h"

class QorCmdContainer;
class QorCmdWorkbench;
class QorCmdWorkshop;
class l_QorApplicationFrame;

// The confirmation box "RestoreWarning" (docs/toolbar-dialogs.md): OK gives the toolbar QorCurrentContainer
// designates back its standard contents (QorAfrCustomizeServices::RestoreSection); its standard copy then
// becomes QorCurrentContainer. The frame's menu bar is left alone. The box ends itself at OK and Cancel; as
// it goes it refreshes the open Customize dialog.
class QOR_MODULE_API QorRestoreToolBar : public QorFrmNotify {
  QOR_DECLARE_CLASS
 public:
  QorRestoreToolBar();
  ~QorRestoreToolBar() override;

  void RestoreCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // OK and Cancel.
  static constexpr QorDlgStyle Style = 0x2200200;

 private:
  void Restore(QorCmdContainer* toolbar);

  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _workshop = nullptr;
  QorCmdWorkbench* _workbench = nullptr;
};

// The factory of the class-name dictionary: the box on QorCurrentContainer; null without a frame. The
// argument is not used.
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorRestoreToolBar(void* argument);

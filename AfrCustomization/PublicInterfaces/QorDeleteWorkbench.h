#pragma once

#include "QorBaseUnknown.h"
#include "QorDlgNotify.h"
#include "QorFrameExport.h"

class QorCmdAccess;
class QorCmdWorkbench;
class QorCmdWorkshop;
class l_QorApplicationFrame;

// The Delete workbench box "DeleteWorkbench" (docs/user-workbenches.md): asks whether to delete a user
// workbench of the current workshop; OK takes it out of the workshop, the registry and the saved
// customisation. Without a workbench or a current workshop the box shows nothing and only ends, which still
// refreshes the open Customize dialog as every workbench dialog's destruction does.
class QOR_MODULE_API QorDeleteWorkbench : public QorDlgNotify {
  QOR_DECLARE_CLASS
 public:
  explicit QorDeleteWorkbench(QorCmdWorkbench* workbench);
  ~QorDeleteWorkbench() override;

  // "QorDeleteWorkbench" for level 0; the message box's files below.
  QorString GetResourceFilename(int level) const override;

  static constexpr QorDlgStyle Style = 0x2200200;

 private:
  void DeleteCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DeleteWorkbench(QorCmdAccess* workbench, QorCmdAccess* previous);
  void End();

  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _workshop = nullptr;
  // Held while the box is open, so that the workbench handed to DeleteCB is never reached freed.
  QorSmartPtr<QorCmdWorkbench> _workbench;
};

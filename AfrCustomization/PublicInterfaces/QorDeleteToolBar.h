#pragma once

#include "QorFrameExport.h"
#include "QorFrmDialog.h"

class QorCmdWorkbench;
class QorCmdWorkshop;
class l_QorApplicationFrame;

// The confirmation box "WarningDelete" (docs/toolbar-dialogs.md): OK takes the toolbar of the user's that
// QorCurrentContainer designates out of the frame (QorAfrCustomizeServices::RemoveSection). A standard
// toolbar is left alone and the box stays open; a standard toolbar the user changed is left alone too, and
// the box "DeleteRefused" says to restore it instead. The box ends itself at OK and Cancel; as it goes it
// refreshes the open Customize dialog.
class QOR_MODULE_API QorDeleteToolBar : public QorFrmNotify {
  QOR_DECLARE_CLASS
 public:
  QorDeleteToolBar();
  ~QorDeleteToolBar() override;

  void DeleteCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // "QorDeleteToolBar" at level 0, then the files of the classes it derives from.
  QorString GetResourceFilename(int level) const override;

  // OK and Cancel.
  static constexpr QorDlgStyle Style = 0x2200200;
  // The information box that tells why a toolbar was not deleted.
  static constexpr QorDlgStyle RefusalStyle = 0x10100200;

 private:
  void ShowRefusal(const QorUnicodeString& title);

  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _workshop = nullptr;
  QorCmdWorkbench* _workbench = nullptr;
};

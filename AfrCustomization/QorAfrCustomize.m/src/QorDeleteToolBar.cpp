// The Delete toolbar box (docs/toolbar-dialogs.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDeleteToolBar"

#include "QorDeleteToolBar.h"

#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrRemovedSections.h"
#include "QorApplicationFrame.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorRestoreAll.h"

QOR_IMPLEMENT_CLASS(QorDeleteToolBar, QorFrmNotify, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

// The toolbar is not passed in: CommandToolbarCB puts the selected one in QorCurrentContainer just
// before making the box, and DeleteCB reads that variable again on OK, so a change to it while the
// box is open changes what OK acts on.
QorDeleteToolBar::QorDeleteToolBar()
    : QorFrmNotify(MainWindow(), "WarningDelete", Style), _frame(l_QorApplicationFrame::GetFrame()) {
  _workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  _workbench = _workshop ? _workshop->GetCurrentWorkbench() : nullptr;
  QorMsgCatalog catalog;
  QorMsg message;
  if (SUCCEEDED(catalog.LoadMsgCatalog("QorDeleteToolBar"))) message = catalog.GetCatalogMsg("Delete.Title");
  // With no toolbar selected the box still opens, with an empty title in its message.
  QorUnicodeString title = QorCurrentContainer ? QorCurrentContainer->GetTitle() : QorUnicodeString();
  SetText(message.IsEmpty() ? QorUnicodeString() : message.BuildMessage(&title, 1));
  SetVisibility(QorDlgShow);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorDeleteToolBar::DeleteCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorRestoreAll::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorRestoreAll::CancelCB, nullptr);
}

QorDeleteToolBar::~QorDeleteToolBar() {
  // Refreshes the Customize dialog however the box ended. Once customise mode has been left
  // CustomizeCommand is null, the cast gives null and nothing is updated.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

QorString QorDeleteToolBar::GetResourceFilename(int level) const {
  return level <= 0 ? QorString("QorDeleteToolBar") : QorFrmNotify::GetResourceFilename(level);
}

void QorDeleteToolBar::DeleteCB(QorCommand* sender, QorNotification* notification, QorCallbackData data) {
  // Can be null here even if it was set when the box opened: a rebuild of the Toolbars list ends
  // in SelectAfterRebuild, which clears it.
  if (!QorCurrentContainer) {
    QorSysCheckFailure("ExpressionCheck:QorCurrentContainer", QOR_SOURCE_PATH, __LINE__);
    return;
  }
  QorCmdContainer* toolbar = QorCurrentContainer;
  TraViewToolBars.TraPutLN(QorUnicodeString("RemoveCB: ") + toolbar->GetTitle());
  // Only the user's toolbars can go; a standard one is restored, not deleted.
  if (toolbar->GetPersistence() != 0) return;
  // Looked up before RemoveSection, while the toolbar still has its place in the tree; the
  // frame-level one may be null.
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(toolbar, section, globalSection);
  QorListPtrQorBaseUnknown removed;
  // Whatever the services refuse stays as it is, on screen, in the list and in the saved customisation.
  if (QorAfrCustomizeServices::RemoveSection(toolbar, removed) == 0) {
    if (globalSection) globalSection->ClearViews(1);
    QorAfrReleaseRemovedSections(removed, [](QorCmdContainer*) { return false; });
  } else {
    ShowRefusal(toolbar->GetTitle());
  }
  QorCurrentContainer = nullptr;
  QorRestoreAll::CancelCB(sender, notification, data);
}

// A standard toolbar the user changed keeps its standard copy behind it: it is restored, never deleted.
void QorDeleteToolBar::ShowRefusal(const QorUnicodeString& title) {
  // A separate box on the main window, since DeleteCB goes on to end the Delete toolbar box as
  // soon as this returns.
  auto* box = new QorDlgNotify(MainWindow(), "DeleteRefused", RefusalStyle);
  box->SetTitle(
      QorMsgCatalog::BuildMessage("QorDeleteToolBar", "DeleteRefused.Title", nullptr, 0, "Delete Toolbar"));
  box->SetText(QorMsgCatalog::BuildMessage(
      "QorDeleteToolBar", "Delete.Refused", &title, 1,
      "The toolbar \"{1}\" is a standard toolbar you changed: restore its contents instead of deleting it."));
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorRestoreAll::CancelCB, nullptr);
  AddAnalyseNotificationCB(box, box->GetWindCloseNotification(), &QorRestoreAll::CancelCB, nullptr);
  box->SetVisibility(QorDlgShow);
}

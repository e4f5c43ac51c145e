// The Restore toolbar box (docs/toolbar-dialogs.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorRestoreToolBar"

#include "QorRestoreToolBar.h"

#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrMenuBar.h"
#include "QorAfrRemovedSections.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorRestoreAll.h"

QOR_IMPLEMENT_CLASS(QorRestoreToolBar, QorFrmNotify, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

QorRestoreToolBar::QorRestoreToolBar()
    : QorFrmNotify(MainWindow(), "RestoreWarning", Style), _frame(l_QorApplicationFrame::GetFrame()) {
  _workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  _workbench = _workshop ? _workshop->GetCurrentWorkbench() : nullptr;
  QorMsgCatalog catalog;
  QorMsg message;
  if (SUCCEEDED(catalog.LoadMsgCatalog("QorRestoreToolBar")))
    message = catalog.GetCatalogMsg("Restore.Title");
  QorUnicodeString title = QorCurrentContainer ? QorCurrentContainer->GetTitle() : QorUnicodeString();
  SetText(message.IsEmpty() ? QorUnicodeString() : message.BuildMessage(&title, 1));
  SetVisibility(QorDlgShow);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorRestoreToolBar::RestoreCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorRestoreAll::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorRestoreAll::CancelCB, nullptr);
}

QorRestoreToolBar::~QorRestoreToolBar() {
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

void QorRestoreToolBar::RestoreCB(QorCommand* sender, QorNotification* notification, QorCallbackData data) {
  QorCmdContainer* toolbar = QorCurrentContainer;
  TraViewToolBars.TraPutLN(toolbar ? QorUnicodeString("RestoreCB: ") + toolbar->GetTitle()
                                   : QorUnicodeString("RestoreCB: "));
  // The frame's menu bar is the frame's own: it is never restored from here, whichever copy of it was chosen.
  if (toolbar && !(_frame && QorAfrIsMenuBar(toolbar))) Restore(toolbar);
  QorRestoreAll::CancelCB(sender, notification, data);
}

void QorRestoreToolBar::Restore(QorCmdContainer* toolbar) {
  // The standard copy of a customised toolbar waits as its next sibling; once restored it takes its place.
  QorCmdAccess* next = toolbar->GetNext();
  // The dump of the workshop before the change is for whoever follows the toolbar dialogs: it goes to their
  // trace channel, silent unless switched on, never to the user's terminal.
  if (_workshop && TraViewToolBars.IsActive()) TraViewToolBars.TraPut(_workshop->GetFlatDump(3, 0));
  const QorString name = toolbar->GetName();
  // The services detach what they take out: which of it stood at frame level is known only before.
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(toolbar, section, globalSection);
  QorCmdContainer* atFrameLevel =
      globalSection && globalSection->GetParent() == _frame ? globalSection : nullptr;
  QorListPtrQorBaseUnknown removed;
  QorAfrCustomizeServices::RestoreSection(toolbar, removed);
  QorCmdContainer* standard = QorAfrCustomizePrivateServices::GetSectionMergedInGlobalWorkshop(name);
  const bool oldStyle = standard && QorAfrCustomizePrivateServices::IsAnOldToolbar(standard);
  QorDlgWindow* document = _frame ? _frame->GetApplicationDocument() : nullptr;
  if (standard && !oldStyle) standard->FillViews(document);
  // A toolbar without a standard copy vanishes: its toolbar leaves the screen with it.
  QorAfrReleaseRemovedSections(removed, [standard, atFrameLevel](QorCmdContainer* node) {
    return !standard && node == atFrameLevel && !QorAfrCustomizePrivateServices::IsAnOldToolbar(node);
  });
  if (IsToolLineActive() && _frame && !oldStyle) {
    _frame->ClearViews(0);
    _frame->FillViews(document);
  }
  QorCurrentContainer = dynamic_cast<QorCmdContainer*>(next);
}

// The main window holds the reference the box is made with; the header that starts the command holds the one
// answered here until the box ends.
QorBaseUnknown* fctCreateQorRestoreToolBar(void*) {
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  auto* box = new QorRestoreToolBar;
  box->AddRef();
  return box;
}

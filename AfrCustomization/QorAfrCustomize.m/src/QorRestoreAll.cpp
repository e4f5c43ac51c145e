// The Restore all box (docs/toolbar-dialogs.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorRestoreAll"

#include "QorRestoreAll.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrRemovedSections.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorDlgWindow.h"
#include "QorDnDCustomize.h"
#include "QorPalette.h"

QOR_IMPLEMENT_CLASS(QorRestoreAll, QorFrmNotify, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// The boxes alive, whatever their option: the two options share the class and the window name, so only
// the box itself knows which question it asks.
std::vector<QorRestoreAll*>& LiveBoxes() {
  static std::vector<QorRestoreAll*> boxes;
  return boxes;
}

}  // namespace

QorRestoreAll::QorRestoreAll(QorString option)
    : QorFrmNotify(MainWindow(), "RestoreAll", Style),
      _frame(l_QorApplicationFrame::GetFrame()),
      _option(std::move(option)) {
  _workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  _workbench = _workshop ? _workshop->GetCurrentWorkbench() : nullptr;
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorRestoreAll::RestoreCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorRestoreAll::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorRestoreAll::CancelCB, nullptr);
  SetText(_option == "contents" ? GetResourceText("TextContents", "Restore contents of all toolbars ?")
                                : GetResourceText("TextPosition", "Restore position of all toolbars ?"));
  SetVisibility(QorDlgShow);
  LiveBoxes().push_back(this);
}

QorRestoreAll::~QorRestoreAll() {
  std::erase(LiveBoxes(), this);
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

bool QorRestoreAll::BringForwardShown(const QorString& option) {
  for (QorRestoreAll* box : LiveBoxes())
    if (box->_option == option && box->GetVisibility() == QorDlgShow) {
      box->BringForward();
      return true;
    }
  return false;
}

// Ending the box's command lets a header that started it release it.
void QorRestoreAll::CancelCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* box = dynamic_cast<QorDialog*>(sender);
  if (!box) return;
  box->RequestStatusChange(QorCmdRequestEnd);
  box->RequestDelayedDestruction();
}

void QorRestoreAll::RestoreCB(QorCommand* sender, QorNotification* notification, QorCallbackData data) {
  if (_option == "contents")
    RestoreContents();
  else if (_option == "position")
    RestorePositions();
  CancelCB(sender, notification, data);
}

void QorRestoreAll::RestoreContents() {
  // The sections' places are known only before the services detach them.
  std::vector<QorCmdAccess*> atFrameLevel;
  for (QorCmdAccess* node = QorAfrCustomizePrivateServices::GetSectionsMergedInGlobalWorkshop(); node;
       node = node->GetNext())
    if (node->GetPersistence() == 0 && node->GetParent() == _frame) atFrameLevel.push_back(node);
  QorListPtrQorBaseUnknown removed;
  QorAfrCustomizeServices::RestoreAllSections(removed);
  // A section of the user's whose name no global section bears any more had no standard copy: it vanishes,
  // and its toolbar with it.
  QorAfrReleaseRemovedSections(removed, [&atFrameLevel](QorCmdContainer* node) {
    bool wasAtFrameLevel = std::find(atFrameLevel.begin(), atFrameLevel.end(), node) != atFrameLevel.end();
    return wasAtFrameLevel && !QorAfrCustomizePrivateServices::IsAnOldToolbar(node) &&
           !QorAfrCustomizePrivateServices::GetSectionMergedInGlobalWorkshop(node->GetName());
  });
  if (IsToolLineActive() && _frame) {
    _frame->ClearViews(0);
    _frame->FillViews(_frame->GetApplicationDocument());
  }
}

void QorRestoreAll::RestorePositions() {
  for (QorCmdAccess* node = QorAfrCustomizePrivateServices::GetSectionsMergedInGlobalWorkshop(); node;
       node = node->GetNextVisible()) {
    auto* container = dynamic_cast<QorCmdContainer*>(node);
    QorPalette* palette = container ? QorGetPalette(container) : nullptr;
    if (!palette || !QorAfrCustomizePrivateServices::IsAnOldToolbar(container)) continue;
    if (palette->GetInitialVisibility() == 0 && _frame)
      container->Show(_frame->GetApplicationDocument());
    else if (palette->GetInitialVisibility() == 1)
      container->Hide(1);
    palette->CleanDialogSettings();
  }
  // The toolbars of the other contexts go back to their standard places too when they next show.
  QorPalette::ForgetUserPlaces();
  if (auto* document = dynamic_cast<QorDlgDocument*>(_frame ? _frame->GetApplicationDocument() : nullptr))
    QorDlgDocumentProtected::ResetIconBoxToolBars(document);
}

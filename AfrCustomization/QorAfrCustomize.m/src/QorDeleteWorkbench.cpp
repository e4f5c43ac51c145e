// The Delete workbench box (docs/user-workbenches.md).
#include "QorDeleteWorkbench.h"

#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDeleteWorkbench"

QOR_IMPLEMENT_CLASS(QorDeleteWorkbench, QorDlgNotify, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

QorDeleteWorkbench::QorDeleteWorkbench(QorCmdWorkbench* workbench)
    : QorDlgNotify(MainWindow(), "DeleteWorkbench", Style),
      _frame(l_QorApplicationFrame::GetFrame()),
      _workbench(workbench) {
  _workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  if (!_workshop || !workbench) {
    // The box is never shown and asks for its own destruction. Returning before the subscriptions
    // also means that DeleteCB runs only with a _workshop that was found, which it follows without
    // a check.
    RequestDelayedDestruction();
    return;
  }
  QorUnicodeString title = workbench->GetTitle();
  SetText(QorMsgCatalog::BuildMessage("QorDeleteWorkbench", "Delete.Title", &title, 1, ""));
  SetVisibility(QorDlgShow);
  // The workbench travels as callback data, so OK acts on the one given here, whichever is current
  // by then.
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorDeleteWorkbench::DeleteCB, workbench);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorDeleteWorkbench::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorDeleteWorkbench::CancelCB, nullptr);
}

QorDeleteWorkbench::~QorDeleteWorkbench() {
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

QorString QorDeleteWorkbench::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorDeleteWorkbench") : QorDlgNotify::GetResourceFilename(level - 1);
}

// A standard workbench (persistence other than 0) is never deleted here. The registry entry goes even when
// the workbench is not in the current workshop's chain.
void QorDeleteWorkbench::DeleteCB(QorCommand*, QorNotification*, QorCallbackData data) {
  QorApplicationFrame::SetBusyCursor();
  auto* workbench = static_cast<QorCmdWorkbench*>(data);
  if (!workbench || workbench->GetPersistence() != 0) {
    End();
    return;
  }
  // Copied now because DeleteWorkbench releases the workbench, and DestroyUserWorkbench needs the
  // name afterwards.
  const QorString name = workbench->GetName();
  QorCmdAccess* previous = nullptr;
  // previous trails node by one step. In a chain A, B, C, deleting B stops with previous at A,
  // which is then linked to C; deleting A stops with previous still null, which tells
  // DeleteWorkbench to move the head to B.
  for (QorCmdAccess* node = _workshop->GetWorkbench(); node; previous = node, node = node->GetNext())
    if (node == workbench) {
      DeleteWorkbench(workbench, previous);
      break;
    }
  QorWorkbench::DestroyUserWorkbench(name);
  End();
}

void QorDeleteWorkbench::DeleteWorkbench(QorCmdAccess* workbench, QorCmdAccess* previous) {
  if (!workbench || !_workshop) return;
  // Read before the link is cut, or the rest of the chain would be lost.
  QorCmdAccess* next = workbench->GetNext();
  workbench->SetNext(nullptr);
  for (QorCmdAccess* node = workbench->GetChild(); node; node = node->GetNextVisible())
    if (auto* container = dynamic_cast<QorCmdContainer*>(node)) container->ClearViews(0);
  // The workshop's children are its sections: the head of its workbench chain is set apart from them.
  if (previous)
    previous->SetNext(next);
  else
    _workshop->SetWorkbench(dynamic_cast<QorCmdWorkbench*>(next));
  // Tested after the unlinking, so GetWorkbench() is non-null only if another workbench remains.
  // Deleting the sole one leaves a null head and no current workbench.
  if (_workshop->GetCurrentWorkbench() == workbench) {
    if (_workshop->GetWorkbench()) {
      QorWorkbench::ResetNextWorkbench();
      _workshop->SetInitialWorkbench();
    } else {
      _workshop->SetCurrentWorkbench(nullptr);
    }
  }
  // Reads the workbench, so it comes before the release.
  QorAfrCustomizePrivateServices::DelSavedCustomization(workbench);
  // Unlinked from the chain, the workbench came back with the workshop's reference.
  workbench->Release();
}

void QorDeleteWorkbench::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  End();
}

// Shared by DeleteCB and CancelCB. The box disappears at once but is destroyed later, so the
// callback still running on it can return first.
void QorDeleteWorkbench::End() {
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
}

// The Customize dialog's Undo and Redo buttons (docs/customize-dialog.md, "Undo and Redo").
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomizeUndo"

#include "QorAfrCustomFiltersDialog.h"
#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorCustomizeHistory.h"
#include "QorDlgControls.h"
#include "QorDlgWindow.h"
#include "QorDnDCustomize.h"
#include "QorFavWorkPage.h"
#include "QorHeaderResources.h"

namespace {

// The toolbar dialogs work on a toolbar that a state put back replaces: they close first.
constexpr const char* ToolbarDialogs[] = {"QorAddToolBar", "QorRenameToolBar", "QorDeleteToolBar",
                                          "QorRestoreToolBar", "QorRestoreAll"};

void CloseToolbarDialogs() {
  for (const char* name : ToolbarDialogs)
    while (QorDlgWindow* window = QorDlgWindow::FindShownWindow(name)) {
      if (auto* dialog = dynamic_cast<QorCommand*>(window)) dialog->Cancel(nullptr, nullptr);
      // Hidden even when its Cancel left it on screen, so that the search ends.
      window->SetVisibility(QorDlgHide);
    }
}

// The workbench dialogs hold a workbench, or the workshop's chain as it was, and the filter editor the
// position of the filter it edits: a state put back may take them away or make them again. They close as by
// their close box, which changes nothing.
constexpr const char* StateDialogs[] = {"QorNewWorkbench", "QorRenameWorkbench", "QorDeleteWorkbench",
                                        "QorAfrFilterCustomizationDialog"};

void CloseStateDialogs() {
  for (const char* name : StateDialogs)
    while (QorDlgWindow* window = QorDlgWindow::FindShownWindow(name)) {
      window->SendNotification(window, window->GetWindCloseNotification());
      window->SetVisibility(QorDlgHide);
    }
}

}  // namespace

// The buttons stand below the tabs, on the left, where every page shows them.
void QorDnDCustomize::BuildUndoButtons() {
  _history = std::make_unique<QorCustomizeHistory>();
  auto* frame = new QorDlgFrame(this, "frameUndo", 0xc0001);
  frame->SetAttachment(QorDlgSide::Top, 4, QorDlgAttachFixed);
  frame->SetAttachment(QorDlgSide::Left, 0, QorDlgAttachFixed);
  _pbUndo = new QorDlgPushButton(frame, "pbUndo", 1);
  _pbUndo->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _pbRedo = new QorDlgPushButton(frame, "pbRedo", 1);
  _pbRedo->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyLeft);
  AddAnalyseNotificationCB(_pbUndo, _pbUndo->GetPushBActivateNotification(), &QorDnDCustomize::UndoCB,
                           nullptr);
  AddAnalyseNotificationCB(_pbRedo, _pbRedo->GetPushBActivateNotification(), &QorDnDCustomize::RedoCB,
                           nullptr);
  BuildFileButtons(frame);
  UpdateUndoButtons();
}

void QorDnDCustomize::RecordEdit(const QorString& mergeKey) {
  if (!_history || _customizeModeLeft) return;
  _history->Record(mergeKey);
  UpdateUndoButtons();
}

void QorDnDCustomize::UpdateUndoButtons() {
  if (!_history || !_pbUndo || !_pbRedo) return;
  const bool pending = _favPage && _favPage->HasPendingEdits();
  _pbUndo->SetSensitivity(_history->CanUndo() || pending ? QorDlgEnable : QorDlgDisable);
  _pbRedo->SetSensitivity(_history->CanRedo() ? QorDlgEnable : QorDlgDisable);
}

void QorDnDCustomize::UndoCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UndoCB");
  if (!_history) return;
  // The locks set on the Start Menu page and an accelerator accepted there are a step of their own first.
  ApplyStartMenuEdits();
  QorCommandHeader* selected = _commandsBuilt ? GetSelectedCommand() : nullptr;
  PrepareForPutBack();
  _history->Undo();
  AfterPutBack(selected);
}

void QorDnDCustomize::RedoCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::RedoCB");
  if (!_history) return;
  // The locks set on the Start Menu page and an accelerator accepted there are a step of their own first.
  ApplyStartMenuEdits();
  QorCommandHeader* selected = _commandsBuilt ? GetSelectedCommand() : nullptr;
  PrepareForPutBack();
  _history->Redo();
  AfterPutBack(selected);
}

// Nothing may keep a node of the tree the history replaces: the picker and the commands list, the toolbar
// dialogs and the toolbar they were handed, the workbench dialogs and the filter editor close, and the palettes leave
// drag-and-drop mode.
void QorDnDCustomize::PrepareForPutBack() {
  CloseCommandDialogs();
  CloseToolbarDialogs();
  CloseStateDialogs();
  QorCurrentContainer = nullptr;
  QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  SetPalettesDragDropMode(workshop, workshop ? workshop->GetCurrentWorkbench() : nullptr, false);
}

// The command selected on the Commands page stays selected under the title it has now.
void QorDnDCustomize::AfterPutBack(QorCommandHeader* selected) {
  QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  SetPalettesDragDropMode(workshop, workshop ? workshop->GetCurrentWorkbench() : nullptr, true);
  RefreshActionPad();
  if (selected) {
    _pendingSelection = 1;
    _pendingTitle = selected->GetTitle();
  }
  UpdatePages();
  if (_optionsBuilt) FillLanguages();
  if (_favPage) _favPage->ShowPutBack();
  if (_resourcesPanel) _resourcesPanel->RefreshFromHeader();
  // The custom filters dialog lists the filters the store holds again.
  if (QorAfrCustomFiltersDialog* filters = QorAfrCustomFiltersDialog::GetOpenDialog())
    filters->FillFilterList();
}

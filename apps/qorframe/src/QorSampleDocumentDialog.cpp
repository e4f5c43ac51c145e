// The sample application's own dialog, Document Properties: tabs, an editor, a check button, a combo, two
// lists with a contextual menu and drag and drop between them, and message boxes. Its texts come from the
// resource file QorSampleDocumentDialog.rsc of the sample's resources, in English and in French.

#include "QorApplicationFrame.h"
#include "QorDictionary.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgMenu.h"
#include "QorDlgNotify.h"
#include "QorFrmDialog.h"
#include "QorInteractiveApplication.h"

namespace {

// A change to a watched widget, a deleted layer or a layer moved by drag and drop sets _changed.
// OKCB and CancelCB read it to decide whether a message box comes first, and both end in Close.
class QorSampleDocumentDialog : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  QorSampleDocumentDialog();

 private:
  void BuildGeneralPage(QorDlgTabPage* page);
  void BuildLayersPage(QorDlgTabPage* page);
  // A template because the editor, the combo and the check button are different types that share
  // one callback.
  template <typename Widget>
  void WatchChanges(Widget* widget, QorNotification* notification);

  // Notes that something happened without comparing values, so typing a letter and deleting it
  // again still counts as a change. Nothing sets the flag back to false.
  void ChangedCB(QorCommand*, QorNotification*, QorCallbackData) { _changed = true; }
  void OKCB(QorCommand*, QorNotification*, QorCallbackData);
  void CancelCB(QorCommand*, QorNotification*, QorCallbackData);
  void DeleteLayerCB(QorCommand*, QorNotification*, QorCallbackData);
  void DragStartCB(QorCommand*, QorNotification*, QorCallbackData);
  void DragOverCB(QorCommand*, QorNotification*, QorCallbackData);
  void DropCB(QorCommand*, QorNotification*, QorCallbackData);
  void Close();

  // Both lists are null until BuildLayersPage runs in the constructor. They are kept because
  // DeleteLayerCB needs the shown list after the page is built.
  QorDlgSelectorList* _shownLayers = nullptr;
  QorDlgSelectorList* _hiddenLayers = nullptr;
  bool _changed = false;
};

QOR_IMPLEMENT_CLASS(QorSampleDocumentDialog, QorFrmDialog, "qorframe")

QorSampleDocumentDialog::QorSampleDocumentDialog()
    : QorFrmDialog(l_QorApplicationFrame::GetFrame()->GetMainWindow(), "DocumentProperties",
                   QorDlgWndConfirm | QorDlgWndOK | QorDlgGridLayout) {
  auto* tabs = new QorDlgTabContainer(this, "tabs");
  tabs->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  BuildGeneralPage(new QorDlgTabPage(tabs, "generalPage", QorDlgGridLayout));
  BuildLayersPage(new QorDlgTabPage(tabs, "layersPage", QorDlgGridLayout));
  // The window's own close button shares CancelCB with Cancel, so changes are asked about
  // whichever way the user leaves.
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorSampleDocumentDialog::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorSampleDocumentDialog::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorSampleDocumentDialog::CancelCB, nullptr);
  // Shown last, once both pages and their callbacks are in place.
  SetVisibility(QorDlgShow);
}

template <typename Widget>
void QorSampleDocumentDialog::WatchChanges(Widget* widget, QorNotification* notification) {
  AddAnalyseNotificationCB(widget, notification, &QorSampleDocumentDialog::ChangedCB, nullptr);
}

void QorSampleDocumentDialog::BuildGeneralPage(QorDlgTabPage* page) {
  (new QorDlgLabel(page, "titleLabel"))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  auto* title = new QorDlgEditor(page, "titleEditor");
  title->SetVisibleTextWidth(24);
  // The starting text is set before the watch is added, so a notification sent during this call
  // cannot reach ChangedCB. The combo's first selection below keeps the same order.
  title->SetText("Bracket assembly");
  title->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);
  WatchChanges(title, title->GetEditModifyNotification());
  (new QorDlgLabel(page, "unitsLabel"))->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyLeft);
  auto* units = new QorDlgCombo(page, "units", QorDlgCmbReadOnly);
  for (const char* unit : {"mm", "cm", "m", "in"}) units->SetLine(unit);
  units->SetSelect(0);
  units->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyLeft);
  WatchChanges(units, units->GetComboSelectNotification());
  auto* readOnly = new QorDlgCheckButton(page, "readOnly");
  readOnly->SetGridConstraints(2, 0, 2, 1, QorDlgJustifyLeft);
  WatchChanges(readOnly, readOnly->GetChkBModifyNotification());
}

void QorSampleDocumentDialog::BuildLayersPage(QorDlgTabPage* page) {
  (new QorDlgLabel(page, "shownLabel"))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  (new QorDlgLabel(page, "hiddenLabel"))->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyLeft);
  _shownLayers = new QorDlgSelectorList(page, "shownLayers", QorDlgLstMultiSelect);
  for (const char* layer : {"Construction", "Dimensions", "Annotations", "Hatching", "Hidden edges"})
    _shownLayers->SetLine(layer);
  _hiddenLayers = new QorDlgSelectorList(page, "hiddenLayers", QorDlgLstMultiSelect);
  _hiddenLayers->SetLine("Sketch planes");
  // Both lists get the same callbacks, which is what lets layers move in both directions. The
  // callbacks tell the lists apart by their sender, so a third list added here would need no new
  // code in them.
  for (QorDlgSelectorList* list : {_shownLayers, _hiddenLayers}) {
    list->SetVisibleLineCount(5);
    list->SetVisibleTextWidth(16);
    AddAnalyseNotificationCB(list, list->GetDragButtonNotification(), &QorSampleDocumentDialog::DragStartCB,
                             nullptr);
    AddAnalyseNotificationCB(list, list->GetDragEnterNotification(), &QorSampleDocumentDialog::DragOverCB,
                             nullptr);
    AddAnalyseNotificationCB(list, list->GetDragOverNotification(), &QorSampleDocumentDialog::DragOverCB,
                             nullptr);
    AddAnalyseNotificationCB(list, list->GetDropNotification(), &QorSampleDocumentDialog::DropCB, nullptr);
  }
  _shownLayers->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _hiddenLayers->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  // Only the shown list has this menu, which is why DeleteLayerCB asks that list alone for its
  // line.
  auto* menu = new QorDlgContextualMenu(_shownLayers, "layerMenu");
  auto* remove = new QorDlgPushItem(menu, "deleteLayer");
  AddAnalyseNotificationCB(remove, remove->GetMenuIActivateNotification(),
                           &QorSampleDocumentDialog::DeleteLayerCB, nullptr);
}

void QorSampleDocumentDialog::DeleteLayerCB(QorCommand*, QorNotification*, QorCallbackData) {
  int line = _shownLayers->GetContextualLine();
  // A negative line means the menu was not opened on a layer: nothing is removed and the dialog
  // does not count as changed.
  if (line < 0) return;
  _shownLayers->ClearLine(line);
  _changed = true;
}

// Layers are dragged from either list to the other: shown layers become hidden and back.
void QorSampleDocumentDialog::DragStartCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* list = dynamic_cast<QorDlgSelectorList*>(sender);
  // Without a selected line there is no text to carry, so no drag starts.
  if (!list || list->GetSelectCount() == 0) return;
  QorOpenDrag();
  // The drag data holds the text of the first selected line only. DropCB does not read it: it
  // takes the line numbers and the source list from the notification, so a multiple selection
  // moves as a whole. The data has to be set between QorOpenDrag and QorCloseDrag, before
  // StartDrag hands it over.
  QorSetDrag(QorAdopt(new QorTextTempo(list->GetLine(list->GetFirstSelect()))).get(), "LayerName");
  QorCloseDrag();
  QorApplication::MainApplication()->StartDrag(QorGetSystemDrag(), QorDlgDropMove);
}

void QorSampleDocumentDialog::DragOverCB(QorCommand* sender, QorNotification* notification, QorCallbackData) {
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  // A list refuses its own layers, and a notification of another type counts as a refusal too.
  // DropCB repeats the test for itself.
  bool elsewhere = drag && drag->GetSourceWidget() != sender;
  QorApplication::MainApplication()->SetDropEffect(elsewhere ? QorDlgDropMove : QorDlgDropNone);
}

void QorSampleDocumentDialog::DropCB(QorCommand* sender, QorNotification* notification, QorCallbackData) {
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  auto* from = drag ? dynamic_cast<QorDlgSelectorList*>(drag->GetSourceWidget()) : nullptr;
  auto* to = dynamic_cast<QorDlgSelectorList*>(sender);
  // Ends the drop when the source is not one of these selector lists, or when it is the target
  // itself: going on would append the layers to the same list and then clear the old lines,
  // changing only their order.
  if (!from || !to || from == to) return;
  const std::vector<int> lines = drag->GetLines();
  // Every text is copied before any line is cleared, since clearing changes the numbers the
  // remaining lines have.
  for (int line : lines) to->SetLine(from->GetLine(line));
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) from->ClearLine(*line);
  from->ClearSelect();
  _changed = true;
}

void QorSampleDocumentDialog::OKCB(QorCommand*, QorNotification*, QorCallbackData) {
  // Without changes the dialog closes with no message.
  if (_changed) {
    auto* saved = new QorDlgNotify(this, "savedBox", QorDlgNfyInformation);
    saved->DisplayBlocked();
    saved->RequestDelayedDestruction();
  }
  Close();
}

// Changes made are only dropped once the user says so.
void QorSampleDocumentDialog::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (_changed) {
    auto* discard = new QorFrmNotify(this, "discardBox", QorDlgNfyWarning);
    int answer = discard->DisplayBlocked();
    discard->RequestDelayedDestruction();
    // Any answer but OK keeps the dialog open. _changed stays true, so the next Cancel asks again.
    if (answer != QorDlgOKButton) return;
  }
  Close();
}

// Runs inside one of the dialog's own callbacks, so the destruction is requested for later:
// deleting the dialog here would pull it away from under the code still running.
void QorSampleDocumentDialog::Close() {
  RequestStatusChange(QorCmdRequestEnd);
  RequestDelayedDestruction();
}

// The main window holds the creator's reference to the dialog; the header that started it holds the one
// answered here until the dialog ends (Close).
QorBaseUnknown* CreateDocumentDialog(void*) {
  // The constructor dereferences the frame to reach its main window, so this test must come before
  // the dialog is created.
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  auto* dialog = new QorSampleDocumentDialog;
  dialog->AddRef();
  return dialog;
}

const QorFillDictionary registration("QorSampleDocumentDialog", "qorframe", CreateDocumentDialog);

}  // namespace

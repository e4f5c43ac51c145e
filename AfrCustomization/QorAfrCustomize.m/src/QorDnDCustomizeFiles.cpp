// The Customize dialog's Export and Import buttons (docs/customize-dialog.md, "Export and import").
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomizeFiles"

#include "QorAfrCustomizationPorter.h"
#include "QorAfrCustomizeModule.h"
#include "QorCustomizeHistory.h"
#include "QorDlgControls.h"
#include "QorDlgFile.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorImportCustomization.h"
#include "QorMsgCatalog.h"

namespace {

constexpr QorDlgStyle FileDialogStyle = 512;
constexpr QorDlgStyle InformationStyle = QorDlgNfyInformation | QorDlgNfyMultiline;
constexpr QorDlgStyle WarningStyle = QorDlgNfyWarning | QorDlgNfyMultiline;

QorUnicodeString Message(const char* key, const QorUnicodeString& parameter, const char* fallback) {
  return QorMsgCatalog::BuildMessage("QorDnDCustomize", key, &parameter, 1, fallback);
}

}  // namespace

// Beside Undo and Redo, where every page shows them.
void QorDnDCustomize::BuildFileButtons(QorDlgFrame* frame) {
  _pbExport = new QorDlgPushButton(frame, "pbExport", 1);
  _pbExport->SetGridConstraints(0, 2, 1, 1, QorDlgJustifyLeft);
  _pbImport = new QorDlgPushButton(frame, "pbImport", 1);
  _pbImport->SetGridConstraints(0, 3, 1, 1, QorDlgJustifyLeft);
  AddAnalyseNotificationCB(_pbExport, _pbExport->GetPushBActivateNotification(), &QorDnDCustomize::ExportCB,
                           nullptr);
  AddAnalyseNotificationCB(_pbImport, _pbImport->GetPushBActivateNotification(), &QorDnDCustomize::ImportCB,
                           nullptr);
}

// One file dialog of each name at a time: pressing again brings the open one back, and answers null.
QorDlgFile* QorDnDCustomize::OpenFileDialog(const QorString& name) {
  if (auto* open = dynamic_cast<QorDlgFile*>(FindDescendant(name))) {
    open->SetVisibility(QorDlgShow);
    return nullptr;
  }
  auto* dialog = new QorDlgStdFile(this, name, FileDialogStyle);
  const QorUnicodeString labels[] = {GetResourceText("customizationFiles", "Customization files (*.json)")};
  const QorString patterns[] = {"*.json"};
  dialog->SetFilterStrings(labels, patterns, 1);
  AddAnalyseNotificationCB(dialog, dialog->GetDiaCANCELNotification(), &QorDnDCustomize::FileDialogClosedCB,
                           nullptr);
  AddAnalyseNotificationCB(dialog, dialog->GetWindCloseNotification(), &QorDnDCustomize::FileDialogClosedCB,
                           nullptr);
  return dialog;
}

void QorDnDCustomize::ExportCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = OpenFileDialog("exportFile");
  if (!dialog) return;
  dialog->SetFileName(QorUnicodeString("customization.json"));
  AddAnalyseNotificationCB(dialog, dialog->GetDiaOKNotification(), &QorDnDCustomize::ExportFileChosenCB,
                           nullptr);
  dialog->SetVisibility(QorDlgShow);
}

// A preview still open is brought back rather than a second one opened.
void QorDnDCustomize::ImportCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (QorDialog* preview = FindDescendant("ImportCustomization");
      preview && preview->GetVisibility() == QorDlgShow) {
    preview->SetVisibility(QorDlgShow);
    return;
  }
  QorDlgFile* dialog = OpenFileDialog("importFile");
  if (!dialog) return;
  AddAnalyseNotificationCB(dialog, dialog->GetDiaOKNotification(), &QorDnDCustomize::ImportFileChosenCB,
                           nullptr);
  dialog->SetVisibility(QorDlgShow);
}

QorString QorDnDCustomize::TakeChosenFile(QorCommand* sender, QorNotification* notification,
                                          QorCallbackData data) {
  auto* dialog = dynamic_cast<QorDlgFile*>(sender);
  if (!dialog) return QorString();
  const QorString path = dialog->GetSelection().ConvertToUTF8();
  FileDialogClosedCB(sender, notification, data);
  if (!path.IsEmpty()) ApplyStartMenuEdits();
  return path;
}

// The Start Menu page's pending locks and favourite's accelerator are part of what the user changed: they
// reach the frame before the file is written.
void QorDnDCustomize::ExportFileChosenCB(QorCommand* sender, QorNotification* notification,
                                         QorCallbackData data) {
  const QorString path = TakeChosenFile(sender, notification, data);
  if (path.IsEmpty()) return;
  QorString problem;
  if (FAILED(QorAfrCustomizationPorter::Export(path, problem))) {
    ShowFileMessage("exportWarning", QorUnicodeString(problem), true);
    return;
  }
  ShowFileMessage("exportDone",
                  Message("ExportDone.Text", QorUnicodeString(path), "The customization was written to {1}."),
                  false);
}

// The file is read and checked whole before anything is shown: a damaged one is refused here with its
// place, and the preview dialog only ever shows a file that can be applied.
void QorDnDCustomize::ImportFileChosenCB(QorCommand* sender, QorNotification* notification,
                                         QorCallbackData data) {
  const QorString path = TakeChosenFile(sender, notification, data);
  if (path.IsEmpty()) return;
  QorAfrImportPreview preview;
  QorString problem;
  if (FAILED(QorAfrCustomizationPorter::Preview(path, QorAfrCustomizationPorter::Merge, preview, problem))) {
    ShowFileMessage("importWarning", QorUnicodeString(problem), true);
    return;
  }
  new QorImportCustomization(this, path, preview);
}

void QorDnDCustomize::FileDialogClosedCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* dialog = dynamic_cast<QorDlgFile*>(sender);
  if (!dialog) return;
  dialog->SetVisibility(QorDlgHide);
  dialog->RequestDelayedDestruction();
}

void QorDnDCustomize::ShowFileMessage(const QorString& key, const QorUnicodeString& text, bool warning) {
  auto* box = new QorDlgNotify(this, key, warning ? WarningStyle : InformationStyle);
  box->DisplayBlocked(text, GetResourceText(key + ".Title", warning ? "Warning" : "Customize"));
  box->RequestDelayedDestruction();
}

// The import replaces the preference tree and the commands' presentation under the history's states, which
// could then put back half of it: the history ends with the import and starts again from its result, as it
// does when a workbench is made. Undo then goes no further back than the import.
HRESULT QorDnDCustomize::ImportCustomizationFile(const QorString& path, int mode, bool acceptConflicts,
                                                 QorString& problem) {
  QorCommandHeader* selected = _commandsBuilt ? GetSelectedCommand() : nullptr;
  PrepareForPutBack();
  QorAfrImportPreview preview;
  const HRESULT result =
      QorAfrCustomizationPorter::ImportFromCustomizeDialog(path, mode, acceptConflicts, preview, problem);
  if (result == S_OK) {
    _history = std::make_unique<QorCustomizeHistory>();
    _history->Record();
  }
  AfterPutBack(selected);
  UpdateUndoButtons();
  if (result == S_OK)
    ShowFileMessage("importDone",
                    Message("ImportDone.Text", QorUnicodeString(path),
                            "Imported from {1}. The toolbars, start menu, workbenches, "
                            "filters and options it holds show from the next start."),
                    false);
  return result;
}

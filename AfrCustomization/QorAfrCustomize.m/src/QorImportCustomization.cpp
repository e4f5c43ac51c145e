// The preview of an import started from the Customize dialog (docs/customize-dialog.md).
#include "QorImportCustomization.h"

#include "QorAfrCustomizationPorter.h"
#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"

#undef QOR_SOURCE_PATH
// Shows what importing a customization file would change and runs the import once the user agrees.
// The constructor lists the preview its caller made; after that, each change of the replace check
// makes a new preview of the same path and refills the list. Mode() turns that check into the
// import mode for both the preview and the import. OK passes the path, the mode and the acceptance
// of conflicts to the open Customize command. A refused or failed import leaves the dialog open
// with a warning, so that the choices can be changed and tried again.
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorImportCustomization"

QOR_IMPLEMENT_CLASS(QorImportCustomization, QorDlgDialog, "AfrCustomization")

namespace {

constexpr QorDlgStyle WarningStyle = QorDlgNfyWarning | QorDlgNfyMultiline;
// The list shows this many lines before it scrolls.
constexpr int VisibleLines = 12;

}  // namespace

QorImportCustomization::QorImportCustomization(QorDialog* parent, const QorString& path,
                                               const QorAfrImportPreview& preview)
    : QorDlgDialog(parent, "ImportCustomization", Style), _path(path) {
  (new QorDlgLabel(this, "ChangesLabel", 0))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _changeList = new QorDlgSelectorList(this, "changeList", 0);
  _changeList->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _changeList->SetVisibleLineCount(VisibleLines);
  _replaceCheck = new QorDlgCheckButton(this, "replaceCheck", 0);
  _replaceCheck->SetGridConstraints(2, 0, 1, 1, QorDlgJustifyLeft);
  _acceptCheck = new QorDlgCheckButton(this, "acceptCheck", 0);
  _acceptCheck->SetGridConstraints(3, 0, 1, 1, QorDlgJustifyLeft);
  // Comes after the controls are made, because Fill writes to the list and the accept check. The
  // caller's preview is shown as given, without consulting Mode().
  Fill(preview);
  SetTitle(
      QorUnicodeString(GetResourceText("Title", QorUnicodeString("Import")).ConvertToUTF8() + " " + path));
  AddAnalyseNotificationCB(_replaceCheck, _replaceCheck->GetChkBModifyNotification(),
                           &QorImportCustomization::ReplaceCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorImportCustomization::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorImportCustomization::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorImportCustomization::CancelCB, nullptr);
  SetVisibility(QorDlgShow);
}

QorString QorImportCustomization::GetResourceFilename(int level) const {
  // Level 0 is this dialog's own file; level 1 becomes the base class's level 0, and so on up.
  return level == 0 ? QorString("QorImportCustomization") : QorDlgDialog::GetResourceFilename(level - 1);
}

// The changes come first, then the conflicts, each marked as such; accepting them is offered only when there
// are some.
void QorImportCustomization::Fill(const QorAfrImportPreview& preview) {
  // ReplaceCB fills the same list again, so the lines of the earlier preview have to go first.
  _changeList->ClearLines();
  for (const QorString& change : preview.changes) _changeList->SetLine(QorUnicodeString(change));
  // With the default text, a conflict "A" is listed as "conflict: A".
  const QorString conflictMark =
      GetResourceText("ConflictMark", QorUnicodeString("conflict:")).ConvertToUTF8();
  for (const QorString& conflict : preview.conflicts)
    _changeList->SetLine(QorUnicodeString(conflictMark + " " + conflict));
  // Shown only when both lists are empty: a preview with no changes but one conflict shows just
  // the conflict.
  if (preview.changes.empty() && preview.conflicts.empty())
    _changeList->SetLine(GetResourceText("NoChange", QorUnicodeString("The file changes nothing.")));
  // Kept for OKCB, which no longer has the preview at hand.
  _hasConflicts = !preview.conflicts.empty();
  // An acceptance ticked for an earlier preview must not outlive its conflicts: once the check is
  // disabled the user could not untick it, and OKCB would still pass it on.
  if (!_hasConflicts) _acceptCheck->SetState(QorDlgUncheck);
  _acceptCheck->SetSensitivity(_hasConflicts ? QorDlgEnable : QorDlgDisable);
}

// Any state other than checked means merging.
int QorImportCustomization::Mode() const {
  return _replaceCheck->GetState() == QorDlgCheck ? QorAfrCustomizationPorter::Replace
                                                  : QorAfrCustomizationPorter::Merge;
}

// Replacing changes more than merging (the commands and attributes the file does not name go back): the
// preview is made again for the chosen way. A file that can no longer be read leaves the check as the list
// shows it.
void QorImportCustomization::ReplaceCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorAfrImportPreview preview;
  QorString problem;
  // The check already has its new state when this runs, so Mode() answers the way just chosen.
  if (FAILED(QorAfrCustomizationPorter::Preview(_path, Mode(), preview, problem))) {
    // Fill has not run, so the list still shows the previous way; inverting the check makes the
    // two agree again, and a later OK then imports what is listed.
    _replaceCheck->SetState(_replaceCheck->GetState() == QorDlgCheck ? QorDlgUncheck : QorDlgCheck);
    Warn(QorUnicodeString(problem));
    return;
  }
  Fill(preview);
}

void QorImportCustomization::OKCB(QorCommand*, QorNotification*, QorCallbackData) {
  // The import is done by the Customize command; when there is none, or it is of another class,
  // the dialog just closes without importing.
  auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  if (!customize) {
    End();
    return;
  }
  const bool accept = _acceptCheck->GetState() == QorDlgCheck;
  // Tested before the import is called, so nothing has been changed when the user is sent back to
  // the dialog.
  if (_hasConflicts && !accept) {
    Warn(GetResourceText("NotAccepted",
                         QorUnicodeString("Accept the conflicts to import this file, or cancel.")));
    return;
  }
  QorString problem;
  // Stricter than the FAILED test in ReplaceCB: a success code other than S_OK also keeps the
  // dialog open and shows the problem.
  if (customize->ImportCustomizationFile(_path, Mode(), accept, problem) != S_OK) {
    Warn(QorUnicodeString(problem));
    return;
  }
  End();
}

void QorImportCustomization::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  End();
}

void QorImportCustomization::Warn(const QorUnicodeString& text) {
  auto* box = new QorDlgNotify(this, "importWarning", WarningStyle);
  box->DisplayBlocked(text, GetResourceText("importWarning.Title", QorUnicodeString("Warning")));
  box->RequestDelayedDestruction();
}

void QorImportCustomization::End() {
  // Destruction is only requested here and comes later, so hiding is what takes the dialog off the
  // screen now.
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
}

// The Rename workbench dialog (docs/user-workbenches.md).
#include "QorRenameWorkbench.h"

#include <algorithm>

#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDlgControls.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorSettingRepository.h"
#include "QorUserWorkbenchUtils.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
// Gives a user workbench a new title wherever it is kept: on the workbench itself, on the
// registered workbench of the same name and in the frame's settings. The internal name does not
// change, and it is the key by which the other two are found. The creation function resolves its
// argument to a workbench of the tree, or to null, and the constructor shows the current title for
// editing. OKCB checks the new title before it writes anything, then End closes the dialog. The
// destructor refreshes the Customize pages after OK and Cancel alike.
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorRenameWorkbench"

QOR_IMPLEMENT_CLASS(QorRenameWorkbench, QorDlgDialog, "AfrCustomization")

namespace {

// A lower bound only: a title of 5 characters gets a width of 12, one of 30 gets 30.
constexpr int MinimumEditorWidth = 12;

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

}  // namespace

QorRenameWorkbench::QorRenameWorkbench(QorCmdWorkbench* workbench)
    : QorDlgDialog(MainWindow(), "RenameWorkbench", Style),
      _frame(l_QorApplicationFrame::GetFrame()),
      _workbench(workbench) {
  QorUserWorkbenchUtils::ReadUserWorkbenchTitles(&_existingTitles);
  (new QorDlgLabel(this, "NewNameLabel", 0))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _editor = new QorDlgEditor(this, "NewName", 0);
  _editor->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  // Without a workbench the editor is left empty and the window title is not set here.
  if (workbench) {
    QorUnicodeString title = workbench->GetTitle();
    _editor->SetText(title);
    _editor->SetVisibleTextWidth(std::max(MinimumEditorWidth, title.GetLengthInChar()));
    // The title replaces {1}: with the default text, "Assembly" gives "Rename Assembly".
    SetTitle(QorMsgCatalog::BuildMessage("QorRenameWorkbench", "RenameTitle", &title, 1, "Rename {1}"));
  }
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorRenameWorkbench::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorRenameWorkbench::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorRenameWorkbench::CancelCB, nullptr);
  SetVisibility(QorDlgShow);
}

QorRenameWorkbench::~QorRenameWorkbench() {
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

QorString QorRenameWorkbench::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorRenameWorkbench") : QorDlgDialog::GetResourceFilename(level - 1);
}

void QorRenameWorkbench::OKCB(QorCommand*, QorNotification*, QorCallbackData data) {
  TraRenameToolBar.TraPutLN("QorRenameWorkbench::OKCB");
  QorApplicationFrame::SetBusyCursor();
  // Callback data, when given, must point to a QorUnicodeString and takes the place of the
  // editor's first line.
  QorUnicodeString title = data ? *static_cast<QorUnicodeString*>(data) : _editor->GetLine(0);
  if (title.IsEmpty()) {
    QorUserWorkbenchUtils::WarnNoName(this);
    return;
  }
  // Compared with the titles read when the dialog opened. Both refusals return before the first
  // write, so the old title stays everywhere and the dialog remains open.
  if (_existingTitles.Locate(title)) {
    QorUserWorkbenchUtils::WarnExistingTitle(title);
    return;
  }
  if (_workbench) {
    _workbench->SetTitle(title, 0);
    // Saved after SetTitle, so that the customization is written with the new title.
    QorAfrCustomizePrivateServices::SaveCustomization(_workbench.get());
    // The lookup works after the renaming because it goes by name, not title; a workbench that is
    // not registered is skipped.
    if (QorWorkbench* registered = QorWorkbench::GetWorkbench(_workbench->GetName()))
      registered->SetTitle(title);
  }
  RetitleSettingsEntry(title);
  End();
}

// The frame keeps the entry's title for the next runs; only the first entry of the workbench's name is
// rewritten, as names are unique.
void QorRenameWorkbench::RetitleSettingsEntry(const QorUnicodeString& title) const {
  if (!QorUserWorkbenchUtils::HasRepositories()) return;
  // Without a workbench the name is empty, and as empty entry names are skipped below, no entry is
  // rewritten.
  const QorString name = _workbench ? _workbench->GetName() : QorString();
  int count = 0;
  QorUserWorkbenchUtils::ReadCount(count);
  // Entries are numbered from 1, and the number ends the setting's key: a match at entry 3 writes
  // "userWorkTitle3".
  for (int entry = 1; entry <= count; ++entry) {
    QorString entryName;
    QorUserWorkbenchUtils::ReadName(entry, entryName);
    if (entryName.IsEmpty() || entryName != name) continue;
    QorSettingRepository* registry = QorUserWorkbenchUtils::GetRegistry();
    registry->WriteSetting(QorString("userWorkTitle") + QorString::FromInt(entry), title);
    registry->SaveRepository();
    break;
  }
  // Reached whether or not an entry matched; the registry is saved above only after a write.
  QorUserWorkbenchUtils::GetFrameConfig()->SaveRepository();
}

void QorRenameWorkbench::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  End();
}

// A header that started the dialog lets it go once its command has ended.
void QorRenameWorkbench::End() {
  // Hidden first, as the destruction is only requested and the dialog lives on until it is carried
  // out.
  SetVisibility(QorDlgHide);
  RequestStatusChange(QorCmdRequestEnd);
  RequestDelayedDestruction();
}

namespace {

// Only a workbench of the live tree is taken: a header of the definition hands its argument string instead.
QorCmdWorkbench* WorkbenchOfTree(void* argument) {
  // The argument is only compared as an address and never read through, so a string or any other
  // pointer simply matches nothing and gives null. The search takes the nodes that follow the
  // frame, passes over those that are not workshops, and looks through the workbenches of each
  // workshop; the cast is made only on a node found there.
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  for (QorCmdAccess* node = frame ? frame->GetNext() : nullptr; argument && node; node = node->GetNext()) {
    auto* workshop = dynamic_cast<QorCmdWorkshop*>(node);
    for (QorCmdAccess* workbench = workshop ? workshop->GetWorkbench() : nullptr; workbench;
         workbench = workbench->GetNext())
      if (workbench == argument) return static_cast<QorCmdWorkbench*>(workbench);
  }
  return nullptr;
}

}  // namespace

// The main window holds the reference the dialog is made with; the header that starts it holds the one
// answered here until the dialog ends.
QorBaseUnknown* fctCreateQorRenameWorkbench(void* workbench) {
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  // An argument that is no workbench of the tree still opens the dialog, with an empty editor;
  // OKCB then has no workbench to retitle.
  auto* dialog = new QorRenameWorkbench(WorkbenchOfTree(workbench));
  dialog->AddRef();
  return dialog;
}

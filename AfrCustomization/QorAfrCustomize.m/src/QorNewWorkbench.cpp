// The New workbench dialog (docs/user-workbenches.md).
#include "QorNewWorkbench.h"

#include <cstdio>

#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDlgControls.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorPalette.h"
#include "QorUserWorkbenchUtils.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
// Asks for a title and adds a user workbench to the current workshop. The constructor notes the
// workshop and the titles in use, then generates the internal name and proposes a title. The two
// are separate: the name is never shown for editing, while the title is what the user types. OkCB
// checks the title, links the new workbench into the workshop, declares it to the frame, makes it
// current and saves it, in that order. The destructor refreshes the Customize pages, whichever way
// the dialog was closed.
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorNewWorkbench"

QOR_IMPLEMENT_CLASS(QorNewWorkbench, QorFrmDialog, "AfrCustomization")

namespace {

const char* const NameRoot = "NewConfig";
// The highest number that still fits in three digits, the width GenerateName skips when it takes a
// name apart.
constexpr int LastNumber = 999;

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// At least three digits: the fourth workbench is "004".
QorString ThreeDigits(int number) {
  char digits[16];
  // The precision pads with zeros without cutting longer numbers: 4 gives "004" and 1234 would
  // give "1234".
  std::snprintf(digits, sizeof digits, "%.3d", number);
  return QorString(digits);
}

// Compares whole names along the workshop's chain of workbenches. The workshop must not be null,
// which GenerateName checks beforehand.
bool IsTaken(const QorCmdWorkshop* workshop, const QorString& name) {
  for (QorCmdAccess* node = workshop->GetWorkbench(); node; node = node->GetNext())
    if (node->GetName() == name) return true;
  return false;
}

}  // namespace

QorNewWorkbench::QorNewWorkbench()
    : QorFrmDialog(MainWindow(), "NewWorkbench", Style), _frame(l_QorApplicationFrame::GetFrame()) {
  // May be null without a frame; GenerateName then answers an empty name and OkCB does nothing.
  _workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  // Read once, at opening: OkCB compares the typed title with this list.
  QorUserWorkbenchUtils::ReadUserWorkbenchTitles(&_existingTitles);
  SetGridColumnResizable(0);
  _label = new QorDlgLabel(this, "configLabel", 0);
  _label->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _editor = new QorDlgEditor(this, "editorLabel", 0);
  _editor->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyLeft | QorDlgJustifyRight);
  _editor->SetVisibleTextWidth(22);
  SetVisibility(QorDlgShow);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorNewWorkbench::OkCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorNewWorkbench::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorNewWorkbench::CancelCB, nullptr);
  _name = GenerateName(_workshop, NameRoot);
  _editor->SetText(InitialTitle());
}

QorNewWorkbench::~QorNewWorkbench() {
  // Runs after OkCB has linked the workbench, as the dialog is destroyed only later, so the pages
  // are rebuilt with it in the tree.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

QorString QorNewWorkbench::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorNewWorkbench") : QorFrmDialog::GetResourceFilename(level - 1);
}

// Builds root, number and remainder. With the root "NewConfig" and an empty workshop "Part", the
// name is "NewConfig001Part". With that workbench current, the first 9 + 3 characters are dropped,
// leaving "Part"; 001 is taken, so the next name is "NewConfig002Part". From a current workbench
// "Sketch", the whole name is the remainder: "NewConfig001Sketch".
QorString QorNewWorkbench::GenerateName(const QorCmdWorkshop* workshop, const QorString& root) {
  if (!workshop) return QorString();
  if (!workshop->GetWorkbench()) return root + ThreeDigits(1) + workshop->GetName();
  // A name made here before keeps what followed its number, so that the workbenches made from one another
  // share it.
  QorCmdWorkbench* current = workshop->GetCurrentWorkbench();
  QorString remainder = current ? current->GetName() : QorString();
  if (remainder.SearchSubString(root) >= 0) remainder = remainder.SubString(root.GetLengthInByte() + 3);
  QorString candidate;
  for (int number = 1; number <= LastNumber; ++number) {
    candidate = root + ThreeDigits(number) + remainder;
    // Stops at the first free number, so gaps are filled: with 001 and 003 taken, the answer is
    // 002.
    if (!IsTaken(workshop, candidate)) break;
  }
  return candidate;
}

// Only a proposal, which OkCB checks like a typed title. The number is one more than the stored
// count: 3 stored workbenches and no catalog message give "NewWorkbench004". Without repositories
// the count stays 0 and the number is "001".
QorUnicodeString QorNewWorkbench::InitialTitle() const {
  int count = 0;
  if (QorUserWorkbenchUtils::HasRepositories()) QorUserWorkbenchUtils::ReadCount(count);
  QorUnicodeString root;
  QorMsgCatalog catalog;
  if (SUCCEEDED(catalog.LoadMsgCatalog("QorNewWorkbench"))) {
    QorMsg message = catalog.GetCatalogMsg("WorkbenchNameRoot.Title");
    root = message.IsEmpty() ? QorUnicodeString("NewWorkbench") : message.BuildMessage();
  }
  return root + ThreeDigits(count + 1).c_str();
}

namespace {

// The containers of a workbench, as the user sees them.
template <typename Visit>
void ForEachContainer(QorCmdAccess* workbench, Visit visit) {
  // A null workbench gives no visit, so OkCB can pass the workbench left without testing it.
  for (QorCmdAccess* node = workbench ? workbench->GetChild() : nullptr; node; node = node->GetNextVisible())
    visit(node);
}

}  // namespace

void QorNewWorkbench::OkCB(QorCommand*, QorNotification*, QorCallbackData data) {
  if (!_workshop) return;
  QorApplicationFrame::SetBusyCursor();
  // A caller may hand the title through the callback data, which must then point to a
  // QorUnicodeString; otherwise the editor's text is used.
  QorUnicodeString title = data ? *static_cast<QorUnicodeString*>(data) : _editor->GetText();
  if (title.IsEmpty()) {
    QorUserWorkbenchUtils::WarnNoName(this);
    return;
  }
  if (_existingTitles.Locate(title)) {
    QorUserWorkbenchUtils::WarnExistingTitle(title);
    return;
  }
  // Taken before the new workbench becomes current, since the toolbars to change below are those
  // of the old one.
  QorCmdWorkbench* left = _workshop->GetCurrentWorkbench();
  auto* workbench = new QorCmdWorkbench(_name, 0);
  workbench->SetTitle(title, 0);
  _workshop->SetPersistence(0);
  // The new workbench goes to the end of the chain, or becomes its head when the workshop has
  // none.
  QorCmdAccess* last = _workshop->GetWorkbench();
  while (last && last->GetNext()) last = last->GetNext();
  if (last)
    last->SetNext(workbench);
  else
    _workshop->SetWorkbench(workbench);
  // The toolbars of the workbench left stop taking drops: the Customize dialog only knows the context it
  // opened in.
  ForEachContainer(left, [](QorCmdAccess* node) {
    if (QorPalette* palette = QorGetPalette(node)) palette->UnsetDragDropMode();
  });
  // A result of -1 only concerns the favorites: the user is told, and the workbench is still made
  // current and saved.
  if (QorApplicationFrame::CreateUserWorkbench(_name, title) == -1) WarnFavoritesFull();
  _workshop->SetCurrentWorkbench(workbench);
  QorAfrCustomizePrivateServices::SaveCustomization(workbench);
  RequestDelayedDestruction();
}

void QorNewWorkbench::WarnFavoritesFull() const {
  auto message = [](const char* key, const char* defaultText) {
    return QorMsgCatalog::BuildMessage("QorNewWorkbench", key, nullptr, 0, defaultText);
  };
  auto* box = new QorDlgNotify(MainWindow(), "warnFav", QorDlgNfyWarning);
  // The limit of 12 is part of the text and not read from the frame, so a change of the limit has
  // to be made in the message too.
  box->DisplayBlocked(message("warnFav.Text",
                              "This user workbench will not be added to the favorites list because this list "
                              "already contains 12 workbenches. Go to the 'Start Menu' tabpage to organize "
                              "your favorites"),
                      message("warnFav.Title", "Warning"));
  box->Release();
}

void QorNewWorkbench::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  // There is nothing to undo, because the workbench is created and linked only in OkCB.
  RequestDelayedDestruction();
}

/*
 * Lets the user pick one command or several from a dialog that filters by category and by search
 * text. The constructor gathers the commands into a sorted table, builds the widgets and fills
 * them. After that, two sets of indices into the table carry the state: the entry behind each
 * visible line, and the entries picked. A change of filter rebuilds the lines from the table and
 * selects the picked ones again, while a change of selection updates the picks. The table must
 * keep its order once filled, because both sets refer to its positions.
 */
#include "QorCommandsList.h"

#include <algorithm>
#include <unordered_map>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotification.h"
#include "QorMsgCatalog.h"

QOR_IMPLEMENT_CLASS(QorCommandsList, QorDlgDialog, "QorFrame")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

constexpr int CategoryWidth = 18;
constexpr int CommandWidth = 28;
constexpr int VisibleLines = 12;

}  // namespace

// The order of the calls matters: the category list is filled from the collected entries, and
// FillCommands reads the selected category and the search text from widgets that must exist by
// then. The window is shown last, when its contents are complete.
QorCommandsList::QorCommandsList(int mode)
    : QorDlgDialog(MainWindow(), "CommandsList", Style),
      _mode(mode),
      _allCategories(QorMsgCatalog::BuildMessage("QorCommandsList", "AllCategories", nullptr, 0,
                                                 QorUnicodeString("All commands"))) {
  CollectCommands();
  BuildWidgets();
  FillCategories();
  FillCommands();
  UpdateHelpAndOK();
  SetVisibility(QorDlgShow);
}

QorCommandsList::~QorCommandsList() = default;

QorString QorCommandsList::GetResourceFilename(int level) const {
  return level <= 0 ? QorString("QorCommandsList") : QorDlgDialog::GetResourceFilename(level);
}

// The commands the user is offered: one entry per identifier (the header the frame finds first for it),
// sorted by title, then by identifier so that equal titles keep one order.
void QorCommandsList::CollectCommands() {
  std::unordered_set<QorString> seen;
  // Positions in the header list count from 1, so the count itself is the last valid position.
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (!header || !header->GetVisibility() || header->GetID().IsEmpty()) continue;
    // The insertion fails for an identifier already seen, so a later header with the same
    // identifier is dropped.
    if (!seen.insert(header->GetID()).second) continue;
    // The lower-case title and identifier are prepared here once, so that a search has to convert
    // only the typed text.
    _entries.push_back({header->GetID(), header->GetTitle(), header->GetCategory2(), header->GetHelp(),
                        header->GetTitle().ToLower(), QorUnicodeString(header->GetID()).ToLower()});
  }
  std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
    int byTitle = a.title.Compare(b.title);
    return byTitle != 0 ? byTitle < 0 : a.id < b.id;
  });
}

// Categories on the left, the search and the commands on the right, the help of the first picked command
// below both.
void QorCommandsList::BuildWidgets() {
  auto* frame = new QorDlgFrame(this, "pickerFrame", QorDlgGridLayout);
  frame->SetGridColumnResizable(1);
  frame->SetGridRowResizable(1);
  (new QorDlgLabel(frame, "categoryLabel", 0))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _categoryList = new QorDlgSelectorList(frame, "categoryList", 0);
  _categoryList->SetVisibleTextWidth(CategoryWidth);
  _categoryList->SetVisibleLineCount(VisibleLines);
  _categoryList->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);

  auto* search = new QorDlgFrame(frame, "searchFrame", QorDlgGridLayout);
  search->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);
  (new QorDlgLabel(search, "searchLabel", 0))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _searchEditor = new QorDlgEditor(search, "searchEditor", 0);
  // 28 - 8 = 20 characters, narrower than the command list because the editor shares that column
  // with its label.
  _searchEditor->SetVisibleTextWidth(CommandWidth - 8);
  _searchEditor->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);

  _commandList = new QorDlgSelectorList(frame, "commandList", _mode == 1 ? QorDlgLstMultiSelect : 0);
  _commandList->SetVisibleTextWidth(CommandWidth);
  _commandList->SetVisibleLineCount(VisibleLines);
  _commandList->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  _helpText = new QorDlgLabel(frame, "helpText", 0);
  _helpText->SetTitle(QorUnicodeString());
  // Row 2, column 0, two columns wide: the help runs below both lists.
  _helpText->SetGridConstraints(2, 0, 2, 1, QorDlgJustifyLeft);

  AddAnalyseNotificationCB(_categoryList, _categoryList->GetListSelectNotification(),
                           &QorCommandsList::CategoryCB, nullptr);
  AddAnalyseNotificationCB(_searchEditor, _searchEditor->GetEditModifyNotification(),
                           &QorCommandsList::SearchCB, nullptr);
  AddAnalyseNotificationCB(_commandList, _commandList->GetListSelectNotification(),
                           &QorCommandsList::SelectCB, nullptr);
  AddAnalyseNotificationCB(_commandList, _commandList->GetListActivateNotification(),
                           &QorCommandsList::ActivateCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorCommandsList::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorCommandsList::CancelCB, nullptr);
}

// "All commands" first, then each category that some command has, in alphabetical order.
void QorCommandsList::FillCategories() {
  std::vector<QorUnicodeString> categories;
  for (const Entry& entry : _entries)
    if (!entry.category.IsEmpty()) categories.push_back(entry.category);
  std::sort(categories.begin(), categories.end(),
            [](const QorUnicodeString& a, const QorUnicodeString& b) { return a.Compare(b) < 0; });
  // std::unique removes only neighbours that are equal, hence the sort before it: File, Edit, File
  // becomes Edit, File, File and then Edit, File.
  categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
  _categoryList->SetLine(_allCategories, -1, QorDlgLineAppend);
  for (const QorUnicodeString& category : categories) _categoryList->SetLine(category, -1, QorDlgLineAppend);
  _categoryList->SetSelect(0);
}

// An empty category or an empty search lets everything through. The search must already be in
// lower case, as it is compared with the lower-case copies; a match anywhere in the title or the
// identifier is enough.
bool QorCommandsList::IsShown(const Entry& entry, const QorUnicodeString& category,
                              const QorUnicodeString& search) const {
  if (!category.IsEmpty() && entry.category != category) return false;
  if (search.IsEmpty()) return true;
  return entry.searchedTitle.SearchSubString(search) >= 0 || entry.searchedId.SearchSubString(search) >= 0;
}

// The lines of the category and search chosen; a title that two of them share shows their identifiers too,
// so that the user can tell them apart. The commands picked stay selected.
void QorCommandsList::FillCommands() {
  int line = _categoryList->GetFirstSelect();
  QorUnicodeString category = line > 0 ? _categoryList->GetLine(line) : QorUnicodeString();
  QorUnicodeString search = _searchEditor->GetText().ToLower();
  _shown.clear();
  std::unordered_map<QorUnicodeString, int> titleCount;
  // Titles are counted in a pass of their own, because the first of two equal titles needs its
  // identifier as well. Two shown commands titled "Open" with the identifiers A and B become "Open
  // (A)" and "Open (B)"; if the filter hides one, the other is plain "Open".
  for (std::size_t index = 0; index < _entries.size(); ++index) {
    if (!IsShown(_entries[index], category, search)) continue;
    _shown.push_back(index);
    ++titleCount[_entries[index].title];
  }
  _commandList->ClearLines();
  std::vector<int> selected;
  for (std::size_t position = 0; position < _shown.size(); ++position) {
    const Entry& entry = _entries[_shown[position]];
    QorUnicodeString text = entry.title;
    if (titleCount[entry.title] > 1) text = text + " (" + QorUnicodeString(entry.id) + ")";
    _commandList->SetLine(text, -1, QorDlgLineAppend);
    if (_picked.count(_shown[position])) selected.push_back(static_cast<int>(position));
  }
  _commandList->SetSelect(selected);
}

// The help follows the first selected visible line, but OK depends on all picks. With a picked
// command hidden by the filter, the help can be empty while OK stays enabled.
void QorCommandsList::UpdateHelpAndOK() {
  int line = _commandList->GetFirstSelect();
  _helpText->SetTitle(line >= 0 ? _entries[_shown[line]].help : QorUnicodeString());
  if (QorDlgPushButton* ok = GetOKButton())
    ok->SetSensitivity(_picked.empty() ? QorDlgDisable : QorDlgEnable);
}

void QorCommandsList::CategoryCB(QorCommand*, QorNotification*, QorCallbackData) {
  FillCommands();
  UpdateHelpAndOK();
}

void QorCommandsList::SearchCB(QorCommand*, QorNotification*, QorCallbackData) {
  FillCommands();
  UpdateHelpAndOK();
}

// The lines shown say which of their commands are picked; commands hidden by the category or the search
// stay as they were, unless only one command may be picked.
void QorCommandsList::SelectCB(QorCommand*, QorNotification*, QorCallbackData) {
  // Without this, a single pick hidden by the filter would survive beside the new one, since the
  // loop below visits only visible lines.
  if (_mode != 1) _picked.clear();
  for (std::size_t position = 0; position < _shown.size(); ++position) {
    if (_commandList->IsSelected(static_cast<int>(position)))
      _picked.insert(_shown[position]);
    else
      _picked.erase(_shown[position]);
  }
  UpdateHelpAndOK();
}

// A double click confirms, as OK does: the father takes the picker's OK notification.
void QorCommandsList::ActivateCB(QorCommand* sender, QorNotification* notification, QorCallbackData data) {
  // Brings the picks up to date with the list first, so that the father reads the activated
  // command from ReturnSelectedNames.
  SelectCB(sender, notification, data);
  if (_picked.empty()) return;
  Notify(QorAdopt(new QorDlgDiaOKNotification).get());
}

// The picker ends itself; its father hears of it to forget the picker.
void QorCommandsList::CancelCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  SetVisibility(QorDlgHide);
  // The destruction is delayed because this callback still runs in the picker and needs it to
  // reach the father on the next line.
  RequestDelayedDestruction();
  if (QorCommand* father = GetFather()) SendNotification(father, notification);
}

// Picks hidden by the current filter are included. The set's own order is not relied on: sorting
// the indices returns the names in table order, so picks 7 and 2 give entry 2 first, then 7. With
// nothing picked the list is empty, not null, and the caller owns it.
std::unique_ptr<QorListValQorString> QorCommandsList::ReturnSelectedNames() const {
  auto names = std::make_unique<QorListValQorString>();
  std::vector<std::size_t> picked(_picked.begin(), _picked.end());
  std::sort(picked.begin(), picked.end());
  for (std::size_t index : picked) names->Append(_entries[index].id);
  return names;
}

/*
 * Shows two lists side by side and lets the user carry entries from the left one to the right one
 * and back with buttons or context menus, and reorder the right one by dragging. Entries of
 * _rightContent are counted from 1 and the widget's lines from 0, so line i shows entry i + 1, and
 * a change has to keep both in step. Left lines can be marked forbidden, which bars them from
 * being added. The constructor makes the widgets but puts no lines in them: SetLeftList and
 * SetRightList do that. Changes made by the user are told to the father by notifications.
 */
#include "QorTwoListFrame.h"

#include <algorithm>

#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgLock.h"
#include "QorDlgMenu.h"
#include "QorDlgNotification.h"
#include "QorDlgNotify.h"
#include "QorInteractiveApplication.h"
#include "QorMsgCatalog.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
// The missing-list checks below pass this path with the line number to QorSysCheckFailure.
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorTwoListFrame"

QOR_IMPLEMENT_CLASS(RightListModifyNotification, QorNotification, "AfrCustomization")
QOR_IMPLEMENT_CLASS(LeftListLockNotification, QorNotification, "AfrCustomization")
QOR_IMPLEMENT_CLASS(RightListSelectNotification, QorNotification, "AfrCustomization")
QOR_IMPLEMENT_CLASS(QorTwoListFrame, QorDlgFrame, "AfrCustomization")

namespace {

constexpr QorDlgStyle FrameStyle = 0xC0001;
constexpr QorDlgStyle LeftListStyle = 0xC0000;
constexpr QorDlgStyle RightListStyle = 0x40000;
// Columns of the left list: a hidden one, the icons, the texts.
constexpr int IconColumn = 1;
constexpr int TextColumn = 2;
const char* const ForbiddenIcon = "I_WkbInterdiction";
// The format of the texts a drag out of the right list offers.
const char* const DragFormat = "QorTwoListFrameLines";

QorUnicodeString Message(const char* key, const char* defaultText) {
  return QorMsgCatalog::BuildMessage("QorTwoListFrame", key, nullptr, 0, defaultText);
}

int CompareTexts(QorUnicodeString* a, QorUnicodeString* b) {
  return a->Compare(*b);
}

// Selections are carried as texts because a refill can give the same entry another line number.
// These are the texts as the widget shows them, which for the right list means without outer
// blanks.
std::vector<QorUnicodeString> SelectedTexts(const QorDlgList& list) {
  std::vector<QorUnicodeString> texts;
  for (int line : list.GetSelect()) texts.push_back(list.GetLine(line));
  return texts;
}

// The comparison is exact: a text with an outer blank does not match the same text without it.
bool Holds(const std::vector<QorUnicodeString>& texts, const QorUnicodeString& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The lines of list whose text is one of texts.
std::vector<int> LinesOf(const QorDlgList& list, const std::vector<QorUnicodeString>& texts) {
  // The lines come out in ascending order, and a text shown twice yields both of its lines. A text
  // no longer in the list yields none, so a restored selection quietly loses it.
  std::vector<int> lines;
  for (int line = 0; line < list.GetLineCount(); ++line)
    if (Holds(texts, list.GetLine(line))) lines.push_back(line);
  return lines;
}

bool IsValidLine(const QorDlgList& list, int line) {
  return line >= 0 && line < list.GetLineCount();
}

}  // namespace

QorUnicodeString GetCustomFiltersText(const QorString& key, const QorUnicodeString& defaultText) {
  return QorMsgCatalog::BuildMessage("QorAfrCustomFiltersDialog", key, nullptr, 0, defaultText);
}

// With the frame name "FilterVariantsTwoList" the second list of entries holds the icon names of
// the left lines, not the content of the right list, which then starts empty. The three
// notifications are made once, sent again for each event and released by the destructor.
QorTwoListFrame::QorTwoListFrame(QorDialog* parent, const QorString& frameName,
                                 const QorListValQorUnicodeString& leftEntries,
                                 const QorListValQorUnicodeString& rightEntries, int dropEffectFlags,
                                 int trackingOff)
    : QorDlgFrame(parent, frameName, FrameStyle),
      _dropEffectFlags(dropEffectFlags),
      _trackingOff(trackingOff),
      _application(QorApplication::MainApplication()),
      _leftContent(leftEntries),
      _modifyNotification(new RightListModifyNotification),
      _selectNotification(new RightListSelectNotification),
      _lockNotification(new LeftListLockNotification),
      _savedDragAvailability(_application->GetDragAvailability()),
      _frameName(frameName),
      _filterVariant(frameName == "FilterVariantsTwoList") {
  if (_filterVariant)
    _iconNames = rightEntries;
  else
    _rightContent = rightEntries;
  // _filterVariant and _application must be set by now: the build reads the first to choose the
  // labels, and the line after it uses the second.
  BuildWidgets();
  // Reordering the right list needs dragging, whatever the application allowed before.
  if (!_savedDragAvailability) _application->SetDragAvailability(1);
}

// Dragging is switched off again only if this frame had switched it on.
QorTwoListFrame::~QorTwoListFrame() {
  if (!_savedDragAvailability) _application->SetDragAvailability(0);
  _modifyNotification->Release();
  _selectNotification->Release();
  _lockNotification->Release();
}

// Level 0 is this class, level 1 is QorDlgFrame and each further level is one base higher. Level
// 3, for instance, takes two steps up from QorDlgFrame. Past the root the result is an empty
// string.
QorString QorTwoListFrame::GetResourceFilename(int level) const {
  if (level == 0) return "QorTwoListFrame";
  const QorMetaObject* meta = QorDlgFrame::MetaObject();
  for (int i = 1; i < level && meta; ++i) meta = meta->GetBase();
  return meta ? QorString(meta->GetName()) : QorString();
}

// -1 means not asked yet. The static is shared by all frames, so the answer found by the first one
// holds for the rest of the process.
int& QorTwoListFrame::RemoveCtxMenuFlag() {
  static int flag = -1;
  return flag;
}

// True until the restart information has been shown once. It is shared by all frames, so a second
// frame does not show it again.
bool& QorTwoListFrame::RestartInfoPending() {
  static bool pending = true;
  return pending;
}

bool QorTwoListFrame::RemovesCtxMenu() {
  int& flag = RemoveCtxMenuFlag();
  if (flag < 0) flag = IsNewRecordVersion("QorAfrRemoveCtxMenuInCustomize", 1) ? 1 : 0;
  return flag == 1;
}

// --- Construction ---

void QorTwoListFrame::BuildWidgets() {
  // Both sides come first because the subscriptions below need their lists, menus and items. In
  // the grid, row 0 holds the labels, rows 1 and 2 the lists, columns 0 and 1 the left side,
  // column 2 the buttons, and columns 3 and 4 the right side.
  BuildLeftSide();
  BuildRightSide();
  _addButton = new QorDlgPushButton(this, "addPb");
  _addButton->SetGridConstraints(1, 2, 1, 1, QorDlgJustifyBottom);
  _addButton->SetIconName("I_ToRight");
  _removeButton = new QorDlgPushButton(this, "remPb");
  _removeButton->SetGridConstraints(2, 2, 1, 1, QorDlgJustifyTop);
  _removeButton->SetIconName("I_ToLeft");
  // The rows and columns under the two lists take the extra room. The label row and the button
  // column are left out.
  for (int row : {1, 2}) SetGridRowResizable(row);
  for (int column : {0, 1, 3, 4}) SetGridColumnResizable(column);

  Subscribe(_addButton, _addButton->GetPushBActivateNotification(), &QorTwoListFrame::AddCB);
  Subscribe(_addItem, _addItem->GetMenuIActivateNotification(), &QorTwoListFrame::AddCB);
  Subscribe(_removeButton, _removeButton->GetPushBActivateNotification(), &QorTwoListFrame::RemoveCB);
  Subscribe(_removeItem, _removeItem->GetMenuIActivateNotification(), &QorTwoListFrame::RemoveCB);
  // The item is made only together with the lock, so it is absent when RemovesCtxMenu answers
  // true.
  if (_lockUnlockItem)
    Subscribe(_lockUnlockItem, _lockUnlockItem->GetMenuIActivateNotification(),
              &QorTwoListFrame::LockUnlockCB);
  Subscribe(_leftMenu, _leftMenu->GetVisibilityNotification(), &QorTwoListFrame::MenuShowCB);
  Subscribe(_rightMenu, _rightMenu->GetVisibilityNotification(), &QorTwoListFrame::MenuShowCB);
  Subscribe(_rightList, _rightList->GetListSelectNotification(), &QorTwoListFrame::RightSelectCB);
  Subscribe(_rightList, _rightList->GetDragButtonNotification(), &QorTwoListFrame::DragStartCB);
  Subscribe(_rightList, _rightList->GetDragEnterNotification(), &QorTwoListFrame::DragEnterCB);
  Subscribe(_rightList, _rightList->GetDragOverNotification(), &QorTwoListFrame::DragOverCB);
  Subscribe(_rightList, _rightList->GetDragLeaveNotification(), &QorTwoListFrame::DragLeaveCB);
  Subscribe(_rightList, _rightList->GetDropNotification(), &QorTwoListFrame::DropCB);
  Subscribe(_rightList, _rightList->GetEndDropNotification(), &QorTwoListFrame::EndDropCB);
  // A cancelled drag ends in the same method as a finished one, so that its record is cleared too.
  Subscribe(_rightList, _rightList->GetDragCancelNotification(), &QorTwoListFrame::EndDropCB);
}

void QorTwoListFrame::BuildLeftSide() {
  // The lock and the lock/unlock item are made together or not at all, since the item is
  // associated with the lock below.
  const bool withLock = !RemovesCtxMenu();
  if (withLock) {
    const QorListValQorString attributes{"NbForbiddenWkbs", "ForbiddenWorkbenches"};
    _lock = new QorDlgLock(this, "lkLeftList", QorSettingRepository::GetRepository("AfrCustomizeStartMenu"),
                           attributes);
    _lock->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  }
  _leftLabel = new QorDlgLabel(this, _filterVariant ? "Available Filters" : "LeftLabel");
  if (_filterVariant)
    _leftLabel->SetTitle(
        GetCustomFiltersText("QorAfrCustomFiltersDialog.LeftLable.Title", "Available Filters"));
  _leftLabel->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyRight);

  _leftList = new QorDlgMultiList(this, "LeftList", LeftListStyle);
  _leftList->SetGridConstraints(1, 0, 2, 2, QorDlgJustifyFill);
  _leftList->SetVisibleTextWidth(15);
  _leftList->SetColumnVisibility(0, QorDlgHide);
  _leftList->SetIconColumn(IconColumn, 16);
  _leftList->SetTextColumn(TextColumn);
  _leftList->SetColumnTextWidth(TextColumn, 15);

  _leftMenu = new QorDlgContextualMenu(_leftList, "LeftMenu");
  if (withLock) {
    _lockUnlockItem = new QorDlgPushItem(_leftMenu, "lockUnlock");
    _lock->AddAssociatedDialog(_lockUnlockItem);
  }
  _addItem = new QorDlgPushItem(_leftMenu, "addWkb");
}

void QorTwoListFrame::BuildRightSide() {
  _rightLabel = new QorDlgLabel(this, _filterVariant ? "Selected Filters" : "RightLabel");
  if (_filterVariant)
    _rightLabel->SetTitle(
        GetCustomFiltersText("QorAfrCustomFiltersDialog.RightLable.Title", "Selected Filters"));
  _rightLabel->SetGridConstraints(0, 4, 1, 1, QorDlgJustifyRight);

  _rightList = new QorDlgSelectorList(this, "RightList", RightListStyle);
  _rightList->SetGridConstraints(1, 3, 2, 2, QorDlgJustifyFill);
  _rightList->SetVisibleTextWidth(15);

  _rightMenu = new QorDlgContextualMenu(_rightList, "RightMenu");
  _removeItem = new QorDlgPushItem(_rightMenu, "remWkb");
}

void QorTwoListFrame::Subscribe(QorCommand* sender, QorNotification* kind,
                                void (QorTwoListFrame::*method)(QorCommand*, QorNotification*,
                                                                QorCallbackData)) {
  AddAnalyseNotificationCB(sender, kind, method, nullptr);
}

// --- Content ---

bool QorTwoListFrame::LeftListMissing() const {
  // Reports the failed check and returns true, so that a caller can give up before touching the
  // widget.
  if (_leftList) return false;
  QorSysCheckFailure("ExpressionCheck:_LDlgList", QOR_SOURCE_PATH, __LINE__);
  return true;
}

bool QorTwoListFrame::RightListMissing() const {
  if (_rightList) return false;
  QorSysCheckFailure("ExpressionCheck:_RDlgList", QOR_SOURCE_PATH, __LINE__);
  return true;
}

void QorTwoListFrame::SetLeftList(const QorListValQorUnicodeString& entries) {
  if (LeftListMissing()) return;
  // The copy keeps the caller's order and duplicates even if entries is _leftContent itself, which
  // is sorted below.
  const QorListValQorUnicodeString given = entries;
  if (_filterVariant) {
    const QorUnicodeString titles[] = {
        QorUnicodeString(), GetCustomFiltersText("QorAfrCustomFiltersDialog.IconColumn.Title", "Icon"),
        GetCustomFiltersText("QorAfrCustomFiltersDialog.TitleColumn.Title", "Title")};
    const int widths[] = {0, 15, 15};
    _leftList->SetColumnTitles(titles, 3);
    _leftList->SetColumnTextWidths(widths, 3);
    _leftList->SetVisibleColumnCount(3);
  }
  // _leftContent is kept sorted and without duplicates, but the filter variant shows the entries
  // as given: its icons are matched to them by position, and sorting the lines would put icons on
  // the wrong filters.
  _leftContent = given;
  _leftContent.RemoveDuplicates();
  _leftContent.QuickSort(&CompareTexts);

  // The scroll position and the selection are read before the lines are cleared and put back once
  // the new ones stand. The selection goes by text, since an entry may have moved.
  const int firstLine = _leftList->GetFirstLine();
  const std::vector<QorUnicodeString> selected = SelectedTexts(*_leftList);
  _leftList->ClearLines();
  // The old marks are line numbers of the lines just cleared, so they mean nothing for the new
  // ones. MarkForbiddenLines rebuilds them from the workbench's list, so a mark set by
  // LockUnlockCB survives a refill only if that list holds the text by then.
  _forbiddenLines.RemoveAll();
  AddLeftLines(_filterVariant ? given : _leftContent);
  _leftList->SetFirstLine(firstLine);
  _leftList->SetSelect(LinesOf(*_leftList, selected));
  _application->RefreshDisplay();
  MarkForbiddenLines();
}

void QorTwoListFrame::AddLeftLines(const QorListValQorUnicodeString& entries) {
  for (int position = 1; position <= entries.Size(); ++position) {
    _leftList->SetLine(entries[position]);
    if (_filterVariant && position <= _iconNames.Size())
      _leftList->SetColumnImage(IconColumn, position - 1, _iconNames[position].ConvertToChar());
  }
}

void QorTwoListFrame::MarkForbiddenLines() {
  const QorListOfQorUnicodeString& forbidden = QorWorkbench::GetCurrentListOfForbiddenWkbs();
  for (int line = 0; line < _leftList->GetLineCount(); ++line)
    if (forbidden.Locate(_leftList->GetLine(line))) MarkForbidden(line);
}

// The line must not be in _forbiddenLines yet, as it is appended without a check. Both callers see
// to that: one starts from an emptied list, the other tests the line first.
void QorTwoListFrame::MarkForbidden(int line) {
  _leftList->SetColumnItem(IconColumn, QorUnicodeString(), line);
  _leftList->SetColumnImage(IconColumn, line, ForbiddenIcon);
  _forbiddenLines.Append(line);
}

// Replaces the whole content and redraws it, keeping the scroll position and the selection of
// texts still present. It sends no notification, so a caller acting for the user tells the owner
// itself.
void QorTwoListFrame::SetRightList(const QorListValQorUnicodeString& entries) {
  if (RightListMissing()) return;
  _rightContent = entries;
  const int firstLine = _rightList->GetFirstLine();
  const std::vector<QorUnicodeString> selected = SelectedTexts(*_rightList);
  _rightList->ClearLines();
  for (const QorUnicodeString& entry : _rightContent) {
    // The blanks are stripped from a copy: an entry " Part " is shown as "Part" while
    // _rightContent keeps it as given. Code that needs the exact entry therefore takes it from
    // _rightContent by line number, not from the widget.
    QorUnicodeString shown = entry;
    _rightList->SetLine(shown.StripBlanks(QorUnicodeString::StripBothEnds));
  }
  _rightList->SetFirstLine(firstLine);
  _rightList->SetSelect(LinesOf(*_rightList, selected));
}

// Returns the selected texts as shown, in an array the caller owns. An empty selection gives null
// with *count at 0. If the list is missing, the result is null and *count is left as it was.
std::unique_ptr<QorUnicodeString[]> QorTwoListFrame::GetSelectedRightItems(int* count) const {
  if (!count || RightListMissing()) return nullptr;
  const std::vector<QorUnicodeString> texts = SelectedTexts(*_rightList);
  *count = static_cast<int>(texts.size());
  if (texts.empty()) return nullptr;
  auto items = std::make_unique<QorUnicodeString[]>(texts.size());
  std::copy(texts.begin(), texts.end(), items.get());
  return items;
}

// On success the previous items are replaced, possibly by none. On failure they are left
// untouched.
HRESULT QorTwoListFrame::GetForbiddenItems(QorListValQorUnicodeString& items) const {
  if (LeftListMissing()) return E_FAIL;
  items.RemoveAll();
  for (int line : _forbiddenLines) items.Append(_leftList->GetLine(line));
  return S_OK;
}

// --- Buttons and menus ---

void QorTwoListFrame::AddCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (LeftListMissing() || RightListMissing() || _leftList->GetSelectCount() == 0) return;
  // Taken before the refill, so that the end of the method can tell whether the selection really
  // changed.
  const std::vector<QorUnicodeString> selectedBefore = SelectedTexts(*_rightList);
  std::vector<QorUnicodeString> candidates;
  bool forbiddenMet = false;
  // Forbidden lines are left out and remembered for the warning. Texts already on the right, or
  // met twice in the selection, are dropped silently.
  for (int line : _leftList->GetSelect()) {
    const QorUnicodeString text = _leftList->GetLine(line);
    if (IsForbiddenLine(line))
      forbiddenMet = true;
    else if (!InRightContent(text) && !Holds(candidates, text))
      candidates.push_back(text);
  }
  const int total = _rightList->GetLineCount() + static_cast<int>(candidates.size());
  if (total > _leftList->GetLineCount() || forbiddenMet) WarnAboutAdd(forbiddenMet);

  // The warning does not stop the add: with one forbidden and two free lines selected, the two
  // free ones are still appended.
  QorListValQorUnicodeString content = _rightContent;
  for (const QorUnicodeString& text : candidates) content.Append(text);
  SetRightList(content);
  if (!candidates.empty()) NotifyOwner(_modifyNotification);
  // The added entries become the selection. When nothing was added, the previous selection is
  // cleared, and the owner hears of that through the next call.
  SelectRightTexts(candidates);
  NotifyIfRightSelectionChanged(selectedBefore);
}

// The owner acts on the selected favourites (the Start Menu page edits the accelerator of the one
// selected): a selection the frame changes itself is told as the user's own would be.
void QorTwoListFrame::NotifyIfRightSelectionChanged(const std::vector<QorUnicodeString>& before) {
  if (SelectedTexts(*_rightList) != before) NotifyOwner(_selectNotification);
}

void QorTwoListFrame::WarnAboutAdd(bool forbiddenMet) {
  const QorUnicodeString text =
      forbiddenMet
          ? Message("ntfWarning3.Message", "Unauthorized workbenches cannot be added in the favorites.")
          : QorUnicodeString();
  ShowBox("ntfWarning3", QorDlgNfyWarning, Message("ntfWarning.Title", "Warning"), text);
}

void QorTwoListFrame::ShowBox(const QorString& windowName, QorDlgStyle style, const QorUnicodeString& title,
                              const QorUnicodeString& text) {
  auto* box = new QorDlgNotify(this, windowName, style);
  box->DisplayBlocked(text, title);
  // Whatever the answer, the box is done with: it does not wait hidden for the frame's end.
  box->Release();
}

void QorTwoListFrame::SelectRightTexts(const std::vector<QorUnicodeString>& texts) {
  std::vector<int> lines;
  // The search runs over _rightContent and not over the shown lines, because the texts come from
  // the left list with their blanks and the shown ones are stripped.
  for (int position = 1; position <= _rightContent.Size(); ++position)
    if (Holds(texts, _rightContent[position])) lines.push_back(position - 1);
  _rightList->ClearSelect();
  _rightList->SetSelect(lines);
}

void QorTwoListFrame::RemoveCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (LeftListMissing() || RightListMissing() || _rightList->GetSelectCount() == 0) return;
  const std::vector<QorUnicodeString> selectedBefore = SelectedTexts(*_rightList);
  std::vector<QorUnicodeString> removed;
  for (int line : _rightList->GetSelect())
    if (line < _rightContent.Size()) removed.push_back(_rightContent[line + 1]);
  QorListValQorUnicodeString content = _rightContent;
  for (const QorUnicodeString& text : removed) content.RemoveValue(text);
  SetRightList(content);
  NotifyOwner(_modifyNotification);
  NotifyIfRightSelectionChanged(selectedBefore);

  // The removed entries become the left selection, scrolled into view, so the add button can put
  // them straight back. Those with no line on the left are passed over.
  _leftList->ClearSelect();
  const std::vector<int> lines = LinesOf(*_leftList, removed);
  _leftList->SetSelect(lines);
  if (!lines.empty()) _leftList->SetFirstLine(lines.front());
}

void QorTwoListFrame::LockUnlockCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (LeftListMissing() || _leftList->GetSelectCount() == 0) return;
  bool favouriteMet = false;
  const std::vector<int> selected = _leftList->GetSelect();
  for (int line : selected) {
    if (IsForbiddenLine(line)) {
      _leftList->SetColumnItem(IconColumn, QorUnicodeString(), line);
      _leftList->SetColumnImage(IconColumn, line, QorString());
      _forbiddenLines.RemoveValue(line);
    } else if (!InRightContent(_leftList->GetLine(line))) {
      MarkForbidden(line);
    } else {
      favouriteMet = true;
    }
  }
  // Sent before any box opens, and also when every selected line was refused.
  NotifyOwner(_lockNotification);
  if (favouriteMet) {
    ShowBox("ntfWarning", QorDlgNfyWarning, Message("ntfWarning.Title", "Warning"),
            Message("ntfWarning4.Message",
                    "Workbench(es) that are in favorites list cannot be locked. Remove them from favorites "
                    "before."));
  } else if (RestartInfoPending()) {
    ShowBox("ntfWarning2", QorDlgNfyInformation, Message("ntfInfo.Title", "Information"),
            Message("ntfInfo.Message", "Restart session to take settings into account."));
    RestartInfoPending() = false;
  }
}

void QorTwoListFrame::MenuShowCB(QorCommand* sender, QorNotification* notification, QorCallbackData) {
  auto* menu = dynamic_cast<QorDlgContextualMenu*>(sender);
  auto* visibility = dynamic_cast<QorDlgVisibilityNotification*>(notification);
  // The same notification kind reports a change either way, and only the opening of the menu
  // matters here.
  if (!menu || !visibility || visibility->GetVisibility() != QorDlgShow) return;
  QorDlgList* list = nullptr;
  if (menu == _leftMenu)
    list = _leftList;
  else if (menu == _rightMenu)
    list = _rightList;
  if (!list) return;
  const int line = list->GetContextualLine();
  if (!IsValidLine(*list, line)) return;
  // A right click inside a selection of several lines keeps it whole, so that the menu acts on all
  // of them.
  if (list->IsSelected(line)) return;
  // The line right-clicked outside the selection becomes the selection, as the person sees it.
  list->SetSelect(line, 1);
}

void QorTwoListFrame::RightSelectCB(QorCommand*, QorNotification*, QorCallbackData) {
  NotifyOwner(_selectNotification);
}

void QorTwoListFrame::NotifyOwner(QorNotification* notification) {
  if (QorCommand* father = GetFather()) SendNotification(father, notification);
}

// --- Drag and drop in the right list ---

namespace {

// True only when the right list is both source and target, that is for a reordering. A
// notification of another kind counts as not internal.
bool IsInternalDrag(const QorNotification* notification, const QorDialog* list) {
  auto* drag = dynamic_cast<const QorDlgDragNotification*>(notification);
  return drag && drag->GetSourceWidget() == list && drag->GetTargetWidget() == list;
}

}  // namespace

// Records the dragged entries twice in parallel, as texts and as line numbers, for the methods
// that end the drag. Without a selection the line under the pointer is taken. If there is none
// either, the record stays empty and the drop methods change nothing.
void QorTwoListFrame::DragStartCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (RightListMissing()) return;
  ClearDragRecord();
  std::vector<int> lines = _rightList->GetSelect();
  if (lines.empty()) {
    const int contextual = _rightList->GetContextualLine();
    if (!IsValidLine(*_rightList, contextual)) return;
    lines = {contextual};
  }
  QorUnicodeString offered;
  for (int line : lines) {
    if (line >= _rightContent.Size()) continue;
    _dragTexts.push_back(_rightContent[line + 1]);
    _dragLines.push_back(line);
    // The entries are offered as one text, separated by line breaks: A and C give "A\nC".
    offered += (offered.IsEmpty() ? "" : "\n") + _rightContent[line + 1];
  }
  _dragCount = static_cast<int>(_dragLines.size());
  QorOpenDrag();
  QorSetDrag(QorAdopt(new QorTextTempo(offered)).get(), DragFormat);
  QorCloseDrag(0);
  if (FAILED(_application->StartDrag(QorGetSystemDrag(), QorDlgDropCopy | QorDlgDropMove))) ClearDragRecord();
}

int QorTwoListFrame::DropEffectFromOutside() const {
  // Move wins when the flags hold both effects. Copy is the answer when the move bit is absent.
  return (_dropEffectFlags & QorDlgDropMove) ? QorDlgDropMove : QorDlgDropCopy;
}

void QorTwoListFrame::DragEnterCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  if (RightListMissing()) return;
  if (IsInternalDrag(notification, _rightList)) {
    // This selection is the base to which DragOverCB adds the line under the pointer, and the one
    // DragLeaveCB puts back.
    _savedRightSelection = _rightList->GetSelect();
    _application->SetDropEffect(QorDlgDropMove);
  } else {
    // A drag from elsewhere highlights only the line under the pointer.
    _rightList->ClearSelect();
    _savedRightSelection.clear();
    _application->SetDropEffect(DropEffectFromOutside());
  }
  _application->RefreshDisplay();
}

// Gives -1 when the point is on no line, such as the empty area below the last one. Lines whose
// rectangle cannot be had are skipped.
int QorTwoListFrame::LineUnderPointer(int x, int y) const {
  for (int line = 0; line < _rightList->GetLineCount(); ++line) {
    QorDlgRect rect;
    if (SUCCEEDED(_rightList->GetItemRect(line, rect)) && rect.Contains(x, y)) return line;
  }
  return -1;
}

void QorTwoListFrame::DragOverCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  if (RightListMissing() || !drag) return;
  if (!_trackingOff) {
    int x = 0;
    int y = 0;
    drag->GetPoint(x, y);
    const int line = LineUnderPointer(x, y);
    _rightList->SetSelect(_savedRightSelection);
    if (line >= 0) _rightList->AddSelect(line);
  }
  const bool internal = IsInternalDrag(notification, _rightList);
  _application->SetDropEffect(internal ? QorDlgDropMove : DropEffectFromOutside());
  _application->RefreshDisplay();
}

void QorTwoListFrame::DragLeaveCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  if (RightListMissing()) return;
  if (IsInternalDrag(notification, _rightList) || !_trackingOff) _rightList->SetSelect(_savedRightSelection);
  _application->SetDropEffect(QorDlgDropNone);
  _application->RefreshDisplay();
}

// Changes no content: it notes where the block landed, and EndDropCB does the move. Drags that did
// not start in the right list are ignored.
void QorTwoListFrame::DropCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  if (RightListMissing() || !drag || _dragCount == 0 || drag->GetSourceWidget() != _rightList) return;
  if (IsInternalDrag(notification, _rightList)) {
    _application->SetDropEffect(QorDlgDropMove);
    _internalDrop = 1;
  }
  int x = 0;
  int y = 0;
  drag->GetPoint(x, y);
  const int line = LineUnderPointer(x, y);
  // A drop on no line is noted as the line count, one past the last line, which MoveDroppedLines
  // tells apart from a real line.
  _dropLine = line >= 0 ? line : _rightList->GetLineCount();
}

void QorTwoListFrame::EndDropCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  if (RightListMissing()) return;
  // _internalDrop tells a reordering from a drag that ended elsewhere. In the second case the
  // lines leave this list only if the effect was a move. After a copy they stay.
  if (_internalDrop) {
    MoveDroppedLines();
    _internalDrop = 0;
  } else if (drag && (drag->GetEffect() & QorDlgDropMove) && _dragCount > 0) {
    RemoveDraggedLines();
  }
  ClearDragRecord();
}

void QorTwoListFrame::ClearDragRecord() {
  _dragTexts.clear();
  _dragLines.clear();
  _dragCount = 0;
}

void QorTwoListFrame::RemoveDraggedLines() {
  const int firstLine = _rightList->GetFirstLine();
  for (auto line = _dragLines.rbegin(); line != _dragLines.rend(); ++line) {
    _rightList->ClearLine(*line);
    _rightContent.RemovePosition(*line + 1);
  }
  NotifyOwner(_modifyNotification);
  _rightList->SetFirstLine(firstLine);
}

void QorTwoListFrame::MoveDroppedLines() {
  const int countBefore = _rightContent.Size();
  QorListValQorUnicodeString content = _rightContent;
  for (auto line = _dragLines.rbegin(); line != _dragLines.rend(); ++line) content.RemovePosition(*line + 1);
  // Dropped on a line: the block goes after the lines that stay up to it (a block dropped on itself stays
  // where it was). Dropped below every line: to the top.
  int insertAt = 0;
  if (_dropLine < countBefore)
    for (int line = 0; line <= _dropLine; ++line)
      if (std::find(_dragLines.begin(), _dragLines.end(), line) == _dragLines.end()) ++insertAt;
  for (std::size_t k = 0; k < _dragTexts.size(); ++k)
    content.InsertAt(insertAt + static_cast<int>(k) + 1, _dragTexts[k]);
  SetRightList(content);
  NotifyOwner(_modifyNotification);
  std::vector<int> moved;
  // The block now stands together from insertAt on, even if its lines were apart before, and it
  // becomes the selection.
  for (int k = 0; k < _dragCount; ++k) moved.push_back(insertAt + k);
  _rightList->ClearSelect();
  _rightList->SetSelect(moved);
}

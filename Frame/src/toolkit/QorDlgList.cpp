/*
 * Implements list widgets whose rows hold texts and icons by column. Plain lines are the cells of
 * _textColumn, so SetLine and GetLine go through SetCell and GetCell. A row grows only when one of
 * its columns is written, and readers treat missing cells as empty. The selection and the
 * contextual line are row indexes, so InsertRow and ClearLine shift them along with the rows.
 * Requests to select end in ChangeSelection, which keeps the indexes valid, sorted and unique. The
 * multi-column list adds titles, widths and visibility per column, from which it derives its own
 * width.
 */
#include "QorDlgList.h"

#include <algorithm>

#include "QorDiagnostics.h"
#include "QorDlgMenu.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgList.cpp"

QOR_IMPLEMENT_CLASS(QorDlgList, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgSelectorList, QorDlgList, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgMultiList, QorDlgList, "QorFrame")

namespace {

constexpr int DefaultVisibleWidth = 20;

std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

}  // namespace

QorDlgList::QorDlgList(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgList::SetLine(const QorUnicodeString& text, int index, int action) {
  SetCell(_textColumn, text, index, action);
}

QorUnicodeString QorDlgList::GetLine(int index) const {
  return GetCell(_textColumn, index);
}

int QorDlgList::LocateLine(const QorUnicodeString& text, int from) const {
  for (int i = std::max(from, 0); i < GetLineCount(); ++i)
    if (GetLine(i) == text) return i;
  return -1;
}

void QorDlgList::SetCell(int column, const QorUnicodeString& text, int line, int action) {
  if (QOR_CHECK_FAILED(column >= 0)) return;
  const int count = GetLineCount();
  int index = count;
  bool replace = false;
  if (action == QorDlgLineReplace) {
    replace = line >= 0 && line < count;
    if (replace) index = line;
  } else if (action != QorDlgLineAppend && line >= 0 && line <= count) {
    index = line;
  }
  if (!replace) InsertRow(index, Row());
  Row& row = _rows[At(index)];
  if (row.cells.size() <= At(column)) row.cells.resize(At(column) + 1);
  row.cells[At(column)] = text;
  Changed(QorDlgChange::Lines);
}

void QorDlgList::SetLines(const std::vector<const QorUnicodeString*>& texts) {
  if (QOR_CHECK_FAILED(_textColumn >= 0)) return;
  // Lines and texts of a long list are not in the caches: a line's cells and the new text are asked for
  // two steps ahead, their characters (the first 128 bytes) one step ahead, once their addresses have come
  // in.
  constexpr std::size_t Ahead = 8;
  const std::size_t column = At(_textColumn);
  // Rows that exist are overwritten in place, which keeps their icons, other columns and
  // selection. Only the difference in length is added or cleared afterwards.
  const std::size_t kept = std::min(texts.size(), _rows.size());
  for (std::size_t line = 0; line < kept; ++line) {
    if (line + 2 * Ahead < kept) {
      __builtin_prefetch(_rows[line + 2 * Ahead].cells.data(), 1);
      __builtin_prefetch(texts[line + 2 * Ahead]);
    }
    if (line + Ahead < kept) {
      // A title of some 20 characters spans two cache lines.
      const Row& ahead = _rows[line + Ahead];
      // A row may be shorter than the column; it then has no cell whose address could be read.
      if (column < ahead.cells.size()) {
        const char32_t* cell = ahead.cells[column].chars().data();
        __builtin_prefetch(cell, 1);
        // 16 characters of 4 bytes are 64 bytes, so this reaches the next cache line.
        __builtin_prefetch(cell + 16, 1);
      }
      const char32_t* text = texts[line + Ahead]->chars().data();
      __builtin_prefetch(text);
      __builtin_prefetch(text + 16);
    }
    Row& row = _rows[line];
    if (row.cells.size() <= column) row.cells.resize(column + 1);
    row.cells[column] = *texts[line];
  }
  for (std::size_t line = kept; line < texts.size(); ++line) {
    Row row;
    row.cells.resize(column + 1);
    row.cells[column] = *texts[line];
    InsertRow(GetLineCount(), std::move(row));
  }
  // Goes from the last line down, so clearing one does not move those still to be cleared.
  for (int line = GetLineCount() - 1; line >= static_cast<int>(texts.size()); --line) ClearLine(line);
  Changed(QorDlgChange::Lines);
}

void QorDlgList::InsertRow(int index, Row row) {
  _rows.insert(_rows.begin() + index, std::move(row));
  // Rows from index on have moved down by one, and their indexes must follow. A _contextualLine of
  // -1, meaning none, is below any index and stays.
  for (int& selected : _selected)
    if (selected >= index) ++selected;
  if (_contextualLine >= index) ++_contextualLine;
}

QorUnicodeString QorDlgList::GetCell(int column, int line) const {
  if (line < 0 || line >= GetLineCount() || column < 0) return QorUnicodeString();
  const Row& row = _rows[At(line)];
  return At(column) < row.cells.size() ? row.cells[At(column)] : QorUnicodeString();
}

void QorDlgList::SetCellIcon(int column, int line, const QorString& icon) {
  // Unlike SetCell, this creates no line: the line must exist already.
  if (QOR_CHECK_FAILED(column >= 0 && line >= 0 && line < GetLineCount())) return;
  Row& row = _rows[At(line)];
  if (row.icons.size() <= At(column)) row.icons.resize(At(column) + 1);
  row.icons[At(column)] = icon;
  Changed(QorDlgChange::Lines);
}

QorString QorDlgList::GetCellIcon(int column, int line) const {
  if (line < 0 || line >= GetLineCount() || column < 0) return QorString();
  const Row& row = _rows[At(line)];
  return At(column) < row.icons.size() ? row.icons[At(column)] : QorString();
}

void QorDlgList::ClearLine(int index) {
  if (index < 0 || index >= GetLineCount()) return;
  _rows.erase(_rows.begin() + index);
  // The cleared line must leave the selection before the shift. With 1, 3 and 4 selected, clearing
  // 3 leaves 1 and 4, then 1 and 3; shifting first would turn 4 into 3 and remove it too.
  std::erase(_selected, index);
  for (int& selected : _selected)
    if (selected > index) --selected;
  if (_contextualLine == index)
    _contextualLine = -1;
  else if (_contextualLine > index)
    --_contextualLine;
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs a bound
  // that is not below the lower one.
  _firstLine = std::clamp(_firstLine, 0, std::max(GetLineCount() - 1, 0));
  Changed(QorDlgChange::Lines);
}

void QorDlgList::ClearLines() {
  _rows.clear();
  _selected.clear();
  _contextualLine = -1;
  _firstLine = 0;
  Changed(QorDlgChange::Lines);
}

void QorDlgList::ChangeSelection(std::vector<int> lines, int notify) {
  std::erase_if(lines, [this](int line) { return line < 0 || line >= GetLineCount(); });
  // IsSelected's binary search needs this order, and the comparison below needs one form for equal
  // selections. In a single-selection list the lowest line wins: {5, 2, 2} becomes {2}.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  if (!AllowsMultipleSelection() && lines.size() > 1) lines.resize(1);
  if (lines == _selected) return;
  _selected = std::move(lines);
  Changed(QorDlgChange::Selection);
  if (notify) Notify(QorAdopt(new QorDlgListSelectNotification).get());
}

void QorDlgList::SetSelect(const std::vector<int>& lines, int notify) {
  ChangeSelection(lines, notify);
}

void QorDlgList::SetSelect(int line, int notify) {
  ChangeSelection(line < 0 ? std::vector<int>() : std::vector<int>{line}, notify);
}

void QorDlgList::AddSelect(int line, int notify) {
  // A single-selection list starts from nothing; otherwise ChangeSelection would keep the lower of
  // the old and the new line instead of the new one.
  std::vector<int> lines = AllowsMultipleSelection() ? _selected : std::vector<int>();
  lines.push_back(line);
  ChangeSelection(std::move(lines), notify);
}

void QorDlgList::RemoveSelect(int line, int notify) {
  std::vector<int> lines = _selected;
  std::erase(lines, line);
  ChangeSelection(std::move(lines), notify);
}

void QorDlgList::ClearSelect(int notify) {
  ChangeSelection({}, notify);
}

bool QorDlgList::IsSelected(int line) const {
  return std::binary_search(_selected.begin(), _selected.end(), line);
}

void QorDlgList::SetFirstLine(int line) {
  _firstLine = std::clamp(line, 0, std::max(GetLineCount() - 1, 0));
  Changed(QorDlgChange::Layout);
}

void QorDlgList::SetVisibleTextWidth(int characters) {
  _visibleWidth = std::max(characters, 0);
  Changed(QorDlgChange::Layout);
}

int QorDlgList::GetVisibleTextWidth() const {
  return _visibleWidth;
}

void QorDlgList::SetVisibleLineCount(int lines) {
  _visibleLines = std::max(lines, 0);
  Changed(QorDlgChange::Layout);
}

QorDlgContextualMenu* QorDlgList::GetContextualMenu() const {
  for (QorDialog* child : GetDialogChildren())
    if (auto* menu = dynamic_cast<QorDlgContextualMenu*>(child)) return menu;
  return nullptr;
}

void QorDlgList::SetContextualLine(int line) {
  _contextualLine = line;
  Changed(QorDlgChange::Menu);
}

int QorDlgList::VisibleCharacterWidth() const {
  // A width of 0 stands for not set and gives the default.
  return _visibleWidth ? _visibleWidth : DefaultVisibleWidth;
}

HRESULT QorDlgList::GetItemRect(int line, QorDlgRect& rect) const {
  if (line < 0 || line >= GetLineCount()) return E_INVALIDARG;
  rect =
      QorDlgRect{0, (line - _firstLine) * LineHeight, VisibleCharacterWidth() * CharacterWidth, LineHeight};
  return S_OK;
}

QorDlgSelectorList::QorDlgSelectorList(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgList(parent, name, style) {}

QorDlgMultiList::QorDlgMultiList(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgList(parent, name, style) {}

QorDlgMultiList::Column& QorDlgMultiList::EnsureColumn(int column) {
  // Callers must rule out negative columns first. The returned reference holds only until _columns
  // grows again.
  if (_columns.size() <= At(column)) _columns.resize(At(column) + 1);
  return _columns[At(column)];
}

void QorDlgMultiList::SetColumnTitles(const QorListValQorUnicodeString& titles) {
  // The list value counts from 1, the columns from 0. Columns beyond the given titles keep their
  // old ones.
  for (int i = 1; i <= titles.Size(); ++i) EnsureColumn(i - 1).title = titles[i];
  Changed(QorDlgChange::Layout);
}

void QorDlgMultiList::SetColumnTitles(const QorUnicodeString* titles, int count) {
  if (QOR_CHECK_FAILED(count >= 0 && (titles || count == 0))) return;
  for (int i = 0; i < count; ++i) EnsureColumn(i).title = titles[i];
  Changed(QorDlgChange::Layout);
}

QorUnicodeString QorDlgMultiList::GetColumnTitle(int column) const {
  return column >= 0 && column < GetColumnCount() ? _columns[At(column)].title : QorUnicodeString();
}

void QorDlgMultiList::SetColumnTextWidth(int column, int width) {
  if (QOR_CHECK_FAILED(column >= 0 && width >= 0)) return;
  EnsureColumn(column).width = width;
  Changed(QorDlgChange::Layout);
}

void QorDlgMultiList::SetColumnTextWidths(const int* widths, int count) {
  if (QOR_CHECK_FAILED(count >= 0 && (widths || count == 0))) return;
  for (int i = 0; i < count; ++i) SetColumnTextWidth(i, widths[i]);
}

int QorDlgMultiList::GetColumnTextWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? _columns[At(column)].width : 0;
}

void QorDlgMultiList::SetVisibleColumnCount(int count) {
  _visibleColumns = std::max(count, 0);
  Changed(QorDlgChange::Layout);
}

int QorDlgMultiList::GetVisibleColumnCount() const {
  // A negative _visibleColumns means that no limit is set, so all columns count.
  // SetVisibleColumnCount stores at least 0 and cannot bring that state back.
  return _visibleColumns < 0 ? GetColumnCount() : _visibleColumns;
}

void QorDlgMultiList::SetColumnVisibility(int column, int visibility) {
  if (QOR_CHECK_FAILED(column >= 0 && (visibility == QorDlgShow || visibility == QorDlgHide))) return;
  EnsureColumn(column).visibility = visibility;
  Changed(QorDlgChange::Layout);
}

int QorDlgMultiList::GetColumnVisibility(int column) const {
  return column >= 0 && column < GetColumnCount() ? _columns[At(column)].visibility : QorDlgShow;
}

bool QorDlgMultiList::IsColumnShown(int column) const {
  // Hidden columns use up the count too: with a count of 3 and column 1 hidden, columns 0 and 2
  // are shown, and column 3 does not move up.
  return column >= 0 && column < GetVisibleColumnCount() && GetColumnVisibility(column) == QorDlgShow;
}

void QorDlgMultiList::SetIconColumn(int column, int pixelWidth) {
  _iconColumn = column;
  _iconWidth = std::max(pixelWidth, 0);
  // A negative column creates nothing and equals no column index, so it turns the icon column off.
  if (column >= 0) EnsureColumn(column);
  Changed(QorDlgChange::Layout);
}

void QorDlgMultiList::SetColumnItem(int column, const QorUnicodeString& text, int line, int action) {
  SetCell(column, text, line, action);
}

int QorDlgMultiList::VisibleCharacterWidth() const {
  // A width set for the whole list wins over the sum of the columns.
  if (GetVisibleTextWidth()) return GetVisibleTextWidth();
  int width = 0;
  for (int column = 0; column < GetColumnCount(); ++column) {
    if (!IsColumnShown(column)) continue;
    // The icon width is in pixels and is rounded up to whole characters: if CharacterWidth were 8,
    // 20 pixels would give 27 / 8 = 3.
    width += column == _iconColumn ? (_iconWidth + CharacterWidth - 1) / CharacterWidth
                                   : GetColumnTextWidth(column);
  }
  return width ? width : QorDlgList::VisibleCharacterWidth();
}

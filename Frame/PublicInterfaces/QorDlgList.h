#pragma once

#include <vector>

#include "QorDialog.h"
#include "QorDlgControls.h"
#include "QorDlgNotification.h"
#include "QorFrameExport.h"
#include "QorLists.h"

// Styles of lists.
inline constexpr QorDlgStyle QorDlgLstMultiSelect = 0x40000;   // several lines may be selected
inline constexpr QorDlgStyle QorDlgLstColumnTitles = 0x80000;  // multi-column list: column titles shown

class QorDlgContextualMenu;

// Base of the lists: lines of one or more columns, a selection, the first visible line, the line a right
// click was made on (the contextual line), and the item rectangles a drop point is compared with. Lines and
// columns count from 0.
//
// Selection and lines changed by code send no notification unless notify is set; a selection notification is
// sent only when the selection changes. Inserting or removing lines keeps the same lines selected.
class QOR_FRAME_API QorDlgList : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgList(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // The text of the list's text column (column 0 unless SetTextColumn says otherwise).
  void SetLine(const QorUnicodeString& text, int index = -1, int action = QorDlgLineInsert);
  QorUnicodeString GetLine(int index) const;
  int GetLineCount() const { return static_cast<int>(_rows.size()); }
  // The first line whose text is that one, at or after from; -1 when none.
  int LocateLine(const QorUnicodeString& text, int from = 0) const;
  // The lines' texts become those given, in order: the lines there keep their other cells and icons, lines
  // are added or removed (as ClearLine does) so that there are as many as texts. For long lists: one
  // change is announced, and the lines are written without waiting on memory.
  void SetLines(const std::vector<const QorUnicodeString*>& texts);
  // Removes a line.
  void ClearLine(int index);
  // Removes every line, the selection and the contextual line; the first line visible becomes 0.
  void ClearLines();

  // Replaces the selection by lines (out of range ones are left out; a single-selection list keeps the
  // first).
  void SetSelect(const std::vector<int>& lines, int notify = 0);
  // Replaces the selection by one line; -1 clears it.
  void SetSelect(int line, int notify = 0);
  void AddSelect(int line, int notify = 0);
  void RemoveSelect(int line, int notify = 0);
  void ClearSelect(int notify = 0);
  // The selected lines, ascending.
  const std::vector<int>& GetSelect() const { return _selected; }
  int GetSelectCount() const { return static_cast<int>(_selected.size()); }
  // The first selected line, or -1.
  int GetFirstSelect() const { return _selected.empty() ? -1 : _selected.front(); }
  bool IsSelected(int line) const;
  bool AllowsMultipleSelection() const { return HasStyle(QorDlgLstMultiSelect); }

  void SetFirstLine(int line);
  int GetFirstLine() const { return _firstLine; }
  void SetVisibleTextWidth(int characters);
  int GetVisibleTextWidth() const;
  void SetVisibleLineCount(int lines);
  int GetVisibleLineCount() const { return _visibleLines; }

  // The line of the last right click, or -1 (no right click since the lines were last cleared).
  int GetContextualLine() const { return _contextualLine; }
  // The list's contextual menu (a QorDlgContextualMenu child), or null.
  QorDlgContextualMenu* GetContextualMenu() const;

  // The rectangle of a line, relative to the list: lines are LineHeight pixels high, stacked from the first
  // visible line at y 0 (the lines above have negative y), as wide as the visible text. E_INVALIDARG for a
  // line out of range.
  HRESULT GetItemRect(int line, QorDlgRect& rect) const;
  static constexpr int LineHeight = 20;
  static constexpr int CharacterWidth = 8;

  QorNotification* GetListSelectNotification() const {
    return QorDlgPrototype<QorDlgListSelectNotification>();
  }
  QorNotification* GetListActivateNotification() const {
    return QorDlgPrototype<QorDlgListActivateNotification>();
  }

 protected:
  struct Row {
    std::vector<QorUnicodeString> cells;
    std::vector<QorString> icons;
  };
  const std::vector<Row>& Rows() const { return _rows; }
  void SetCell(int column, const QorUnicodeString& text, int line, int action);
  QorUnicodeString GetCell(int column, int line) const;
  void SetCellIcon(int column, int line, const QorString& icon);
  QorString GetCellIcon(int column, int line) const;
  void SetTextColumn(int column) { _textColumn = column; }
  int GetTextColumn() const { return _textColumn; }
  // Width in characters of the visible columns, for the item rectangles.
  virtual int VisibleCharacterWidth() const;

 private:
  friend class QorDlgUser;
  void ChangeSelection(std::vector<int> lines, int notify);
  void InsertRow(int index, Row row);
  void SetContextualLine(int line);

  std::vector<Row> _rows;
  std::vector<int> _selected;
  int _firstLine = 0;
  int _visibleWidth = 0;
  int _visibleLines = 0;
  int _contextualLine = -1;
  int _textColumn = 0;
};

// A list of one text per line.
class QOR_FRAME_API QorDlgSelectorList : public QorDlgList {
  QOR_DECLARE_CLASS
 public:
  QorDlgSelectorList(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

// A list of several columns with titles; a column can show icons. SetLine, GetLine and LocateLine work on its
// text column.
class QOR_FRAME_API QorDlgMultiList : public QorDlgList {
  QOR_DECLARE_CLASS
 public:
  QorDlgMultiList(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  void SetColumnTitles(const QorListValQorUnicodeString& titles);
  void SetColumnTitles(const QorUnicodeString* titles, int count);
  int GetColumnCount() const { return static_cast<int>(_columns.size()); }
  QorUnicodeString GetColumnTitle(int column) const;
  // Widths in characters (an icon column counts its pixels instead).
  void SetColumnTextWidth(int column, int width);
  void SetColumnTextWidths(const int* widths, int count);
  int GetColumnTextWidth(int column) const;
  // How many columns show, from the first.
  void SetVisibleColumnCount(int count);
  int GetVisibleColumnCount() const;
  // 2 shown, 4 hidden.
  void SetColumnVisibility(int column, int visibility);
  int GetColumnVisibility(int column) const;
  bool IsColumnShown(int column) const;
  // The column that shows icons, and its width in pixels; -1 for none.
  void SetIconColumn(int column, int pixelWidth = 16);
  int GetIconColumn() const { return _iconColumn; }
  void SetTextColumn(int column) { QorDlgList::SetTextColumn(column); }
  int GetTextColumn() const { return QorDlgList::GetTextColumn(); }

  // The text of a cell; line -1 or past the end adds a line. With QorDlgLineReplace (or the default) an
  // existing line keeps its other cells.
  void SetColumnItem(int column, const QorUnicodeString& text, int line = -1, int action = QorDlgLineReplace);
  QorUnicodeString GetColumnItem(int column, int line) const { return GetCell(column, line); }
  // The icon shown in a cell; an empty name takes it away.
  void SetColumnImage(int column, int line, const QorString& icon) { SetCellIcon(column, line, icon); }
  QorString GetColumnImage(int column, int line) const { return GetCellIcon(column, line); }

 protected:
  int VisibleCharacterWidth() const override;

 private:
  struct Column {
    QorUnicodeString title;
    int width = 10;
    int visibility = QorDlgShow;
  };
  Column& EnsureColumn(int column);
  std::vector<Column> _columns;
  int _visibleColumns = -1;
  int _iconColumn = -1;
  int _iconWidth = 16;
};

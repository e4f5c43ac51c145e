/*
 * Draws a dialog and its children as UTF-8 text on a character grid. Each widget becomes a Block
 * of lines; a container collects its children as Cells, and Layout sizes the columns and rows and
 * copies the blocks onto a canvas. Children are rendered before their container is measured, so
 * nested containers grow the grid around them from the inside out. A window adds its message or
 * file fields above that grid, its button bar below and a captioned border around it all. Only the
 * options are held while drawing; the dialogs are read and not changed.
 */
#include "QorDlgTextRenderer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgFile.h"
#include "QorDlgList.h"
#include "QorDlgLock.h"
#include "QorDlgMenu.h"
#include "QorDlgNotify.h"
#include "QorDlgWindow.h"

namespace {

using Line = std::u32string;

Line Text(const QorUnicodeString& text) {
  return text.chars();
}
Line Text(const QorString& text) {
  return QorUnicodeString(text).chars();
}

// Widths count code points, not columns on a screen, and all the alignment below rests on that
// count.
int Width(const Line& line) {
  return static_cast<int>(line.size());
}

// Lines of text; a horizontal separator stretches to the width of its cell.
struct Block {
  std::vector<Line> lines;
  bool horizontalRule = false;

  int Width() const {
    int width = 0;
    // The member Width hides the free function of the same name, hence the global qualifier.
    for (const Line& line : lines) width = std::max(width, ::Width(line));
    return width;
  }
  int Height() const { return static_cast<int>(lines.size()); }
};

Block OneLine(Line line) {
  return Block{{std::move(line)}};
}

// Only lengthens. A line already wider comes back uncut, so a caller that needs straight edges
// must first take the widest line as its width.
Line Padded(Line line, int width) {
  if (Width(line) < width) line.append(static_cast<std::size_t>(width - Width(line)), U' ');
  return line;
}

// A frame of '+', '-' and '|' around lines, with a caption in the top border.
Block Boxed(const std::vector<Line>& inner, const Line& caption, int minimumWidth = 0) {
  // The three extra characters are the dash and blank before the caption and the blank after it.
  // "Open" needs 4 + 3 = 7, giving "+- Open +".
  int width = std::max(minimumWidth, Width(caption) + (caption.empty() ? 0 : 3));
  for (const Line& line : inner) width = std::max(width, Width(line));
  Block box;
  Line top = U"+";
  if (!caption.empty()) top += U"- " + caption + U" ";
  box.lines.push_back(Padded(top, width + 1) + U"+");
  // Turns the padding after the caption into dashes. Starting at the length of top spares the
  // blanks in and around the caption, and the last character stays the corner: at width 10, "Open"
  // gives "+- Open ---+".
  std::replace(box.lines.back().begin() + Width(top), box.lines.back().end() - 1, U' ', U'-');
  for (const Line& line : inner) box.lines.push_back(U"|" + Padded(line, width) + U"|");
  box.lines.push_back(U"+" + Line(static_cast<std::size_t>(width), U'-') + U"+");
  return box;
}

// An icon reads as one, not as a text in braces.
Line IconMark(const QorString& icon) {
  return U"{icon " + Text(icon) + U"}";
}

// Text between tildes is greyed out.
Line Greyed(const Line& text, bool greyed) {
  return greyed ? U"~" + text + U"~" : text;
}

class Renderer {
 public:
  explicit Renderer(const QorDlgTextRenderer::Options& options) : _options(options) {}

  Block Render(const QorDialog* dialog) const {
    // Only the dialog passed in can be drawn as a window; windows found among the children are
    // filtered out by IsDrawnInside.
    if (auto* window = dynamic_cast<const QorDlgWindow*>(dialog)) return RenderWindow(window);
    return RenderWidget(dialog);
  }

 private:
  Line Named(const QorDialog* dialog, Line text) const {
    return _options.showNames ? Text(dialog->GetName()) + U": " + text : text;
  }

  // The title, else the icon, else the name between angle brackets (a text the resources lack).
  static Line Caption(const QorDialog* dialog) {
    Line title = Text(dialog->GetTitle());
    Line icon = dialog->GetIconName().IsEmpty() ? Line() : IconMark(dialog->GetIconName());
    // Title and icon appear together only with this style; otherwise the title wins and the icon
    // stands in when there is no title.
    if (dialog->HasStyle(QorDlgPushBTitleAndIcon) && !icon.empty() && !title.empty())
      return icon + U" " + title;
    if (!title.empty()) return title;
    if (!icon.empty()) return icon;
    return U"<" + Text(dialog->GetName()) + U">";
  }

  // The first matching cast decides the drawing, so a derived type must be tested before its base.
  // A new widget type added after a base it derives from would be drawn as that base.
  Block RenderWidget(const QorDialog* dialog) const {
    const bool greyed = !dialog->IsUsable();
    if (auto* button = dynamic_cast<const QorDlgPushButton*>(dialog))
      return OneLine(Named(dialog, U"[ " + Greyed(Caption(button), greyed) + U" ]"));
    if (auto* check = dynamic_cast<const QorDlgCheckButton*>(dialog))
      return OneLine(Named(dialog, Line(check->GetState() == QorDlgCheck ? U"[x] " : U"[ ] ") +
                                       Greyed(Caption(check), greyed)));
    if (auto* radio = dynamic_cast<const QorDlgRadioButton*>(dialog))
      return OneLine(Named(dialog, Line(radio->GetState() == QorDlgCheck ? U"(*) " : U"( ) ") +
                                       Greyed(Caption(radio), greyed)));
    if (auto* separator = dynamic_cast<const QorDlgSeparator*>(dialog)) return RenderSeparator(separator);
    if (auto* editor = dynamic_cast<const QorDlgEditor*>(dialog)) return RenderEditor(editor, greyed);
    if (auto* combo = dynamic_cast<const QorDlgCombo*>(dialog)) return RenderCombo(combo, greyed);
    if (auto* list = dynamic_cast<const QorDlgList*>(dialog)) return RenderList(list, greyed);
    if (auto* tabs = dynamic_cast<const QorDlgTabContainer*>(dialog)) return RenderTabs(tabs);
    if (auto* lock = dynamic_cast<const QorDlgLock*>(dialog))
      return OneLine(Named(dialog, lock->IsLocked() ? U"{LOCKED}" : U"{lock}"));
    if (auto* toolbar = dynamic_cast<const QorDlgToolBar*>(dialog)) return RenderToolBar(toolbar);
    if (auto* frame = dynamic_cast<const QorDlgFrame*>(dialog)) return RenderFrame(frame);
    if (dynamic_cast<const QorDlgContainer*>(dialog)) return Layout(dialog);
    if (auto* label = dynamic_cast<const QorDlgLabel*>(dialog)) {
      // A label with neither title nor icon gives an empty block, where Caption would have put its
      // name in angle brackets.
      if (label->GetTitle().IsEmpty() && label->GetIconName().IsEmpty()) return Block();
      return OneLine(Named(dialog, Greyed(Caption(label), greyed)));
    }
    const auto& children = dialog->GetDialogChildren();
    // A dialog of no type tested above is laid out like a container if it has children to draw,
    // and is otherwise reduced to its caption.
    if (std::any_of(children.begin(), children.end(), IsDrawnInside)) return Layout(dialog);
    return OneLine(Named(dialog, Greyed(Caption(dialog), greyed)));
  }

  Block RenderSeparator(const QorDlgSeparator* separator) const {
    if (!separator->HasStyle(QorDlgSepHorizontal)) return OneLine(U"|");
    Block block = OneLine(U"---");
    // The three dashes are a placeholder: Layout counts the rule as zero wide, so it never widens
    // a column, and Draw replaces it with a line that fills the cell.
    block.horizontalRule = true;
    return block;
  }

  Block RenderEditor(const QorDlgEditor* editor, bool greyed) const {
    // A width of 0 means unset and becomes 12; a negative one is raised to 1.
    const int width = std::max(editor->GetVisibleTextWidth() ? editor->GetVisibleTextWidth() : 12, 1);
    std::vector<Line> lines;
    for (int i = 0; i < editor->GetLineCount(); ++i) lines.push_back(Text(editor->GetLine(i)));
    // A multiline editor is filled up with empty lines to its visible height, at least one, but
    // lines beyond that height are still drawn. A single-line editor gets one empty line if it has
    // none.
    if (editor->HasStyle(QorDlgEdtMultiline)) {
      while (static_cast<int>(lines.size()) < std::max(editor->GetVisibleLineCount(), 1))
        lines.emplace_back();
    } else if (lines.empty()) {
      lines.emplace_back();
    }
    Block block;
    for (const Line& line : lines) block.lines.push_back(U"[" + Padded(Greyed(line, greyed), width) + U"]");
    // Both branches above leave at least one line, so there is a first line to put the name on.
    if (_options.showNames) block.lines.front() = Named(editor, block.lines.front());
    return block;
  }

  Block RenderCombo(const QorDlgCombo* combo, bool greyed) const {
    const int width = std::max(combo->GetVisibleTextWidth() ? combo->GetVisibleTextWidth() : 12, 1);
    return OneLine(
        Named(combo, U"[" + Padded(Greyed(Text(combo->GetSelectedText()), greyed), width) + U" v]"));
  }

  std::vector<Line> ListLine(const QorDlgList* list, int line, const std::vector<int>& widths,
                             const std::vector<int>& columns, bool greyed) const {
    auto* multi = dynamic_cast<const QorDlgMultiList*>(list);
    // The first character is the selection mark. The title row and the minimum width of the list
    // both allow one column for it.
    Line text = list->IsSelected(line) ? U">" : U" ";
    if (!multi) return {text + Greyed(Text(list->GetLine(line)), greyed)};
    // Here c is a position among the shown columns, and columns[c] is the number in the list. With
    // column 1 hidden, columns is {0, 2} and column 2 takes its width from widths[1].
    for (std::size_t c = 0; c < columns.size(); ++c) {
      text += (c ? U" | " : U"") + Padded(Greyed(CellText(multi, columns[c], line), greyed), widths[c]);
    }
    return {text};
  }

  // As wide as its title and cells need, at least its width in characters.
  static int ColumnWidth(const QorDlgMultiList* list, int column) {
    int width = std::max(list->GetColumnTextWidth(column), Width(Text(list->GetColumnTitle(column))));
    // Measures every line, not just those in view, so the columns keep their width when the list
    // scrolls.
    for (int line = 0; line < list->GetLineCount(); ++line)
      width = std::max(width, Width(CellText(list, column, line)));
    return width;
  }

  static Line CellText(const QorDlgMultiList* list, int column, int line) {
    Line cell = Text(list->GetColumnItem(column, line));
    if (list->GetColumnImage(column, line).IsEmpty()) return cell;
    return IconMark(list->GetColumnImage(column, line)) + (cell.empty() ? U"" : U" " + cell);
  }

  Block RenderList(const QorDlgList* list, bool greyed) const {
    auto* multi = dynamic_cast<const QorDlgMultiList*>(list);
    std::vector<int> columns;
    std::vector<int> widths;
    if (multi)
      for (int column = 0; column < multi->GetColumnCount(); ++column)
        if (multi->IsColumnShown(column)) {
          columns.push_back(column);
          widths.push_back(ColumnWidth(multi, column));
        }
    std::vector<Line> inner;
    // The title row appears only if at least one shown column has a title.
    if (multi && std::any_of(columns.begin(), columns.end(),
                             [multi](int c) { return !multi->GetColumnTitle(c).IsEmpty(); })) {
      Line titles = U" ";
      for (std::size_t c = 0; c < columns.size(); ++c)
        titles += (c ? U" | " : U"") + Padded(Text(multi->GetColumnTitle(columns[c])), widths[c]);
      inner.push_back(titles);
    }
    const int count = list->GetLineCount();
    const int first = _options.allLines ? 0 : list->GetFirstLine();
    const int shown =
        _options.allLines ? count : (list->GetVisibleLineCount() ? list->GetVisibleLineCount() : 8);
    const int last = std::min(count, first + shown);
    if (first > 0) inner.push_back(U"  (" + Text(QorString::FromInt(first)) + U" above)");
    for (int line = first; line < last; ++line)
      for (Line& text : ListLine(list, line, widths, columns, greyed)) inner.push_back(std::move(text));
    if (last < count) inner.push_back(U"  (" + Text(QorString::FromInt(count - last)) + U" more)");
    // An empty list still gets one blank row, so that its box has an inside.
    if (count == 0) inner.emplace_back();
    // The default is 20 characters, plus one for the selection mark. This is a minimum: Boxed
    // widens the frame for longer lines.
    const int width = (list->GetVisibleTextWidth() ? list->GetVisibleTextWidth() : 20) + 1;
    Block block = Boxed(inner, _options.showNames ? Text(list->GetName()) : Line(), width);
    // An open contextual menu is a single line below the frame, outside the width worked out for
    // the list.
    if (QorDlgContextualMenu* menu = list->GetContextualMenu(); menu && menu->GetVisibility() == QorDlgShow)
      block.lines.push_back(RenderMenu(menu));
    return block;
  }

  // With the names, each item's name comes before it: the name a click on the item takes.
  Line RenderMenu(const QorDlgContextualMenu* menu) const {
    Line line = Named(menu, U"menu:");
    for (const QorDialog* item : menu->GetDialogChildren()) {
      // Hidden items are left out even when the options ask for hidden widgets.
      if (item->GetVisibility() != QorDlgShow) continue;
      line += U" " + Named(item, U"[" + Greyed(Caption(item), !item->IsUsable()) + U"]");
    }
    return line;
  }

  Block RenderTabs(const QorDlgTabContainer* tabs) const {
    Line header;
    for (const QorDlgTabPage* page : tabs->GetPages()) {
      // A hidden page has no tab unless hidden widgets are asked for; then its name stands in
      // place of its caption.
      if (page->GetVisibility() != QorDlgShow && !_options.showHidden) continue;
      Line tab = page->GetVisibility() != QorDlgShow ? U"(hidden: " + Text(page->GetName()) + U")"
                                                     : Greyed(Caption(page), !page->IsUsable());
      if (!header.empty()) header += U" | ";
      header += page == tabs->GetSelectedPage() ? U"[" + tab + U"]" : tab;
    }
    Block block = OneLine(Named(tabs, header));
    const QorDlgTabPage* selected = tabs->GetSelectedPage();
    // Only the selected page is laid out, and only while it is shown. Without one, the result is
    // the tab header and the rule beneath it.
    Block page = selected && selected->GetVisibility() == QorDlgShow ? Layout(selected) : Block();
    block.lines.push_back(
        Line(static_cast<std::size_t>(std::max(Width(block.lines.front()), page.Width())), U'='));
    for (Line& line : page.lines) block.lines.push_back(std::move(line));
    return block;
  }

  Block RenderToolBar(const QorDlgToolBar* toolbar) const {
    Block contents = Layout(toolbar);
    Line caption = Text(toolbar->GetTitle());
    // Unlike a frame, a toolbar is boxed in any case, under its title or else its name.
    return Boxed(contents.lines, (caption.empty() ? Text(toolbar->GetName()) : caption) + ToolbarLook());
  }

  // What differs from large icons with tooltips and their long help, on toolbars that may move.
  static Line ToolbarLook() {
    // These settings belong to the toolbar class, so all toolbars in a drawing carry the same
    // marks, for example " (small icons, locked)". Long help is mentioned only while tooltips are
    // on, and the default look adds nothing.
    std::vector<Line> marks;
    if (QorDlgToolBar::HasSmallIcons()) marks.push_back(U"small icons");
    if (!QorDlgToolBar::AreTooltipsShown())
      marks.push_back(U"no tooltips");
    else if (!QorDlgToolBar::IsLongHelpShown())
      marks.push_back(U"tooltips without long help");
    if (QorDlgToolBar::ToolBarsAreLocked()) marks.push_back(U"locked");
    Line look;
    for (const Line& mark : marks) look += (look.empty() ? U" (" : U", ") + mark;
    return look.empty() ? look : look + U")";
  }

  Block RenderFrame(const QorDlgFrame* frame) const {
    Block contents = Layout(frame);
    // Without the titled style or a title, the contents stand without a border, as in a plain
    // container.
    if (!frame->HasStyle(QorDlgFrmTitled) || frame->GetTitle().IsEmpty()) return contents;
    return Boxed(contents.lines, Greyed(Text(frame->GetTitle()), !frame->IsUsable()));
  }

  // The children that a container draws inside itself: not windows, menus or window buttons.
  static bool IsDrawnInside(const QorDialog* child) {
    if (dynamic_cast<const QorDlgWindow*>(child) || dynamic_cast<const QorDlgContextualMenu*>(child))
      return false;
    auto* button = dynamic_cast<const QorDlgPushButton*>(child);
    // Push buttons tied to a window button are left out here because ButtonBar draws them below
    // the contents; otherwise they would appear twice.
    return !button || button->GetWindowButton() == QorDlgNoButton;
  }

  struct Cell {
    QorDlgGridConstraints place;
    Block block;
  };

  // Where children without grid constraints go: their attachments' tabulations, else one after the other in
  // the container's orientation (after the grid's rows).
  std::vector<Cell> Cells(const QorDialog* container) const {
    std::vector<const QorDialog*> children;
    for (const QorDialog* child : container->GetDialogChildren())
      if (IsDrawnInside(child)) children.push_back(child);
    // Sorted by position only if every child has a rectangle, as the comparison reads both. Order
    // matters later: it sets the sequence of unplaced children and who keeps a contested place.
    // The stable sort leaves children at equal positions in their original order.
    if (std::all_of(children.begin(), children.end(),
                    [](const QorDialog* c) { return c->HasRectDimensions(); }))
      std::stable_sort(children.begin(), children.end(), [](const QorDialog* a, const QorDialog* b) {
        QorDlgRect ra = a->GetRectDimensions();
        QorDlgRect rb = b->GetRectDimensions();
        // Top to bottom, then left to right: a child at x 50, y 10 comes before one at x 0, y 30.
        return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
      });
    auto* box = dynamic_cast<const QorDlgContainer*>(container);
    const bool horizontal = box && box->GetDefaultOrientation() == QorDlgHorizontal;
    // Becomes the first row below all children with grid constraints. A child in row 2 spanning 2
    // rows makes it 4.
    int nextRow = 0;
    for (const QorDialog* child : children)
      if (child->HasGridConstraints())
        nextRow = std::max(nextRow, child->GetGridConstraints().row + child->GetGridConstraints().rowSpan);
    std::vector<Cell> cells;
    int sequence = 0;
    for (const QorDialog* child : children) {
      Cell cell;
      // Grid constraints take precedence over attachments, and only a child with neither uses up a
      // number in the sequence.
      if (child->HasGridConstraints()) {
        cell.place = child->GetGridConstraints();
      } else if (child->IsAttached()) {
        // Negative tabulations are moved to 0, as the places are used as indexes in Layout.
        cell.place.row = std::max(child->GetAttachment(QorDlgSide::Top).tabulation, 0);
        cell.place.column = std::max(child->GetAttachment(QorDlgSide::Left).tabulation, 0);
      } else if (horizontal) {
        cell.place.row = nextRow;
        cell.place.column = sequence++;
      } else {
        cell.place.row = nextRow + sequence++;
      }
      // A hidden child keeps its cell, though its block may be empty, so hiding it does not
      // renumber the children after it.
      cell.block = RenderChild(child);
      cells.push_back(std::move(cell));
    }
    SeparateOverlaps(cells);
    return cells;
  }

  // Two widgets given the same place stand one below the other.
  static void SeparateOverlaps(std::vector<Cell>& cells) {
    // Cells are placed in order and earlier ones keep their place. With two cells at row 0, column
    // 0, the second moves to row 1, and a third meant for row 1 then moves to row 2. A cell marks
    // every place it spans as taken.
    std::map<std::pair<int, int>, int> taken;
    for (Cell& cell : cells) {
      while (taken.contains({cell.place.row, cell.place.column})) ++cell.place.row;
      for (int r = 0; r < cell.place.rowSpan; ++r)
        for (int c = 0; c < cell.place.columnSpan; ++c)
          taken[{cell.place.row + r, cell.place.column + c}] = 1;
    }
  }

  Block RenderChild(const QorDialog* child) const {
    if (child->GetVisibility() == QorDlgShow) return RenderWidget(child);
    // An empty block adds neither width nor height, so a row or column holding only hidden
    // children collapses.
    if (!_options.showHidden) return Block();
    return OneLine(U"(hidden: " + Text(child->GetName()) + U")");
  }

  // Lays the children on a grid: each column as wide as its widest cell, one blank between columns.
  Block Layout(const QorDialog* container) const {
    std::vector<Cell> cells = Cells(container);
    std::vector<int> widths;
    std::vector<int> heights;
    auto grow = [](std::vector<int>& sizes, int at) {
      if (static_cast<int>(sizes.size()) <= at) sizes.resize(static_cast<std::size_t>(at) + 1, 0);
    };
    for (const Cell& cell : cells) {
      // The last index a cell covers decides the size of the grid. Rows and columns must not be
      // negative and spans must be at least 1, since these sums are used as indexes.
      grow(widths, cell.place.column + cell.place.columnSpan - 1);
      grow(heights, cell.place.row + cell.place.rowSpan - 1);
    }
    // Adds what a cell lacks to the last column or row of its span. For widths 4 and 5 with a gap
    // of 1, a spanning cell has 4 + 5 + 1 = 10; if it needs 14, the second width becomes 9.
    auto fit = [](std::vector<int>& sizes, int from, int span, int needed, int gap) {
      int have = (span - 1) * gap;
      for (int i = from; i < from + span; ++i) have += sizes[static_cast<std::size_t>(i)];
      if (needed > have) sizes[static_cast<std::size_t>(from + span - 1)] += needed - have;
    };
    for (int pass = 0; pass < 2; ++pass)
      for (const Cell& cell : cells) {
        // Cells of one column or row first, so that spanning cells only add what is missing.
        if ((cell.place.columnSpan > 1) == (pass == 0)) continue;
        fit(widths, cell.place.column, cell.place.columnSpan,
            cell.block.horizontalRule ? 0 : cell.block.Width(), 1);
      }
    for (const Cell& cell : cells) fit(heights, cell.place.row, cell.place.rowSpan, cell.block.Height(), 0);
    // The gap follows only columns that have a width, so empty ones take no room: with widths 4, 0
    // and 5 the third column starts at 5. Called with the number of columns, it gives the total
    // width, 11 here, including a gap after the last.
    auto offset = [](const std::vector<int>& sizes, int at, int gap) {
      int position = 0;
      for (int i = 0; i < at; ++i)
        position += sizes[static_cast<std::size_t>(i)] + (sizes[static_cast<std::size_t>(i)] ? gap : 0);
      return position;
    };
    const int totalWidth = widths.empty() ? 0 : offset(widths, static_cast<int>(widths.size()), 1);
    const int totalHeight = heights.empty() ? 0 : offset(heights, static_cast<int>(heights.size()), 0);
    std::vector<Line> canvas(static_cast<std::size_t>(totalHeight),
                             Line(static_cast<std::size_t>(totalWidth), U' '));
    // Cells are copied in order, so where two overlap the later one overwrites the earlier.
    for (const Cell& cell : cells)
      Draw(canvas, cell, offset(widths, cell.place.column, 1), offset(heights, cell.place.row, 0),
           offset(widths, cell.place.column + cell.place.columnSpan, 1) -
               offset(widths, cell.place.column, 1));
    Block block;
    for (Line& line : canvas) {
      // Drops trailing blanks, the last gap included. On a blank line the search returns npos,
      // which wraps to 0 when 1 is added, so the whole line is erased.
      line.erase(line.find_last_not_of(U' ') + 1);
      block.lines.push_back(std::move(line));
    }
    return block;
  }

  static void Draw(std::vector<Line>& canvas, const Cell& cell, int x, int y, int cellWidth) {
    // Takes off the gap that the offsets include after the last column of the cell; an empty
    // column would go negative and stays at 0.
    cellWidth = std::max(cellWidth - 1, 0);
    // With both flags set, the block stays on the left. Alignment works line by line: a 4
    // character line in a cell 10 wide starts 6 further right.
    const bool rightAligned =
        (cell.place.justification & QorDlgJustifyRight) && !(cell.place.justification & QorDlgJustifyLeft);
    for (int i = 0; i < cell.block.Height(); ++i) {
      Line line = cell.block.lines[static_cast<std::size_t>(i)];
      // A rule is at least 3 long even in a narrower cell; the bound on the row below cuts what
      // would run off the canvas.
      if (cell.block.horizontalRule) line = Line(static_cast<std::size_t>(std::max(cellWidth, 3)), U'-');
      int start = x + (rightAligned ? std::max(cellWidth - Width(line), 0) : 0);
      // No check is needed on the row: the heights were fitted so that the rows of a cell hold its
      // whole block.
      Line& row = canvas[static_cast<std::size_t>(y + i)];
      for (int c = 0; c < Width(line) && start + c < Width(row); ++c)
        row[static_cast<std::size_t>(start + c)] = line[static_cast<std::size_t>(c)];
    }
  }

  Line ButtonBar(const QorDlgWindow* window) const {
    Line bar;
    for (int button : {QorDlgOKButton, QorDlgApplyButton, QorDlgCancelButton, QorDlgCloseButton}) {
      const QorDlgPushButton* pushButton = window->GetButton(button);
      // A window has a null pointer for each button it was not given, and hidden buttons are left
      // out too.
      if (!pushButton || pushButton->GetVisibility() != QorDlgShow) continue;
      if (!bar.empty()) bar += U" ";
      bar += U"[ " + Greyed(Caption(pushButton), !pushButton->IsUsable()) + U" ]";
    }
    return bar;
  }

  Block RenderWindow(const QorDlgWindow* window) const {
    std::vector<Line> inner;
    if (auto* box = dynamic_cast<const QorDlgNotify*>(window)) {
      Line mark = box->IsWarning() ? U"(!) " : box->IsInformation() ? U"(i) " : U"";
      std::u32string all = Text(box->GetText());
      std::size_t start = 0;
      // Splits the text at newlines, marking the first line and indenting the rest by as much.
      // "a\nb" gives two lines; an empty text still gives one, so the mark appears, and a trailing
      // newline adds an empty line.
      while (start <= all.size()) {
        std::size_t end = std::min(all.find(U'\n', start), all.size());
        inner.push_back((start == 0 ? mark : Line(mark.size(), U' ')) + all.substr(start, end - start));
        start = end + 1;
      }
    } else if (auto* file = dynamic_cast<const QorDlgFile*>(window)) {
      inner.push_back(U"Directory: " + Text(file->GetDirectory()));
      inner.push_back(U"File name: [" + Padded(Text(file->GetFileName()), 20) + U"]");
      for (int i = 0; i < file->GetFilterCount(); ++i)
        inner.push_back(U"Filter: " + Text(file->GetFilterLabel(i)) + U" (" +
                        Text(file->GetFilterPattern(i)) + U")");
    }
    // The loop extends the life of the temporary block, so its lines can be moved out one by one.
    for (Line& line : Layout(window).lines) inner.push_back(std::move(line));
    if (Line bar = ButtonBar(window); !bar.empty()) inner.push_back(bar);
    Line caption = Greyed(Text(window->GetTitle()), !window->IsUsable());
    if (caption.empty()) caption = U"<" + Text(window->GetName()) + U">";
    if (_options.showNames) caption = Text(window->GetName()) + U": " + caption;
    // A hidden window passed in is still drawn in full and only marked in its caption.
    if (window->GetVisibility() != QorDlgShow) caption += U" (hidden)";
    return Boxed(inner, caption);
  }

  QorDlgTextRenderer::Options _options;
};

}  // namespace

std::string QorDlgTextRenderer::Render(const QorDialog* dialog) {
  return Render(dialog, Options());
}

std::string QorDlgTextRenderer::Render(const QorDialog* dialog, const Options& options) {
  // A null dialog gives an empty string; otherwise every line, the last included, ends with a
  // newline.
  if (!dialog) return std::string();
  Block block = Renderer(options).Render(dialog);
  std::string text;
  for (const Line& line : block.lines) {
    text += QorUnicodeString(line).ConvertToUTF8().str();
    text += '\n';
  }
  return text;
}

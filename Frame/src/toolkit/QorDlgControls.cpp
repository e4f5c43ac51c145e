/*
 * Implements the simple controls: labels, buttons, separators, combos and text editors. A change
 * is stored first, then announced with Changed, and after that sent as a notification where one is
 * due. The combo keeps its selected index in step with lines put in or taken out. The editor
 * stores one text and derives its lines from it on demand; edits by the user pass through
 * UserEdit, where the input callback can refuse them.
 */
#include "QorDlgControls.h"

#include <algorithm>

#include "QorDiagnostics.h"
#include "QorDlgWindow.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgControls.cpp"

QOR_IMPLEMENT_CLASS(QorDlgLabel, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgPushButton, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgCheckButton, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgRadioButton, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgSeparator, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgCombo, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgEditor, QorDialog, "QorFrame")

QorDlgLabel::QorDlgLabel(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

QorDlgPushButton::QorDlgPushButton(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgPushButton::MakeWindowButton(int button, const char* title) {
  _windowButton = button;
  SetFallbackTitle(title);
}

void QorDlgPushButton::Press() {
  // A window button reports to its window instead of sending its own notification; number 0 marks
  // a plain button. A window button that has no window falls back to the notification.
  QorDlgWindow* window = _windowButton ? GetWindow() : nullptr;
  if (window)
    window->ButtonPressed(_windowButton);
  else
    Notify(QorAdopt(new QorDlgPushBActivateNotification).get());
}

namespace {
bool IsCheckState(int state) {
  return state == QorDlgCheck || state == QorDlgUncheck;
}
}  // namespace

QorDlgCheckButton::QorDlgCheckButton(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgCheckButton::SetState(int state, int notify) {
  if (QOR_CHECK_FAILED(IsCheckState(state))) return;
  if (_state == state) return;
  _state = state;
  Changed(QorDlgChange::State);
  if (notify) Notify(QorAdopt(new QorDlgChkBModifyNotification).get());
}

QorDlgRadioButton::QorDlgRadioButton(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgRadioButton::SetState(int state, int notify) {
  if (QOR_CHECK_FAILED(IsCheckState(state))) return;
  if (_state == state) return;
  // Checking a radio button first unchecks the others under the same direct parent, so they have
  // changed before this one notifies. Unchecking touches no sibling and can leave the group with
  // none checked.
  if (state == QorDlgCheck && GetDialogParent()) {
    // Hold the siblings: a callback of one of them might destroy another.
    std::vector<QorSmartPtr<QorDialog>> siblings;
    for (QorDialog* sibling : GetDialogParent()->GetDialogChildren()) siblings.emplace_back(sibling);
    for (const QorSmartPtr<QorDialog>& sibling : siblings)
      if (auto* radio = dynamic_cast<QorDlgRadioButton*>(sibling.get()); radio && radio != this)
        radio->ChangeState(QorDlgUncheck, notify);
  }
  ChangeState(state, notify);
}

void QorDlgRadioButton::ChangeState(int state, int notify) {
  // Needed although SetState has checked already: a sibling's callback may have changed this
  // button meanwhile, and siblings that are unchecked anyway must stay silent.
  if (_state == state) return;
  _state = state;
  Changed(QorDlgChange::State);
  if (notify) Notify(QorAdopt(new QorDlgRadBModifyNotification).get());
}

QorDlgSeparator::QorDlgSeparator(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

namespace {

// Where SetLine puts a line among count lines: the position, and whether it replaces the line there.
struct LinePlace {
  int index;
  bool replace;
};
// An index out of range turns into an append. With 3 lines, replacing at 3 gives {3, false}, a
// fourth line, and so does inserting at 3. Actions other than append and replace insert.
LinePlace PlaceOfLine(int count, int index, int action) {
  if (action == QorDlgLineAppend) return {count, false};
  if (action == QorDlgLineReplace)
    return index >= 0 && index < count ? LinePlace{index, true} : LinePlace{count, false};
  return index >= 0 && index <= count ? LinePlace{index, false} : LinePlace{count, false};
}

}  // namespace

QorDlgCombo::QorDlgCombo(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgCombo::SetLine(const QorUnicodeString& text, int index, int action) {
  LinePlace place = PlaceOfLine(GetLineCount(), index, action);
  if (place.replace) {
    _lines[static_cast<std::size_t>(place.index)] = text;
  } else {
    _lines.insert(_lines.begin() + place.index, text);
    if (_selected >= place.index) ++_selected;
  }
  Changed(QorDlgChange::Lines);
}

QorUnicodeString QorDlgCombo::GetLine(int index) const {
  if (index < 0 || index >= GetLineCount()) return QorUnicodeString();
  return _lines[static_cast<std::size_t>(index)];
}

int QorDlgCombo::LocateLine(const QorUnicodeString& text, int from) const {
  for (int i = std::max(from, 0); i < GetLineCount(); ++i)
    if (_lines[static_cast<std::size_t>(i)] == text) return i;
  return -1;
}

void QorDlgCombo::ClearLine(int index) {
  if (index < 0 || index >= GetLineCount()) return;
  _lines.erase(_lines.begin() + index);
  // Removing the selected line clears the selection, announced only as a Lines change, without a
  // select notification.
  if (_selected == index)
    _selected = -1;
  else if (_selected > index)
    --_selected;
  Changed(QorDlgChange::Lines);
}

void QorDlgCombo::ClearLines() {
  _lines.clear();
  _selected = -1;
  Changed(QorDlgChange::Lines);
}

void QorDlgCombo::SetSelect(int index, int notify) {
  if (index < -1 || index >= GetLineCount()) index = -1;
  if (_selected == index) return;
  _selected = index;
  Changed(QorDlgChange::Selection);
  if (notify) Notify(QorAdopt(new QorDlgComboSelectNotification).get());
}

void QorDlgCombo::SetVisibleTextWidth(int characters) {
  _visibleWidth = std::max(characters, 0);
  Changed(QorDlgChange::Layout);
}

namespace {

std::vector<QorUnicodeString> SplitLines(const QorUnicodeString& text) {
  std::vector<QorUnicodeString> lines;
  // An empty text has no lines, while "a\n" has two, "a" and "".
  if (text.IsEmpty()) return lines;
  std::u32string line;
  for (char32_t c : text.chars()) {
    if (c == U'\n') {
      lines.emplace_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.emplace_back(line);
  return lines;
}

QorUnicodeString JoinLines(const std::vector<QorUnicodeString>& lines) {
  QorUnicodeString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The newline goes between lines and not after the last, so joining undoes SplitLines. One
    // exception is a single empty line: it joins to an empty text, which splits into no lines.
    if (i) text += QorUnicodeString("\n");
    text += lines[i];
  }
  return text;
}

}  // namespace

QorDlgEditor::QorDlgEditor(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgEditor::SetText(const QorUnicodeString& text) {
  _text = text;
  // The caret goes to the end of the new text. Unlike UserEdit, this path runs no input callback
  // and sends no notification.
  _selectionStart = _selectionEnd = text.GetLengthInChar();
  Changed(QorDlgChange::Text);
}

void QorDlgEditor::SetLine(const QorUnicodeString& text, int index) {
  if (!HasStyle(QorDlgEdtMultiline)) return SetText(text);
  std::vector<QorUnicodeString> lines = SplitLines(_text);
  // An index out of range appends the line. A text that holds newlines itself counts as several
  // lines from the next split on.
  if (index >= 0 && index < static_cast<int>(lines.size()))
    lines[static_cast<std::size_t>(index)] = text;
  else
    lines.push_back(text);
  SetText(JoinLines(lines));
}

QorUnicodeString QorDlgEditor::GetLine(int index) const {
  std::vector<QorUnicodeString> lines = SplitLines(_text);
  if (index < 0 || index >= static_cast<int>(lines.size())) return QorUnicodeString();
  return lines[static_cast<std::size_t>(index)];
}

int QorDlgEditor::GetLineCount() const {
  return static_cast<int>(SplitLines(_text).size());
}

void QorDlgEditor::ClearText() {
  SetText(QorUnicodeString());
}

void QorDlgEditor::SetSelection(int start, int end) {
  const int length = _text.GetLengthInChar();
  // Keeps 0 <= start <= end <= length, which UserEdit relies on when it cuts the text. With 5
  // characters, SetSelection(9, 2) stores 2 and 5.
  _selectionStart = std::clamp(std::min(start, end), 0, length);
  _selectionEnd = std::clamp(std::max(start, end), 0, length);
  Changed(QorDlgChange::Selection);
}

void QorDlgEditor::GetSelection(int& start, int& end) const {
  start = _selectionStart;
  end = _selectionEnd;
}

void QorDlgEditor::SetVisibleTextWidth(int characters) {
  _visibleWidth = std::max(characters, 0);
  Changed(QorDlgChange::Layout);
}

void QorDlgEditor::SetVisibleLineCount(int lines) {
  _visibleLines = std::max(lines, 0);
  Changed(QorDlgChange::Layout);
}

void QorDlgEditor::SetInputCallback(QorDlgEditorInputCB callback, void* data) {
  _inputCallback = std::move(callback);
  _inputData = data;
}

bool QorDlgEditor::UserEdit(const QorUnicodeString& text) {
  // An empty text over a selection is a deletion; without a selection there is nothing to do.
  if (text.IsEmpty() && _selectionStart == _selectionEnd) return false;
  // In "hello" with 1 to 3 selected, typing "XY" gives "h" + "XY" + "lo", and the caret lands at 1
  // + 2 = 3.
  QorUnicodeString edited = _text.SubString(0, _selectionStart) + text + _text.SubString(_selectionEnd);
  // The callback gets the whole text as it would become, before it is stored; a return of 0 drops
  // the edit.
  if (_inputCallback && _inputCallback(edited, _inputData) == 0) return false;
  const int caret = _selectionStart + text.GetLengthInChar();
  _text = edited;
  _selectionStart = _selectionEnd = caret;
  Changed(QorDlgChange::Text);
  Notify(QorAdopt(new QorDlgEditModifyNotification).get());
  return true;
}

#pragma once

#include <functional>
#include <vector>

#include "QorDialog.h"
#include "QorDlgNotification.h"
#include "QorFrameExport.h"

// Check states of check and radio buttons.
inline constexpr int QorDlgCheck = 0x40000;
inline constexpr int QorDlgUncheck = 0x80000;

// Styles of the controls.
inline constexpr QorDlgStyle QorDlgPushBTitleAndIcon = 0x80000;  // push button: its title beside its icon
inline constexpr QorDlgStyle QorDlgSepHorizontal = 0x40000;      // separator: a horizontal line
inline constexpr QorDlgStyle QorDlgCmbReadOnly = 0x40000;        // combo: one of its lines, no typing
inline constexpr QorDlgStyle QorDlgEdtMultiline = 0x80000;       // editor: several lines
inline constexpr QorDlgStyle QorDlgEdtReadOnly = 0x4000000;      // editor: the user cannot type

// A text or an icon.
class QOR_FRAME_API QorDlgLabel : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgLabel(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

// A button that starts something: its activation notification.
class QOR_FRAME_API QorDlgPushButton : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgPushButton(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  QorNotification* GetPushBActivateNotification() const {
    return QorDlgPrototype<QorDlgPushBActivateNotification>();
  }
  // The window button this is (QorDlgOKButton...), or QorDlgNoButton for a button of the contents.
  int GetWindowButton() const { return _windowButton; }

 private:
  friend class QorDlgWindow;
  friend class QorDlgUser;
  void MakeWindowButton(int button, const char* title);
  // A click: the activation notification, or the window's button.
  void Press();
  int _windowButton = 0;
};

// A button that is on or off (QorDlgCheck, QorDlgUncheck); it starts off.
class QOR_FRAME_API QorDlgCheckButton : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgCheckButton(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // With notify set, sends the modification notification when the state changes (as a click does).
  void SetState(int state, int notify = 0);
  int GetState() const { return _state; }

  QorNotification* GetChkBModifyNotification() const {
    return QorDlgPrototype<QorDlgChkBModifyNotification>();
  }

 private:
  int _state = QorDlgUncheck;
};

// One of several choices: turning a radio button on turns off the radio buttons of the same parent.
class QOR_FRAME_API QorDlgRadioButton : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgRadioButton(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // With notify set, the buttons whose state changes send their modification notification.
  void SetState(int state, int notify = 0);
  int GetState() const { return _state; }

  QorNotification* GetRadBModifyNotification() const {
    return QorDlgPrototype<QorDlgRadBModifyNotification>();
  }

 private:
  void ChangeState(int state, int notify);
  int _state = QorDlgUncheck;
};

// A line between widgets: vertical, or horizontal with QorDlgSepHorizontal.
class QOR_FRAME_API QorDlgSeparator : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgSeparator(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

// How SetLine adds a line to a list or a combo.
inline constexpr int QorDlgLineInsert = 0;     // before the line at index (at the end for -1 or past it)
inline constexpr int QorDlgLineAppend = 64;    // at the end, whatever the index
inline constexpr int QorDlgLineReplace = 128;  // in place of the line at index (at the end past it)

// A choice among lines shown one at a time.
class QOR_FRAME_API QorDlgCombo : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgCombo(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  void SetLine(const QorUnicodeString& text, int index = -1, int action = QorDlgLineInsert);
  QorUnicodeString GetLine(int index) const;
  int GetLineCount() const { return static_cast<int>(_lines.size()); }
  // The first line of that text at or after from, or -1.
  int LocateLine(const QorUnicodeString& text, int from = 0) const;
  void ClearLine(int index);
  void ClearLines();

  // Selects a line (-1: none); with notify set, sends the selection notification when it changes.
  void SetSelect(int index, int notify = 0);
  // The selected line, or -1.
  int GetSelect() const { return _selected; }
  QorUnicodeString GetSelectedText() const { return GetLine(_selected); }

  void SetVisibleTextWidth(int characters);
  int GetVisibleTextWidth() const { return _visibleWidth; }

  QorNotification* GetComboSelectNotification() const {
    return QorDlgPrototype<QorDlgComboSelectNotification>();
  }

 private:
  std::vector<QorUnicodeString> _lines;
  int _selected = -1;
  int _visibleWidth = 0;
};

// What the user typed is offered to an editor's input callback before it stays: the editor's new text and the
// data given with the callback. Answers 1 to keep the text, 0 to undo the key.
using QorDlgEditorInputCB = std::function<int(const QorUnicodeString& text, void* data)>;

// A text the user can type: one line, or several with QorDlgEdtMultiline (lines separated by "\n"), with a
// selection (from start to end, end excluded; the caret at end when both are equal).
//
// Text written by code (SetText, SetLine, ClearLine, ClearText) sends no notification; each key the user
// types sends the modification notification.
class QOR_FRAME_API QorDlgEditor : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgEditor(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // The caret goes to the end of the new text.
  void SetText(const QorUnicodeString& text);
  const QorUnicodeString& GetText() const { return _text; }
  // Sets line index (from 0), or appends a line for -1 or past the last line.
  void SetLine(const QorUnicodeString& text, int index = -1);
  // A line of the text; line 0 of a one-line editor is its whole text.
  QorUnicodeString GetLine(int index = 0) const;
  int GetLineCount() const;
  void ClearText();
  void ClearLine() { ClearText(); }

  // Characters from start to end (clamped to the text); the caret stands at end.
  void SetSelection(int start, int end);
  void GetSelection(int& start, int& end) const;
  void SetCaretPosition(int position) { SetSelection(position, position); }
  int GetCaretPosition() const { return _selectionEnd; }

  void SetVisibleTextWidth(int characters);
  int GetVisibleTextWidth() const { return _visibleWidth; }
  void SetVisibleLineCount(int lines);
  int GetVisibleLineCount() const { return _visibleLines; }

  // The callback asked about every text the user types; none by default.
  void SetInputCallback(QorDlgEditorInputCB callback, void* data = nullptr);

  QorNotification* GetEditModifyNotification() const {
    return QorDlgPrototype<QorDlgEditModifyNotification>();
  }
  QorNotification* GetEditActivateNotification() const {
    return QorDlgPrototype<QorDlgEditActivateNotification>();
  }

 private:
  friend class QorDlgUser;
  // The user replaces the selection by text (empty: erases it); the input callback may refuse. Answers
  // whether the text changed; the modification notification is sent then.
  bool UserEdit(const QorUnicodeString& text);

  QorUnicodeString _text;
  int _selectionStart = 0;
  int _selectionEnd = 0;
  int _visibleWidth = 0;
  int _visibleLines = 0;
  QorDlgEditorInputCB _inputCallback;
  void* _inputData = nullptr;
};

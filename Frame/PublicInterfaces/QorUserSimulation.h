#pragma once

#include <vector>

#include "QorDialog.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorDlgWindow;

// Why an act of the user simulation did not happen.
inline constexpr HRESULT QOR_E_DLG_NOT_FOUND = static_cast<HRESULT>(0x80040401u);  // no such widget
inline constexpr HRESULT QOR_E_DLG_HIDDEN = static_cast<HRESULT>(0x80040403u);     // not on the screen
inline constexpr HRESULT QOR_E_DLG_GREYED = static_cast<HRESULT>(0x80040404u);     // greyed out
inline constexpr HRESULT QOR_E_DLG_KIND = static_cast<HRESULT>(0x80040405u);       // not done to this widget
inline constexpr HRESULT QOR_E_DLG_REFUSED =
    static_cast<HRESULT>(0x80040406u);  // a line, text or file refused
inline constexpr HRESULT QOR_E_DLG_NO_DRAG = static_cast<HRESULT>(0x80040407u);  // no drag, or drag refused

// The outcome of an act: S_OK, or a failure with a sentence a person can read ("pb5 is hidden").
struct QorDlgActResult {
  HRESULT code = S_OK;
  QorString message;
  explicit operator bool() const { return SUCCEEDED(code); }
};

// Drives the toolkit the way a person does, for tests and for the host's shell; module code never uses it.
// Each act checks that the widget could be reached on the screen (alive, on screen, usable, as IsOnScreen and
// IsUsable tell), does what the person's gesture does (the notifications a real toolkit sends, in the same
// order), then runs the event loop, so that widgets whose destruction was requested meanwhile are gone.
class QOR_FRAME_API QorDlgUser {
 public:
  // A widget by path: names separated by '/', the first a window, the last the widget, those between any of
  // its parents in order, as many as make the widget unique ("DragDropCustomize/toolbarPage/barList").
  // When several windows share a name, "NAME#2" is the second of them in GetWindows' order. A path naming
  // every parent of one of several matches names that one. Null when none or several match; problem, when
  // given, then tells which.
  static QorDialog* Find(const QorString& path, QorString* problem = nullptr);
  // Every window the application holds, depth first.
  static std::vector<QorDlgWindow*> GetWindows();
  // The window's name, followed by "#n" when several windows share it: the first element of a path that
  // reaches exactly that window.
  static QorString GetWindowPath(const QorDlgWindow* window);

  // A push button, menu item or window button is activated; a check button toggles; a radio button turns on;
  // a tab page is selected.
  static QorDlgActResult Click(QorDialog* widget);
  // Selects the line, then activates it.
  static QorDlgActResult DoubleClick(QorDialog* list, int line);
  // Makes the line the contextual line and opens the list's contextual menu, if it has one. The selection
  // does not change.
  static QorDlgActResult RightClick(QorDialog* list, int line);
  // Hides an open contextual menu without choosing an item.
  static QorDlgActResult CloseMenu(QorDialog* menu);

  // Types text key by key at the caret of an editor (replacing its selection first): one modification
  // notification per key.
  static QorDlgActResult TypeText(QorDialog* editor, const QorUnicodeString& text);
  // Erases count characters before the caret (the selection, when there is one, for the first key).
  static QorDlgActResult PressBackspace(QorDialog* editor, int count = 1);
  // Selects all the text and erases it: one modification notification, when there was text.
  static QorDlgActResult ClearText(QorDialog* editor);
  // Places the caret or selects characters, as the pointer does; no notification.
  static QorDlgActResult SetCaret(QorDialog* editor, int start, int end);
  // Enter in an editor: its activation notification.
  static QorDlgActResult PressEnter(QorDialog* editor);

  // Makes lines the selection of a list (a combo takes one line); notify false leaves out the selection
  // notification.
  static QorDlgActResult SelectLines(QorDialog* list, const std::vector<int>& lines, bool notify = true);
  static QorDlgActResult SelectLine(QorDialog* listOrCombo, int line, bool notify = true);
  // Takes lines out of the selection.
  static QorDlgActResult DeselectLines(QorDialog* list, const std::vector<int>& lines, bool notify = true);
  // Turns a check button (or a radio button) on or off; nothing happens when it is so already.
  static QorDlgActResult SetCheck(QorDialog* button, bool on);
  // Selects a tab page (given as the page).
  static QorDlgActResult ChooseTab(QorDialog* page);

  // A window's OK, Cancel or Apply button, and its close box.
  static QorDlgActResult PressOK(QorDialog* window);
  static QorDlgActResult PressCancel(QorDialog* window);
  static QorDlgActResult PressApply(QorDialog* window);
  static QorDlgActResult CloseWindow(QorDialog* window);

  // Drags lines of a list (selected first, as the person's press does; none: the selection as it is) and
  // drops them on target at the point x, y (relative to target), asking for effect (1 copy, 2 move). Sends,
  // in order: selection (when it changes), drag start (the source's callback starts the drag: StartDrag),
  // enter and over (target), then drop (target) and end of drop (source), or, when the target does not accept
  // the drop, leave (target) and cancel (source).
  static QorDlgActResult DragAndDrop(QorDialog* source, const std::vector<int>& lines, QorDialog* target,
                                     int x, int y, int effect);
  // The same, step by step: start; move over widgets (leaving the previous one); drop or cancel.
  static QorDlgActResult BeginDrag(QorDialog* source, const std::vector<int>& lines);
  static QorDlgActResult DragOver(QorDialog* target, int x, int y, int effect);
  static QorDlgActResult Drop();
  static QorDlgActResult CancelDrag();
  static bool IsDragging();

  // Chooses files in a file dialog (names relative to its directory, or full paths) and presses OK. Files the
  // filters refuse, and several files where one is allowed, are refused.
  static QorDlgActResult ChooseFiles(QorDialog* fileDialog, const std::vector<QorUnicodeString>& files);
};

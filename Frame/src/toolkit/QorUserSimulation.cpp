/*
 * Acts on dialog widgets the way a person would. A typical gesture checks that its widget exists,
 * is shown and is enabled, changes it or sends its notification, then runs the pending event loop
 * work before it returns. A refusal comes back as a code and a message that names the obstacle.
 * Find turns a path into a widget for these calls. A drag spans several calls, BeginDrag,
 * DragOver, then Drop or CancelDrag, and its state sits in one static gesture, so only one can be
 * under way.
 */
#include "QorUserSimulation.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgFile.h"
#include "QorDlgList.h"
#include "QorDlgMenu.h"
#include "QorDlgWindow.h"
#include "QorInteractiveApplication.h"
#include "QorSystem.h"

namespace {

QorString Quoted(const QorDialog* dialog) {
  return "\"" + dialog->GetName() + "\"";
}

QorDlgActResult Failure(HRESULT code, const QorString& message) {
  return {code, message};
}

// Ends a successful gesture. Queued work runs before control returns, so the caller sees the
// consequences of the gesture; the default result means success.
QorDlgActResult Done() {
  QorDlgEventLoop::ProcessPending();
  return {};
}

// A failure after the gesture began: what the callbacks queued is still destroyed.
QorDlgActResult FailedAfter(HRESULT code, const QorString& message) {
  QorDlgEventLoop::ProcessPending();
  return {code, message};
}

// A widget counts as alive when its chain of parents ends at the main application. One detached
// from the tree ends at another root, and the application itself is excluded. The pointer must not
// be null.
bool IsAlive(const QorDialog* dialog) {
  const QorDialog* root = dialog;
  while (root->GetDialogParent()) root = root->GetDialogParent();
  return root == QorApplication::MainApplication() && dialog != root;
}

// Climbs from the widget to the nearest window and stops there, so what lies above that window has
// no say. A button "A" in a hidden frame "B" is reported as "A" is inside "B", hidden.
QorDlgActResult CheckOnScreen(const QorDialog* widget) {
  for (const QorDialog* dialog = widget; dialog; dialog = dialog->GetDialogParent()) {
    const QorString inside = dialog == widget ? QorString() : Quoted(widget) + " is inside ";
    if (dialog->GetVisibility() != QorDlgShow)
      return Failure(QOR_E_DLG_HIDDEN,
                     (inside.IsEmpty() ? Quoted(dialog) + " is" : inside + Quoted(dialog) + ",") + " hidden");
    // A tab page needs more than its own visibility: its contents are on screen only while it is
    // the selected page.
    if (auto* page = dynamic_cast<const QorDlgTabPage*>(dialog); page && !page->IsSelected())
      return Failure(QOR_E_DLG_HIDDEN, (inside.IsEmpty() ? Quoted(dialog) + " is a page"
                                                         : inside + "the page " + Quoted(dialog)) +
                                           " that is not selected");
    if (dynamic_cast<const QorDlgWindow*>(dialog)) return {};
  }
  return Failure(QOR_E_DLG_HIDDEN, Quoted(widget) + " is in no window");
}

// Climbs like CheckOnScreen, because a greyed parent makes everything inside it unusable.
QorDlgActResult CheckUsable(const QorDialog* widget) {
  for (const QorDialog* dialog = widget; dialog; dialog = dialog->GetDialogParent()) {
    if (dialog->GetSensitivity() != QorDlgEnable)
      return Failure(
          QOR_E_DLG_GREYED,
          (dialog == widget ? Quoted(dialog) + " is greyed"
                            : Quoted(widget) + " is inside " + Quoted(dialog) + ", greyed") +
              (dialog->IsHeldByLock() ? QorString(" (the administrator locked its setting)") : QorString()));
    // The window's own sensitivity has been tested by now; the windows above it are not
    // considered.
    if (dynamic_cast<const QorDlgWindow*>(dialog)) break;
  }
  return {};
}

// What a person can reach on the screen.
QorDlgActResult CheckReachable(const QorDialog* widget) {
  // Null must be ruled out first, since the later checks read the widget.
  if (!widget) return Failure(QOR_E_DLG_NOT_FOUND, "no widget given");
  // A widget whose destruction was requested can still hang in the tree until pending work is
  // processed, so being alive is not enough.
  if (!IsAlive(widget) || widget->IsDestructionRequested())
    return Failure(QOR_E_DLG_NOT_FOUND, Quoted(widget) + " was destroyed");
  if (QorDlgActResult shown = CheckOnScreen(widget); !shown) return shown;
  return CheckUsable(widget);
}

// Casts the widget and records a mismatch only while result still holds success, so an earlier
// failure keeps its message. The widget must not be null when result holds success, because the
// message reads its name.
template <typename Kind>
Kind* As(QorDialog* widget, const char* what, QorDlgActResult& result) {
  auto* kind = dynamic_cast<Kind*>(widget);
  if (!kind && result) result = Failure(QOR_E_DLG_KIND, Quoted(widget) + " is not " + what);
  return kind;
}

// Lines count from 0, so a list of 3 lines accepts 0 to 2.
QorDlgActResult CheckLine(const QorDlgList* list, int line) {
  if (line < 0 || line >= list->GetLineCount())
    return Failure(QOR_E_DLG_REFUSED, Quoted(list) + " has no line " + QorString::FromInt(line));
  return {};
}

// Picks the constructor at compile time: drag notifications are built from the data, the others
// take none and the data is ignored. The adopting pointer lives until SendNotification returns.
template <typename Notification>
void Send(QorDialog* sender, QorDlgDragData data = {}) {
  if constexpr (std::is_base_of_v<QorDlgDragNotification, Notification>)
    sender->SendNotification(sender, QorAdopt(new Notification(std::move(data))).get());
  else
    sender->SendNotification(sender, QorAdopt(new Notification).get());
}

// Walks depth first and lists a window before the windows nested in it. This order decides which
// window a position such as "#2" means.
void CollectWindows(QorDialog* dialog, std::vector<QorDlgWindow*>& windows) {
  for (QorDialog* child : dialog->GetDialogChildren()) {
    if (auto* window = dynamic_cast<QorDlgWindow*>(child)) windows.push_back(window);
    CollectWindows(child, windows);
  }
}

// The search goes on below a match, so a widget nested in another of the same name is found as
// well.
void CollectNamed(QorDialog* dialog, const QorString& name, std::vector<QorDialog*>& found) {
  for (QorDialog* child : dialog->GetDialogChildren()) {
    if (child->GetName() == name) found.push_back(child);
    CollectNamed(child, name, found);
  }
}

// Empty parts are dropped: "/A//B/" gives "A" and "B", and a path of slashes alone gives no names.
std::vector<QorString> SplitPath(const QorString& path) {
  std::vector<QorString> names;
  int start = 0;
  while (start <= path.GetLengthInByte()) {
    int slash = path.SearchSubString("/", start);
    if (slash < 0) slash = path.GetLengthInByte();
    if (slash > start) names.push_back(path.SubString(start, slash - start));
    // After the last part start becomes the length plus one, which ends the loop.
    start = slash + 1;
  }
  return names;
}

// True when the names between window and widget appear, in order, among widget's parents below window.
bool HasParentsInOrder(const QorDialog* widget, const QorDialog* window,
                       const std::vector<QorString>& names) {
  std::vector<const QorDialog*> parents;
  for (const QorDialog* parent = widget->GetDialogParent(); parent && parent != window;
       parent = parent->GetDialogParent())
    parents.insert(parents.begin(), parent);
  // names[0] is the window and the last name is the widget, so matching starts at 1. Parents may
  // be left out: for W/A/C and a widget at W/A/B/C, "A" moves next to 2, "B" is passed over, and 2
  // + 1 equals the 3 names. With two names there is nothing between to match and the result is
  // true.
  std::size_t next = 1;
  for (const QorDialog* parent : parents)
    if (next + 1 < names.size() && parent->GetName() == names[next]) ++next;
  return next + 1 == names.size();
}

// The path from the widget's window, which names that window alone even when others share its name.
QorString FullPath(const QorDialog* widget) {
  const QorDlgWindow* window = widget->GetWindow();
  if (!window) return widget->GetName();
  QorString path = QorDlgUser::GetWindowPath(window);
  QorString below;
  // The walk goes upwards, so each name is put in front of what was gathered before.
  for (const QorDialog* node = widget; node && node != window; node = node->GetDialogParent())
    below = "/" + node->GetName() + below;
  return path + below;
}

// "NAME#2": the window name and the position among the windows of that name; 0 without a position.
QorString SplitWindowName(const QorString& first, int& position) {
  // "View#2" gives "View" and position 2. "View#", "#2" and "View#2a" are not in that form and
  // come back whole with position 0.
  position = 0;
  const std::string& text = first.str();
  std::size_t hash = text.rfind('#');
  if (hash == std::string::npos || hash + 1 >= text.size() || hash == 0) return first;
  // At most six digits are accepted, which keeps the number within the range of int for stoi.
  for (std::size_t i = hash + 1; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9' || (i - hash) > 6) return first;
  position = std::stoi(text.substr(hash + 1));
  // "View#0" gives position 0 and its whole text as the name, since positions count from 1.
  return position > 0 ? QorString(text.substr(0, hash)) : first;
}

// The drag under way between BeginDrag and Drop or CancelDrag.
struct DragGesture {
  QorSmartPtr<QorDialog> source;
  // The selection of a source list once the drag begins; empty for a source that is not a list.
  std::vector<int> lines;
  // The mask of effects the source allowed when it started the drag.
  int offered = 0;
  // Null until the first DragOver, and again after the pointer leaves a widget.
  QorSmartPtr<QorDialog> target;
  int x = 0;
  int y = 0;
  // The single effect asked for by the latest DragOver; it decides when both copy and move remain
  // possible.
  int requested = 0;
  // Callbacks the target answered with while the pointer was over it: a widget that answers none takes no
  // drop.
  int targetCalls = 0;
};

// The optional holds a value exactly while a drag is under way, and the drag methods test it for
// that.
std::optional<DragGesture>& Gesture() {
  static std::optional<DragGesture> gesture;
  return gesture;
}

QorDlgDragData DataOf(const DragGesture& gesture, int effect) {
  return {gesture.source.get(), gesture.lines, gesture.target.get(), gesture.x, gesture.y,
          gesture.offered,      effect};
}

// Does nothing when the pointer is over no widget, so it can be called before the first target is
// entered.
void LeaveTarget(DragGesture& gesture) {
  if (!gesture.target) return;
  QorInteractiveApplication* application = QorApplication::MainApplication();
  application->SetDropEffect(QorDlgDropNone);
  Send<QorDlgDragLeaveNotification>(gesture.target.get(), DataOf(gesture, QorDlgDropNone));
  // The reset comes after the notification, whose data still names the target. Clearing the count
  // keeps the next target from being credited with this one's answers.
  gesture.target.Reset();
  gesture.targetCalls = 0;
}

void EndGesture(bool cancelled, int effect) {
  // The gesture is moved to a local and the shared one cleared before the source is told, so its
  // callback finds no drag under way. The reset is needed as well, since moving from an optional
  // leaves it holding a value. A gesture must exist on entry.
  DragGesture gesture = std::move(*Gesture());
  Gesture().reset();
  if (cancelled)
    Send<QorDlgDragCancelNotification>(gesture.source.get(), DataOf(gesture, QorDlgDropNone));
  else
    Send<QorDlgEndDropNotification>(gesture.source.get(), DataOf(gesture, effect));
}

// Any widget inside the window will do to name it. The button itself must exist and be reachable,
// so a greyed OK button refuses the gesture.
QorDlgActResult PressWindowButton(QorDialog* widget, int button, const char* name) {
  if (!widget) return Failure(QOR_E_DLG_NOT_FOUND, "no window given");
  QorDlgWindow* window = widget->GetWindow();
  if (!window) return Failure(QOR_E_DLG_KIND, Quoted(widget) + " is in no window");
  QorDlgPushButton* pushButton = window->GetButton(button);
  if (!pushButton) return Failure(QOR_E_DLG_KIND, Quoted(window) + " has no " + name + " button");
  if (QorDlgActResult reach = CheckReachable(pushButton); !reach) return reach;
  // The button's callbacks may destroy the window; this reference keeps the object until the
  // pending work is done.
  QorSmartPtr<QorDlgWindow> hold(window);
  QorDlgUser::Click(pushButton);
  return Done();
}

// Says which part of a path names nothing: the window, or the widget within it.
QorString WhyNothingIsFound(const QorString& path, const std::vector<QorString>& names) {
  QorString open;
  bool windowFound = false;
  int position = 0;
  const QorString windowName = SplitWindowName(names.front(), position);
  int seen = 0;
  for (QorDlgWindow* window : QorDlgUser::GetWindows()) {
    // The count rises only for windows of the right name, because the name is compared first. With
    // position 2 the second of them matches; with position 0 the first is enough.
    if (window->GetName() == windowName && (++seen == position || position == 0)) windowFound = true;
    open += (open.IsEmpty() ? "" : ", ") + QorDlgUser::GetWindowPath(window);
  }
  if (!windowFound) {
    QorString text = "no window \"" + names.front() + "\" is open (open windows: " +
                     (open.IsEmpty() ? QorString("none") : open) + ")";
    // A single name that matches no window may be a widget given without its window, so the
    // message adds a hint.
    if (names.size() == 1) text += "; a widget is named by its window first: WINDOW/WIDGET";
    return text;
  }
  return "nothing in window \"" + names.front() + "\" is at \"" + path + "\"";
}

}  // namespace

// Returns a widget only when the path settles on exactly one. A path of one name means a window; a
// longer one is searched in every window that fits its first name. No match or several give null,
// with the reason in problem when the caller passed one; success empties problem.
QorDialog* QorDlgUser::Find(const QorString& path, QorString* problem) {
  std::vector<QorString> names = SplitPath(path);
  auto fail = [problem](const QorString& text) -> QorDialog* {
    if (problem) *problem = text;
    return nullptr;
  };
  if (names.empty()) return fail("no path given");
  int position = 0;
  const QorString windowName = SplitWindowName(names.front(), position);
  int seen = 0;
  std::vector<QorDialog*> found;
  for (QorDlgWindow* window : GetWindows()) {
    // Only windows of the right name advance seen. "View#2" skips the first "View" and takes the
    // second, while plain "View" takes them all and may end up ambiguous.
    if (window->GetName() != windowName || (++seen != position && position != 0)) continue;
    if (names.size() == 1) {
      found.push_back(window);
      continue;
    }
    std::vector<QorDialog*> named;
    CollectNamed(window, names.back(), named);
    for (QorDialog* widget : named)
      if (HasParentsInOrder(widget, window, names)) found.push_back(widget);
  }
  if (found.empty()) return fail(WhyNothingIsFound(path, names));
  // A path that spells out every parent of one of them names that one: a toolbar "View" beside the menu
  // bar's menu "View" is reached as WINDOW/View, the menu as WINDOW/MenuBar/View.
  if (found.size() > 1) {
    auto exact = std::find_if(found.begin(), found.end(),
                              [&path](const QorDialog* widget) { return FullPath(widget) == path; });
    if (exact != found.end()) found = {*exact};
  }
  if (found.size() > 1) {
    QorString text = "\"" + path + "\" names several widgets:";
    for (const QorDialog* widget : found) text += " " + FullPath(widget);
    return fail(text);
  }
  if (problem) *problem = QorString();
  return found.front();
}

std::vector<QorDlgWindow*> QorDlgUser::GetWindows() {
  std::vector<QorDlgWindow*> windows;
  CollectWindows(QorApplication::MainApplication(), windows);
  return windows;
}

// Adds a position only when the name is shared: a lone "View" stays "View", and the second of two
// becomes "View#2". The position depends on the windows present at the call, so a stored path can
// come to mean another window.
QorString QorDlgUser::GetWindowPath(const QorDlgWindow* window) {
  if (!window) return QorString();
  int count = 0, position = 0;
  for (const QorDlgWindow* other : GetWindows())
    if (other->GetName() == window->GetName() && ++count && other == window) position = count;
  // A window that is not in the application's tree keeps position 0 and gets its bare name.
  if (count < 2 || position == 0) return window->GetName();
  return window->GetName() + "#" + QorString::FromInt(position);
}

QorDlgActResult QorDlgUser::Click(QorDialog* widget) {
  // Pages are handled before the reach check, which refuses a page that is not selected, the very
  // page one clicks on.
  if (auto* page = dynamic_cast<QorDlgTabPage*>(widget)) return ChooseTab(page);
  if (QorDlgActResult reach = CheckReachable(widget); !reach) return reach;
  // Callbacks may let the widget go, so it is held until the pending work has run.
  QorSmartPtr<QorDialog> hold(widget);
  if (auto* button = dynamic_cast<QorDlgPushButton*>(widget)) {
    button->Press();
  } else if (auto* item = dynamic_cast<QorDlgPushItem*>(widget)) {
    // A contextual menu closes before its item is activated, so the callback already finds it
    // hidden.
    if (QorDialog* menu = item->GetDialogParent(); dynamic_cast<QorDlgContextualMenu*>(menu))
      menu->SetVisibility(QorDlgHide);
    Send<QorDlgMenuIActivateNotification>(item);
  } else if (auto* check = dynamic_cast<QorDlgCheckButton*>(widget)) {
    // A click toggles: a state other than checked becomes checked, and checked becomes unchecked.
    check->SetState(check->GetState() == QorDlgCheck ? QorDlgUncheck : QorDlgCheck, 1);
  } else if (auto* radio = dynamic_cast<QorDlgRadioButton*>(widget)) {
    // Clicking a radio button can only check it; a second click does not turn it off.
    radio->SetState(QorDlgCheck, 1);
  } else {
    return Failure(QOR_E_DLG_KIND, Quoted(widget) + " cannot be clicked");
  }
  return Done();
}

QorDlgActResult QorDlgUser::DoubleClick(QorDialog* widget, int line) {
  QorDlgActResult result = CheckReachable(widget);
  // The first failure is carried through the chain: list is null only when result has failed, so
  // CheckLine is not reached with a null list.
  auto* list = result ? As<QorDlgList>(widget, "a list", result) : nullptr;
  if (result) result = CheckLine(list, line);
  if (!result) return result;
  QorSmartPtr<QorDialog> hold(widget);
  // The line is selected before the activation is sent, so a listener that reads the selection
  // finds the line that was clicked.
  list->ChangeSelection({line}, 1);
  Send<QorDlgListActivateNotification>(list);
  return Done();
}

QorDlgActResult QorDlgUser::RightClick(QorDialog* widget, int line) {
  QorDlgActResult result = CheckReachable(widget);
  auto* list = result ? As<QorDlgList>(widget, "a list", result) : nullptr;
  if (result) result = CheckLine(list, line);
  if (!result) return result;
  QorSmartPtr<QorDialog> hold(widget);
  // The line is stored before the menu shows, so what runs on showing can tell which line it is
  // for. A list without a menu still records the line and succeeds.
  list->SetContextualLine(line);
  if (QorDlgContextualMenu* menu = list->GetContextualMenu()) {
    // Hiding first makes the following show a real change even when the menu was already open for
    // another line.
    menu->SetVisibility(QorDlgHide);
    menu->SetVisibility(QorDlgShow);
  }
  return Done();
}

// A menu that is already hidden fails the reach check, so closing it twice reports a failure.
QorDlgActResult QorDlgUser::CloseMenu(QorDialog* widget) {
  QorDlgActResult result = CheckReachable(widget);
  auto* menu = result ? As<QorDlgContextualMenu>(widget, "a contextual menu", result) : nullptr;
  if (!result) return result;
  QorSmartPtr<QorDialog> hold(widget);
  menu->SetVisibility(QorDlgHide);
  return Done();
}

namespace {

// A null return comes with a failed result, which is why callers test only the pointer and then
// return result.
QorDlgEditor* WritableEditor(QorDialog* widget, QorDlgActResult& result) {
  result = CheckReachable(widget);
  auto* editor = result ? As<QorDlgEditor>(widget, "an editor", result) : nullptr;
  if (editor && editor->HasStyle(QorDlgEdtReadOnly)) {
    result = Failure(QOR_E_DLG_REFUSED, Quoted(widget) + " is read-only");
    return nullptr;
  }
  return editor;
}

}  // namespace

QorDlgActResult QorDlgUser::TypeText(QorDialog* widget, const QorUnicodeString& text) {
  QorDlgActResult result;
  QorDlgEditor* editor = WritableEditor(widget, result);
  if (!editor) return result;
  const bool multiline = editor->HasStyle(QorDlgEdtMultiline);
  // A line break is refused before any key is sent, so the editor keeps its text.
  if (!multiline && text.chars().find(U'\n') != std::u32string::npos)
    return Failure(QOR_E_DLG_REFUSED, Quoted(widget) + " has one line: press Enter instead");
  QorSmartPtr<QorDialog> hold(widget);
  int typed = 0;
  // Keys go in one by one, so the editor's listeners meet each intermediate text, as with real
  // typing.
  for (char32_t key : text.chars()) {
    // A key can change what the next one finds: the editor may be greyed or hidden by then.
    if (QorDlgActResult reach = CheckReachable(editor); !reach)
      return FailedAfter(reach.code, reach.message + " after " + QorString::FromInt(typed) + " keys");
    editor->UserEdit(QorUnicodeString(std::u32string(1, key)));
    ++typed;
  }
  return Done();
}

QorDlgActResult QorDlgUser::PressBackspace(QorDialog* widget, int count) {
  QorDlgActResult result;
  QorDlgEditor* editor = WritableEditor(widget, result);
  if (!editor) return result;
  QorSmartPtr<QorDialog> hold(widget);
  for (int i = 0; i < count; ++i) {
    int start = 0;
    int end = 0;
    // The selection is read again on each pass because the previous edit moved it. A selection is
    // deleted whole by one press; a bare caret at 3 first selects 2 to 3, and that one character
    // is removed.
    editor->GetSelection(start, end);
    if (start == end) {
      // At the start of the text nothing is left to delete; the remaining presses are dropped and
      // the call still succeeds.
      if (end == 0) break;
      editor->SetSelection(end - 1, end);
    }
    editor->UserEdit(QorUnicodeString());
  }
  return Done();
}

QorDlgActResult QorDlgUser::ClearText(QorDialog* widget) {
  QorDlgActResult result;
  QorDlgEditor* editor = WritableEditor(widget, result);
  if (!editor) return result;
  QorSmartPtr<QorDialog> hold(widget);
  // Selecting everything turns the clearing into one edit, unlike repeated backspaces.
  editor->SetSelection(0, editor->GetText().GetLengthInChar());
  editor->UserEdit(QorUnicodeString());
  return Done();
}

// Needs an editor but not a writable one, since moving the caret changes no text. Equal start and
// end give a bare caret, different ones a selection.
QorDlgActResult QorDlgUser::SetCaret(QorDialog* widget, int start, int end) {
  QorDlgActResult result = CheckReachable(widget);
  auto* editor = result ? As<QorDlgEditor>(widget, "an editor", result) : nullptr;
  if (!result) return result;
  editor->SetSelection(start, end);
  return Done();
}

QorDlgActResult QorDlgUser::PressEnter(QorDialog* widget) {
  QorDlgActResult result = CheckReachable(widget);
  auto* editor = result ? As<QorDlgEditor>(widget, "an editor", result) : nullptr;
  if (!result) return result;
  QorSmartPtr<QorDialog> hold(widget);
  // Enter adds a line only in a multiline editor that can be written; a single-line or read-only
  // editor is activated instead.
  if (editor->HasStyle(QorDlgEdtMultiline) && !editor->HasStyle(QorDlgEdtReadOnly))
    editor->UserEdit(QorUnicodeString("\n"));
  else
    Send<QorDlgEditActivateNotification>(editor);
  return Done();
}

QorDlgActResult QorDlgUser::SelectLines(QorDialog* widget, const std::vector<int>& lines, bool notify) {
  QorDlgActResult result = CheckReachable(widget);
  if (!result) return result;
  QorSmartPtr<QorDialog> hold(widget);
  if (auto* combo = dynamic_cast<QorDlgCombo*>(widget)) {
    // The size is tested first, so front() is not called on an empty vector.
    if (lines.size() != 1 || lines.front() < 0 || lines.front() >= combo->GetLineCount())
      return Failure(QOR_E_DLG_REFUSED, Quoted(widget) + " takes one of its lines");
    combo->SetSelect(lines.front(), notify ? 1 : 0);
    return Done();
  }
  auto* list = As<QorDlgList>(widget, "a list or a combo", result);
  if (!list) return result;
  // All lines are checked before the selection changes, so one bad line leaves the list as it was.
  // An empty vector passes and deselects everything.
  for (int line : lines)
    if (QorDlgActResult valid = CheckLine(list, line); !valid) return valid;
  if (lines.size() > 1 && !list->AllowsMultipleSelection())
    return Failure(QOR_E_DLG_REFUSED, Quoted(widget) + " takes one line at a time");
  list->ChangeSelection(lines, notify ? 1 : 0);
  return Done();
}

QorDlgActResult QorDlgUser::SelectLine(QorDialog* widget, int line, bool notify) {
  return SelectLines(widget, {line}, notify);
}

QorDlgActResult QorDlgUser::DeselectLines(QorDialog* widget, const std::vector<int>& lines, bool notify) {
  QorDlgActResult result = CheckReachable(widget);
  auto* list = result ? As<QorDlgList>(widget, "a list", result) : nullptr;
  if (!result) return result;
  QorSmartPtr<QorDialog> hold(widget);
  // ChangeSelection takes the complete new selection, so the lines to keep are worked out here.
  // With 1, 3 and 5 selected, deselecting 3 and 4 keeps 1 and 5; lines that were not selected are
  // ignored.
  std::vector<int> kept = list->GetSelect();
  std::erase_if(kept,
                [&lines](int line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
  list->ChangeSelection(std::move(kept), notify ? 1 : 0);
  return Done();
}

// Sets the given state instead of toggling, so repeating the call ends in the same state. A radio
// button can be unchecked this way, which Click does not do.
QorDlgActResult QorDlgUser::SetCheck(QorDialog* widget, bool on) {
  QorDlgActResult result = CheckReachable(widget);
  if (!result) return result;
  const int state = on ? QorDlgCheck : QorDlgUncheck;
  QorSmartPtr<QorDialog> hold(widget);
  if (auto* check = dynamic_cast<QorDlgCheckButton*>(widget))
    check->SetState(state, 1);
  else if (auto* radio = dynamic_cast<QorDlgRadioButton*>(widget))
    radio->SetState(state, 1);
  else
    return Failure(QOR_E_DLG_KIND, Quoted(widget) + " is not a check or radio button");
  return Done();
}

QorDlgActResult QorDlgUser::ChooseTab(QorDialog* widget) {
  if (!widget) return Failure(QOR_E_DLG_NOT_FOUND, "no page given");
  QorDlgActResult result;
  auto* page = As<QorDlgTabPage>(widget, "a tab page", result);
  if (!page) return result;
  QorDlgTabContainer* container = page->GetTabContainer();
  if (!container) return Failure(QOR_E_DLG_KIND, Quoted(widget) + " is in no tab container");
  // The container is checked in place of the page, which is not reachable until selected. The
  // page's own visibility and sensitivity are tested separately below.
  if (result = CheckReachable(container); !result) return result;
  if (page->GetVisibility() != QorDlgShow) return Failure(QOR_E_DLG_HIDDEN, Quoted(page) + " is hidden");
  if (page->GetSensitivity() != QorDlgEnable) return Failure(QOR_E_DLG_GREYED, Quoted(page) + " is greyed");
  QorSmartPtr<QorDialog> hold(container);
  container->SetSelectedPage(page, 1);
  return Done();
}

QorDlgActResult QorDlgUser::PressOK(QorDialog* window) {
  return PressWindowButton(window, QorDlgOKButton, "OK");
}

QorDlgActResult QorDlgUser::PressCancel(QorDialog* window) {
  return PressWindowButton(window, QorDlgCancelButton, "Cancel");
}

QorDlgActResult QorDlgUser::PressApply(QorDialog* window) {
  return PressWindowButton(window, QorDlgApplyButton, "Apply");
}

QorDlgActResult QorDlgUser::CloseWindow(QorDialog* widget) {
  if (!widget) return Failure(QOR_E_DLG_NOT_FOUND, "no window given");
  QorDlgWindow* window = widget->GetWindow();
  if (!window) return Failure(QOR_E_DLG_KIND, Quoted(widget) + " is in no window");
  if (QorDlgActResult reach = CheckReachable(window); !reach) return reach;
  QorSmartPtr<QorDlgWindow> hold(window);
  // The window is told of the close button directly, so it needs no push button for it.
  window->ButtonPressed(QorDlgCloseButton);
  return Done();
}

QorDlgActResult QorDlgUser::BeginDrag(QorDialog* source, const std::vector<int>& lines) {
  if (Gesture()) return Failure(QOR_E_DLG_NO_DRAG, "a drag is under way");
  if (QorDlgActResult reach = CheckReachable(source); !reach) return reach;
  QorInteractiveApplication* application = QorApplication::MainApplication();
  if (!application->GetDragAvailability()) return Failure(QOR_E_DLG_NO_DRAG, "dragging is not available");
  auto* list = dynamic_cast<QorDlgList*>(source);
  // A widget without lines can still be dragged, but only with an empty vector.
  if (!list && !lines.empty()) return Failure(QOR_E_DLG_KIND, Quoted(source) + " has no lines to drag");
  if (list) {
    for (int line : lines)
      if (QorDlgActResult valid = CheckLine(list, line); !valid) return valid;
    if (lines.size() > 1 && !list->AllowsMultipleSelection())
      return Failure(QOR_E_DLG_REFUSED, Quoted(source) + " takes one line at a time");
  }
  QorSmartPtr<QorDialog> hold(source);
  // The lines become the selection before the drag starts, as when pressing on them; an empty
  // vector drags what is already selected.
  if (list && !lines.empty()) list->ChangeSelection(lines, 1);
  DragGesture gesture;
  gesture.source = hold;
  // The selection is read back from the list because a callback may have altered it.
  if (list) gesture.lines = list->GetSelect();
  // The source starts a drag by calling StartDrag from its callback. The count taken before and
  // after the notification shows whether it did.
  const int started = application->GetStartedDragCount();
  Send<QorDlgDragButtonNotification>(source, DataOf(gesture, QorDlgDropNone));
  if (application->GetStartedDragCount() == started)
    return FailedAfter(QOR_E_DLG_NO_DRAG, "no drag starts from " + Quoted(source));
  gesture.offered = application->GetStartedDragEffects();
  // The gesture is stored only once the source has started it, so a failed attempt does not block
  // the next BeginDrag.
  Gesture() = std::move(gesture);
  return Done();
}

QorDlgActResult QorDlgUser::DragOver(QorDialog* target, int x, int y, int effect) {
  if (!Gesture()) return Failure(QOR_E_DLG_NO_DRAG, "no drag is under way");
  if (QorDlgActResult reach = CheckReachable(target); !reach) return reach;
  DragGesture& gesture = *Gesture();
  if (effect != QorDlgDropCopy && effect != QorDlgDropMove)
    return Failure(QOR_E_DLG_REFUSED, "a drop copies (1) or moves (2)");
  // A source offering only copy (1) refuses move: 1 & 2 is 0.
  if (!(gesture.offered & effect)) return Failure(QOR_E_DLG_REFUSED, "the drag does not offer that effect");
  QorSmartPtr<QorDialog> hold(target);
  QorInteractiveApplication* application = QorApplication::MainApplication();
  const bool entering = gesture.target.get() != target;
  // The old target hears that the pointer left before the new one hears that it entered.
  if (entering) LeaveTarget(gesture);
  gesture.target = hold;
  gesture.x = x;
  gesture.y = y;
  gesture.requested = effect;
  // The requested effect is set before the target is notified, so its callbacks can replace it;
  // Drop reads what they left.
  application->SetDropEffect(effect);
  // A first call over a widget sends enter and then over; later calls on the same widget send only
  // over. Both add their callbacks to the count that Drop relies on.
  if (entering)
    gesture.targetCalls += target->SendNotification(
        target, QorAdopt(new QorDlgDragEnterNotification(DataOf(gesture, effect))).get());
  gesture.targetCalls += target->SendNotification(
      target, QorAdopt(new QorDlgDragOverNotification(DataOf(gesture, effect))).get());
  return Done();
}

QorDlgActResult QorDlgUser::Drop() {
  if (!Gesture() || !Gesture()->target) return Failure(QOR_E_DLG_NO_DRAG, "the drag is over no widget");
  DragGesture& gesture = *Gesture();
  QorInteractiveApplication* application = QorApplication::MainApplication();
  // Effects the source did not offer are masked out, whatever the target chose.
  int effect = application->GetDropEffect() & gesture.offered;
  if (gesture.targetCalls == 0 || effect == QorDlgDropNone) {
    // The name is taken now because LeaveTarget lets the target go.
    QorString refused = Quoted(gesture.target.get()) + " does not take the drop";
    LeaveTarget(gesture);
    EndGesture(true, QorDlgDropNone);
    return FailedAfter(QOR_E_DLG_NO_DRAG, refused);
  }
  // When source and target both allow copy and move, the person's choice decides: 3 with a
  // requested 2 becomes 2.
  if (effect == (QorDlgDropCopy | QorDlgDropMove)) effect = gesture.requested;
  QorSmartPtr<QorDialog> target = gesture.target;
  Send<QorDlgDropNotification>(target.get(), DataOf(gesture, effect));
  // The effect is read again because the drop callback may have changed it; the source must learn
  // the final one, for instance to know whether to remove what was moved.
  int final = application->GetDropEffect() & gesture.offered;
  if (final == (QorDlgDropCopy | QorDlgDropMove)) final = gesture.requested;
  EndGesture(false, final);
  return Done();
}

QorDlgActResult QorDlgUser::CancelDrag() {
  if (!Gesture()) return Failure(QOR_E_DLG_NO_DRAG, "no drag is under way");
  // The target is told first that the pointer left, then the source that the drag was cancelled.
  LeaveTarget(*Gesture());
  EndGesture(true, QorDlgDropNone);
  return Done();
}

bool QorDlgUser::IsDragging() {
  return Gesture().has_value();
}

QorDlgActResult QorDlgUser::DragAndDrop(QorDialog* source, const std::vector<int>& lines, QorDialog* target,
                                        int x, int y, int effect) {
  if (QorDlgActResult begun = BeginDrag(source, lines); !begun) return begun;
  if (QorDlgActResult over = DragOver(target, x, y, effect); !over) {
    // Without this a refused target would leave the gesture open and the next BeginDrag would
    // fail.
    CancelDrag();
    return over;
  }
  return Drop();
}

QorDlgActResult QorDlgUser::ChooseFiles(QorDialog* widget, const std::vector<QorUnicodeString>& files) {
  QorDlgActResult result = widget ? QorDlgActResult() : Failure(QOR_E_DLG_NOT_FOUND, "no file dialog given");
  auto* dialog = result ? As<QorDlgFile>(widget, "a file dialog", result) : nullptr;
  if (!dialog) return result;
  // The choice is confirmed with OK, so that button must be reachable; its reach covers the dialog
  // around it too.
  result = CheckReachable(dialog->GetOKButton());
  if (!result) return result;
  if (files.empty()) return Failure(QOR_E_DLG_REFUSED, "no file chosen");
  if (files.size() > 1 && !dialog->HasStyle(QorDlgFileMultiSelect))
    return Failure(QOR_E_DLG_REFUSED, Quoted(widget) + " takes one file");
  std::vector<QorUnicodeString> paths;
  for (const QorUnicodeString& file : files) {
    QorString directory;
    QorString name;
    QorSplitPath(file.ConvertToUTF8(), directory, name);
    // The filter sees only the name without its directory, and folder dialogs skip it. A refused
    // file ends the call before the dialog is changed.
    if (!dialog->HasStyle(QorDlgFileFolder) && !dialog->AcceptsFileName(QorUnicodeString(name)))
      return Failure(QOR_E_DLG_REFUSED, Quoted(widget) + " does not show " + file.ConvertToUTF8());
    // A relative name is joined to the dialog's directory; when the dialog has none, the name
    // stays as given.
    const bool absolute = file.ConvertToUTF8().StartsWith("/") || dialog->GetDirectory().IsEmpty();
    paths.push_back(absolute ? file
                             : QorUnicodeString(QorMakePath(dialog->GetDirectory().ConvertToUTF8(),
                                                            file.ConvertToUTF8())));
  }
  QorSmartPtr<QorDialog> hold(widget);
  // The selection and file name are in place before OK is pressed, so its callbacks can read them.
  dialog->SetSelection(paths);
  QorString directory;
  QorString name;
  // With several files the name field gets the name of the first one.
  QorSplitPath(paths.front().ConvertToUTF8(), directory, name);
  dialog->SetFileName(QorUnicodeString(name));
  dialog->GetOKButton()->Press();
  return Done();
}

/*
 * Implements the common base of the widgets: a tree in which parents hold their children, with
 * texts, visibility, sensitivity and placement kept on each node. Setters check their arguments,
 * store the new state and then report the change to a single observer shared by all widgets, so
 * the observer already reads the new values. Questions such as whether a widget is on screen or
 * usable are not stored but answered by walking up the parents. Destruction runs down the tree:
 * children are unlinked first and released afterwards.
 */
#include "QorDialog.h"

#include <algorithm>

#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorDlgEventLoop.h"
#include "QorDlgLock.h"
#include "QorDlgWindow.h"
#include "QorInteractiveApplication.h"
#include "QorResourceTexts.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDialog.cpp"

QOR_IMPLEMENT_CLASS(QorDialog, QorCommand, "QorFrame")

namespace {

QorDlgObserver*& Observer() {
  static QorDlgObserver* observer = nullptr;
  return observer;
}

// A widget given no parent is the application's.
QorDialog* ParentOrApplication(QorDialog* parent) {
  return parent ? parent : QorApplication::MainApplication();
}

}  // namespace

QorDlgObserver::~QorDlgObserver() = default;

// Without a parent given, the main application must already exist, since the new widget is added
// to its children. From here on the parent holds the widget and releases it when it goes itself.
// Created is reported while only the QorDialog part is constructed, so virtual calls made by the
// observer do not reach the derived class yet.
QorDialog::QorDialog(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorCommand(ParentOrApplication(parent), name), _style(style) {
  _dialogParent = ParentOrApplication(parent);
  _dialogParent->_dialogChildren.push_back(this);
  _heldByParent = true;
  Changed(QorDlgChange::Created);
}

// The root has no parent, joins no list of children and is not reported as created.
QorDialog::QorDialog(RootTag, const QorString& name) : QorCommand(nullptr, name) {}

// The event loop is told first, so that it drops the widget before anything is taken apart.
// Children go while this object's members still exist. Destroyed is reported last, when the
// derived parts are already gone: the observer can use the widget as a plain QorDialog at most.
QorDialog::~QorDialog() {
  QorDlgEventLoop::Forget(this);
  ReleaseDialogChildren();
  // Loops over a copy, so that the loop stays valid if a lock takes itself out of _locks during
  // the call.
  for (QorDlgLock* lock : std::vector<QorDlgLock*>(_locks)) lock->WidgetDestroyed(this);
  // Released by someone other than its parent: it still leaves the parent's children.
  DetachFromParent();
  Changed(QorDlgChange::Destroyed);
}

void QorDialog::DetachFromParent() {
  // Nothing is left to do for the root, or for a child whose parent has already unlinked it in
  // ReleaseDialogChildren.
  if (!_dialogParent) return;
  std::erase(_dialogParent->_dialogChildren, this);
  _dialogParent = nullptr;
  _heldByParent = false;
  SetFather(nullptr);
}

// All children are unlinked before the first is released. A child destroyed by its release then
// finds no parent in DetachFromParent and does not reach back into this list. A child that someone
// else still holds lives on without a parent.
void QorDialog::ReleaseDialogChildren() {
  std::vector<QorDialog*> children = std::move(_dialogChildren);
  // A moved-from vector has no guaranteed contents; clearing it makes sure that it is empty.
  _dialogChildren.clear();
  for (QorDialog* child : children) {
    child->_dialogParent = nullptr;
    child->_heldByParent = false;
    // A father other than this widget is left as it is.
    if (child->GetFather() == this) child->SetFather(nullptr);
  }
  // Last created, first released.
  for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Release();
}

// Searches depth first, in order of creation: an "OK" inside the first child is found before an
// "OK" that is the second child itself. The widget does not compare its own name.
QorDialog* QorDialog::FindDescendant(const QorString& name) const {
  for (QorDialog* child : _dialogChildren) {
    if (child->GetName() == name) return child;
    if (QorDialog* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// The walk begins at the widget itself, so a window answers itself.
QorDlgWindow* QorDialog::GetWindow() const {
  for (const QorDialog* dialog = this; dialog; dialog = dialog->_dialogParent)
    if (auto* window = dynamic_cast<const QorDlgWindow*>(dialog)) return const_cast<QorDlgWindow*>(window);
  return nullptr;
}

// A text that was set wins even when it is empty; resources are asked only while none was set.
QorUnicodeString QorDialog::TextOf(const std::optional<QorUnicodeString>& set, const char* attribute) const {
  if (set) return *set;
  return GetResourceText(attribute);
}

void QorDialog::SetText(std::optional<QorUnicodeString>& slot, const QorUnicodeString& text) {
  // An unset slot differs from an empty text: setting an empty text for the first time is stored
  // and reported, and hides the resource text from then on.
  if (slot && *slot == text) return;
  slot = text;
  Changed(QorDlgChange::Texts);
}

void QorDialog::SetTitle(const QorUnicodeString& title) {
  SetText(_title, title);
}

QorUnicodeString QorDialog::GetTitle() const {
  if (_title) return *_title;
  return GetResourceText("Title", _fallbackTitle);
}

void QorDialog::SetShortHelp(const QorUnicodeString& text) {
  SetText(_shortHelp, text);
}
QorUnicodeString QorDialog::GetShortHelp() const {
  return TextOf(_shortHelp, "ShortHelp");
}
void QorDialog::SetHelp(const QorUnicodeString& text) {
  SetText(_help, text);
}
QorUnicodeString QorDialog::GetHelp() const {
  return TextOf(_help, "Help");
}
void QorDialog::SetLongHelp(const QorUnicodeString& text) {
  SetText(_longHelp, text);
}
QorUnicodeString QorDialog::GetLongHelp() const {
  return TextOf(_longHelp, "LongHelp");
}

// Looks under the widget itself first, then asks each ancestor, nearest first, for a text filed
// under this widget's name. For a button "OK" in a frame in a window, the order is button, frame,
// window.
bool QorDialog::FindResourceText(const QorString& attribute, QorUnicodeString& text) const {
  if (QorResourceTexts::Find(*this, QorString(), attribute, text)) return true;
  // The application at the root gives no widget texts.
  for (const QorDialog* owner = _dialogParent; owner && owner->_dialogParent; owner = owner->_dialogParent)
    if (QorResourceTexts::Find(*owner, GetName(), attribute, text)) return true;
  return false;
}

QorUnicodeString QorDialog::GetResourceText(const QorString& attribute,
                                            const QorUnicodeString& defaultText) const {
  QorUnicodeString text = defaultText;
  // The result is not needed: the default stays in place as long as a failed search leaves text
  // untouched.
  FindResourceText(attribute, text);
  return text;
}

void QorDialog::SetIconName(const QorString& icon) {
  if (_iconName == icon) return;
  _iconName = icon;
  Changed(QorDlgChange::Icon);
}

void QorDialog::SetVisibility(int state) {
  if (QOR_CHECK_FAILED(state == QorDlgShow || state == QorDlgHide)) return;
  // Setting the same state again ends here, so neither the observer nor VisibilityChanged hears of
  // it.
  if (_visibility == state) return;
  _visibility = state;
  Changed(QorDlgChange::Visibility);
  VisibilityChanged();
}

void QorDialog::SetSensitivity(int state) {
  if (QOR_CHECK_FAILED(state == QorDlgEnable || state == QorDlgDisable)) return;
  if (_sensitivity == state) return;
  // Stored and reported even while a lock holds the widget; GetSensitivity goes on answering
  // QorDlgDisable until no lock is locked.
  _sensitivity = state;
  Changed(QorDlgChange::Sensitivity);
}

bool QorDialog::IsHeldByLock() const {
  for (const QorDlgLock* lock : _locks)
    if (lock->IsLocked()) return true;
  return false;
}

// A lock overrides the widget's own setting without changing it, so that setting shows again once
// the lock opens.
int QorDialog::GetSensitivity() const {
  for (const QorDlgLock* lock : _locks)
    if (lock->IsLocked()) return QorDlgDisable;
  return _sensitivity;
}

// Each widget up to and including the nearest window must be shown, and each tab page on the way
// selected. What lies above that window does not count. A widget with no window above it is not on
// screen.
bool QorDialog::IsOnScreen() const {
  for (const QorDialog* dialog = this; dialog; dialog = dialog->_dialogParent) {
    if (dialog->_visibility != QorDlgShow) return false;
    if (auto* page = dynamic_cast<const QorDlgTabPage*>(dialog); page && !page->IsSelected()) return false;
    if (dynamic_cast<const QorDlgWindow*>(dialog)) return true;
  }
  return false;
}

// Uses GetSensitivity, so a lock on an ancestor counts as well. Unlike IsOnScreen, it answers true
// when no window is found and nothing on the way up is disabled.
bool QorDialog::IsUsable() const {
  for (const QorDialog* dialog = this; dialog; dialog = dialog->_dialogParent) {
    if (dialog->GetSensitivity() != QorDlgEnable) return false;
    if (dynamic_cast<const QorDlgWindow*>(dialog)) return true;
  }
  return true;
}

void QorDialog::SetGridConstraints(int row, int column, int columnSpan, int rowSpan, int justification) {
  SetGridConstraints(QorDlgGridConstraints{row, column, columnSpan, rowSpan, justification});
}

// Rows and columns count from 0 and spans from 1. A refused value leaves the former constraints
// whole.
void QorDialog::SetGridConstraints(const QorDlgGridConstraints& constraints) {
  if (QOR_CHECK_FAILED(constraints.row >= 0 && constraints.column >= 0)) return;
  if (QOR_CHECK_FAILED(constraints.columnSpan >= 1 && constraints.rowSpan >= 1)) return;
  _grid = constraints;
  Changed(QorDlgChange::Layout);
}

void QorDialog::SetAttachment(QorDlgSide side, int tabulation, int mode) {
  // IsAttached takes a tabulation of 0 or more as the mark of an attached side, so a negative one
  // cannot be accepted here.
  if (QOR_CHECK_FAILED(tabulation >= 0)) return;
  _attachments[static_cast<int>(side)] = {tabulation, mode};
  Changed(QorDlgChange::Layout);
}

void QorDialog::AttachToAllSides() {
  for (QorDlgAttachment& attachment : _attachments) attachment = {0, QorDlgAttachStretch};
  Changed(QorDlgChange::Layout);
}

void QorDialog::ResetAttachment() {
  for (QorDlgAttachment& attachment : _attachments) attachment = {};
  Changed(QorDlgChange::Layout);
}

QorDlgAttachment QorDialog::GetAttachment(QorDlgSide side) const {
  return _attachments[static_cast<int>(side)];
}

// One attached side is enough.
bool QorDialog::IsAttached() const {
  return std::any_of(std::begin(_attachments), std::end(_attachments),
                     [](const QorDlgAttachment& attachment) { return attachment.tabulation >= 0; });
}

void QorDialog::SetRectDimensions(int x, int y, int width, int height) {
  // Only the size is checked: a zero width or height and a negative x or y are accepted.
  if (QOR_CHECK_FAILED(width >= 0 && height >= 0)) return;
  _rect = QorDlgRect{x, y, width, height};
  Changed(QorDlgChange::Layout);
}

void QorDialog::RequestDelayedDestruction() {
  // A widget is queued once at most, and only while its parent holds it, because that hold is what
  // a later destruction gives up.
  if (_destructionRequested || !_heldByParent) return;
  _destructionRequested = true;
  QorDlgEventLoop::Queue(this);
}

QorNotification* QorDialog::GetDragButtonNotification() const {
  return QorDlgPrototype<QorDlgDragButtonNotification>();
}
QorNotification* QorDialog::GetDragEnterNotification() const {
  return QorDlgPrototype<QorDlgDragEnterNotification>();
}
QorNotification* QorDialog::GetDragOverNotification() const {
  return QorDlgPrototype<QorDlgDragOverNotification>();
}
QorNotification* QorDialog::GetDragLeaveNotification() const {
  return QorDlgPrototype<QorDlgDragLeaveNotification>();
}
QorNotification* QorDialog::GetDropNotification() const {
  return QorDlgPrototype<QorDlgDropNotification>();
}
QorNotification* QorDialog::GetEndDropNotification() const {
  return QorDlgPrototype<QorDlgEndDropNotification>();
}
QorNotification* QorDialog::GetDragCancelNotification() const {
  return QorDlgPrototype<QorDlgDragCancelNotification>();
}

// Answers the former observer, so that a caller can put it back later; null turns the reports off.
QorDlgObserver* QorDialog::SetObserver(QorDlgObserver* observer) {
  return std::exchange(Observer(), observer);
}

// The observer is called directly, before the setter returns, and not through the event loop.
void QorDialog::Changed(QorDlgChange change) {
  if (QorDlgObserver* observer = Observer()) observer->DialogChanged(*this, change);
}

// Left and right variants of the modifiers last, so that a key list can leave them out at one go.
const char* const QorDialog::KeyName[] = {
    "Ctrl",  "Shift",    "Alt",    "Esc",      "Tab",    "Return",  "BackSpace", "Space", "Insert", "Delete",
    "Home",  "End",      "PageUp", "PageDown", "Up",     "Down",    "Left",      "Right", "F1",     "F2",
    "F3",    "F4",       "F5",     "F6",       "F7",     "F8",      "F9",        "F10",   "F11",    "F12",
    "A",     "B",        "C",      "D",        "E",      "F",       "G",         "H",     "I",      "J",
    "K",     "L",        "M",      "N",        "O",      "P",       "Q",         "R",     "S",      "T",
    "U",     "V",        "W",      "X",        "Y",      "Z",       "0",         "1",     "2",      "3",
    "4",     "5",        "6",      "7",        "8",      "9",       "Plus",      "Minus", "Comma",  "Period",
    "Slash", "Multiply", "Divide", "Ctrl_L",   "Ctrl_R", "Shift_L", "Shift_R",   "Alt_L", "Alt_R",  nullptr,
};

/*
 * Lets the user edit the keyboard accelerator of one command, by typing in an editor or by adding
 * keys from buttons and a key list. Each reported edit runs CheckAcceleratorCB, which strips
 * blanks, applies the syntax rules, looks for clashes with other commands and favourite
 * workbenches, then either accepts the text or shows a warning. Accepting records the text in
 * _lastAccepted and notifies the father; this frame does not itself write a new accelerator into a
 * header. _lastAccepted is also what the editor returns to once a warning is answered.
 */
#include "QorAcceleratorFrame.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "QorAfrAcceleratorManager.h"
#include "QorAfrCustomizeModule.h"
#include "QorCommandHeader.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorFrmDialog.h"
#include "QorMsgCatalog.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAcceleratorFrame"

QOR_IMPLEMENT_CLASS(AccelModifNotification, QorNotification, "AfrCustomization")
QOR_IMPLEMENT_CLASS(QorAcceleratorFrame, QorDlgFrame, "AfrCustomization")

AccelModifNotification::~AccelModifNotification() = default;

namespace {

// The value given to a header to take its accelerator away. It must never reach the editor, so
// texts pass through ShownText before they are displayed or compared with what is displayed.
const QorUnicodeString NullAccelerator(QorAfrNullAccelerator);
const QorUnicodeString Plus("+");

int CountOf(const QorUnicodeString& text, char32_t c) {
  int count = 0;
  for (char32_t each : text.chars()) count += each == c ? 1 : 0;
  return count;
}

bool Contains(const QorUnicodeString& text, const char* sub) {
  return text.SearchSubString(QorUnicodeString(sub)) >= 0;
}

// Whether accelerator names the same keys as lower, by the frame's rule; nothing clashes without a manager.
bool Clashes(const QorAfrAcceleratorManager* manager, const QorUnicodeString& accelerator,
             const QorUnicodeString& lower) {
  // A result of 0 from the manager is taken as a clash. Only accelerator is lowered here, so the
  // caller must pass lower already in lower case.
  return manager && manager->CheckAccelCompatibility(accelerator.ToLower(), lower) == 0;
}

// Rule 6 of the syntax: a one-character key standing between two "+" that occurs again further on.
bool RepeatsAKey(const QorUnicodeString& upper) {
  // Example: "CTRL+A+A" has its "+" at 4 and 6. They are two apart, so the key between them is
  // "A"; the search from 6 finds it again at 7 and the text is refused.
  const std::u32string& chars = upper.chars();
  const int pluses = CountOf(upper, U'+');
  if (pluses < 2) return false;
  int previous = upper.SearchSubString(Plus);
  // One pass for each gap between neighbouring "+", hence pluses - 1 passes: next is found in each
  // of them.
  for (int i = 0; i < pluses - 1; ++i) {
    const int next = upper.SearchSubString(Plus, previous + 1);
    if (next == previous + 2) {
      const QorUnicodeString key(std::u32string(1, chars[previous + 1]));
      if (upper.SearchSubString(key, next) >= 0) return true;
    }
    previous = next;
  }
  return false;
}

// Shift with one letter or figure only types that character in upper case: it is no accelerator.
bool IsShiftAlone(QorUnicodeString lower) {
  // "shift+a" leaves "a", one character, and is refused; "shift+f5" leaves "f5" and passes. With a
  // second "+", as in "ctrl+shift+a", another key is involved and the rule does not apply.
  if (!Contains(lower, "shift") || CountOf(lower, U'+') != 1) return false;
  lower.ReplaceAll("shift", "");
  lower.ReplaceAll("+", "");
  return lower.GetLengthInChar() == 1;
}

// Modifiers alone, or a text that ends with the "+" before the next key, are an accelerator still being
// typed: it is neither accepted nor refused yet. A "+" after another "+" is the plus key itself.
bool IsIncomplete(const QorUnicodeString& lower) {
  const std::u32string& chars = lower.chars();
  const std::size_t length = chars.size();
  // Must come before the test for a final "+": "ctrl++" is complete and means Ctrl with the plus
  // key, while "ctrl+" still waits for its key.
  if (length >= 2 && chars[length - 1] == U'+' && chars[length - 2] == U'+') return false;
  if (length > 0 && chars[length - 1] == U'+') return true;
  QorUnicodeString keys = lower;
  // With the modifier names and every "+" gone, whatever is left is a real key: "ctrl+shift"
  // leaves nothing and is incomplete, "ctrl+f5" leaves "f5".
  for (const char* modifier : {"control", "ctrl", "shift", "alt"}) keys.ReplaceAll(modifier, "");
  keys.ReplaceAll("+", "");
  return keys.IsEmpty();
}

// An accelerator taken away shows as an empty text.
QorUnicodeString ShownText(const QorUnicodeString& accelerator) {
  return accelerator == NullAccelerator ? QorUnicodeString() : accelerator;
}

// A syntax rule broken: the warning's message key and its text when the catalogue has none.
struct QorAccelWarning {
  const char* key;
  const char* defaultText;
};

const QorAccelWarning AltF6Warning{"AltF6Warning.Title",
                                   "ALT+F6 is a reserved accelerator, please select another one"};
const QorAccelWarning HomeWarning{
    "HomeWarning.Title",
    "Home touch cannot be used in any accelerator combination, please select another one"};
const QorAccelWarning SLWarning{
    "SLWarning.Title",
    "Left and right touches are not differenciated for touches like Shift_L or "
    "Alt_R. These touches cannot be used as accelerator, please select another one"};
const QorAccelWarning KeyFirstWarning{
    "KeyFirstWarning.Title", "Accelerator string cannot begin with a simple key, please select another one"};
const QorAccelWarning KeyCombinationWarning{
    "KeyCombinationWarning.Title",
    "Simple key combination cannot be used in any accelerator, please select another one"};
const QorAccelWarning SameKeyWarning{
    "SameKeyWarning.Title",
    "Same key cannot be used more than once in any accelerator, please select another one"};

// The first syntax rule the upper-case text breaks, in the order they are checked; null when it breaks none.
const QorAccelWarning* BrokenSyntaxRule(const QorUnicodeString& upper) {
  const int pluses = CountOf(upper, U'+');
  if (upper == QorUnicodeString("ALT+F6")) return &AltF6Warning;
  // HOME alone is four characters long and passes; "CTRL+HOME" is longer and is refused.
  if (Contains(upper, "HOME") && upper.GetLengthInChar() > 4) return &HomeWarning;
  if (Contains(upper, "_R") || Contains(upper, "_L")) return &SLWarning;
  // A "+" in second place means that the text starts with a one-character key, as in "A+CTRL".
  if (upper.GetLengthInChar() > 1 && upper.chars()[1] == U'+') return &KeyFirstWarning;
  // True when exactly two characters are not "+". "F5+" has length 3 and one "+", so 3 == 1 + 2
  // and it is refused as soon as the "+" follows. "A+B" would fit too, but the rule above has
  // already caught it.
  if (pluses > 0 && upper.GetLengthInChar() == pluses + 2) return &KeyCombinationWarning;
  if (RepeatsAKey(upper)) return &SameKeyWarning;
  return nullptr;
}

}  // namespace

QorAcceleratorFrame::QorAcceleratorFrame(QorDialog* parent, QorCommandHeader* header)
    : QorDlgFrame(parent, "AcceleratorFrame", 0xC0001), _header(header) {
  BuildWidgets();
  _notification = new AccelModifNotification();
  // The identity texts of the edited command are kept in members, so IsSameCommand has only the
  // other header's to compute. Without a header they are not filled here.
  if (header) ComputeIdentity(header, _identity1, _identity2);
}

// Gives back the frame's reference to the notification created in the constructor. The widgets and
// the header are only forgotten here, not deleted.
QorAcceleratorFrame::~QorAcceleratorFrame() {
  if (_notification) _notification->Release();
  _notification = nullptr;
  _label = nullptr;
  _accelEditor = nullptr;
  _modifierFrame = nullptr;
  _keyListDialog = nullptr;
  _header = nullptr;
}

// Level 1 answers the name of QorDlgFrame and each further level that of the next base class; past
// the end of the chain the answer is an empty string.
QorString QorAcceleratorFrame::GetResourceFilename(int level) const {
  if (level == 0) return "QorAcceleratorFrame";
  const QorMetaObject* meta = QorDlgFrame::MetaObject();
  for (int i = 1; i < level && meta; ++i) meta = meta->GetBase();
  return meta ? QorString(meta->GetName()) : QorString();
}

void QorAcceleratorFrame::BuildWidgets() {
  SetGridColumnResizable(0);
  SetGridColumnResizable(1);

  _label = new QorDlgLabel(this, "Accelerator");
  _label->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyRight);

  _accelEditor = new QorDlgEditor(this, "AcceleratorText");
  _accelEditor->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyLeft | QorDlgJustifyRight);
  // Ties typing to checking: CheckAcceleratorCB is called on the editor's modification
  // notification, not on a final validation.
  AddAnalyseNotificationCB(_accelEditor, _accelEditor->GetEditModifyNotification(),
                           &QorAcceleratorFrame::CheckAcceleratorCB, nullptr);

  _modifierFrame = new QorDlgFrame(this, "Accelerators", QorDlgFrmBordered);
  _modifierFrame->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  _modifierFrame->SetDefaultOrientation(QorDlgHorizontal);
  // These names are more than labels: InsertKeyCB puts the button's name into the accelerator
  // text, so changing one here changes what gets typed.
  for (const char* key : {"Ctrl", "Shift", "Alt"}) {
    auto* button = new QorDlgPushButton(_modifierFrame, key);
    button->AttachToAllSides();
    AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(),
                             &QorAcceleratorFrame::InsertKeyCB, nullptr);
  }
  if (!QorAfrNoOtherButton) {
    auto* other = new QorDlgPushButton(_modifierFrame, "Other");
    other->AttachToAllSides();
    AddAnalyseNotificationCB(other, other->GetPushBActivateNotification(), &QorAcceleratorFrame::OtherCB,
                             nullptr);
  }
}

// Two texts that tell a command apart from the others even when several headers start it: what it creates
// (argument, name, class, title) and how its dialog presents it (long help, title).
void QorAcceleratorFrame::ComputeIdentity(const QorCommandHeader* header, QorUnicodeString& identity1,
                                          QorUnicodeString& identity2) const {
  QorString argument = header->GetArgument();
  // A pointer argument replaces the textual one. Its printed address means something only within
  // the running process, so an identity must not be stored for a later session.
  if (header->GetPtrArgument()) {
    char printed[32];
    std::snprintf(printed, sizeof printed, "%p", header->GetPtrArgument());
    argument = printed;
  }
  identity1 = QorUnicodeString(argument + header->GetName() + header->GetClass()) + header->GetTitle();
  identity2 = header->GetDialogLongHelp() + header->GetTitle();
}

// Any one of three matches is enough: the first identity, the second, or the same title as the
// edited header. A header judged the same is never reported as a clash; it loses its accelerator
// instead.
bool QorAcceleratorFrame::IsSameCommand(const QorCommandHeader* header) const {
  QorUnicodeString identity1;
  QorUnicodeString identity2;
  ComputeIdentity(header, identity1, identity2);
  if (identity1 == _identity1 || identity2 == _identity2) return true;
  return _header && header->GetTitle() == _header->GetTitle();
}

void QorAcceleratorFrame::SetAcceleratorText(const QorUnicodeString& text) {
  // _lastAccepted keeps the text as given, even when it is NullAccelerator, whereas the editor and
  // _typedText get the displayable form. That is why readers of _lastAccepted go through
  // ShownText.
  _lastAccepted = text;
  _typedText = ShownText(text);
  if (_accelEditor) _accelEditor->SetText(_typedText);
}

QorUnicodeString QorAcceleratorFrame::GetAcceptedText() const {
  return ShownText(_lastAccepted);
}

// Gives the raw content of the editor, which may be incomplete or refused; GetAcceptedText gives
// the accepted one. Without an editor the text is emptied.
void QorAcceleratorFrame::GetAcceleratorText(QorUnicodeString& text) const {
  text = _accelEditor ? _accelEditor->GetText() : QorUnicodeString();
}

void QorAcceleratorFrame::InsertKeyCB(QorCommand* sendObject, QorNotification*, QorCallbackData) {
  if (QOR_CHECK_POINTER_FAILED(sendObject)) return;
  InsertKey(QorUnicodeString(sendObject->GetName()));
}

void QorAcceleratorFrame::InsertKey(const QorUnicodeString& key) {
  if (QOR_CHECK_POINTER_FAILED(_accelEditor)) return;
  QorUnicodeString text = _accelEditor->GetText();
  int start = 0;
  int end = 0;
  _accelEditor->GetSelection(start, end);
  // A selection is replaced by the key: it is cut out first, and the key then goes in at its
  // start.
  if (start != end) {
    text = text.SubString(0, start) + text.SubString(end);
    _accelEditor->SetText(text);
  }
  // A caret at 0 with nothing selected counts as no chosen place, so the key goes at the end:
  // "Ctrl" and "A" give "Ctrl+A".
  if (start == 0 && end == 0) {
    if (!text.IsEmpty()) text += Plus;
    text += key;
  } else {
    // Example: "Ctrl+A" with the caret at 4 first becomes "Ctrl++A"; start moves to 5, past the
    // new "+", and inserting "Shift" there gives "Ctrl+Shift+A".
    if (!text.IsEmpty()) {
      text = text.SubString(0, start) + Plus + text.SubString(start);
      ++start;
    }
    text = text.SubString(0, start) + key + text.SubString(start);
  }
  _accelEditor->SetText(text);
  // With the caret at the end, the next button pressed adds its key after this one.
  _accelEditor->SetCaretPosition(text.GetLengthInChar());
  TraFRAMECUSTO.TraPutLN(text);
}

void QorAcceleratorFrame::OtherCB(QorCommand*, QorNotification*, QorCallbackData) {
  // A second press reuses the open key list. SelectKeyCloseCB clears the pointer, and only then
  // does a press build a new dialog.
  if (_keyListDialog) {
    _keyListDialog->BringForward();
    return;
  }
  _keyListDialog = new QorFrmDialog(this, "SelectKey", 0xE00);
  auto* list = new QorDlgSelectorList(_keyListDialog, "KeyList");
  list->AttachToAllSides();
  for (const char* const* name = QorDialog::KeyName; *name; ++name) {
    // Left and right variants are left out because BrokenSyntaxRule would refuse them once
    // inserted.
    if (std::strstr(*name, "_L") || std::strstr(*name, "_R")) continue;
    list->SetLine(*name);
  }
  // OK is titled "Add" because SelectKeyCB leaves the dialog open: several keys can be added one
  // after the other until "Close".
  _keyListDialog->GetOKButton()->SetTitle("Add");
  _keyListDialog->GetCancelButton()->SetTitle("Close");
  AddAnalyseNotificationCB(_keyListDialog, _keyListDialog->GetDiaOKNotification(),
                           &QorAcceleratorFrame::SelectKeyCB, nullptr);
  AddAnalyseNotificationCB(list, list->GetListActivateNotification(), &QorAcceleratorFrame::SelectKeyCB,
                           nullptr);
  AddAnalyseNotificationCB(_keyListDialog, _keyListDialog->GetDiaCANCELNotification(),
                           &QorAcceleratorFrame::SelectKeyCloseCB, nullptr);
  AddAnalyseNotificationCB(_keyListDialog, _keyListDialog->GetWindCloseNotification(),
                           &QorAcceleratorFrame::SelectKeyCloseCB, nullptr);
  _keyListDialog->SetVisibility(QorDlgShow);
}

// The list of the key list dialog that sent: the dialog's OK, or the list itself on a double click. Several
// key lists may be open, each answering for itself.
void QorAcceleratorFrame::SelectKeyCB(QorCommand* sendObject, QorNotification*, QorCallbackData) {
  auto* list = dynamic_cast<QorDlgList*>(sendObject);
  // When the dialog is the sender, its list is found by the name "KeyList" that OtherCB gave it;
  // the two names must stay the same.
  if (auto* dialog = dynamic_cast<QorDialog*>(sendObject); dialog && !list)
    list = dynamic_cast<QorDlgList*>(dialog->FindDescendant("KeyList"));
  if (QOR_CHECK_POINTER_FAILED(list)) return;
  const int count = list->GetSelectCount();
  TraFRAMECUSTO.TraPut("SelectKey: ");
  TraFRAMECUSTO.TraPutLN(count);
  if (count != 0) InsertKey(list->GetLine(list->GetFirstSelect()));
}

void QorAcceleratorFrame::SelectKeyCloseCB(QorCommand* sendObject, QorNotification*, QorCallbackData) {
  auto* dialog = dynamic_cast<QorDialog*>(sendObject);
  if (QOR_CHECK_POINTER_FAILED(dialog)) return;
  // The dialog is the sender of the notification being handled, so its destruction is requested
  // for later instead of being done inside its own call.
  dialog->RequestDelayedDestruction();
  if (dialog == _keyListDialog) _keyListDialog = nullptr;
}

void QorAcceleratorFrame::CheckAcceleratorCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (QOR_CHECK_POINTER_FAILED(_accelEditor)) return;
  QorUnicodeString text = _accelEditor->GetText();
  // "Ctrl + A" becomes "Ctrl+A" before any rule is applied; the rules count characters and
  // positions, so blanks would mislead them.
  text.ReplaceAll(" ", "");
  _accelEditor->SetText(text);
  _typedText = text;
  // Text equal to the accepted one needs no check, and the father is not notified again for it.
  if (text == _lastAccepted) return;

  const QorUnicodeString upper = text.ToUpper();
  // An empty text breaks none of these rules, so it gets through to the removal below.
  if (const QorAccelWarning* broken = BrokenSyntaxRule(upper)) {
    ShowWarning(broken->key, broken->defaultText);
    _accelEditor->ClearText();
    return;
  }
  if (text.IsEmpty()) {
    RemoveAccelerator();
    return;
  }

  const QorUnicodeString lower = text.ToLower();
  // Nothing is shown or accepted for a half-typed accelerator; _lastAccepted keeps its former
  // value until the text is complete.
  if (IsIncomplete(lower)) return;
  QorCommandHeader* clashing = ResolveCommandClashes(lower);
  QorUnicodeString favourite;
  // Favourites are searched only when no command clashes. The order of the branches below decides
  // which single warning appears; "esc" comes first and is refused whether or not anything uses
  // it.
  const bool favouriteClash = !clashing && FindFavouriteClash(lower, favourite);
  if (lower == QorUnicodeString("esc")) {
    ShowWarning("EscWarning.Title", "Esc is already used");
  } else if (clashing) {
    const QorUnicodeString parameters[] = {text, clashing->GetTitle()};
    ShowWarning("AcceleratorWarning.Title", "This accelerator is already used", parameters, 2);
  } else if (IsShiftAlone(lower)) {
    ShowWarning("ShiftWarning.Title", "Shift cannot be only combined with either a letter or a figure");
  } else if (favouriteClash) {
    const QorUnicodeString parameters[] = {text, favourite};
    ShowWarning("FavAcceleratorWarning.Title", "This accelerator is already used", parameters, 2);
  } else {
    // The text is accepted with the letter case the user typed; the lower-case copy serves only
    // for comparison.
    Accept(text);
  }
}

// The user emptied the editor: the command loses its accelerator in every header that starts it.
void QorAcceleratorFrame::RemoveAccelerator() {
  const int count = QorCommandHeader::GetHeaderCount(1);
  for (int i = 1; i <= count; ++i) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(i);
    if (header && IsSameCommand(header)) header->SetAccelerator(NullAccelerator);
  }
  // Here the accepted text is empty rather than NullAccelerator; ShownText turns both into an
  // empty text, so readers see no difference.
  Accept(QorUnicodeString());
}

// Returns the first visible header of another command that uses the same keys, or null when there
// is none. It is not a pure query: on its way it takes the accelerator off headers that may give
// it up. Without a header list or a manager it finds no clash.
QorCommandHeader* QorAcceleratorFrame::ResolveCommandClashes(const QorUnicodeString& lower) {
  // The typed keys are worked out once; the header list keeps every header's, so only the headers of the
  // same keys are visited.
  const QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  if (!list || !QorAfrAcceleratorManager::GetAcceleratorManager()) return nullptr;
  const QorString keys = QorAfrAcceleratorManager::GetKeySet(lower);
  // Positions count from 1 and a result of 0 ends the search; each search resumes just after the
  // header last visited.
  for (int i = list->FindAcceleratorKeys(keys, 1); i > 0; i = list->FindAcceleratorKeys(keys, i + 1)) {
    QorCommandHeader* header = list->GetHeader(i);
    if (!header || header == _ignoredHeader) continue;
    if (!IsSameCommand(header) && header->GetVisibility() != 0) return header;
    // The edited command takes the accelerator over from its other headers; a command the user cannot see
    // gives it up silently.
    header->SetAccelerator(NullAccelerator);
  }
  return nullptr;
}

// title is written only when the answer is true. An empty _editedWorkbench means that no favourite
// is being edited, so none is exempt from the comparison.
bool QorAcceleratorFrame::FindFavouriteClash(const QorUnicodeString& lower, QorUnicodeString& title) const {
  const QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  for (QorWorkbench* workbench : QorWorkbench::GetFavWorkbenches(1)) {
    // The favourite being edited may keep, or type again, the accelerator it has.
    if (!workbench || (!_editedWorkbench.IsEmpty() && workbench->GetName() == _editedWorkbench)) continue;
    if (Clashes(manager, QorUnicodeString(workbench->GetAccelerator()), lower)) {
      title = workbench->GetTitle();
      return true;
    }
  }
  return false;
}

void QorAcceleratorFrame::Accept(const QorUnicodeString& text) {
  // Recorded before the notification goes out, so that a father calling GetAcceptedText in its
  // callback reads the new text.
  _lastAccepted = text;
  SendNotification(GetFather(), _notification);
}

// False while the editor holds something incomplete or refused, and also when there is no editor.
bool QorAcceleratorFrame::IsTextAccepted() const {
  return _accelEditor && _accelEditor->GetText() == ShownText(_lastAccepted);
}

// One warning at a time: a new one, typed key by key, takes the place of the one the user has not answered.
void QorAcceleratorFrame::ShowWarning(const char* key, const char* defaultText,
                                      const QorUnicodeString* parameters, int count) {
  // The old box is unsubscribed before it goes, so a late OK from it cannot overwrite what the
  // user has typed since.
  if (QorDlgNotify* previous = std::exchange(_warningBox, nullptr)) {
    RemoveAnalyseNotificationCB(previous, previous->GetDiaOKNotification(),
                                &QorAcceleratorFrame::WarningOKCB);
    previous->RequestDelayedDestruction();
  }
  auto* box = new QorDlgNotify(this, "NotifyMode", 0x8100200);
  _warningBox = box;
  box->SetText(QorMsgCatalog::BuildMessage("QorDnDCustomize", key, parameters, count, defaultText));
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorAcceleratorFrame::WarningOKCB, nullptr);
  box->SetVisibility(QorDlgShow);
}

void QorAcceleratorFrame::WarningOKCB(QorCommand* sendObject, QorNotification*, QorCallbackData) {
  auto* box = dynamic_cast<QorDlgNotify*>(sendObject);
  if (QOR_CHECK_POINTER_FAILED(sendObject) || QOR_CHECK_POINTER_FAILED(box)) return;
  RemoveAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorAcceleratorFrame::WarningOKCB);
  box->RequestDelayedDestruction();
  // Cleared only if it still names this box, so that a newer warning stays tracked.
  if (box == _warningBox) _warningBox = nullptr;
  if (QOR_CHECK_POINTER_FAILED(_accelEditor)) return;
  // Answering the warning drops the refused text and shows the last accepted accelerator again, or
  // nothing if there was none.
  _accelEditor->SetText(ShownText(_lastAccepted));
}

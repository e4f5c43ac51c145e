// The filter customisation dialog (docs/custom-filters.md).
#include "QorAfrFilterCustomizationDialog.h"

#include "QorAcceleratorFrame.h"
#include "QorAfrAcceleratorManager.h"
#include "QorAfrCustomFiltersDialog.h"
#include "QorAfrCustomFiltersStore.h"
#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorHeaderResources.h"
#include "QorIconBrowse.h"
#include "QorMsgCatalog.h"
#include "QorTwoListFrame.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrFilterCustomizationDialog"

QOR_IMPLEMENT_CLASS(QorAfrFilterCustomizationDialog, QorDlgDialog, "AfrCustomization")

namespace {

constexpr int DropEffectFlags = 2;
constexpr int TrackingOn = 0;
// Selection commands the frame has but no filter can use.
constexpr const char* NotOffered[] = {"NoFeatureNeitherGeometryMode", "NoFeatureNeitherGeometryType"};
// The toggles offered after the selection types and modes, in this order.
constexpr const char* OfferedToggles[] = {"UntrimFilterHead", "TrimFilterHead", "QorStSnapOnVertexHead"};
// Stands in the chosen list for a stored command identifier that is not among the offered ones, so
// the entry shows up instead of vanishing.
const QorUnicodeString HeaderIDNotFound("HeaderIDNotFound!");
const QorUnicodeString TitleNotFound("TitleNotFound!");

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

QorUnicodeString Text(const char* key, const char* defaultText) {
  return GetCustomFiltersText(QorString("QorAfrCustomFiltersDialog.") + key, QorUnicodeString(defaultText));
}

QorUnicodeString Message(const char* key, const QorUnicodeString* parameters, int count,
                         const char* defaultText) {
  return QorMsgCatalog::BuildMessage("QorAfrCustomFiltersDialog",
                                     QorString("QorAfrCustomFiltersDialog.") + key, parameters, count,
                                     QorUnicodeString(defaultText));
}

// Only selection type and selection mode headers qualify, told by their dynamic class, and then
// only if their identifier is not in NotOffered.
bool IsSelectionCommand(const QorCommandHeader* header) {
  if (!dynamic_cast<const QorAfrSelectionTypeHeader*>(header) &&
      !dynamic_cast<const QorAfrSelectionModeHeader*>(header))
    return false;
  for (const char* id : NotOffered)
    if (header->GetID() == id) return false;
  return true;
}

// A result of 0 from the manager counts as the same keys, even if the two texts are spelled
// differently. Without a manager only identical texts match.
bool SameKeys(const QorUnicodeString& a, const QorUnicodeString& b) {
  const QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  if (!manager) return a == b;
  return manager->CheckAccelCompatibility(a, b) == 0;
}

// The entry at the position of text in from (1-based), or missing.
QorUnicodeString Mapped(const QorListValQorUnicodeString& from, const QorListValQorUnicodeString& to,
                        const QorUnicodeString& text, const QorUnicodeString& missing) {
  // Works only on lists filled in step, where one position means the same command in both. Locate
  // gives 0 or less for a text it does not find, hence the test before indexing.
  const int position = from.Locate(text);
  return position > 0 ? to[position] : missing;
}

}  // namespace

QorAfrFilterCustomizationDialog::QorAfrFilterCustomizationDialog(QorAfrCustomFiltersDialog* owner,
                                                                 QorSettingRepository* repository)
    : QorDlgDialog(MainWindow(), "Filter Customization", Style), _repository(repository), _owner(owner) {}

QorAfrFilterCustomizationDialog::~QorAfrFilterCustomizationDialog() {
  _twoList = nullptr;
  _panel = nullptr;
  _owner = nullptr;
}

// Level 0 names this class's own resources; higher levels go to the base class with one level
// taken off, so level 1 here is level 0 there.
QorString QorAfrFilterCustomizationDialog::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorAfrFilterCustomizationDialog")
                    : QorDlgDialog::GetResourceFilename(level - 1);
}

void QorAfrFilterCustomizationDialog::Build() {
  // The panel tells this dialog by its title: it must be set first.
  SetTitle(Text("FilterCustomization.Title", "Filter customization"));
  // Must come before the two-list frame is made, which takes the titles and icons collected here.
  CollectOfferedCommands();
  _twoList = new QorTwoListFrame(this, "FilterVariantsTwoList", _titles, _icons, DropEffectFlags, TrackingOn);
  _twoList->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  _twoList->SetLeftList(_titles);
  _twoList->SetRightList(QorListValQorUnicodeString());
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorAfrFilterCustomizationDialog::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorAfrFilterCustomizationDialog::CancelCB,
                           nullptr);
  // Closing the window takes the same path as the Cancel button, so the clean-up in Cancel is done
  // either way.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorAfrFilterCustomizationDialog::CancelCB,
                           nullptr);
  _panel = new QorHeaderResources(this, nullptr, nullptr);
  _panel->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
}

// Header positions run from 1 to the count inclusive. The selection commands keep the order of the
// header list and the toggles follow; a toggle whose header does not exist is simply not offered.
void QorAfrFilterCustomizationDialog::CollectOfferedCommands() {
  const int count = QorCommandHeader::GetHeaderCount(1);
  for (int position = 1; position <= count; ++position) {
    const QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (header && IsSelectionCommand(header)) Offer(header);
  }
  for (const char* id : OfferedToggles)
    if (const QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(id, 1)) Offer(header);
}

// Appends exactly one entry to each of the three lists. That keeps them parallel, which Mapped and
// the two-list frame depend on: skipping an append for one command would shift all the later ones.
void QorAfrFilterCustomizationDialog::Offer(const QorCommandHeader* header) {
  _ids.Append(QorUnicodeString(header->GetID()));
  // The title is what the user picks and what is mapped back to an identifier, so a command
  // without one goes by its identifier.
  _titles.Append(header->GetTitle().IsEmpty() ? QorUnicodeString(header->GetID()) : header->GetTitle());
  _icons.Append(QorUnicodeString(header->GetIconName(0)));
}

// Looked up afresh on each call and null before Build has made the panel, or if the descendant is
// missing or of another class. Callers have to test the result.
QorAcceleratorFrame* QorAfrFilterCustomizationDialog::GetAcceleratorFrame() const {
  return _panel ? dynamic_cast<QorAcceleratorFrame*>(_panel->FindDescendant("AcceleratorFrame")) : nullptr;
}

// Mode 1 makes OKCB replace an existing filter; any other value makes it append a new one. The
// index counts from 0 and is used only while no title has been loaded.
void QorAfrFilterCustomizationDialog::SetMode(int mode, int index) {
  _mode = mode;
  _index = index;
}

// Empties the dialog for a filter not yet stored. Clearing the edited title also makes
// EditedFilter fall back on the index, and dropping the ignored header makes every visible header
// count again as a possible clash. Mode and index stay as SetMode left them.
void QorAfrFilterCustomizationDialog::Reset() {
  _editedTitle = QorUnicodeString();
  if (QorAcceleratorFrame* accelerator = GetAcceleratorFrame()) accelerator->SetIgnoredHeader(nullptr);
  if (_twoList) _twoList->SetRightList(QorListValQorUnicodeString());
  if (_panel) _panel->SetValues(QorUnicodeString(), QorUnicodeString(), QorString());
}

// Does nothing before Build or without a repository. The title given here is remembered as the
// filter's identity, so OKCB can still find the filter after the user has typed another title.
void QorAfrFilterCustomizationDialog::LoadFilter(QorUnicodeString title, QorUnicodeString accelerator,
                                                 QorUnicodeString icon) {
  if (!_repository || !_panel || !_twoList) return;
  _editedTitle = title;
  // The filter's own header holds its accelerator: typing it again is no clash.
  if (QorAcceleratorFrame* frame = GetAcceleratorFrame())
    frame->SetIgnoredHeader(QorAfrCustomFiltersStore::FindHeader(title));
  _panel->SetValues(title, accelerator, icon.ConvertToChar());
  QorListValQorUnicodeString ids;
  QorAfrCustomFiltersStore::ReadCommands(_repository.get(), title, ids);
  QorListValQorUnicodeString chosen;
  // The settings hold identifiers but the list shows titles, so each one is translated through its
  // position; ChosenIdentifiers goes the opposite way.
  for (const QorUnicodeString& id : ids) chosen.Append(Mapped(_ids, _titles, id, HeaderIDNotFound));
  _twoList->SetRightList(chosen);
}

// Hides the dialog and keeps it, so its contents last until Reset or LoadFilter replaces them.
// Both arguments are unused, which is why callers here pass null.
int QorAfrFilterCustomizationDialog::Cancel(QorCommand*, QorNotification*) {
  if (_panel) {
    if (QorIconBrowse* browser = _panel->GetIconBrowser()) browser->Cancel(nullptr, nullptr);
  }
  // The edited filter's header may go while the dialog is hidden: it is left out of no clash meanwhile.
  if (QorAcceleratorFrame* frame = GetAcceleratorFrame()) frame->SetIgnoredHeader(nullptr);
  SetVisibility(QorDlgHide);
  return 0;
}

void QorAfrFilterCustomizationDialog::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  Cancel(nullptr, nullptr);
}

// Checks everything before it writes anything: title, commands, accelerator, then uniqueness. Each
// refusal returns with the dialog still open and the input intact. Once the filter is stored, the
// former title is cleaned up, the repository saved, the owner's list refilled and the command
// header updated, and only then is the dialog hidden.
void QorAfrFilterCustomizationDialog::OKCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_repository || !_panel || !_twoList) return;
  QorUnicodeString title;
  // The accelerator to store is not always the one the editor shows: TakeAccelerator below tells.
  QorUnicodeString shownAccelerator;
  QorUnicodeString icon;
  _panel->GetValues(title, shownAccelerator, icon);
  if (title.IsEmpty()) {
    ShowError(Text("ErrorDlg.Title", "Error"),
              Text("ErrorDescription.Title", "Filter Title can not be empty! Enter the Title"));
    return;
  }
  const QorListValQorUnicodeString ids = ChosenIdentifiers();
  if (ids.IsEmpty()) {
    ShowError(
        Text("ErrorDlg.Title", "Error"),
        Message("NoCommand.Message", nullptr, 0, "Choose at least one selection command for the filter."));
    return;
  }
  // Stays empty when the editor holds no accelerator, which is allowed: the uniqueness check skips
  // empty ones.
  QorUnicodeString accelerator;
  if (!TakeAccelerator(accelerator)) return;

  std::vector<QorAfrCustomFilter> filters;
  // A list of filters that cannot be read is never written over.
  if (FAILED(QorAfrCustomFiltersStore::ReadFilters(_repository.get(), filters))) return;
  // Found in the list just read, not in an earlier copy. With -1 the filter is appended, which
  // also happens when the filter being edited has been deleted meanwhile.
  const int edited = _mode == 1 ? EditedFilter(filters) : -1;
  if (!CheckUnique(filters, title, accelerator, icon, edited)) return;

  // Copied before the entry is overwritten below; afterwards the list no longer tells which
  // commands and header belong to the former title.
  const QorUnicodeString oldTitle = edited >= 0 ? filters[edited].title : QorUnicodeString();
  if (edited >= 0)
    filters[edited] = {title, accelerator, icon};
  else
    filters.push_back({title, accelerator, icon});
  if (!Write(filters, title, ids)) {
    ShowError(Text("ErrorDlg.Title", "Error"),
              Message("NotStored.Message", nullptr, 0,
                      "The filter cannot be stored: the settings \"CustomFiltersConfig\" refuse it."));
    return;
  }
  // Only a rename leaves something behind. Changing "A" to "B" has stored B's commands and the new
  // list by now, so A's commands and header can go. Doing this before Write succeeded would lose
  // A's commands on a refusal.
  if (edited >= 0 && oldTitle != title) {
    QorAfrCustomFiltersStore::DeleteCommands(_repository.get(), oldTitle);
    QorAfrCustomFiltersStore::ReleaseHeader(oldTitle);
  }
  _repository->SaveRepository();
  if (_owner) _owner->FillFilterList();
  QorAfrCustomFiltersStore::UpdateHeader(title, accelerator);
  // An open Customize dialog takes the filter as a step of its undo history.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
  // Besides hiding the dialog, this closes the icon browser and clears the ignored header, just as
  // a real cancel does.
  Cancel(nullptr, nullptr);
}

// The commands, then the list; when the settings refuse the list (an administrator's lock), the commands
// written for it are put back as they were, so that a refusal stores nothing. The former title's commands
// are the caller's to take away, once this succeeded.
bool QorAfrFilterCustomizationDialog::Write(const std::vector<QorAfrCustomFilter>& filters,
                                            const QorUnicodeString& title,
                                            const QorListValQorUnicodeString& ids) {
  QorSettingRepository* repository = _repository.get();
  // Tells a title that had no commands entry from one with an empty list, which ReadCommands alone
  // would not show. The roll-back needs the difference: the first is deleted again, the second
  // written back.
  const bool hadCommands = repository->IsPresent(QorAfrCustomFiltersStore::CountKey(title));
  // Has to be read before WriteCommands replaces the entry under the same title.
  QorListValQorUnicodeString previous;
  QorAfrCustomFiltersStore::ReadCommands(repository, title, previous);
  if (FAILED(QorAfrCustomFiltersStore::WriteCommands(repository, title, ids))) return false;
  if (SUCCEEDED(QorAfrCustomFiltersStore::WriteFilters(repository, filters))) return true;
  if (hadCommands)
    QorAfrCustomFiltersStore::WriteCommands(repository, title, previous);
  else
    QorAfrCustomFiltersStore::DeleteCommands(repository, title);
  return false;
}

// Gives the 0-based position of the filter being edited, or -1. A loaded title takes precedence
// over the index: if "B" was loaded at index 1 and the filter before it was then deleted, the
// search finds it at 0, where index 1 would hit another filter or none.
int QorAfrFilterCustomizationDialog::EditedFilter(const std::vector<QorAfrCustomFilter>& filters) const {
  const int count = static_cast<int>(filters.size());
  if (_editedTitle.IsEmpty()) return _index >= 0 && _index < count ? _index : -1;
  // The list may have changed since the filter was loaded (deleted or reordered in the owner meanwhile).
  for (int i = 0; i < count; ++i)
    if (filters[i].title == _editedTitle) return i;
  return -1;
}

// The editor checks each key, so the text it shows may be an earlier one it went back to (a prefix of what
// was typed, when the whole text clashes): that is never stored in the place of what the user typed.
bool QorAfrFilterCustomizationDialog::TakeAccelerator(QorUnicodeString& accelerator) {
  // Three texts are compared: the one shown, the one typed and the one the editor last accepted.
  // Success requires typed and accepted to agree. If "Ctrl+K" was typed and the editor went back
  // to "Ctrl", shown equals accepted, so no new check runs, but typed differs and the user is
  // warned.
  QorAcceleratorFrame* frame = GetAcceleratorFrame();
  // Without an editor the caller's accelerator stays empty and storing goes on.
  if (!frame) return true;
  QorUnicodeString shown;
  frame->GetAcceleratorText(shown);
  // Keys put in with the editor's buttons have not been checked yet: they get the check typed keys get, and
  // a refusal shows the editor's own warning.
  if (shown != frame->GetTypedText() && shown != frame->GetAcceptedText()) {
    // The check may change the text in the editor, so it is read again before being compared with
    // what was accepted.
    frame->CheckAcceleratorCB(nullptr, nullptr, nullptr);
    frame->GetAcceleratorText(shown);
    if (shown != frame->GetAcceptedText()) return false;
  }
  // Read after the check above, so that the comparison uses the state that check left behind.
  const QorUnicodeString typed = frame->GetTypedText();
  if (typed != frame->GetAcceptedText()) {
    WarnAcceleratorNotTaken(typed);
    return false;
  }
  accelerator = typed;
  return true;
}

// Explains a refusal by searching for the command that holds the keys. It shows one of three
// messages: no holder found, held by another command, or held by another custom filter.
void QorAfrFilterCustomizationDialog::WarnAcceleratorNotTaken(const QorUnicodeString& typed) {
  // The edited filter's own header must not be named as the holder, the same exception LoadFilter
  // gives the editor.
  const QorCommandHeader* ignored =
      _editedTitle.IsEmpty() ? nullptr : QorAfrCustomFiltersStore::FindHeader(_editedTitle);
  const QorCommandHeader* holder = nullptr;
  const int count = QorCommandHeader::GetHeaderCount(1);
  for (int position = 1; position <= count && !holder; ++position) {
    const QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    // Headers with visibility 0 are passed over, and an empty typed text matches nothing, so it
    // ends in the general message below. The first match in list order is the one named.
    if (header && header != ignored && header->GetVisibility() != 0 && !typed.IsEmpty() &&
        SameKeys(header->GetAccelerator(), typed))
      holder = header;
  }
  if (!holder) {
    ShowError(Text("ErrorDlg.Title", "Error"),
              Message("AcceleratorNotTaken.Message", &typed, 1,
                      "The accelerator \"{1}\" you typed was not taken. Type another one, or clear the "
                      "accelerator."));
    return;
  }
  const QorUnicodeString parameters[] = {typed, holder->GetTitle()};
  const QorUnicodeString taken =
      Message("AcceleratorTaken.Message", parameters, 2,
              "The accelerator \"{1}\" you typed is already used by \"{2}\". Type another one, or clear the "
              "accelerator.");
  // Class and library together mark the header of a custom filter. A holder of another kind gets
  // the plain message, a filter the duplicate one with the same detail added.
  if (holder->GetClass() != "QorAfrAcceleratorImplCmd" || holder->GetLibrary() != QorAfrCustomizeLibrary) {
    ShowError(Text("ErrorDlg.Title", "Error"), taken);
    return;
  }
  ShowError(
      QorUnicodeString("Duplicate Filter Accelerator"),
      QorUnicodeString("Filter with this Accelerator already exists! Please enter other Accelerator.\n") +
          taken);
}

// Titles are told apart exactly (another case is another title); accelerators by the keys they name.
bool QorAfrFilterCustomizationDialog::CheckUnique(const std::vector<QorAfrCustomFilter>& filters,
                                                  const QorUnicodeString& title,
                                                  const QorUnicodeString& accelerator,
                                                  const QorUnicodeString& icon, int edited) {
  for (int i = 0; i < static_cast<int>(filters.size()); ++i) {
    // The edited filter may keep its own title, keys and icon. For a new filter edited is -1,
    // which equals no index, so the whole list is compared.
    if (i == edited) continue;
    const QorAfrCustomFilter& filter = filters[i];
    if (title == filter.title) {
      ShowError(QorUnicodeString("Duplicate Filter"),
                QorUnicodeString("Filter with this title already exists! Please enter other name."));
      return false;
    }
    // An empty accelerator or icon is no clash, so several filters may go without one.
    if (!accelerator.IsEmpty() && SameKeys(accelerator, filter.accelerator)) {
      ShowError(
          QorUnicodeString("Duplicate Filter Accelerator"),
          QorUnicodeString("Filter with this Accelerator already exists! Please enter other Accelerator."));
      return false;
    }
    if (!icon.IsEmpty() && icon == filter.icon) {
      ShowError(QorUnicodeString("Duplicate Filter Icon"),
                QorUnicodeString("Filter with this Icon already exists! Please assign Icon."));
      return false;
    }
  }
  return true;
}

// Keeps the order of the right-hand list, which is the order the commands are stored in. The
// two-list frame must exist; OKCB tests that first.
QorListValQorUnicodeString QorAfrFilterCustomizationDialog::ChosenIdentifiers() const {
  QorListValQorUnicodeString ids;
  for (const QorUnicodeString& title : _twoList->GetRightList())
    ids.Append(Mapped(_titles, _ids, title, TitleNotFound));
  return ids;
}

void QorAfrFilterCustomizationDialog::ShowError(const QorUnicodeString& title, const QorUnicodeString& text) {
  auto* box = new QorDlgNotify(this, "Popup", QorDlgNfyWarning);
  // The box is released only after DisplayBlocked has returned.
  box->DisplayBlocked(text, title);
  box->Release();
}

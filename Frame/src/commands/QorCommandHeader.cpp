/*
 * Holds what the frame knows of a command before it runs: identifier, titles, accelerator and
 * icons, plus the class to create when it is started. Constructors given an identifier enter the
 * header in the list of all headers, and the destructor takes it out of both lists. Some members
 * live in two blocks made on demand, so getters answer defaults when a block is absent. Once
 * keeping is switched on, setters write changes to setting repositories. StartCommand creates the
 * command and arranges its ownership, and ReleaseEndedCommands later drops those that have ended.
 */
#include "QorCommandHeader.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string>
#include <vector>

#include "QorAfrAcceleratorManager.h"
#include "QorDictionary.h"
#include "QorDlgWindow.h"
#include "QorHeaderRegistry.h"
#include "QorSettingRepository.h"
#include "QorTextPool.h"

namespace {

QorSettingRepository* AcceleratorSettings() {
  return QorSettingRepository::GetRepository("AfrCommandsAccelerators", 0, 1, nullptr);
}

QorSettingRepository* PresentationSettings() {
  return QorSettingRepository::GetRepository("AfrCommandsPresentation", 0, 1, nullptr);
}

// The icon states a header keeps: normal, pressed, focused, and any other the definition gives.
constexpr int KeptIconStates[] = {0, 2, 4};

// State 2 of a header Save gives "Icon2:Save", so the icon records of one header stay apart from
// each other and from its "Title:" and "Alias:" records.
QorString IconKey(int state, const QorString& id) {
  return QorString(("Icon" + std::to_string(state) + ":").c_str()) + id;
}

// Only what the user changed is recorded: a value back at its default loses its record, so that a later
// change of the definition's default is seen.
template <typename Text>
void RecordPresentation(const QorString& key, const Text& value, const Text& byDefault) {
  QorSettingRepository* settings = PresentationSettings();
  if (!settings) return;
  if (value == byDefault) {
    if (settings->IsPresent(key)) settings->DelAttribute(key);
  } else {
    settings->WriteSetting(key, value);
  }
}

}  // namespace

// Made by RareMembers the first time one of these members has to be stored, and owned by the
// header. While it is absent the getters answer the identifier, null or an empty text.
struct QorCommandHeader::Rare {
  // Set when the name or the argument is not the identifier.
  bool nameIsId = true;
  bool argumentIsId = true;
  QorString name;
  QorString argument;
  void* pointerArgument = nullptr;
  QorDefaultedValue<QorUnicodeString> userAlias;
  QorUnicodeString dialogLongHelp;
  // Father of the commands started from the header that had none: it owns them until they end.
  QorSmartPtr<QorCommand> runner;
  // Commands started with a father that does not own them: the factory's reference is held here.
  std::vector<QorSmartPtr<QorCommand>> held;
  QorSmartPtr<QorCallbackManager> callbacks;
};

const QorString* QorCommandHeader::Intern(const QorString& text) {
  return QorInternText(text);
}

const QorUnicodeString* QorCommandHeader::Intern(const QorUnicodeString& text) {
  return QorInternText(text);
}

// The text is what the user or the definition gave; the keys are derived from it by
// UpdateAcceleratorKeys and are what the header lists hash and compare.
struct QorCommandHeader::Accelerator {
  QorDefaultedValue<QorUnicodeString> text;
  QorString keys;
};

QorCommandHeader::Accelerator& QorCommandHeader::AcceleratorMembers() {
  if (!_accelerator) _accelerator = new Accelerator;
  return *_accelerator;
}

QorCommandHeader::Rare& QorCommandHeader::RareMembers() {
  if (!_rare) _rare = new Rare;
  return *_rare;
}

namespace {
// The getters return references, which need an object that outlives the call.
const QorUnicodeString& EmptyUnicode() {
  static const QorUnicodeString empty;
  return empty;
}
}  // namespace

const QorString& QorCommandHeader::GetName() const {
  return _rare && !_rare->nameIsId ? _rare->name : _id;
}

const QorString& QorCommandHeader::GetArgument() const {
  return _rare && !_rare->argumentIsId ? _rare->argument : _id;
}

const QorUnicodeString& QorCommandHeader::GetAccelerator() const {
  return _accelerator ? _accelerator->text.Get() : EmptyUnicode();
}

const QorUnicodeString& QorCommandHeader::GetDefaultAccelerator() const {
  return _accelerator ? _accelerator->text.GetDefault() : EmptyUnicode();
}

const QorString& QorCommandHeader::GetAcceleratorKeys() const {
  static const QorString none;
  return _accelerator ? _accelerator->keys : none;
}

void QorCommandHeader::SetDefaultAccelerator(const QorUnicodeString& accelerator) {
  // A missing block already reads as an empty default, so none is made for one.
  if (!_accelerator && accelerator.IsEmpty()) return;
  AcceleratorMembers().text.SetDefault(accelerator);
}

void* QorCommandHeader::GetPtrArgument() const {
  return _rare ? _rare->pointerArgument : nullptr;
}

const QorUnicodeString& QorCommandHeader::GetUserAlias() const {
  return _rare ? _rare->userAlias.Get() : EmptyUnicode();
}

const QorUnicodeString& QorCommandHeader::GetDefaultUserAlias() const {
  return _rare ? _rare->userAlias.GetDefault() : EmptyUnicode();
}

const QorUnicodeString& QorCommandHeader::GetDialogLongHelp() const {
  return _rare ? _rare->dialogLongHelp : EmptyUnicode();
}

void QorCommandHeader::SetDialogLongHelp(const QorUnicodeString& help) {
  if (!_rare && help.IsEmpty()) return;
  RareMembers().dialogLongHelp = help;
}

QOR_IMPLEMENT_CLASS(QorCommandHeader, QorBaseUnknown, "Frame")
QOR_IMPLEMENT_CLASS(QorCheckHeader, QorCommandHeader, "Frame")
QOR_IMPLEMENT_CLASS(QorAfrSelectionTypeHeader, QorCommandHeader, "Frame")
QOR_IMPLEMENT_CLASS(QorAfrSelectionModeHeader, QorCommandHeader, "Frame")
QOR_IMPLEMENT_CLASS(QorRuntimeHeader, QorCommandHeader, "Frame")
QOR_IMPLEMENT_CLASS(QorFrameDnDNotification, QorNotification, "Frame")

QorFrameDnDNotification::~QorFrameDnDNotification() = default;

QorCommandHeader::QorCommandHeader(const QorString& id, const QorString& library, const QorString& className,
                                   const QorString& argument, int state)
    : _id(id),
      _className(Intern(className)),
      _available(state != 0),
      _title(QorUnicodeString(id)),
      _library(Intern(library)) {
  // An argument equal to the identifier is not stored a second time; GetArgument then answers _id.
  if (argument != id) {
    Rare& rare = RareMembers();
    rare.argumentIsId = false;
    rare.argument = argument;
  }
  // Registering comes last because the list reads the identifier and the accelerator keys while
  // adding.
  Register();
}

QorCommandHeader::QorCommandHeader(const QorString& id, const QorString& library, const QorString& className,
                                   void* pointerArgument, int state)
    : QorCommandHeader(id, library, className, QorString(), state) {
  if (pointerArgument) RareMembers().pointerArgument = pointerArgument;
}

QorCommandHeader::QorCommandHeader() = default;

QorCommandHeader::~QorCommandHeader() {
  // The lists go first: Remove hashes the identifier to find the slot, so it needs the header
  // still whole. A list that does not hold the header ignores the call.
  QorAllHeaders().Remove(this);
  QorFrmHeaderList->Remove(this);
  delete _rare;
  delete _accelerator;
}

void QorCommandHeader::Register() {
  if (!_id.IsEmpty()) QorAllHeaders().Add(this);
}

QorCommandHeader* QorCommandHeader::GetHeaderFromList(const QorString& id, int mode) {
  return QorAllHeaders().GetHeader(id, mode);
}

QorCommandHeader* QorCommandHeader::GetHeaderFromList(int position) {
  return QorAllHeaders().GetHeader(position);
}

int QorCommandHeader::GetHeaderCount(int mode) {
  return QorAllHeaders().GetCount(mode);
}

const QorString& QorCommandHeader::SetAcceleratorEvent() {
  static const QorString event("QorCommandHeaderSetAcceleratorEvt");
  return event;
}

void QorCommandHeader::SetName(const QorString& name) {
  const bool nameIsId = name == _id;
  if (!_rare && nameIsId) return;
  Rare& rare = RareMembers();
  // The flag, not an empty name, tells GetName to answer the identifier, so an empty name can be
  // set and is kept as such.
  rare.nameIsId = nameIsId;
  rare.name = nameIsId ? QorString() : name;
}

// The accelerator given may be the header's own default: only the stored value is read after it is set.
void QorCommandHeader::SetAccelerator(const QorUnicodeString& accelerator) {
  if (_accelerator || !accelerator.IsEmpty()) AcceleratorMembers().text.Set(accelerator);
  UpdateAcceleratorKeys();
  if (!_keepsAccelerator || _id.IsEmpty()) return;
  QorSettingRepository* settings = AcceleratorSettings();
  if (!settings) return;
  // The rule is the one used for the presentation: setting Ctrl+S where the default is Ctrl+S
  // deletes the record, any other value writes one.
  if (GetAccelerator() == GetDefaultAccelerator()) {
    if (settings->IsPresent(_id)) settings->DelAttribute(_id);
  } else {
    settings->WriteSetting(_id, GetAccelerator());
  }
}

void QorCommandHeader::UpdateAcceleratorKeys() {
  QorString keys = QorAfrAcceleratorManager::GetKeySet(GetAccelerator());
  // The keys must be stored before the lists are told, because each list rehashes them from the
  // header.
  if (_accelerator || !keys.IsEmpty()) AcceleratorMembers().keys = std::move(keys);
  QorAllHeaders().AcceleratorChanged(this);
  QorFrmHeaderList->AcceleratorChanged(this);
}

void QorCommandHeader::KeepAcceleratorInSettings() {
  // From here on SetAccelerator records changes; a value set before this call is not written.
  _keepsAccelerator = true;
  QorSettingRepository* settings = _id.IsEmpty() ? nullptr : AcceleratorSettings();
  QorUnicodeString recorded;
  if (settings && SUCCEEDED(settings->ReadSetting(_id, recorded))) {
    // Set directly rather than through SetAccelerator, which would write the value just read back
    // to the repository.
    AcceleratorMembers().text.Set(recorded);
    UpdateAcceleratorKeys();
  }
}

void QorCommandHeader::SetTitle(const QorUnicodeString& title) {
  _title.Set(title);
  RecordTitle();
}

void QorCommandHeader::SetDefaultTitle(const QorUnicodeString& title) {
  _title.SetDefault(title);
  // A new default can make the value equal to it or no longer equal, so the record is settled
  // again: a title set to Open loses its record when the default moves from Load to Open.
  RecordTitle();
}

void QorCommandHeader::SetUserAlias(const QorUnicodeString& alias) {
  if (!_rare && alias.IsEmpty()) return;
  RareMembers().userAlias.Set(alias);
  RecordUserAlias();
}

void QorCommandHeader::SetDefaultUserAlias(const QorUnicodeString& alias) {
  if (!_rare && alias.IsEmpty()) return;
  RareMembers().userAlias.SetDefault(alias);
  RecordUserAlias();
}

void QorCommandHeader::RecordTitle() {
  if (_keepsPresentation) RecordPresentation(QorString("Title:") + _id, GetTitle(), GetDefaultTitle());
}

void QorCommandHeader::RecordUserAlias() {
  if (_keepsPresentation)
    RecordPresentation(QorString("Alias:") + _id, GetUserAlias(), GetDefaultUserAlias());
}

void QorCommandHeader::RecordIcon(int state) {
  if (_keepsPresentation)
    RecordPresentation(IconKey(state, _id), GetIconName(state), GetDefaultIconName(state));
}

void QorCommandHeader::KeepPresentationInSettings() {
  QorSettingRepository* settings = _id.IsEmpty() ? nullptr : PresentationSettings();
  if (!settings) return;
  // The values read below are set on the members directly, so reading them does not record them
  // again.
  _keepsPresentation = true;
  QorUnicodeString recordedText;
  if (SUCCEEDED(settings->ReadSetting(QorString("Title:") + _id, recordedText))) _title.Set(recordedText);
  recordedText = QorUnicodeString();
  if (SUCCEEDED(settings->ReadSetting(QorString("Alias:") + _id, recordedText))) {
    if (_rare || !recordedText.IsEmpty()) RareMembers().userAlias.Set(recordedText);
  }
  // The states are gathered before any is read, because IconOf may add to _icons. With a default
  // given for state 7 the list becomes 0, 2, 4, 7; a further state without a default is not looked
  // up.
  std::vector<int> states(std::begin(KeptIconStates), std::end(KeptIconStates));
  for (const Icon& icon : _icons)
    if (icon.hasDefault && std::find(states.begin(), states.end(), icon.state) == states.end())
      states.push_back(icon.state);
  for (int state : states) {
    QorString recorded;
    if (SUCCEEDED(settings->ReadSetting(IconKey(state, _id), recorded))) IconOf(state).name.Set(Intern(recorded));
  }
}

QorCommandHeader::Icon* QorCommandHeader::FindIcon(int state) {
  for (Icon& icon : _icons)
    if (icon.state == state) return &icon;
  return nullptr;
}

const QorCommandHeader::Icon* QorCommandHeader::FindIcon(int state) const {
  for (const Icon& icon : _icons)
    if (icon.state == state) return &icon;
  return nullptr;
}

QorCommandHeader::Icon& QorCommandHeader::IconOf(int state) {
  if (Icon* icon = FindIcon(state)) return *icon;
  return _icons.emplace_back(Icon{state, false, QorDefaultedValue<const QorString*>(Intern(QorString()))});
}

QorString QorCommandHeader::GetIconName(int state) const {
  const Icon* icon = FindIcon(state);
  return icon ? *icon->name.Get() : QorString();
}

void QorCommandHeader::SetIconName(const QorString& name, int state) {
  IconOf(state).name.Set(Intern(name));
  RecordIcon(state);
}

QorString QorCommandHeader::GetDefaultIconName(int state) const {
  const Icon* icon = FindIcon(state);
  return icon ? *icon->name.GetDefault() : QorString();
}

void QorCommandHeader::SetDefaultIconName(const QorString& name, int state) {
  Icon& icon = IconOf(state);
  // Marks the state so that KeepPresentationInSettings also reads its record; defaults for further
  // states must therefore be set before that call.
  icon.hasDefault = true;
  icon.name.SetDefault(Intern(name));
  RecordIcon(state);
}

HRESULT QorCommandHeader::StartCommand() {
  if (!_available || _className->IsEmpty()) return E_FAIL;
  ReleaseEndedCommands();
  // A dialog that is open already is brought forward: a second copy could not be told from the first.
  if (QorDlgWindow::BringForwardShown(_className->c_str())) return S_OK;
  // The pointer argument wins over the text. Otherwise the created object receives the address of
  // the header's own QorString, not a copy of it.
  void* argument = GetPtrArgument() ? GetPtrArgument()
                                     : static_cast<void*>(const_cast<QorString*>(&GetArgument()));
  QorBaseUnknown* created = QorCreateExternalObject(*_className, *_library, argument);
  if (!created) return E_FAIL;
  auto* command = dynamic_cast<QorCommand*>(created);
  // An object that is no command is not tracked: its reference is dropped and the start counts as
  // done.
  if (!command) {
    created->Release();
    return S_OK;
  }
  // Three cases decide who keeps the creator's reference: without a father, the runner gets it;
  // with a father that does not own the command, the held list gets it; an owning father needs
  // nothing more.
  if (!command->GetFather()) {
    Rare& rare = RareMembers();
    if (!rare.runner) rare.runner = QorAdopt(new QorCommand(nullptr, _id));
    command->SetFather(rare.runner.get());
    command->SetOwnedByFather(true);
  } else if (!command->IsOwnedByFather()) {
    RareMembers().held.push_back(QorAdopt(command));
  }
  // A command may have ended while it was being created, so it is dropped at once.
  ReleaseEndedCommands();
  return S_OK;
}

void QorCommandHeader::ReleaseEndedCommands() {
  if (!_rare) return;
  std::erase_if(_rare->held, [](const QorSmartPtr<QorCommand>& command) {
    return command->GetState() == QorCommandState::Ended;
  });
  if (!_rare->runner) return;
  // Collected first, since clearing a father changes the list of children being walked.
  std::vector<QorCommand*> ended;
  for (QorCommand* command : _rare->runner->GetChildren())
    if (command->GetState() == QorCommandState::Ended) ended.push_back(command);
  for (QorCommand* command : ended) {
    // Ownership is given up before the father is cleared, so the reference passes back here and
    // the Release that follows is the one that drops it.
    command->SetOwnedByFather(false);
    command->SetFather(nullptr);
    command->Release();
  }
}

int QorCommandHeader::GetCmdState() {
  ReleaseEndedCommands();
  // Ended commands are gone by now, so whatever is left counts as running: a held command or a
  // child of the runner gives 1.
  bool running = _rare && (!_rare->held.empty() || (_rare->runner && !_rare->runner->GetChildren().empty()));
  return running ? 1 : 0;
}

QorCallbackManager* QorCommandHeader::GetCallbackManager() {
  Rare& rare = RareMembers();
  if (!rare.callbacks) rare.callbacks = QorAdopt(new QorCallbackManager);
  return rare.callbacks.get();
}

QorString QorCommandHeader::GetResourceFile(int level) const {
  const QorMetaObject* meta = GetMetaObject();
  // Level 0 names the header's own class, each further level one base up. Levels below 0 or past
  // the root give an empty string.
  for (int i = 0; meta && i < level; ++i) meta = meta->GetBase();
  return meta && level >= 0 ? QorString(meta->GetName()) : QorString();
}

QorString QorCommandHeader::GetFW() const {
  return GetMetaObject()->GetFramework();
}

QorCheckHeader::QorCheckHeader(const QorString& id, const QorString& library, const QorString& className,
                               const QorString& argument, int state)
    : QorCommandHeader(id, library, className, argument, state) {}

QorCheckHeader::~QorCheckHeader() = default;

HRESULT QorCheckHeader::StartCommand() {
  if (!IsAvailable()) return E_FAIL;
  // Flips between 0 and 1. The base would refuse a header without a class, so for such a header
  // the flip alone is the whole command.
  _checked = 1 - _checked;
  return GetClass().IsEmpty() ? S_OK : QorCommandHeader::StartCommand();
}

QorAfrSelectionTypeHeader::~QorAfrSelectionTypeHeader() = default;
QorAfrSelectionModeHeader::~QorAfrSelectionModeHeader() = default;

QorRuntimeHeader::QorRuntimeHeader(const QorString& id, const QorString& library, const QorString& className,
                                   const QorString* argument, int state)
    : QorCommandHeader(id, library, className, argument ? *argument : QorString(), state) {
  KeepAcceleratorInSettings();
}

QorRuntimeHeader::QorRuntimeHeader(const QorString& id, const QorString& library, const QorString& className,
                                   const QorString& argument, int state)
    : QorCommandHeader(id, library, className, argument, state) {
  KeepAcceleratorInSettings();
}

QorRuntimeHeader::~QorRuntimeHeader() = default;

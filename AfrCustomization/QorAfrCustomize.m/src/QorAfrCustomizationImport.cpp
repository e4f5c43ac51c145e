/*
 * Brings a customisation file into the running application in three steps: Read, Preview and
 * Apply. Read rebuilds the toolbars and user commands as objects and gathers the identifiers of
 * known user commands; Preview lists changes and conflicts without writing anything. Apply writes
 * settings, command presentation, toolbars and user commands, then saves, and records the earlier
 * values as it goes so that Restore can put them back after a failure. _replace decides throughout
 * whether what the file does not mention is kept or removed. Read has to succeed first, and Apply
 * hands the rebuilt trees over, so one object serves one Apply.
 */
#include "QorAfrCustomizationImport.h"

#include <set>
#include <unordered_set>

#include "QorAfrAcceleratorManager.h"
#include "QorAfrCustomizationState.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorWorkbench.h"

namespace {

using State = QorAfrCustomizationState;
using File = QorAfrCustomizationFile;

QorString Quote(const QorString& text) {
  return "\"" + text + "\"";
}

// An absent value and an empty text must look different to the user: the first shows as the
// definition's, the second as a pair of quotes.
QorString Quote(const std::optional<QorString>& text) {
  return text ? Quote(*text) : State::Message("Value.Definition", "the definition's");
}

// Both spellings stand for no key. Without this test, commands that have no accelerator would all
// be reported as clashing with one another.
bool NamesNoKey(const QorString& accelerator) {
  return accelerator.IsEmpty() || accelerator == "QorAfrNull";
}

// The starters below node (its whole subtree) and the commands they start.
void CollectCommands(const QorCmdAccess* node, std::set<QorString>& commands) {
  for (const QorCmdAccess* child = node->GetChild(); child; child = child->GetNext()) {
    // A ghost starter also passes the cast to QorCmdStarter, so it has to be ruled out by a second
    // cast; its children are still visited. A starter without a command counts under its own name,
    // and the set counts a command once however often it appears.
    if (const auto* starter = dynamic_cast<const QorCmdStarter*>(child);
        starter && !dynamic_cast<const QorCmdGhostStarter*>(child))
      commands.insert(starter->GetCommand().IsEmpty() ? starter->GetName() : starter->GetCommand());
    CollectCommands(child, commands);
  }
}

const QorCmdWorkshop* FindWorkshop(const QorCmdWorkshop* head, const QorString& name) {
  for (const QorCmdAccess* node = head; node; node = node->GetNext())
    if (node->GetName() == name) return dynamic_cast<const QorCmdWorkshop*>(node);
  return nullptr;
}

// A null parent answers null, so a caller can look for a toolbar in a workshop or workbench that
// does not exist here. Grandchildren are not searched.
const QorCmdAccess* FindChild(const QorCmdAccess* parent, const QorString& name) {
  for (const QorCmdAccess* child = parent ? parent->GetChild() : nullptr; child; child = child->GetNext())
    if (child->GetName() == name) return child;
  return nullptr;
}

void AddRecordIds(const QorHeaderAttributes* head, std::unordered_set<QorString>& ids) {
  for (const QorHeaderAttributes* record = head; record; record = record->GetNext())
    ids.insert(record->GetID());
}

}  // namespace

bool QorAfrCustomizationImport::Read(const std::string& text, const QorString& name, QorString& problem) {
  if (!File::Read(text, _file, problem)) {
    problem = name + ": " + problem;
    return false;
  }
  if (!_file.toolbars.IsNull()) {
    // The cast gives null both when nothing could be rebuilt and when the object is of another
    // class, so the one test below covers both.
    _toolbars = QorSmartPtr<QorCmdWorkshop>::Adopt(
        dynamic_cast<QorCmdWorkshop*>(State::DecodeObject(_file.toolbars)));
    if (!_toolbars) {
      problem =
          name + ": toolbars: " +
          State::Message("Problem.Toolbars", "the saved toolbars cannot be rebuilt from what the file holds");
      return false;
    }
    // The rebuilt tree is what the preview and the apply use: the text's tree, most of the file, goes.
    _file.toolbars = QorSettingTree();
  }
  if (!_file.userCommands.IsNull()) {
    _records = QorSmartPtr<QorHeaderAttributes>::Adopt(
        dynamic_cast<QorHeaderAttributes*>(State::DecodeObject(_file.userCommands)));
    if (!_records) {
      problem = name + ": userCommands: " +
                State::Message("Problem.UserCommands",
                               "the user commands cannot be rebuilt from what the file holds");
      return false;
    }
  }
  // The preview asks for every command of every toolbar: the user commands are gathered once.
  AddRecordIds(_records.get(), _recordIds);
  // The frame's own user commands count beside those of the file. Without a frame, the file's
  // records are the known ones.
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame())
    AddRecordIds(frame->GetUserHeaders(), _recordIds);
  return true;
}

// const, and made of const parts, so it can be shown to the user before Apply without touching
// anything. The order of the calls is the order of the lines in the lists.
QorAfrImportPreview QorAfrCustomizationImport::Preview() const {
  QorAfrImportPreview preview;
  PreviewToolbars(preview);
  PreviewCommands(preview);
  PreviewAccelerators(preview);
  PreviewSettings(preview);
  return preview;
}

// A user command of the file has no header until Apply makes it, so _recordIds is asked too;
// otherwise a toolbar would conflict with commands from its own file.
bool QorAfrCustomizationImport::IsCommandKnown(const QorString& id) const {
  return QorCommandHeader::GetHeaderFromList(id, 1) || _recordIds.contains(id);
}

void QorAfrCustomizationImport::PreviewToolbars(QorAfrImportPreview& preview) const {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // Without a frame current stays null: the toolbars are still listed as changes, but none is
  // reported as already customised here.
  const QorCmdWorkshop* current = frame ? frame->GetPreferences() : nullptr;
  if (_replace && current)
    preview.changes.push_back(State::Message("Change.ToolbarsReplaced",
                                             "toolbars: the toolbars this frame has saved are replaced"));
  // Each context: the workshop itself, then its workbenches.
  auto visit = [&](const QorCmdAccess* saved, const QorCmdAccess* here, const QorString& context) {
    for (const QorCmdAccess* node = saved->GetChild(); node; node = node->GetNext()) {
      std::set<QorString> commands;
      CollectCommands(node, commands);
      preview.changes.push_back(State::Message(
          "Change.Toolbar", "{1}: {2} ({3} commands)",
          {context, node->GetName(), QorString::FromInt(static_cast<long long>(commands.size()))}));
      // When replacing, the toolbar that is here goes away, so there is nothing to merge with and
      // no conflict to report.
      if (!_replace && FindChild(here, node->GetName()))
        preview.conflicts.push_back(State::Message(
            "Conflict.SameToolbar", "{1}: {2} is customised here already; the file's copy is merged into it",
            {context, node->GetName()}));
      // Such a command is reported but not taken out: WriteToolbars passes the toolbar on with it.
      for (const QorString& command : commands)
        if (!IsCommandKnown(command))
          preview.conflicts.push_back(State::Message(
              "Conflict.ToolbarCommand", "{1}: {2} holds the command {3} that this definition lacks",
              {context, node->GetName(), command}));
    }
  };
  for (const QorCmdAccess* node = _toolbars.get(); node; node = node->GetNext()) {
    const auto* workshop = dynamic_cast<const QorCmdWorkshop*>(node);
    if (!workshop) continue;
    const QorCmdWorkshop* here = FindWorkshop(current, workshop->GetName());
    visit(workshop, here,
          State::Message("Context.WorkshopToolbars", "toolbars of workshop {1}", {workshop->GetName()}));
    // Where the frame has no such workshop or workbench, here is null and FindChild then finds
    // nothing to merge into.
    for (const QorCmdAccess* bench = workshop->GetWorkbench(); bench; bench = bench->GetNext())
      visit(bench, here ? here->GetWorkbench(bench->GetName()) : nullptr,
            State::Message("Context.WorkbenchToolbars", "toolbars of workbench {1}", {bench->GetName()}));
  }
}

// The preview and Apply both ask this function, so what is announced is also what is written. If
// the user gave a command the title "Mine" and the file gives it the accelerator Ctrl+K, merging
// answers both and replacing answers Ctrl+K alone. For a command the file does not name, merging
// answers the present state and replacing an empty presentation.
QorAfrCustomizationFile::Presentation QorAfrCustomizationImport::PresentationAfter(
    const QorString& id) const {
  // Merging keeps what the user gave the command and the file does not; replacing keeps nothing.
  Presentation after = _replace ? Presentation() : State::PresentationNow(id);
  auto found = _file.commands.find(id);
  if (found == _file.commands.end()) return after;
  const Presentation& given = found->second;
  auto overlay = [](std::optional<QorString>& into, const std::optional<QorString>& value) {
    if (value) into = value;
  };
  overlay(after.accelerator, given.accelerator);
  overlay(after.title, given.title);
  overlay(after.alias, given.alias);
  for (int i = 0; i < 3; ++i) overlay(after.icons[i], given.icons[i]);
  return after;
}

void QorAfrCustomizationImport::PreviewCommands(QorAfrImportPreview& preview) const {
  QorSettingRepository* accelerators = State::Repository(State::Accelerators);
  QorSettingRepository* kept = State::Repository(State::Presentation);
  // The file's record is announced when no header has its identifier yet.
  for (const QorHeaderAttributes* record = _records.get(); record; record = record->GetNext())
    if (!QorCommandHeader::GetHeaderFromList(record->GetID(), 1))
      preview.changes.push_back(
          State::Message("Change.UserCommand", "commands: the user command {1} is made", {record->GetID()}));
  for (const auto& entry : _file.commands) {
    const QorString& id = entry.first;
    Presentation now = State::PresentationNow(id);
    Presentation presentation = PresentationAfter(id);
    // Compares one field before and after and stays silent when nothing changes, even if the field
    // is locked. A locked field that would change gets both a change line and a conflict, and
    // WritePresentation then leaves it alone.
    auto change = [&](const char* field, const std::optional<QorString>& value,
                      const std::optional<QorString>& was, QorSettingRepository* repository,
                      const QorString& key) {
      if (value == was) return;
      QorString what = State::FieldName(field);
      preview.changes.push_back(State::Message("Change.Command", "commands: {1} {2} {3} (now {4})",
                                               {id, what, Quote(value), Quote(was)}));
      if (repository && repository->IsLocked(key))
        preview.conflicts.push_back(State::Message(
            "Conflict.CommandLocked", "commands: the administrator locked the {1} of {2}", {what, id}));
    };
    // The keys must be those WritePresentation uses, or the lock would be looked up for the wrong
    // attribute: the plain identifier for an accelerator, and "Title:" or "Alias:" before it in
    // the other repository.
    change("accelerator", presentation.accelerator, now.accelerator, accelerators, id);
    change("title", presentation.title, now.title, kept, "Title:" + id);
    change("alias", presentation.alias, now.alias, kept, "Alias:" + id);
    for (int i = 0; i < 3; ++i)
      change(i == 0   ? "icon0"
             : i == 1 ? "icon2"
                      : "icon4",
             presentation.icons[i], now.icons[i], kept, State::IconKey(i, id));
    if (!IsCommandKnown(id))
      preview.conflicts.push_back(State::Message(
          "Conflict.CommandMissing",
          "commands: {1} is not a command of this definition; what the file gives it is kept for it", {id}));
  }
  // When merging, commands the file does not name keep what they have, so the rest concerns
  // replacing alone.
  if (!_replace) return;
  for (QorCommandHeader* header : State::Headers())
    if (!_file.commands.contains(header->GetID()) && !State::PresentationNow(header->GetID()).IsEmpty())
      preview.changes.push_back(State::Message("Change.CommandReset",
                                               "commands: {1} goes back to the definition's presentation",
                                               {header->GetID()}));
}

// Sorts the commands and workbenches by the keys they use, then looks up the keys of each
// accelerator the file gives. The canonical form is used on both sides, so that two spellings of
// the same keys meet under one entry.
void QorAfrCustomizationImport::PreviewAccelerators(QorAfrImportPreview& preview) const {
  // The accelerators every command has once the import is done, by the keys they name.
  std::map<QorString, std::vector<QorString>> owners;
  std::set<QorString> seen;
  for (QorCommandHeader* header : State::Headers()) {
    // Several headers may share an identifier, such as an application command and a custom filter
    // of the same title. The first one counts, so that a clash is not listed twice.
    if (!seen.insert(header->GetID()).second) continue;
    Presentation after = PresentationAfter(header->GetID());
    // Without an accelerator of the user's, the definition's one is in force and can clash as
    // well.
    QorString accelerator =
        after.accelerator ? *after.accelerator : header->GetDefaultAccelerator().ConvertToUTF8();
    if (!NamesNoKey(accelerator))
      owners[QorAfrAcceleratorManager::GetCanonicalForm(QorUnicodeString(accelerator)).ConvertToUTF8()]
          .push_back(header->GetID());
  }
  QorListOfQorWorkbench workbenches = QorWorkbench::GetWorkbenches();
  for (int i = 1; i <= workbenches.Size(); ++i)
    if (QorWorkbench* workbench = workbenches[i]; workbench && !NamesNoKey(workbench->GetAccelerator()))
      owners[QorAfrAcceleratorManager::GetCanonicalForm(QorUnicodeString(workbench->GetAccelerator()))
                 .ConvertToUTF8()]
          .push_back(State::Message("Name.Workbench", "the workbench {1}", {workbench->GetName()}));
  for (const auto& [id, presentation] : _file.commands) {
    // Clashes between accelerators that the file does not give are left out, since the import does
    // not cause them.
    if (!presentation.accelerator || NamesNoKey(*presentation.accelerator)) continue;
    QorString keys = QorAfrAcceleratorManager::GetCanonicalForm(QorUnicodeString(*presentation.accelerator))
                         .ConvertToUTF8();
    // If the file gives Save the keys Ctrl+S and Print has them already, the list is Print and
    // Save, and one conflict names Print. Were both given by the file, each would be reported
    // against the other. Keys nobody uses give an empty list.
    for (const QorString& owner : owners[keys])
      if (owner != id)
        preview.conflicts.push_back(State::Message("Conflict.Accelerator",
                                                   "commands: the accelerator {1} of {2} clashes with {3}",
                                                   {Quote(*presentation.accelerator), id, owner}));
  }
}

void QorAfrCustomizationImport::PreviewSettings(QorAfrImportPreview& preview) const {
  // Goes through every repository a file may name, not just those in this file: when replacing, a
  // repository the file leaves out loses its attributes too.
  for (const QorString& name : File::Repositories()) {
    QorString part = State::PartName(name);
    QorSettingRepository* repository = State::Repository(name);
    File::Attributes now = State::AttributesNow(name);
    auto given = _file.settings.find(name);
    File::Attributes wanted = given == _file.settings.end() ? File::Attributes() : given->second;
    for (const auto& [key, attribute] : wanted) {
      // A locked key gives a conflict and no change line, in step with WriteSettings, which passes
      // over it.
      if (repository && repository->IsLocked(key)) {
        preview.conflicts.push_back(State::Message(
            "Conflict.Locked", "{1}: the administrator locked {2}; it keeps the administrator's value",
            {part, key}));
        continue;
      }
      auto was = now.find(key);
      // Equality covers the type as well as the values, so the same text under another type counts
      // as a change.
      if (was != now.end() && was->second == attribute) continue;
      QorString before =
          was == now.end() ? State::Message("Value.NotSet", "not set") : State::Shown(was->second);
      preview.changes.push_back(State::Message("Change.Setting", "{1}: {2} {3} (now {4})",
                                               {part, key, State::Shown(attribute), before}));
    }
    if (!_replace) continue;
    for (const auto& [key, attribute] : now)
      if (!wanted.contains(key))
        preview.changes.push_back(State::Message("Change.SettingRemoved", "{1}: {2} is removed (now {3})",
                                                 {part, key, State::Shown(attribute)}));
  }
}

// Records the value that Restore puts back, so it has to be called before the write or deletion.
// An absent attribute is recorded as nullopt, which Restore answers by deleting the key.
void QorAfrCustomizationImport::Remember(const QorString& repository, const QorString& key) {
  auto place = std::make_pair(repository, key);
  // The first record stays: a second one would hold a value the import itself wrote, and Restore
  // would bring that back.
  if (_attributesBefore.contains(place)) return;
  QorSettingRepository* settings = State::Repository(repository);
  _attributesBefore[place] = settings ? State::ReadAttribute(*settings, key) : std::nullopt;
}

// Stops at the first refusal with the earlier writes still in place; Apply then calls Restore to
// undo them.
HRESULT QorAfrCustomizationImport::WriteSettings() {
  for (const QorString& name : File::Repositories()) {
    QorSettingRepository* repository = State::Repository(name);
    // Needed even when the file holds nothing for this repository, and tested before any of its
    // keys is touched.
    if (!repository) return E_FAIL;
    auto given = _file.settings.find(name);
    // An empty set of wanted attributes writes nothing when merging; when replacing, it means that
    // what the user has in this repository is deleted, locked keys apart.
    File::Attributes wanted = given == _file.settings.end() ? File::Attributes() : given->second;
    // Which keys the user has now depends on counts and lists the file is about to replace.
    std::vector<QorString> keysBefore = State::KeysNow(name, *repository);
    for (const auto& [key, attribute] : wanted) {
      if (repository->IsLocked(key)) continue;
      Remember(name, key);
      if (FAILED(State::WriteAttribute(*repository, key, attribute))) return E_FAIL;
    }
    if (!_replace) continue;
    // Had the user A, B and C, with B locked and the file giving A, then C alone is deleted.
    for (const QorString& key : keysBefore)
      if (!wanted.contains(key) && !repository->IsLocked(key) && repository->IsPresent(key)) {
        Remember(name, key);
        if (FAILED(repository->DelAttribute(key))) return E_FAIL;
      }
  }
  // The frame writes its list of locked workbenches when it saves: it must be the one imported.
  QorListOfQorUnicodeString forbidden;
  if (QorSettingRepository* startMenu = State::Repository(State::StartMenu))
    startMenu->ReadSetting("ForbiddenWorkbenches", forbidden);
  // Comes after the loop, so that the list read back is the one just written or, when merging
  // without one in the file, the one that was there.
  QorWorkbench::SetCurrentListOfForbiddenWkbs(forbidden);
  return S_OK;
}

// Expects the complete presentation the command is to have, as PresentationAfter works it out, not
// just the file's part. With a header, an absent value is set back to the definition's; without
// one, the given values go to the settings and absent ones are passed over.
void QorAfrCustomizationImport::WritePresentation(const QorString& id, const Presentation& presentation) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(id, 0);
  if (!header) {
    // Kept in the settings, where the command finds it when a later definition or user command brings it.
    auto keep = [&](const char* repository, const QorString& key, const std::optional<QorString>& value,
                    const char* type) {
      QorSettingRepository* settings = State::Repository(repository);
      // An absent value leaves whatever is stored, and a locked key is passed over before
      // Remember, so that Restore does not touch it either.
      if (!value || !settings || settings->IsLocked(key)) return;
      Remember(repository, key);
      // An attribute's values are a list even when there is one, so the text is wrapped in a list
      // of one.
      QorSettingTree values = QorSettingTree::MakeList();
      values.Append(QorSettingTree(*value));
      State::WriteAttribute(*settings, key, Attribute{type, values});
    };
    keep(State::Accelerators, id, presentation.accelerator, "QorUnicodeString");
    keep(State::Presentation, "Title:" + id, presentation.title, "QorUnicodeString");
    keep(State::Presentation, "Alias:" + id, presentation.alias, "QorUnicodeString");
    for (int i = 0; i < 3; ++i)
      keep(State::Presentation, State::IconKey(i, id), presentation.icons[i], "QorString");
    return;
  }
  // Taken before the first setter below, so that it holds the state before this call.
  HeaderBefore before{header, header->GetAccelerator(), header->GetTitle(), header->GetUserAlias(), {}};
  for (int i = 0; i < 3; ++i) before.icons[i] = header->GetIconName(File::IconStates[i]);
  _headersBefore.push_back(before);
  // What the administrator locked keeps the administrator's value.
  QorSettingRepository* accelerators = State::Repository(State::Accelerators);
  QorSettingRepository* kept = State::Repository(State::Presentation);
  // A repository that cannot be had counts as locked, so the header then keeps its present value.
  auto free = [](QorSettingRepository* repository, const QorString& key) {
    return repository && !repository->IsLocked(key);
  };
  // An absent accelerator sets the default rather than leaving the header alone. This is how Apply
  // resets a command: it passes an empty Presentation.
  if (free(accelerators, id))
    header->SetAccelerator(presentation.accelerator ? QorUnicodeString(*presentation.accelerator)
                                                    : header->GetDefaultAccelerator());
  if (free(kept, "Title:" + id))
    header->SetTitle(presentation.title ? QorUnicodeString(*presentation.title) : header->GetDefaultTitle());
  if (free(kept, "Alias:" + id))
    header->SetUserAlias(presentation.alias ? QorUnicodeString(*presentation.alias)
                                            : header->GetDefaultUserAlias());
  // The slot number goes into the settings key and the state number to the header: slot 1 is state
  // 2, slot 2 is state 4.
  for (int i = 0; i < 3; ++i)
    if (free(kept, State::IconKey(i, id)))
      header->SetIconName(
          presentation.icons[i] ? *presentation.icons[i] : header->GetDefaultIconName(File::IconStates[i]),
          File::IconStates[i]);
}

// Hands the frame its new preference tree. Apply must have filled _preferencesBefore by then,
// since merging starts from a copy of it.
void QorAfrCustomizationImport::WriteToolbars() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (_replace) {
    // The tree passes to the frame and _toolbars no longer holds it. A file without toolbars
    // passes null, which clears the saved ones.
    frame->SetPreferences(_toolbars.Detach());
    return;
  }
  if (!_toolbars) return;
  // Merging works on a copy, so that the tree held for a restore stays as it was.
  QorCmdWorkshop* head =
      dynamic_cast<QorCmdWorkshop*>(State::DecodeObject(State::EncodeObject(_preferencesBefore.get())));
  for (const QorCmdAccess* node = _toolbars.get(); node; node = node->GetNext()) {
    const auto* workshop = dynamic_cast<const QorCmdWorkshop*>(node);
    auto* into = const_cast<QorCmdWorkshop*>(FindWorkshop(head, workshop->GetName()));
    if (!into) {
      // A workshop the frame has not saved yet is copied rather than moved, so the file's chain
      // stays whole while the loop walks it.
      into = new QorCmdWorkshop(*workshop);
      into->SetPersistence(1);
      // With A saved here and A and B in the file, A is merged in place and B goes to the end of
      // the chain. With nothing saved here, the first copy becomes the head.
      if (!head) {
        head = into;
      } else {
        QorCmdAccess* last = head;
        while (last->GetNext()) last = last->GetNext();
        last->SetNext(into);
      }
    }
    into->Merge(workshop, 1);
  }
  frame->SetPreferences(head);
}

// Moves the file's records one by one to the end of the frame's chain, in the file's order. A user
// command that is already here wins over the file's record of the same identifier.
void QorAfrCustomizationImport::AppendUserCommands() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  std::unordered_set<QorString> ids;
  AddRecordIds(frame->GetUserHeaders(), ids);
  QorHeaderAttributes* last = frame->GetUserHeaders();
  while (last && last->GetNext()) last = last->GetNext();
  // Marks where Restore has to cut the chain; null means that the frame had no user commands.
  _lastRecordBefore = last;
  QorHeaderAttributes* record = _records.Detach();
  while (record) {
    // Cut off, the record's next is ours to hold.
    QorHeaderAttributes* next = record->GetNext();
    record->SetNext(nullptr);
    // Identifiers just appended are in the set too, so a second record of the same identifier
    // within the file is dropped as well.
    if (ids.insert(record->GetID()).second) {
      if (last)
        last->SetNext(record);
      else
        frame->SetUserHeaders(record);
      last = record;
      // Stays unset when all records were duplicates, so that Restore does not cut a chain that
      // was not extended.
      _recordsAppended = true;
    } else {
      // _records gave up the chain at Detach, so a record that does not join the frame's chain has
      // to be released here.
      record->Release();
    }
    record = next;
  }
}

// Stops at the first failure and names it in problem. What was saved before that stays saved,
// which is why Restore calls this again with the old values in place.
HRESULT QorAfrCustomizationImport::SaveAll(QorString& problem) {
  if (QorAfrCustomizePrivateServices::SaveFrameSettings() != 0) {
    problem = State::Message("Problem.FrameNotSaved", "the frame configuration could not be saved");
    return E_FAIL;
  }
  // The accelerators and the presentation of commands are saved beside the repositories a file may
  // name, because WritePresentation changes them.
  std::vector<QorString> names = {State::Accelerators, State::Presentation};
  for (const QorString& name : File::Repositories()) names.push_back(name);
  for (const QorString& name : names) {
    QorSettingRepository* repository = State::Repository(name);
    if (!repository || FAILED(repository->SaveRepository())) {
      problem = State::Message("Problem.NotSaved", "the settings {1} could not be saved", {Quote(name)});
      return E_FAIL;
    }
  }
  return S_OK;
}

// Returns before any change when there is no frame or the Customize dialog is in the way. After
// that, a failure of the settings or of the saving goes through Restore.
HRESULT QorAfrCustomizationImport::Apply(QorString& problem) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) {
    problem = State::Message("Problem.NoFrame", "there is no frame");
    return E_FAIL;
  }
  // An import started from the dialog itself is let through.
  if (CustomizeCommand && !_fromCustomizeDialog) {
    problem = State::Message("Problem.DialogOpen", "the Customize dialog is open: close it before importing");
    return E_FAIL;
  }
  // Both are taken before WriteSettings, which already sets a new list of forbidden workbenches.
  _preferencesBefore = QorSmartPtr<QorCmdWorkshop>(frame->GetPreferences());
  _forbiddenBefore = QorWorkbench::GetCurrentListOfForbiddenWkbs();
  // Goes first because a refused value shows here in the result, while the steps after it return
  // nothing: a refusal stops the import before headers, toolbars or user commands are touched.
  HRESULT result = WriteSettings();
  if (SUCCEEDED(result)) {
    for (const auto& entry : _file.commands) WritePresentation(entry.first, PresentationAfter(entry.first));
    // Commands the file does not name go back to the definition. Those the user gave nothing are
    // passed over, as in the preview.
    if (_replace)
      for (QorCommandHeader* header : State::Headers())
        if (!_file.commands.contains(header->GetID()) && !State::PresentationNow(header->GetID()).IsEmpty())
          WritePresentation(header->GetID(), Presentation());
    WriteToolbars();
    AppendUserCommands();
    result = SaveAll(problem);
  } else {
    problem = State::Message("Problem.Refused", "the settings refused a value of the file");
  }
  if (FAILED(result)) {
    // Uses a string of its own for saving, so the text in problem still gives the first cause when
    // the next line adds to it.
    Restore();
    problem += "; " + State::Message("Problem.NothingChanged", "nothing was changed");
    return E_FAIL;
  }
  // Comes last, once everything is saved, because Restore has no step that takes these headers
  // away again.
  QorCreateUserHeaders(frame->GetUserHeaders());
  return S_OK;
}

// Undoes Apply from what was recorded along the way, whichever step failed: the records of steps
// not reached are empty, so their loops do nothing.
void QorAfrCustomizationImport::Restore() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // Goes backwards, so that a header recorded twice ends with its oldest values.
  for (auto it = _headersBefore.rbegin(); it != _headersBefore.rend(); ++it) {
    it->header->SetAccelerator(it->accelerator);
    it->header->SetTitle(it->title);
    it->header->SetUserAlias(it->alias);
    for (int i = 0; i < 3; ++i) it->header->SetIconName(it->icons[i], File::IconStates[i]);
  }
  for (const auto& [place, before] : _attributesBefore) {
    QorSettingRepository* repository = State::Repository(place.first);
    if (!repository) continue;
    if (before)
      State::WriteAttribute(*repository, place.second, *before);
    else
      repository->DelAttribute(place.second);
  }
  QorWorkbench::SetCurrentListOfForbiddenWkbs(_forbiddenBefore);
  // Gives the old tree back to the frame. It is unchanged even after a merge, because
  // WriteToolbars worked on a copy.
  frame->SetPreferences(_preferencesBefore.Detach());
  if (_recordsAppended) {
    // Fetched before the link is cut, or the appended records could no longer be reached. If the
    // chain was A, B and the import added C, D, then _lastRecordBefore is B, C is fetched, B
    // becomes the end and C is released. With no chain before, the whole present one is the
    // import's.
    QorHeaderAttributes* appended =
        _lastRecordBefore ? _lastRecordBefore->GetNext() : frame->GetUserHeaders();
    if (_lastRecordBefore)
      _lastRecordBefore->SetNext(nullptr);
    else
      frame->SetUserHeaders(nullptr);
    if (appended) appended->Release();
  }
  QorString ignored;
  // The failed attempt may have saved part of the import, so the old values are saved over it. A
  // failure here is not reported, since the caller already has the first problem.
  SaveAll(ignored);
}

/*
 * Turns the live customisation into the values a customisation file holds, and supplies the
 * functions that turn such values back into objects and settings. Gather takes the whole snapshot:
 * it encodes the frame's toolbars and user headers, asks PresentationNow about the command
 * headers, and asks AttributesNow about the repositories. AttributesNow gets candidate keys from
 * KeysNow and lets ReadAttribute decide which of them count. Empty presentations and empty
 * attribute maps are left out. Message gives the texts people read and depends on shared state,
 * the pointer to the innermost living MessageScope.
 */
#include "QorAfrCustomizationState.h"

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorMsgCatalog.h"

namespace {

using File = QorAfrCustomizationFile;

QorString Quote(const QorString& text) {
  return "\"" + text + "\"";
}

// The frame writes its list of locked workbenches at every save, empty or not; an empty one is the
// definition's own (no workbench is locked), not a change of the user's.
void DropEmptyForbiddenList(File::Attributes& attributes) {
  auto list = attributes.find("ForbiddenWorkbenches");
  auto count = attributes.find("NbForbiddenWkbs");
  int locked = 0;
  // One locked workbench in the list is enough to keep both attributes, whatever the count says.
  if (list != attributes.end() && list->second.values.Size() > 0) return;
  // A count that is not a number, or is not zero, also keeps both. A count of 0 with no names
  // falls through and both are erased; a count of 2 with no names stays.
  if (count != attributes.end() && (!count->second.values.Item(1).Get(locked) || locked != 0)) return;
  attributes.erase("ForbiddenWorkbenches");
  attributes.erase("NbForbiddenWkbs");
}

}  // namespace

// The result can be null and callers test it: AttributesNow then gives an empty map, and
// PresentationNow leaves the fields concerned unset.
QorSettingRepository* QorAfrCustomizationState::Repository(const QorString& name) {
  return QorSettingRepository::GetRepository(name, 0, 1, nullptr);
}

// FindWriter gives the writer and fills in the class name, which is stored beside the data so that
// DecodeObject can find the matching reader. When the writer fails, its partial data is dropped
// and the caller gets the same null tree as for a null object.
QorSettingTree QorAfrCustomizationState::EncodeObject(QorBaseUnknown* object) {
  QorString className;
  QorSettingObjectWriter writer = object ? QorSettingObjectEntry::FindWriter(object, className) : nullptr;
  QorSettingTree data;
  if (!writer || FAILED(writer(object, data))) return QorSettingTree();
  QorSettingTree tree = QorSettingTree::MakeMap();
  tree.Set("class", QorSettingTree(className));
  tree.Set("data", std::move(data));
  return tree;
}

QorBaseUnknown* QorAfrCustomizationState::DecodeObject(const QorSettingTree& tree) {
  QorString className;
  // Without a class name no reader can be chosen, so decoding stops before an object is made.
  if (!tree.Get("class", className)) return nullptr;
  QorSettingObjectReader reader = QorSettingObjectEntry::FindReader(className);
  if (!reader) return nullptr;
  // Read in place: the data of the saved toolbars is most of a file.
  const QorSettingTree* data = tree.Find("data");
  QorBaseUnknown* object = nullptr;
  // A tree without data still goes to the reader, as an empty tree: the class's own reader decides
  // whether that is enough to build an object.
  HRESULT read = data ? reader(*data, object) : reader(QorSettingTree(), object);
  return SUCCEEDED(read) ? object : nullptr;
}

// The type is found by probing the repository for the three known ones in turn, and its name
// travels with the values so that WriteAttribute can store them as the same type. Values are
// carried as a list in every case, so a single number is a list of one.
std::optional<File::Attribute> QorAfrCustomizationState::ReadAttribute(const QorSettingRepository& repository,
                                                                       const QorString& key) {
  // A locked attribute is the administrator's, never the user's own change.
  if (repository.IsLocked(key) || !repository.IsPresent(key)) return std::nullopt;
  File::Attribute attribute{QorString(), QorSettingTree::MakeList()};
  if (repository.IsPresent(key, "int")) {
    QorRawCollint values;
    if (FAILED(repository.ReadSetting(key, values))) return std::nullopt;
    attribute.type = "int";
    for (int i = 1; i <= values.Size(); ++i) attribute.values.Append(QorSettingTree(values[i]));
  } else if (repository.IsPresent(key, "QorString")) {
    QorListValQorString values;
    if (FAILED(repository.ReadSetting(key, values))) return std::nullopt;
    attribute.type = "QorString";
    for (int i = 1; i <= values.Size(); ++i) attribute.values.Append(QorSettingTree(values[i]));
  } else if (repository.IsPresent(key, "QorUnicodeString")) {
    QorListValQorUnicodeString values;
    if (FAILED(repository.ReadSetting(key, values))) return std::nullopt;
    attribute.type = "QorUnicodeString";
    // The tree holds UTF-8, so the type name is what tells these texts from plain QorString ones
    // when they are written back.
    for (int i = 1; i <= values.Size(); ++i)
      attribute.values.Append(QorSettingTree(values[i].ConvertToUTF8()));
  } else {
    // An attribute of another type counts as missing, so AttributesNow leaves it out of the file.
    return std::nullopt;
  }
  return attribute;
}

HRESULT QorAfrCustomizationState::WriteAttribute(QorSettingRepository& repository, const QorString& key,
                                                 const File::Attribute& attribute) {
  if (attribute.type == "int") {
    QorRawCollint values;
    for (const QorSettingTree& item : attribute.values.Items()) {
      int value = 0;
      item.Get(value);
      // Appended whether or not the item gave a number, so that the stored list keeps its length
      // and the later values keep their positions.
      values.Append(value);
    }
    return repository.WriteSetting(key, values);
  }
  QorListValQorString texts;
  for (const QorSettingTree& item : attribute.values.Items()) {
    QorString text;
    item.Get(text);
    texts.Append(text);
  }
  if (attribute.type == "QorString") return repository.WriteSetting(key, texts);
  // Whatever is neither "int" nor "QorString" is written as Unicode; of the types ReadAttribute
  // produces, that leaves "QorUnicodeString".
  QorListValQorUnicodeString unicode;
  for (int i = 1; i <= texts.Size(); ++i) unicode.Append(QorUnicodeString(texts[i]));
  return repository.WriteSetting(key, unicode);
}

QorString QorAfrCustomizationState::Shown(const File::Attribute& attribute) {
  QorString shown;
  for (const QorSettingTree& item : attribute.values.Items()) {
    QorString text;
    long long number = 0;
    // An item adds at least one character, since even an empty text shows as a pair of quotes. An
    // empty result therefore means that no item came before, which decides the comma here and
    // "nothing" at the end.
    shown += shown.IsEmpty() ? "" : ", ";
    shown += item.Get(text) ? Quote(text) : item.Get(number) ? QorString::FromInt(number) : QorString("?");
  }
  return shown.IsEmpty() ? QorString("nothing") : shown;
}

// Gives candidate keys, not proof that they are stored: ReadAttribute later drops those missing or
// locked. Some repositories have fixed keys, while others name further attributes after their own
// content, which is why the repository itself is needed.
std::vector<QorString> QorAfrCustomizationState::KeysNow(const QorString& repositoryName,
                                                         const QorSettingRepository& repository) {
  std::vector<QorString> keys;
  if (repositoryName == "FrameGeneral") {
    keys = {"IconSize", "LongHelpIsDisplayedAutomatically", "UserInterfaceLanguage", "ToolBarsAreLocked",
            "Balloons"};
  } else if (repositoryName == StartMenu) {
    keys = {"NbForbiddenWkbs",     "ForbiddenWorkbenches",   "NbFavoriteWkbs",
            "FavoriteWorkbenches", "NbFavoriteApps",         "FavoriteApps",
            "NbWkbAccelerators",   "AcceleratedWorkbenches", "WorkbenchAccelerators"};
  } else if (repositoryName == "AfrCustomizeUserWorkbenches") {
    int count = 0;
    repository.ReadSetting("nb_userWkb", count);
    keys.push_back("nb_userWkb");
    // A count of 2 gives userWorkTitle1, userWorkName1 and userWorkFather1, then the same three
    // ending in 2. The limit of 10000 keeps a wildly large stored count from growing the list
    // without end.
    for (int i = 1; i <= count && i <= 10000; ++i)
      for (const char* prefix : {"userWorkTitle", "userWorkName", "userWorkFather"})
        keys.push_back(prefix + QorString::FromInt(i));
  } else {
    // A repository name not matched above is handled as the custom filters. A filter named Steel
    // adds Steel_Count and Steel_List to the four fixed keys.
    keys = {"NbFilters", "FilterNamesList", "FilterAccelList", "FilterIconList"};
    QorListValQorUnicodeString names;
    repository.ReadSetting("FilterNamesList", names);
    for (int i = 1; i <= names.Size(); ++i) {
      keys.push_back(names[i].ConvertToUTF8() + "_Count");
      keys.push_back(names[i].ConvertToUTF8() + "_List");
    }
  }
  return keys;
}

File::Attributes QorAfrCustomizationState::AttributesNow(const QorString& name) {
  File::Attributes attributes;
  QorSettingRepository* repository = Repository(name);
  if (!repository) return attributes;
  for (const QorString& key : KeysNow(name, *repository))
    if (std::optional<File::Attribute> attribute = ReadAttribute(*repository, key))
      attributes[key] = *attribute;
  // Done after the loop because the decision needs the list and its count together.
  if (name == StartMenu) DropEmptyForbiddenList(attributes);
  return attributes;
}

// Positions start at 1, and positions without a header are skipped, so Gather can use the pointers
// without testing them.
std::vector<QorCommandHeader*> QorAfrCustomizationState::Headers() {
  std::vector<QorCommandHeader*> headers;
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position)
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position)) headers.push_back(header);
  return headers;
}

// The index is a position in IconStates and must lie within it; the key carries the state found
// there. State 2 of a command Open gives "Icon2:Open".
QorString QorAfrCustomizationState::IconKey(int index, const QorString& id) {
  return "Icon" + QorString::FromInt(File::IconStates[index]) + ":" + id;
}

// The accelerator is kept in a repository of its own under the bare command identifier; the title,
// alias and icons share another, where a prefix keeps their keys apart. A field stays unset when
// its repository is missing, its key is locked or the read fails. A stored empty text is still a
// value and is kept as one.
File::Presentation QorAfrCustomizationState::PresentationNow(const QorString& id) {
  File::Presentation presentation;
  QorSettingRepository* accelerators = Repository(Accelerators);
  QorSettingRepository* kept = Repository(Presentation);
  auto readUnicode = [](QorSettingRepository* repository, const QorString& key,
                        std::optional<QorString>& out) {
    QorUnicodeString value;
    if (repository && !repository->IsLocked(key) && SUCCEEDED(repository->ReadSetting(key, value)))
      out = value.ConvertToUTF8();
  };
  readUnicode(accelerators, id, presentation.accelerator);
  readUnicode(kept, "Title:" + id, presentation.title);
  readUnicode(kept, "Alias:" + id, presentation.alias);
  for (int i = 0; i < 3; ++i) {
    QorString icon;
    // Icons are stored as QorString and not as Unicode, so readUnicode cannot read them.
    if (kept && !kept->IsLocked(IconKey(i, id)) && SUCCEEDED(kept->ReadSetting(IconKey(i, id), icon)))
      presentation.icons[i] = icon;
  }
  return presentation;
}

File QorAfrCustomizationState::Gather() {
  File file;
  // Without a frame the toolbars and user commands keep their default, while commands and settings
  // are still gathered.
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame()) {
    file.toolbars = EncodeObject(frame->GetPreferences());
    file.userCommands = EncodeObject(frame->GetUserHeaders());
  }
  for (QorCommandHeader* header : Headers())
    if (File::Presentation presentation = PresentationNow(header->GetID()); !presentation.IsEmpty())
      file.commands[header->GetID()] = presentation;
  for (const QorString& name : File::Repositories())
    if (File::Attributes attributes = AttributesNow(name); !attributes.empty())
      file.settings[name] = attributes;
  return file;
}

namespace {

constexpr const char* PorterCatalog = "QorAfrCustomizationPorter";
// The innermost living scope, or null when there is none. It is a plain pointer without a lock,
// which is why scopes belong to one thread.
QorAfrCustomizationState::MessageScope* CurrentMessageScope = nullptr;

}  // namespace

// The outer scope is remembered before this one takes its place. A failed load still makes the
// scope current: Message then falls back to the default texts without searching for the catalogue
// again.
QorAfrCustomizationState::MessageScope::MessageScope() : _outer(CurrentMessageScope) {
  _loaded = SUCCEEDED(_catalog.LoadMsgCatalog(PorterCatalog));
  CurrentMessageScope = this;
}

// Scopes must end in the reverse order of their making, as local variables do. Ending an outer one
// first would let the inner one put a dead address back into CurrentMessageScope.
QorAfrCustomizationState::MessageScope::~MessageScope() {
  CurrentMessageScope = _outer;
}

// The same text as QorMsgCatalog::BuildMessage gives, from the scope's catalogue when there is one.
QorString QorAfrCustomizationState::Message(const char* key, const char* defaultText,
                                            std::initializer_list<QorString> parameters) {
  std::vector<QorUnicodeString> values;
  for (const QorString& parameter : parameters) values.emplace_back(parameter);
  const int count = static_cast<int>(values.size());
  if (!CurrentMessageScope)
    return QorMsgCatalog::BuildMessage(PorterCatalog, key, values.data(), count, defaultText).ConvertToUTF8();
  QorMsg message;
  if (CurrentMessageScope->_loaded) message = CurrentMessageScope->_catalog.GetCatalogMsg(key);
  // Reached with an empty message when the catalogue did not load or gave no text for the key. The
  // default then goes through the same BuildMessage, so its {1} and {2} are filled in too.
  if (message.IsEmpty()) message = QorMsg(QorUnicodeString(defaultText));
  return message.BuildMessage(values.data(), count).ConvertToUTF8();
}

// A name not listed here, such as FrameGeneral, counts as the options.
QorString QorAfrCustomizationState::PartName(const QorString& repository) {
  if (repository == "AfrCustomizeStartMenu") return Message("Part.StartMenu", "start menu");
  if (repository == "AfrCustomizeUserWorkbenches") return Message("Part.UserWorkbenches", "user workbenches");
  if (repository == "CustomFiltersConfig") return Message("Part.CustomFilters", "custom filters");
  return Message("Part.Options", "options");
}

QorString QorAfrCustomizationState::FieldName(const char* field) {
  // Compared as a string_view so that == looks at the characters; on the raw pointers it would
  // compare addresses.
  std::string_view name(field);
  if (name == "accelerator") return Message("Field.accelerator", "accelerator");
  if (name == "title") return Message("Field.title", "title");
  if (name == "alias") return Message("Field.alias", "alias");
  if (name == "icon0") return Message("Field.icon0", "icon");
  if (name == "icon2") return Message("Field.icon2", "pressed icon");
  // Stands for "icon4", but a field name that matches nothing above ends here as well.
  return Message("Field.icon4", "focused icon");
}

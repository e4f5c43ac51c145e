/*
 * Turns the JSON text of a customisation into its struct and back. Read parses the text into a
 * tree and ReadDocument walks it, passing each helper a subtree and the dotted name of its place.
 * The first thing that does not fit is thrown as Invalid, which Read catches and turns into the
 * problem text. Write builds the tree the other way round without checking, and moves the toolbars
 * and user commands out of the struct, which is used up by it.
 */
#include "QorAfrCustomizationFile.h"

#include <climits>
#include <set>

#include "QorJsonTree.h"

namespace {

// Write records this text and ReadDocument demands it, so changing it would make files already
// written unreadable.
const char* const kFormat = "QorCustomization";
// Longer texts come from a damaged or forged file: no title, accelerator or icon name is that long.
constexpr std::size_t kMaxText = 4096;
// Bounds both the length of one attribute's value list and the number that ends a numbered key.
constexpr int kMaxValues = 10000;

// Thrown inside this file only, to give up on a file at the first thing wrong with it.
struct Invalid {
  QorString problem;
};

// Callers rely on this not returning: ReadAttribute dereferences type and values right after
// refusing their absence. The text comes out as "settings.FrameGeneral.IconSize.type: is missing".
[[noreturn]] void Refuse(const QorString& where, const QorString& what) {
  throw Invalid{where + ": " + what};
}

// An attribute missing from these sets makes Read refuse the whole file, so a new attribute in one
// of these repositories has to be added here as well.
const std::set<QorString> kFrameGeneral = {"IconSize", "LongHelpIsDisplayedAutomatically",
                                           "UserInterfaceLanguage", "ToolBarsAreLocked", "Balloons"};
const std::set<QorString> kStartMenu = {
    "NbForbiddenWkbs",     "ForbiddenWorkbenches",   "NbFavoriteWkbs",
    "FavoriteWorkbenches", "NbFavoriteApps",         "FavoriteApps",
    "NbWkbAccelerators",   "AcceleratedWorkbenches", "WorkbenchAccelerators"};
const std::set<QorString> kFilters = {"NbFilters", "FilterNamesList", "FilterAccelList", "FilterIconList"};

// The text must be longer than the ending, so a bare "_Count" with no filter title before it does
// not pass.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

// A number from 1 to kMaxValues after prefix.
bool IsNumbered(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = key.substr(prefix.size());
  // Five digits at most keep number far below the limit of int. Without leading zeros a number has
  // one spelling: "userWorkTitle1" passes, "userWorkTitle01" and "userWorkTitle0" do not, and
  // 10001 fails the last test.
  if (digits.size() > 5 || digits[0] == '0') return false;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number <= kMaxValues;
}

bool IsKnownKey(const QorString& repository, const QorString& key) {
  std::string_view name = key.view();
  if (repository == "FrameGeneral") return kFrameGeneral.contains(key);
  if (repository == "AfrCustomizeStartMenu") return kStartMenu.contains(key);
  if (repository == "AfrCustomizeUserWorkbenches")
    return name == "nb_userWkb" || IsNumbered(name, "userWorkTitle") || IsNumbered(name, "userWorkName") ||
           IsNumbered(name, "userWorkFather");
  // Reached for "CustomFiltersConfig", since ReadSettings has already refused names outside
  // Repositories(). A repository added there needs a branch of its own above, or its keys are
  // judged as filter keys. The two endings match CountKey and ListKey of the filter store.
  return kFilters.contains(key) || EndsWith(name, "_Count") || EndsWith(name, "_List");
}

// No control characters: a text of the file ends up in settings, dialogs and terminals.
void CheckText(const QorString& text, const QorString& where, bool allowEmpty = true) {
  if (text.IsEmpty() && !allowEmpty) Refuse(where, "is empty");
  if (text.view().size() > kMaxText)
    Refuse(where, "is longer than " + QorString::FromInt(kMaxText) + " bytes");
  // The bytes are taken as unsigned: where char is signed, the bytes of a non-ASCII UTF-8 letter
  // would be negative, count as below 0x20 and be refused.
  for (unsigned char c : text.view())
    if (c < 0x20 || c == 0x7f) Refuse(where, "holds a control character");
}

// Empty text passes here, since a title or accelerator may be empty; keys and command identifiers
// go through CheckText with allowEmpty false instead.
QorString Text(const QorSettingTree& tree, const QorString& where) {
  QorString text;
  if (tree.GetKind() != QorSettingTree::String || !tree.Get(text)) Refuse(where, "is not a text");
  CheckText(text, where);
  return text;
}

const QorSettingTree& Map(const QorSettingTree& tree, const QorString& where) {
  if (tree.GetKind() != QorSettingTree::Map) Refuse(where, "is not an object");
  return tree;
}

// Refusing unknown names means that a misspelt member is reported with its place instead of being
// silently dropped.
void RefuseUnknown(const QorSettingTree& object, std::initializer_list<const char*> known,
                   const QorString& where) {
  for (const auto& [name, member] : object.Members()) {
    bool found = false;
    for (const char* k : known) found = found || name == k;
    if (!found) Refuse(where + "." + name, "is not a member of this file");
  }
}

// The class must be there and match. "data" is merely allowed: whether it is present and can be
// rebuilt shows when the import decodes the object.
void CheckObject(const QorSettingTree& tree, const char* className, const QorString& where) {
  RefuseUnknown(Map(tree, where), {"class", "data"}, where);
  const QorSettingTree* recorded = tree.Find("class");
  if (!recorded || Text(*recorded, where + ".class") != className)
    Refuse(where + ".class", QorString("is not \"") + className + "\"");
}

// The object recorded under name, checked, moved out of the document: the saved toolbars are most of a
// file, and a copy of them would cost as much as reading them.
QorSettingTree TakeObject(QorSettingTree& document, const char* name, const char* className) {
  const QorSettingTree* object = document.Find(name);
  // A missing member and a null one both mean that the file has no such part, and both give a null
  // tree.
  if (!object || object->IsNull()) return QorSettingTree();
  CheckObject(*object, className, name);
  return document.Take(name);
}

// Calls visit with the name and the value of each member of a presentation, read or written alike.
template <typename Presentation, typename Visit>
void VisitPresentation(Presentation& presentation, Visit visit) {
  // The numbers in the names are icon states, not positions: "icon4" is icons[2]. The names must
  // match the list that ReadPresentation accepts, or a written member would be refused on reading.
  visit("accelerator", presentation.accelerator);
  visit("title", presentation.title);
  visit("alias", presentation.alias);
  visit("icon0", presentation.icons[0]);
  visit("icon2", presentation.icons[1]);
  visit("icon4", presentation.icons[2]);
}

QorAfrCustomizationFile::Presentation ReadPresentation(const QorSettingTree& tree, const QorString& where) {
  RefuseUnknown(Map(tree, where), {"accelerator", "title", "alias", "icon0", "icon2", "icon4"}, where);
  QorAfrCustomizationFile::Presentation presentation;
  VisitPresentation(presentation, [&](const char* name, std::optional<QorString>& value) {
    if (const QorSettingTree* member = tree.Find(name)) value = Text(*member, where + "." + name);
  });
  // An empty text still counts as a change, because the member is set: {"title": ""} passes, {}
  // does not.
  if (presentation.IsEmpty()) Refuse(where, "changes nothing");
  return presentation;
}

QorAfrCustomizationFile::Attribute ReadAttribute(const QorSettingTree& tree, const QorString& where) {
  RefuseUnknown(Map(tree, where), {"type", "values"}, where);
  const QorSettingTree* type = tree.Find("type");
  const QorSettingTree* values = tree.Find("values");
  if (!type) Refuse(where + ".type", "is missing");
  if (!values) Refuse(where + ".values", "is missing");
  QorAfrCustomizationFile::Attribute attribute{Text(*type, where + ".type"), *values};
  bool isInt = attribute.type == "int";
  if (!isInt && attribute.type != "QorString" && attribute.type != "QorUnicodeString")
    Refuse(where + ".type", "is not \"int\", \"QorString\" or \"QorUnicodeString\"");
  if (values->GetKind() != QorSettingTree::List) Refuse(where + ".values", "is not a list");
  if (values->Size() > kMaxValues) Refuse(where + ".values", "holds too many values");
  for (int i = 1; i <= values->Size(); ++i) {
    // Items are counted from 1 but named from 0, as in JSON: a fault in the third value is
    // reported at values[2].
    QorString at = where + ".values[" + QorString::FromInt(i - 1) + "]";
    if (!isInt) {
      // Called for its checks alone; the text itself is already in attribute.values.
      Text(values->Item(i), at);
      continue;
    }
    // Read as long long, so that a number such as 2147483648 is seen to be too large rather than
    // cut to fit.
    long long number = 0;
    if (values->Item(i).GetKind() != QorSettingTree::Int || !values->Item(i).Get(number) ||
        number < INT_MIN || number > INT_MAX)
      Refuse(at, "is not a 32-bit integer");
  }
  return attribute;
}

void ReadSettings(const QorSettingTree& tree, QorAfrCustomizationFile& file) {
  for (const auto& [repository, attributes] : Map(tree, "settings").Members()) {
    QorString where = "settings." + repository;
    if (!QorAfrCustomizationFile::Repositories().contains(repository))
      Refuse(where, "is not a repository a customisation holds");
    for (const auto& [key, attribute] : Map(attributes, where).Members()) {
      // IsKnownKey accepts whatever stands before "_Count" or "_List", so the length and control
      // characters of the key are checked apart.
      CheckText(key, where + "." + key, false);
      if (!IsKnownKey(repository, key)) Refuse(where + "." + key, "is not an attribute of this repository");
      // The entry for the repository is made here, with its first attribute, so an empty object in
      // the file leaves none.
      file.settings[repository][key] = ReadAttribute(attribute, where + "." + key);
    }
  }
}

void ReadDocument(QorSettingTree& document, QorAfrCustomizationFile& file) {
  RefuseUnknown(Map(document, "the file"),
                {"format", "version", "toolbars", "userCommands", "commands", "settings"}, "the file");
  const QorSettingTree* format = document.Find("format");
  if (!format || Text(*format, "format") != kFormat)
    Refuse("format", QorString("is not \"") + kFormat + "\"");
  long long version = 0;
  if (!document.Get("version", version)) Refuse("version", "is missing or not an integer");
  if (version < 1 || version > QorAfrCustomizationFile::FormatVersion)
    Refuse("version", QorString::FromInt(version) + " is not a version this application reads (1 to " +
                          QorString::FromInt(QorAfrCustomizationFile::FormatVersion) + ")");
  // TakeObject removes the subtree from document, which is why ReadDocument cannot take it as
  // const.
  file.toolbars = TakeObject(document, "toolbars", "QorCmdWorkshop");
  file.userCommands = TakeObject(document, "userCommands", "QorHeaderAttributes");
  if (const QorSettingTree* commands = document.Find("commands"))
    for (const auto& [id, presentation] : Map(*commands, "commands").Members()) {
      CheckText(id, "commands." + id, false);
      file.commands[id] = ReadPresentation(presentation, "commands." + id);
    }
  if (const QorSettingTree* settings = document.Find("settings")) ReadSettings(*settings, file);
}

QorSettingTree TreeOf(const QorAfrCustomizationFile::Presentation& presentation) {
  QorSettingTree tree = QorSettingTree::MakeMap();
  VisitPresentation(presentation, [&](const char* name, const std::optional<QorString>& value) {
    // An absent value writes no member and so reads back as absent, while an empty text is written
    // as "".
    if (value) tree.Set(name, QorSettingTree(*value));
  });
  return tree;
}

}  // namespace

// Built at the first call and shared from then on. The import walks this set to preview, write and
// save, so the three go through the repositories in the same order.
const std::set<QorString>& QorAfrCustomizationFile::Repositories() {
  static const std::set<QorString> repositories = {"AfrCustomizeStartMenu", "AfrCustomizeUserWorkbenches",
                                                   "CustomFiltersConfig", "FrameGeneral"};
  return repositories;
}

bool QorAfrCustomizationFile::Read(std::string_view text, QorAfrCustomizationFile& file, QorString& problem) {
  QorSettingTree document;
  if (!QorJsonTree::Parse(text, document, problem, MaxFileSize, MaxNesting)) return false;
  try {
    // Filled apart and moved over at the end, so a refused file leaves the caller's struct as it
    // was.
    QorAfrCustomizationFile read;
    ReadDocument(document, read);
    file = std::move(read);
    return true;
  } catch (const Invalid& invalid) {
    problem = invalid.problem;
  }
  return false;
}

// Callable on an expiring object alone, as in std::move(file).Write(), because the toolbars and
// user commands are moved out of it.
std::optional<std::string> QorAfrCustomizationFile::Write() && {
  QorSettingTree document = QorSettingTree::MakeMap();
  document.Set("format", QorSettingTree(kFormat));
  document.Set("version", QorSettingTree(FormatVersion));
  if (!toolbars.IsNull()) document.Set("toolbars", std::move(toolbars));
  if (!userCommands.IsNull()) document.Set("userCommands", std::move(userCommands));
  // "commands" and "settings" are written even when empty, unlike the two objects above, which are
  // left out when null.
  QorSettingTree& commandsTree = document.Set("commands", QorSettingTree::MakeMap());
  for (const auto& [id, presentation] : commands) commandsTree.Set(id, TreeOf(presentation));
  QorSettingTree& settingsTree = document.Set("settings", QorSettingTree::MakeMap());
  for (const auto& [repository, attributes] : settings) {
    QorSettingTree& repositoryTree = settingsTree.Set(repository, QorSettingTree::MakeMap());
    for (const auto& [key, attribute] : attributes) {
      QorSettingTree entry = QorSettingTree::MakeMap();
      entry.Set("type", QorSettingTree(attribute.type));
      entry.Set("values", attribute.values);
      repositoryTree.Set(key, std::move(entry));
    }
  }
  return QorJsonTree::Encode(document);
}

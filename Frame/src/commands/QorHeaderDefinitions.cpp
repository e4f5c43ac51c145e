#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "QorCommandHeader.h"
#include "QorDefinitionLoaders.h"
#include "QorSavedUpgrade.h"

namespace {

// The text members of a header.
enum TextKey {
  Id,
  Title,
  Category,
  Accelerator,
  Alias,
  Help,
  LongHelp,
  Library,
  Class,
  Argument,
  Name,
  Origin
};
constexpr std::size_t TextKeyCount = Origin + 1;
// The other texts of a header: its kind and the icon of state 0 that "icon" gives.
enum OtherText { KindText = TextKeyCount, IconText, TextCount };

// Where a text is in the reader's block of texts.
struct Span {
  std::size_t offset = 0;
  std::size_t size = 0;
};

// One header of the definition, checked and ready to be made. Its texts are spans of one block that holds
// the texts of every header, one after the other: a large definition reads thousands of headers, and none
// of their texts is allocated on its own.
struct HeaderDefinition {
  std::array<Span, TextCount> texts{};
  std::bitset<TextCount> given;
  std::map<int, std::string> icons;  // the states "icons" gives
  std::vector<std::string> formerIds;
  bool visible = true;
  bool available = true;
  bool checked = false;
};

std::string_view TextOf(std::string_view block, const HeaderDefinition& definition, std::size_t text) {
  const Span& span = definition.texts[text];
  return block.substr(span.offset, span.size);
}

std::string_view KindOf(std::string_view block, const HeaderDefinition& definition) {
  return definition.given[KindText] ? TextOf(block, definition, KindText) : "command";
}

// The members a header may have: its texts first, in the order of TextKey.
enum Member {
  KindMember = TextKeyCount,
  IconMember,
  IconsMember,
  VisibleMember,
  AvailableMember,
  CheckedMember,
  FormerIdsMember,
  MemberCount
};

constexpr std::array<std::string_view, MemberCount> MemberNames{
    "id",      "title",   "category",  "accelerator", "alias",    "help", "longHelp",
    "library", "class",   "argument",  "name",        "origin",   "kind", "icon",
    "icons",   "visible", "available", "checked",     "formerIds"};
constexpr std::array<Member, 3> FlagMembers{VisibleMember, AvailableMember, CheckedMember};

std::optional<Member> MemberNamed(std::string_view key) {
  static const std::unordered_map<std::string_view, Member> members = [] {
    std::unordered_map<std::string_view, Member> named;
    for (std::size_t m = 0; m < MemberCount; ++m) named.emplace(MemberNames[m], static_cast<Member>(m));
    return named;
  }();
  auto found = members.find(key);
  if (found == members.end()) return {};
  return found->second;
}

// What a member's value is, as far as the checks need to know.
enum class ValueType : unsigned char { Absent, Text, Flag, Object, Array, Other };

// One element of "headers" as the parser gave it, before it is checked. A member given twice keeps its last
// value, as in a parsed document.
struct HeaderElement {
  std::array<ValueType, MemberCount> types{};
  HeaderDefinition* definition = nullptr;  // the texts, the kind and the flags as given
  std::vector<std::pair<std::string, std::optional<std::string>>> icons;  // by state key, text or not
  std::vector<std::optional<std::string>> formerIds;                      // text or not
  std::optional<std::string> unknown;  // the first unknown member in byte order

  // The element is read into its place in the list: a large definition has thousands.
  void Reset(HeaderDefinition& place) {
    types.fill(ValueType::Absent);
    definition = &place;
    icons.clear();
    formerIds.clear();
    unknown.reset();
  }
  void SetUnknown(const std::string& key) {
    if (!unknown || key < *unknown) unknown = key;
  }
};

bool IsKind(std::string_view kind) {
  return kind == "command" || kind == "toggle" || kind == "selectionType" || kind == "selectionMode";
}

// The icon state a key of "icons" names: a number from 0.
std::optional<int> IconState(const std::string& key) {
  if (key.empty() || key.size() > 4 || key.find_first_not_of("0123456789") != std::string::npos) return {};
  return std::stoi(key);
}

// The checks of one element, in the order a reader of the file expects the first problem to be named.
class ElementChecker {
 public:
  ElementChecker(HeaderElement& element, std::string_view block, std::string place)
      : _element(element), _block(block), _place(std::move(place)) {}

  std::string Check() {
    if (_element.unknown) return _place + "." + *_element.unknown + ": unknown member";
    for (std::size_t k = 0; k < TextKeyCount; ++k) {
      if (Type(k) == ValueType::Absent) continue;
      if (Type(k) != ValueType::Text) return Problem(k, "not a string");
      _element.definition->given.set(k);
    }
    if (_element.definition->texts[Id].size == 0) return _place + ".id: missing or empty";
    std::string error = CheckFlags();
    if (error.empty()) error = CheckIcons();
    if (error.empty()) error = CheckFormerIds();
    return error;
  }

 private:
  ValueType Type(std::size_t member) const { return _element.types[member]; }
  std::string Problem(std::size_t member, const std::string& problem) const {
    return _place + "." + std::string(MemberNames[member]) + ": " + problem;
  }

  std::string CheckFlags() const {
    HeaderDefinition& definition = *_element.definition;
    if (Type(KindMember) != ValueType::Absent) {
      if (Type(KindMember) != ValueType::Text) return Problem(KindMember, "not a string");
      definition.given.set(KindText);
      if (std::string_view kind = KindOf(_block, definition); !IsKind(kind))
        return Problem(KindMember, "unknown kind \"" + std::string(kind) +
                                       "\" (command, toggle, selectionType or selectionMode)");
    }
    for (Member flag : FlagMembers)
      if (Type(flag) != ValueType::Absent && Type(flag) != ValueType::Flag)
        return Problem(flag, "not true or false");
    if (definition.checked && KindOf(_block, definition) != "toggle")
      return Problem(CheckedMember, "only a toggle has a check state");
    return {};
  }

  // The states of "icons" in byte order of their keys, each key once with its last value.
  std::string CheckIcons() const {
    HeaderDefinition& definition = *_element.definition;
    if (Type(IconMember) != ValueType::Absent) {
      if (Type(IconMember) != ValueType::Text) return Problem(IconMember, "not a string");
      definition.given.set(IconText);
    }
    if (Type(IconsMember) == ValueType::Absent) return {};
    if (Type(IconsMember) != ValueType::Object) return Problem(IconsMember, "not an object");
    auto& icons = _element.icons;
    std::stable_sort(icons.begin(), icons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < icons.size(); ++i) {
      if (i + 1 < icons.size() && icons[i + 1].first == icons[i].first) continue;
      const auto& [key, value] = icons[i];
      std::optional<int> state = IconState(key);
      if (!state) return Problem(IconsMember, "\"" + key + "\" is not an icon state (0, 2, 4...)");
      if (!value) return _place + ".icons." + key + ": not a string";
      if (definition.icons.contains(*state) || (*state == 0 && definition.given[IconText]))
        return _place + ".icons." + key + ": state 0 is given by \"icon\" too";
      definition.icons[*state] = *value;
    }
    return {};
  }

  std::string CheckFormerIds() const {
    if (Type(FormerIdsMember) == ValueType::Absent) return {};
    if (Type(FormerIdsMember) != ValueType::Array) return Problem(FormerIdsMember, "not an array");
    for (std::size_t i = 0; i < _element.formerIds.size(); ++i) {
      std::optional<std::string>& id = _element.formerIds[i];
      if (!id || id->empty()) return _place + ".formerIds[" + std::to_string(i) + "]: not a non-empty string";
      _element.definition->formerIds.push_back(std::move(*id));
    }
    return {};
  }

  HeaderElement& _element;
  std::string_view _block;
  std::string _place;
};

// Every identifier, and every former identifier, names one header of the definition.
std::string CheckIdentifiers(std::string_view block, const std::vector<HeaderDefinition>& definitions) {
  auto place = [](std::size_t index) { return "headers[" + std::to_string(index) + "]"; };
  std::unordered_map<std::string_view, std::size_t> owners;
  owners.reserve(definitions.size());
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    std::string_view id = TextOf(block, definitions[i], Id);
    auto [owner, added] = owners.emplace(id, i);
    if (!added)
      return place(i) + ".id: \"" + std::string(id) + "\" is the identifier of " + place(owner->second) +
             " already";
  }
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    for (std::size_t f = 0; f < definitions[i].formerIds.size(); ++f) {
      const std::string& former = definitions[i].formerIds[f];
      auto [owner, added] = owners.emplace(former, i);
      if (!added)
        return place(i) + ".formerIds[" + std::to_string(f) + "]: \"" + former + "\" names " +
               place(owner->second) + " already";
    }
  }
  return {};
}

// Makes the headers of the definitions read, with their texts in block.
class HeaderMaker {
 public:
  explicit HeaderMaker(std::string_view block) : _block(block) {}

  void Make(const HeaderDefinition& definition) const {
    // The frame's list takes over the creator's reference.
    QorCommandHeader* header = New(definition);
    if (definition.given[Name]) header->SetName(Text(definition, Name));
    if (definition.given[Title]) {
      header->SetDefaultTitle(Unicode(definition, Title));
      header->SetTitle(header->GetDefaultTitle());
    }
    if (Has(definition, Category)) header->SetCategory2(Unicode(definition, Category));
    if (Has(definition, Accelerator)) {
      header->SetDefaultAccelerator(Unicode(definition, Accelerator));
      header->SetAccelerator(header->GetDefaultAccelerator());
    }
    if (Has(definition, Alias)) {
      header->SetDefaultUserAlias(Unicode(definition, Alias));
      header->SetUserAlias(header->GetDefaultUserAlias());
    }
    // State 0 comes first, as it does among the states "icons" gives.
    if (definition.given[IconText]) SetIcon(*header, 0, Text(definition, IconText));
    for (const auto& [state, name] : definition.icons) SetIcon(*header, state, QorString(name));
    if (Has(definition, Help)) header->SetHelp(Unicode(definition, Help));
    if (Has(definition, LongHelp)) header->SetDialogLongHelp(Unicode(definition, LongHelp));
    header->SetOrigin(Text(definition, Origin));
    header->SetVisibility(definition.visible ? 1 : 0);
    Register(header, definition);
  }

 private:
  QorString Text(const HeaderDefinition& definition, std::size_t text) const {
    return QorString(TextOf(_block, definition, text));
  }
  // A text the definition leaves empty is the header's own value already: setting it would convert it and
  // announce an accelerator change for nothing, thousands of times in a large definition.
  static bool Has(const HeaderDefinition& definition, TextKey key) { return definition.texts[key].size > 0; }
  QorUnicodeString Unicode(const HeaderDefinition& definition, TextKey key) const {
    QorUnicodeString text;
    text.BuildFromUTF8(TextOf(_block, definition, key));
    return text;
  }
  static void SetIcon(QorCommandHeader& header, int state, const QorString& name) {
    header.SetDefaultIconName(name, state);
    header.SetIconName(name, state);
  }

  QorCommandHeader* New(const HeaderDefinition& definition) const {
    QorString id = Text(definition, Id);
    QorString library = Text(definition, Library);
    QorString className = Text(definition, Class);
    QorString argument = Text(definition, Argument);
    int state = definition.available ? 1 : 0;
    std::string_view kind = KindOf(_block, definition);
    if (kind == "toggle") {
      auto* header = new QorCheckHeader(id, library, className, argument, state);
      header->SetCheckState(definition.checked);
      return header;
    }
    if (kind == "selectionType")
      return new QorAfrSelectionTypeHeader(id, library, className, argument, state);
    if (kind == "selectionMode")
      return new QorAfrSelectionModeHeader(id, library, className, argument, state);
    return new QorCommandHeader(id, library, className, argument, state);
  }

  // What earlier runs recorded under the header's identifiers becomes its own; the frame's own headers go in
  // the frame's list.
  static void Register(QorCommandHeader* header, const HeaderDefinition& definition) {
    for (const std::string& former : definition.formerIds)
      QorMoveHeaderRecords(QorString(former), header->GetID());
    header->KeepAcceleratorInSettings();
    header->KeepPresentationInSettings();
    QorCommandHeaderList* all = QorCommandHeaderList::GetCurrentList();
    for (const std::string& former : definition.formerIds) {
      all->AddFormerIdentifier(QorString(former), header->GetID());
      if (header->GetOrigin().IsEmpty())
        QorFrmHeaderList->AddFormerIdentifier(QorString(former), header->GetID());
    }
    if (header->GetOrigin().IsEmpty()) QorFrmHeaderList->Add(header);
  }

  std::string_view _block;
};

}  // namespace

// Where the reader is in the member's value: the depth counts the objects and arrays open.
struct QorHeaderDefinitionReader::State {
  std::vector<HeaderDefinition> definitions;
  std::string texts;  // the texts of every header
  std::string error;
  bool given = false;
  int depth = 0;
  std::size_t next = 0;  // the index of the next element
  HeaderElement element;
  std::optional<Member> member;  // the member whose value comes, in an element
  std::string iconKey;           // the key whose value comes, in "icons"

  std::string Place() const { return "headers[" + std::to_string(next - 1) + "]"; }
  void Fail(std::string problem) {
    if (!error.empty()) return;
    error = std::move(problem);
    definitions.clear();
  }
  bool InIcons() const { return member == IconsMember && element.types[IconsMember] == ValueType::Object; }
  bool InFormerIds() const {
    return member == FormerIdsMember && element.types[FormerIdsMember] == ValueType::Array;
  }

  // A value begins: a scalar, or an object or array whose events follow.
  void Value(ValueType type, const std::string* text = nullptr, bool flag = false) {
    if (!error.empty() || depth > 3) return;
    if (depth == 0 && type != ValueType::Array) Fail("headers: not an array");
    if (depth == 1) BeginElement(type);
    if (depth == 2 && member) MemberValue(type, text, flag);
    if (depth == 3 && InIcons())
      element.icons.emplace_back(iconKey, text ? std::optional(*text) : std::nullopt);
    if (depth == 3 && InFormerIds()) element.formerIds.push_back(text ? std::optional(*text) : std::nullopt);
  }
  void BeginElement(ValueType type) {
    ++next;
    if (type != ValueType::Object) return Fail(Place() + ": not an object");
    element.Reset(definitions.emplace_back());
  }
  void MemberValue(ValueType type, const std::string* text, bool flag) {
    element.types[*member] = type;
    HeaderDefinition& definition = *element.definition;
    if (*member == IconsMember) element.icons.clear();
    if (*member == FormerIdsMember) element.formerIds.clear();
    if (text && static_cast<std::size_t>(*member) < TextKeyCount) Keep(definition.texts[*member], *text);
    if (text && *member == KindMember) Keep(definition.texts[KindText], *text);
    if (text && *member == IconMember) Keep(definition.texts[IconText], *text);
    if (type != ValueType::Flag) return;
    if (*member == VisibleMember) definition.visible = flag;
    if (*member == AvailableMember) definition.available = flag;
    if (*member == CheckedMember) definition.checked = flag;
  }
  void Keep(Span& span, const std::string& text) {
    span = Span{texts.size(), text.size()};
    texts += text;
  }
  void Key(const std::string& key) {
    if (!error.empty()) return;
    if (depth == 2) {
      member = MemberNamed(key);
      if (!member) element.SetUnknown(key);
    }
    if (depth == 3) iconKey = key;
  }
  void End() {
    if (--depth != 1 || !error.empty()) return;
    std::string problem = ElementChecker(element, texts, Place()).Check();
    if (!problem.empty()) Fail(std::move(problem));
  }
};

QorHeaderDefinitionReader::QorHeaderDefinitionReader() : _state(std::make_unique<State>()) {}

QorHeaderDefinitionReader::~QorHeaderDefinitionReader() = default;

void QorHeaderDefinitionReader::Restart() {
  *_state = State();
  _state->given = true;
}

bool QorHeaderDefinitionReader::null() {
  _state->Value(ValueType::Other);
  return true;
}

bool QorHeaderDefinitionReader::boolean(bool value) {
  _state->Value(ValueType::Flag, nullptr, value);
  return true;
}

bool QorHeaderDefinitionReader::number_integer(number_integer_t) {
  _state->Value(ValueType::Other);
  return true;
}

bool QorHeaderDefinitionReader::number_unsigned(number_unsigned_t) {
  _state->Value(ValueType::Other);
  return true;
}

bool QorHeaderDefinitionReader::number_float(number_float_t, const string_t&) {
  _state->Value(ValueType::Other);
  return true;
}

bool QorHeaderDefinitionReader::string(string_t& value) {
  _state->Value(ValueType::Text, &value);
  return true;
}

bool QorHeaderDefinitionReader::binary(binary_t&) {
  _state->Value(ValueType::Other);
  return true;
}

bool QorHeaderDefinitionReader::start_object(std::size_t) {
  _state->Value(ValueType::Object);
  ++_state->depth;
  return true;
}

bool QorHeaderDefinitionReader::key(string_t& value) {
  _state->Key(value);
  return true;
}

bool QorHeaderDefinitionReader::end_object() {
  _state->End();
  return true;
}

bool QorHeaderDefinitionReader::start_array(std::size_t) {
  _state->Value(ValueType::Array);
  ++_state->depth;
  return true;
}

bool QorHeaderDefinitionReader::end_array() {
  --_state->depth;
  return true;
}

bool QorHeaderDefinitionReader::parse_error(std::size_t, const std::string&,
                                            const nlohmann::detail::exception&) {
  return false;
}

// Nothing is made before the whole member has been read: a refused definition leaves no header behind.
QorString QorHeaderDefinitionReader::Load() {
  if (!_state->given) return QorString();
  QorRegisterHeaderAttributesSerializer();
  std::string error = _state->error;
  if (error.empty()) error = CheckIdentifiers(_state->texts, _state->definitions);
  if (!error.empty()) return QorString(error);
  const HeaderMaker maker(_state->texts);
  for (const HeaderDefinition& definition : _state->definitions) maker.Make(definition);
  *_state = State();
  return QorString();
}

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

using Json = nlohmann::json;

// The text members of a header, in the order of TextKeys.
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

// One header of the definition, checked and ready to be made. Its texts sit in a fixed table rather than a
// map: a large definition reads thousands of headers.
struct HeaderDefinition {
  std::string kind = "command";
  std::array<std::string, TextKeyCount> texts;
  std::bitset<TextKeyCount> given;
  std::map<int, std::string> icons;
  std::vector<std::string> formerIds;
  bool visible = true;
  bool available = true;
  bool checked = false;
};

const std::vector<std::string>& TextKeys() {
  static const std::vector<std::string> keys{"id",    "title",    "category", "accelerator",
                                             "alias", "help",     "longHelp", "library",
                                             "class", "argument", "name",     "origin"};
  return keys;
}

bool IsKnownKey(const std::string& key) {
  static const std::vector<std::string> others{"kind",      "icon",    "icons",    "visible",
                                               "available", "checked", "formerIds"};
  return std::find(TextKeys().begin(), TextKeys().end(), key) != TextKeys().end() ||
         std::find(others.begin(), others.end(), key) != others.end();
}

bool IsKind(const std::string& kind) {
  return kind == "command" || kind == "toggle" || kind == "selectionType" || kind == "selectionMode";
}

// The icon state a key of "icons" names: a number from 0.
std::optional<int> IconState(const std::string& key) {
  if (key.empty() || key.size() > 4 || key.find_first_not_of("0123456789") != std::string::npos) return {};
  return std::stoi(key);
}

class DefinitionReader {
 public:
  explicit DefinitionReader(std::string where) : _where(std::move(where)) {}

  // An empty answer when every header could be read.
  std::string Read(const Json& headers, std::vector<HeaderDefinition>& definitions) {
    if (!headers.is_array()) return _where + ": not an array";
    for (std::size_t i = 0; i < headers.size(); ++i) {
      HeaderDefinition definition;
      std::string error = ReadElement(headers[i], i, definition);
      if (!error.empty()) return error;
      definitions.push_back(std::move(definition));
    }
    return CheckIdentifiers(definitions);
  }

  // The element at index of the array.
  std::string ReadElement(const Json& header, std::size_t index, HeaderDefinition& definition) {
    return ReadHeader(header, Place(index), definition);
  }

  // Every identifier, and every former identifier, names one header of the definition.
  std::string CheckIdentifiers(const std::vector<HeaderDefinition>& definitions) const {
    std::unordered_map<std::string, std::size_t> owners;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      const std::string& id = definitions[i].texts[Id];
      auto [owner, added] = owners.emplace(id, i);
      if (!added)
        return Place(i) + ".id: \"" + id + "\" is the identifier of " + Place(owner->second) + " already";
    }
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      for (std::size_t f = 0; f < definitions[i].formerIds.size(); ++f) {
        const std::string& former = definitions[i].formerIds[f];
        auto [owner, added] = owners.emplace(former, i);
        if (!added)
          return Place(i) + ".formerIds[" + std::to_string(f) + "]: \"" + former + "\" names " +
                 Place(owner->second) + " already";
      }
    }
    return {};
  }

 private:
  std::string ReadHeader(const Json& header, const std::string& place, HeaderDefinition& definition) {
    if (!header.is_object()) return place + ": not an object";
    for (const auto& [key, value] : header.items())
      if (!IsKnownKey(key)) return place + "." + key + ": unknown member";
    for (std::size_t k = 0; k < TextKeyCount; ++k) {
      const std::string& key = TextKeys()[k];
      auto found = header.find(key);
      if (found == header.end()) continue;
      if (!found->is_string()) return place + "." + key + ": not a string";
      definition.texts[k] = found->get<std::string>();
      definition.given.set(k);
    }
    if (definition.texts[Id].empty()) return place + ".id: missing or empty";
    std::string error = ReadFlags(header, place, definition);
    if (error.empty()) error = ReadIcons(header, place, definition);
    if (error.empty()) error = ReadFormerIds(header, place, definition);
    return error;
  }

  static std::string ReadFlags(const Json& header, const std::string& place, HeaderDefinition& definition) {
    if (auto kind = header.find("kind"); kind != header.end()) {
      if (!kind->is_string()) return place + ".kind: not a string";
      definition.kind = kind->get<std::string>();
      if (!IsKind(definition.kind))
        return place + ".kind: unknown kind \"" + definition.kind +
               "\" (command, toggle, selectionType or selectionMode)";
    }
    for (auto [key, flag] :
         {std::pair{"visible", &definition.visible}, std::pair{"available", &definition.available},
          std::pair{"checked", &definition.checked}}) {
      auto found = header.find(key);
      if (found == header.end()) continue;
      if (!found->is_boolean()) return place + "." + key + ": not true or false";
      *flag = found->get<bool>();
    }
    if (definition.checked && definition.kind != "toggle")
      return place + ".checked: only a toggle has a check state";
    return {};
  }

  static std::string ReadIcons(const Json& header, const std::string& place, HeaderDefinition& definition) {
    if (auto icon = header.find("icon"); icon != header.end()) {
      if (!icon->is_string()) return place + ".icon: not a string";
      definition.icons[0] = icon->get<std::string>();
    }
    auto icons = header.find("icons");
    if (icons == header.end()) return {};
    if (!icons->is_object()) return place + ".icons: not an object";
    for (const auto& [key, value] : icons->items()) {
      std::optional<int> state = IconState(key);
      if (!state) return place + ".icons: \"" + key + "\" is not an icon state (0, 2, 4...)";
      if (!value.is_string()) return place + ".icons." + key + ": not a string";
      if (definition.icons.contains(*state))
        return place + ".icons." + key + ": state 0 is given by \"icon\" too";
      definition.icons[*state] = value.get<std::string>();
    }
    return {};
  }

  static std::string ReadFormerIds(const Json& header, const std::string& place,
                                   HeaderDefinition& definition) {
    auto former = header.find("formerIds");
    if (former == header.end()) return {};
    if (!former->is_array()) return place + ".formerIds: not an array";
    for (std::size_t i = 0; i < former->size(); ++i) {
      const Json& id = (*former)[i];
      if (!id.is_string() || id.get<std::string>().empty())
        return place + ".formerIds[" + std::to_string(i) + "]: not a non-empty string";
      definition.formerIds.push_back(id.get<std::string>());
    }
    return {};
  }

  std::string Place(std::size_t index) const { return _where + "[" + std::to_string(index) + "]"; }

  std::string _where;
};

QorString Text(const HeaderDefinition& definition, TextKey key) {
  return QorString(definition.texts[key]);
}

QorCommandHeader* NewHeader(const HeaderDefinition& definition) {
  QorString id = Text(definition, Id);
  QorString library = Text(definition, Library);
  QorString className = Text(definition, Class);
  QorString argument = Text(definition, Argument);
  int state = definition.available ? 1 : 0;
  if (definition.kind == "toggle") {
    auto* header = new QorCheckHeader(id, library, className, argument, state);
    header->SetCheckState(definition.checked);
    return header;
  }
  if (definition.kind == "selectionType")
    return new QorAfrSelectionTypeHeader(id, library, className, argument, state);
  if (definition.kind == "selectionMode")
    return new QorAfrSelectionModeHeader(id, library, className, argument, state);
  return new QorCommandHeader(id, library, className, argument, state);
}

void MakeHeader(const HeaderDefinition& definition) {
  // The frame's list takes over the creator's reference.
  QorCommandHeader* header = NewHeader(definition);
  if (definition.given[Name]) header->SetName(Text(definition, Name));
  if (definition.given[Title]) {
    header->SetDefaultTitle(QorUnicodeString(Text(definition, Title)));
    header->SetTitle(header->GetDefaultTitle());
  }
  header->SetCategory2(QorUnicodeString(Text(definition, Category)));
  header->SetDefaultAccelerator(QorUnicodeString(Text(definition, Accelerator)));
  header->SetAccelerator(header->GetDefaultAccelerator());
  header->SetDefaultUserAlias(QorUnicodeString(Text(definition, Alias)));
  header->SetUserAlias(header->GetDefaultUserAlias());
  for (const auto& [state, name] : definition.icons) {
    header->SetDefaultIconName(QorString(name), state);
    header->SetIconName(QorString(name), state);
  }
  header->SetHelp(QorUnicodeString(Text(definition, Help)));
  header->SetDialogLongHelp(QorUnicodeString(Text(definition, LongHelp)));
  header->SetOrigin(Text(definition, Origin));
  header->SetVisibility(definition.visible ? 1 : 0);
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

}  // namespace

QorString QorLoadHeaderDefinitions(const nlohmann::json& headers, const std::string& where) {
  QorRegisterHeaderAttributesSerializer();
  std::vector<HeaderDefinition> definitions;
  std::string error;
  try {
    error = DefinitionReader(where).Read(headers, definitions);
  } catch (const std::exception& failure) {
    error = where + ": " + failure.what();
  }
  if (!error.empty()) return QorString(error);
  // Nothing is made before the whole section has been read: a refused definition leaves no header behind.
  for (const HeaderDefinition& definition : definitions) MakeHeader(definition);
  return QorString();
}

struct QorHeaderDefinitionReader::State {
  std::vector<HeaderDefinition> definitions;
  std::string error;
  std::size_t next = 0;
  bool began = false;
};

QorHeaderDefinitionReader::QorHeaderDefinitionReader() : _state(std::make_unique<State>()) {}

QorHeaderDefinitionReader::~QorHeaderDefinitionReader() = default;

void QorHeaderDefinitionReader::Restart() {
  *_state = State();
}

void QorHeaderDefinitionReader::Begin() {
  Restart();
  _state->began = true;
}

bool QorHeaderDefinitionReader::Began() const {
  return _state->began;
}

// The first element refused gives the answer; the others are only counted.
void QorHeaderDefinitionReader::Take(const nlohmann::json& element) {
  State& state = *_state;
  const std::size_t index = state.next++;
  if (!state.error.empty()) return;
  try {
    HeaderDefinition definition;
    state.error = DefinitionReader("headers").ReadElement(element, index, definition);
    if (state.error.empty()) state.definitions.push_back(std::move(definition));
  } catch (const std::exception& failure) {
    state.error = std::string("headers: ") + failure.what();
  }
  if (!state.error.empty()) state.definitions.clear();
}

QorString QorHeaderDefinitionReader::Load() {
  QorRegisterHeaderAttributesSerializer();
  std::string error = _state->error;
  if (error.empty()) error = DefinitionReader("headers").CheckIdentifiers(_state->definitions);
  if (!error.empty()) return QorString(error);
  for (const HeaderDefinition& definition : _state->definitions) MakeHeader(definition);
  _state->definitions.clear();
  return QorString();
}

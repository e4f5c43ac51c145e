// The "workbenches", "apps" and "favourites" sections of the frame's definition (docs/definition.md).
// The whole definition is read into a fresh registry, which replaces the live one only when every section
// is valid: a refused definition leaves the registry as it was.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "QorDefinitionLoaders.h"
#include "QorWorkbenchRegistry.h"

namespace {

using json = nlohmann::json;

// The readers below share one convention: an empty text means success, and anything else is an
// error of the form "where: what".
QorString Problem(const std::string& where, const std::string& what) {
  return QorString(where + ": " + what);
}

// Positions count from 0, as in the JSON array: the second app is "apps[1]".
std::string Indexed(const char* section, std::size_t i) {
  return std::string(section) + "[" + std::to_string(i) + "]";
}

// Reads an optional string member; answers an error text, or empty.
QorString ReadString(const json& object, const std::string& where, const char* key, std::string& value) {
  // An absent member leaves value as it was, so callers must pass in the default they want.
  auto found = object.find(key);
  if (found == object.end()) return {};
  if (!found->is_string()) return Problem(where + "." + key, "not a string");
  value = found->get<std::string>();
  return {};
}

// Presence is tested first because ReadString accepts an absent member. An empty string is refused
// too, so after success value holds at least one character.
QorString ReadName(const json& object, const std::string& where, const char* key, std::string& value) {
  if (!object.contains(key)) return Problem(where + "." + key, "missing");
  if (QorString problem = ReadString(object, where, key, value); !problem.IsEmpty()) return problem;
  return value.empty() ? Problem(where + "." + key, "empty") : QorString();
}

QorString CheckArray(const json& definition, const char* section) {
  auto found = definition.find(section);
  return found == definition.end() || found->is_array() ? QorString() : Problem(section, "not an array");
}

// A member outside the known ones is an error, so a misspelt "acelerator" is reported instead of
// being silently ignored.
QorString CheckMembers(const json& object, const std::string& where,
                       std::initializer_list<const char*> known) {
  for (const auto& member : object.items())
    if (std::none_of(known.begin(), known.end(), [&member](const char* key) { return member.key() == key; }))
      return Problem(where + "." + member.key(), "unknown member");
  return {};
}

QorString ReadWorkbench(QorWorkbenchRegistryState& state, const json& entry, const std::string& where) {
  if (!entry.is_object()) return Problem(where, "not an object");
  if (QorString problem = CheckMembers(entry, where, {"name", "title", "father", "accelerator", "transient"});
      !problem.IsEmpty())
    return problem;
  std::string name, title, father, accelerator;
  // All four reads run, in the order written, before the loop looks at the first result; with
  // several faults in one entry, the first in this list is reported.
  for (QorString problem :
       {ReadName(entry, where, "name", name), ReadString(entry, where, "title", title),
        ReadString(entry, where, "father", father), ReadString(entry, where, "accelerator", accelerator)})
    if (!problem.IsEmpty()) return problem;
  bool transient = false;
  if (auto found = entry.find("transient"); found != entry.end()) {
    if (!found->is_boolean()) return Problem(where + ".transient", "not true or false");
    transient = found->get<bool>();
  }
  if (father == name) return Problem(where + ".father", "a workbench cannot be its own father");
  QorWorkbench* registered =
      QorRegisterWorkbenchIn(state, QorString(name), QorUnicodeString((title.empty() ? name : title).c_str()),
                             QorString(father), transient, 0);
  // The name is known to be non-empty here, so a null answer means a repeat.
  if (!registered) return Problem(where + ".name", "\"" + name + "\" is registered twice");
  registered->SetAccelerator(QorString(accelerator), 0);
  return {};
}

// The fallback stands in for a member that is absent or not a string; one that is present but
// empty gives the empty text.
std::string TextMember(const QorSettingTree& node, const char* key, const std::string& fallback) {
  const QorSettingTree* found = node.Find(key);
  return found && found->GetKind() == QorSettingTree::String ? std::string(found->Text()) : fallback;
}

// Registers a node of the tree ("workshops" and their "workbenches") unless the "workbenches" section did;
// an entry of that section without a father gets the workshop the tree puts it in.
void RegisterTreeNode(QorWorkbenchRegistryState& state, const QorSettingTree& node, const QorString& father) {
  std::string name = TextMember(node, "name", "");
  if (name.empty()) return;
  // The tree only fills gaps. If "A" is registered without a father and stands under workshops "X"
  // and "Y", the first visit sets "X" and the second changes nothing. The comparison with father
  // keeps a workbench named like its workshop from becoming its own father.
  auto known = state.workbenchesByName.find(QorString(name));
  if (known == state.workbenchesByName.end())
    QorRegisterWorkbenchIn(state, QorString(name), QorUnicodeString(TextMember(node, "title", name).c_str()),
                           father, 0, 0);
  else if (known->second->GetFatherName().IsEmpty() && known->second->GetName() != father)
    QorWorkbenchRegistryAccess::SetFatherName(*known->second, father);
}

// Every workshop and workbench of the tree is an entry too, so that each knows its father. The tree's loader
// checks that section; what is not well formed is left to its error.
void RegisterWorkshops(QorWorkbenchRegistryState& state, const QorSettingTree* workshops) {
  if (!workshops || workshops->GetKind() != QorSettingTree::List) return;
  for (const QorSettingTree& workshop : workshops->Items()) {
    if (workshop.GetKind() != QorSettingTree::Map) continue;
    // The workshop goes in before its workbenches and has no father itself. One without a name
    // adds no entry, and its workbenches are registered with an empty father.
    RegisterTreeNode(state, workshop, QorString());
    const QorSettingTree* workbenches = workshop.Find("workbenches");
    if (!workbenches || workbenches->GetKind() != QorSettingTree::List) continue;
    for (const QorSettingTree& workbench : workbenches->Items())
      if (workbench.GetKind() == QorSettingTree::Map)
        RegisterTreeNode(state, workbench, QorString(TextMember(workshop, "name", "")));
  }
}

// Runs once the "workbenches" section and the tree are registered, so a father may be listed after
// its child or be a workshop of the tree. The caller must make sure the section exists, because
// indexing a const json with a missing key is undefined.
QorString CheckFathers(const QorWorkbenchRegistryState& state, const json& definition) {
  const json& entries = definition["workbenches"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // ReadWorkbench has refused entries that are not objects or whose father is not a string, so
    // value() cannot throw a type error here.
    std::string father = entries[i].value("father", "");
    if (!father.empty() && !state.workbenchesByName.contains(QorString(father)))
      return Problem(Indexed("workbenches", i) + ".father", "no workbench or workshop \"" + father + "\"");
  }
  return {};
}

QorString ReadApp(QorWorkbenchRegistryState& state, const json& entry, const std::string& where) {
  if (!entry.is_object()) return Problem(where, "not an object");
  if (QorString problem = CheckMembers(entry, where, {"name", "title", "workbench", "type", "typeSuffix"});
      !problem.IsEmpty())
    return problem;
  std::string name, title, workbench, suffix;
  for (QorString problem :
       {ReadName(entry, where, "name", name), ReadName(entry, where, "workbench", workbench),
        ReadString(entry, where, "title", title), ReadString(entry, where, "typeSuffix", suffix)})
    if (!problem.IsEmpty()) return problem;
  // The workbench must be registered by now, which is why apps are read after the workbenches and
  // the tree.
  auto started = state.workbenchesByName.find(QorString(workbench));
  if (started == state.workbenchesByName.end())
    return Problem(where + ".workbench", "no workbench \"" + workbench + "\"");
  int type = 0;
  // The range is tested on the wide value before the conversion to int: 4294967297 is refused,
  // while a 32-bit int would turn it into 1.
  if (auto found = entry.find("type"); found != entry.end()) {
    if (!found->is_number_integer() || found->get<long long>() < 0 || found->get<long long>() > 1000)
      return Problem(where + ".type", "not a whole number from 0 to 1000");
    type = found->get<int>();
  }
  if (entry.contains("typeSuffix")) {
    if (type == 0) return Problem(where + ".typeSuffix", "apps of type 0 show no suffix");
    // Apps of one type share one suffix. With "-A" given for type 3, a second app of type 3 may
    // repeat "-A" or leave the member out, but "-B" is refused.
    auto known = state.typeSuffixes.find(type);
    if (known != state.typeSuffixes.end() && known->second != QorUnicodeString(suffix.c_str()))
      return Problem(where + ".typeSuffix",
                     "differs from the suffix given before for type " + std::to_string(type));
    state.typeSuffixes[type] = QorUnicodeString(suffix.c_str());
  }
  QorUnicodeString shown = title.empty() ? started->second->GetTitle() : QorUnicodeString(title.c_str());
  if (!QorRegisterAppIn(state, QorString(name), shown, QorString(workbench), type))
    return Problem(where + ".name", "\"" + name + "\" is registered twice");
  return {};
}

QorString ReadFavourites(QorWorkbenchRegistryState& state, const json& favourites) {
  if (favourites.size() > static_cast<std::size_t>(QorWorkbench::MaxFavorites))
    return Problem("favourites", "more than " + std::to_string(QorWorkbench::MaxFavorites) + " workbenches");
  for (std::size_t i = 0; i < favourites.size(); ++i) {
    std::string where = Indexed("favourites", i);
    if (!favourites[i].is_string()) return Problem(where, "not a string");
    QorString name(favourites[i].get<std::string>());
    if (!state.workbenchesByName.contains(name)) return Problem(where, "no workbench \"" + name.str() + "\"");
    if (std::find(state.favouriteNames.begin(), state.favouriteNames.end(), name) !=
        state.favouriteNames.end())
      return Problem(where, "\"" + name.str() + "\" is already a favourite");
    state.favouriteNames.push_back(name);
  }
  // Needs the apps and the full list of names, since the favourite apps are picked from the apps
  // that start these workbenches.
  state.favouriteAppNames = QorFavouriteAppsFromWorkbenches(state);
  return {};
}

// Stops at the first entry with a problem, so state may be partly filled when an error comes back;
// QorLoadWorkbenchDefinitions then drops it.
template <typename Reader>
QorString ReadEach(QorWorkbenchRegistryState& state, const json& definition, const char* section,
                   Reader read) {
  if (!definition.contains(section)) return {};
  const json& entries = definition[section];
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (QorString problem = read(state, entries[i], Indexed(section, i)); !problem.IsEmpty()) return problem;
  return {};
}

// The order matters: the tree completes the entries of "workbenches", fathers can be checked once
// both are in, apps refer to workbenches, and favourites need workbenches and apps.
QorString ReadDefinition(QorWorkbenchRegistryState& state, const json& definition,
                         const QorSettingTree* workshops) {
  if (!definition.is_object()) return Problem("definition", "not an object");
  for (const char* section : {"workbenches", "apps", "favourites"})
    if (QorString problem = CheckArray(definition, section); !problem.IsEmpty()) return problem;
  if (QorString problem = ReadEach(state, definition, "workbenches", ReadWorkbench); !problem.IsEmpty())
    return problem;
  RegisterWorkshops(state, workshops);
  if (definition.contains("workbenches"))
    if (QorString problem = CheckFathers(state, definition); !problem.IsEmpty()) return problem;
  if (QorString problem = ReadEach(state, definition, "apps", ReadApp); !problem.IsEmpty()) return problem;
  if (definition.contains("favourites")) return ReadFavourites(state, definition["favourites"]);
  return {};
}

}  // namespace

// After a swap the local state holds the former registry and releases it on return. The swap
// exchanges the whole state, stored accelerators, forbidden lists and next workbench included, so
// the user's settings have to be restored after a load, not before.
QorString QorLoadWorkbenchDefinitions(const nlohmann::json& definition, const QorSettingTree* workshops) {
  QorWorkbenchRegistryState state;
  QorString problem = ReadDefinition(state, definition, workshops);
  if (problem.IsEmpty()) QorSwapWorkbenchRegistry(state);
  return problem;
}

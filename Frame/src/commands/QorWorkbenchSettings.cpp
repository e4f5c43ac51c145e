// What the workbench registry keeps between runs: the start menu ("AfrCustomizeStartMenu": forbidden
// workbenches, favourites, favourite apps, accelerators) and the user workbenches
// ("AfrCustomizeUserWorkbenches", entries numbered from 1 without gaps). docs/workbenches.md describes the
// keys.

#include <algorithm>

#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorWorkbenchRegistry.h"

namespace {

const char* const kStartMenu = "AfrCustomizeStartMenu";
const char* const kUserWorkbenches = "AfrCustomizeUserWorkbenches";

// Each list key goes with the count key above it, except that the two accelerator lists share
// kNbAccelerators because they are matched by position.
const char* const kNbForbidden = "NbForbiddenWkbs";
const char* const kForbidden = "ForbiddenWorkbenches";
const char* const kNbFavourites = "NbFavoriteWkbs";
const char* const kFavourites = "FavoriteWorkbenches";
const char* const kNbFavouriteApps = "NbFavoriteApps";
const char* const kFavouriteApps = "FavoriteApps";
const char* const kNbAccelerators = "NbWkbAccelerators";
const char* const kAcceleratedWorkbenches = "AcceleratedWorkbenches";
const char* const kAccelerators = "WorkbenchAccelerators";

// The last three are prefixes to which Numbered adds the entry's number: the third user workbench
// has its name under "userWorkName3".
const char* const kNbUser = "nb_userWkb";
const char* const kUserTitle = "userWorkTitle";
const char* const kUserName = "userWorkName";
const char* const kUserFather = "userWorkFather";
// A count beyond this comes from a damaged file: the entries past it are not read.
constexpr int kMaxUserEntries = 10000;

QorString Numbered(const char* prefix, int i) {
  return QorString(prefix) + QorString::FromInt(i);
}

HRESULT Failed(HRESULT result) {
  return FAILED(result) ? E_FAIL : S_OK;
}

// A list is stored as its count and its values, so that an empty list reads back as empty rather than as
// "never stored".
template <typename List>
HRESULT WriteCountedList(QorSettingRepository& repository, const char* countKey, const char* listKey,
                         const List& values) {
  HRESULT result = repository.WriteSetting(countKey, values.Size());
  if (FAILED(result)) return result;
  // The count of 0 already says that the list is empty; the values of an earlier, longer list are
  // removed.
  if (values.IsEmpty()) return Failed(repository.DelAttribute(listKey));
  return repository.WriteSetting(listKey, values);
}

// S_OK with the stored list (at most count values), S_FALSE when none was stored.
template <typename List>
HRESULT ReadCountedList(const QorSettingRepository& repository, const char* countKey, const char* listKey,
                        List& values) {
  // S_FALSE passes SUCCEEDED, so callers must compare with S_OK; values keeps its former content
  // in that case.
  int count = 0;
  if (FAILED(repository.ReadSetting(countKey, count))) return S_FALSE;
  List stored;
  if (count > 0 && FAILED(repository.ReadSetting(listKey, stored))) stored.RemoveAll();
  values.RemoveAll();
  // The lists count from 1 and the smaller number decides: a count of 5 with 3 stored values gives
  // 3, a count of 2 gives the first 2, a negative count gives none.
  for (int i = 1; i <= std::min(count, stored.Size()); ++i) values.Append(stored[i]);
  return S_OK;
}

// Skips the save after a failed write, so this call does not save a half-written group of
// settings.
HRESULT SaveAfter(QorSettingRepository* repository, HRESULT written) {
  if (FAILED(written)) return E_FAIL;
  return Failed(repository->SaveRepository());
}

QorListValQorString ToList(const std::vector<QorString>& names) {
  QorListValQorString list;
  for (const QorString& name : names) list.Append(name);
  return list;
}

// Keeps the stored order and the first of equal names: "A", "", "B", "A", "C" with a limit of 2
// gives "A", "B".
std::vector<QorString> UniqueNames(const QorListValQorString& list, std::size_t limit) {
  std::vector<QorString> names;
  for (const QorString& name : list)
    if (!name.IsEmpty() && names.size() < limit && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  return names;
}

struct UserEntry {
  QorString name;
  QorUnicodeString title;
  QorString father;
};

// An entry is added for each number even when its values cannot be read, so position i - 1 in the
// vector stands for number i; QorRemoveUserWorkbenchEntry relies on this to know which numbers to
// delete.
std::vector<UserEntry> ReadUserEntries(const QorSettingRepository& repository) {
  int count = 0;
  repository.ReadSetting(kNbUser, count);
  std::vector<UserEntry> entries;
  for (int i = 1; i <= std::min(count, kMaxUserEntries); ++i) {
    UserEntry entry;
    repository.ReadSetting(Numbered(kUserName, i), entry.name);
    repository.ReadSetting(Numbered(kUserTitle, i), entry.title);
    repository.ReadSetting(Numbered(kUserFather, i), entry.father);
    entries.push_back(entry);
  }
  return entries;
}

HRESULT WriteUserEntry(QorSettingRepository& repository, int i, const UserEntry& entry) {
  // All three writes are tried before the results are looked at, and one failure makes the entry
  // fail.
  HRESULT results[] = {repository.WriteSetting(Numbered(kUserTitle, i), entry.title),
                       repository.WriteSetting(Numbered(kUserName, i), entry.name),
                       repository.WriteSetting(Numbered(kUserFather, i), entry.father)};
  return std::any_of(std::begin(results), std::end(results), [](HRESULT r) { return FAILED(r); }) ? E_FAIL
                                                                                                  : S_OK;
}

// An entry without a name, or whose name is registered already, is left out along with its app and
// father. The app bears the workbench's own name, which is how SetTitle finds it.
void RegisterUserWorkbench(QorWorkbenchRegistryState& registry, const UserEntry& entry) {
  if (entry.name.IsEmpty() || !QorRegisterWorkbenchIn(registry, entry.name, entry.title, entry.father, 0, 1))
    return;
  QorRegisterAppIn(registry, entry.name, entry.title, entry.name, 0);
  QorRegisterFatherIn(registry, entry.father);
}

// The registry passed in must be that of the process, since GetWorkbench looks there. A stored
// list of favourites replaces the definition's even when it is empty; without a stored one the
// definition's stay.
void RestoreStartMenu(QorWorkbenchRegistryState& registry, const QorSettingRepository& repository) {
  QorListValQorString names;
  if (ReadCountedList(repository, kNbFavourites, kFavourites, names) == S_OK)
    registry.favouriteNames = UniqueNames(names, QorWorkbench::MaxFavorites);
  // The limit equals the number of names read, so only blanks and repeats go. Without stored
  // favourite apps they are derived from the favourite workbenches, which must therefore be
  // restored first.
  if (ReadCountedList(repository, kNbFavouriteApps, kFavouriteApps, names) == S_OK)
    registry.favouriteAppNames = UniqueNames(names, names.Size());
  else
    registry.favouriteAppNames = QorFavouriteAppsFromWorkbenches(registry);
  QorListValQorString accelerators;
  if (ReadCountedList(repository, kNbAccelerators, kAcceleratedWorkbenches, names) == S_OK &&
      ReadCountedList(repository, kNbAccelerators, kAccelerators, accelerators) == S_OK)
    for (int i = 1; i <= std::min(names.Size(), accelerators.Size()); ++i) {
      // The pair is kept even if the workbench is not registered: QorRegisterWorkbenchIn applies
      // it when it is, and the next store writes it back.
      registry.storedAccelerators[names[i]] = accelerators[i];
      if (QorWorkbench* entry = QorWorkbench::GetWorkbench(names[i]))
        entry->SetAccelerator(accelerators[i], 0);
    }
  // Lists just read back do not count as changes.
  registry.favouritesChanged = registry.favouriteAppsChanged = false;
}

// Favourites and forbidden workbenches the definition no longer has are kept, but the user hears of them.
void ReportGoneWorkbenches(const QorWorkbenchRegistryState& registry,
                           const QorSettingRepository& repository) {
  auto report = [&](const std::string& what) {
    QorReportError(repository.GetPath() + ": " + QorString(what.c_str()) +
                   " is no longer in the definition; it is kept for a later run but cannot be used now");
  };
  for (const QorString& name : registry.favouriteNames)
    if (!QorWorkbench::GetWorkbench(name)) report("the favourite workbench \"" + name.str() + "\"");
  // Forbidden workbenches are known by title, so one whose title has changed is reported too,
  // unless an app that starts a registered workbench bears the old title.
  for (const QorUnicodeString& title : registry.forbiddenCurrent)
    if (!QorWorkbench::GetWorkbenchFromTitle(title))
      report("the forbidden workbench \"" + title.ConvertToUTF8().str() + "\"");
}

}  // namespace

// Writes the list being edited, not the one in effect; IsForbidden follows it after the next read.
HRESULT QorWorkbench::WriteForbiddenWkbsInSettings() {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kStartMenu);
  if (!repository) return E_FAIL;
  return SaveAfter(repository, WriteCountedList(*repository, kNbForbidden, kForbidden,
                                                QorGetWorkbenchRegistry().forbiddenCurrent));
}

HRESULT QorWorkbench::ReadForbiddenWkbsFromSettings() {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kStartMenu);
  if (!repository) return E_FAIL;
  QorListOfQorUnicodeString titles;
  if (ReadCountedList(*repository, kNbForbidden, kForbidden, titles) != S_OK) return S_FALSE;
  // The setter drops empty titles and repeats, and the cleaned list is then copied, so both lists
  // start out equal.
  SetCurrentListOfForbiddenWkbs(titles);
  QorGetWorkbenchRegistry().forbiddenInEffect = GetCurrentListOfForbiddenWkbs();
  return S_OK;
}

// User workbenches come first: accelerators are set on entries found by name, favourite apps are
// derived from registered apps, and the report would otherwise call user workbenches gone. The
// forbidden list must also be read before the report goes through it. A missing repository skips
// its part.
void QorWorkbench::RestoreFromSettings() {
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  if (QorSettingRepository* users = QorSettingRepository::GetRepository(kUserWorkbenches))
    for (const UserEntry& entry : ReadUserEntries(*users)) RegisterUserWorkbench(registry, entry);
  ReadForbiddenWkbsFromSettings();
  if (QorSettingRepository* startMenu = QorSettingRepository::GetRepository(kStartMenu)) {
    RestoreStartMenu(registry, *startMenu);
    ReportGoneWorkbenches(registry, *startMenu);
  }
}

// Names without a registered workbench are written too, so they survive until a definition has
// them again.
HRESULT QorStoreFavourites(const QorWorkbenchRegistryState& state) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kStartMenu);
  if (!repository) return E_FAIL;
  return SaveAfter(repository,
                   WriteCountedList(*repository, kNbFavourites, kFavourites, ToList(state.favouriteNames)));
}

HRESULT QorStoreFavouriteApps(const QorWorkbenchRegistryState& state) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kStartMenu);
  if (!repository) return E_FAIL;
  return SaveAfter(repository, WriteCountedList(*repository, kNbFavouriteApps, kFavouriteApps,
                                                ToList(state.favouriteAppNames)));
}

HRESULT QorStoreAccelerators(const QorWorkbenchRegistryState& state) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kStartMenu);
  if (!repository) return E_FAIL;
  QorListValQorString names;
  QorListValQorString accelerators;
  // Position ties the two lists together: the accelerator at i belongs to the workbench at i. Both
  // come from one pass over the map, so the shared count is written twice with the same value.
  for (const auto& [name, accelerator] : state.storedAccelerators) {
    names.Append(name);
    accelerators.Append(accelerator);
  }
  HRESULT written = WriteCountedList(*repository, kNbAccelerators, kAcceleratedWorkbenches, names);
  if (SUCCEEDED(written))
    written = WriteCountedList(*repository, kNbAccelerators, kAccelerators, accelerators);
  return SaveAfter(repository, written);
}

HRESULT QorAppendUserWorkbenchEntry(const QorString& name, const QorUnicodeString& title,
                                    const QorString& father) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kUserWorkbenches);
  if (!repository) return E_FAIL;
  int count = 0;
  repository->ReadSetting(kNbUser, count);
  // A negative stored count is taken as 0, so -3 leads to entry 1.
  count = std::max(count, 0) + 1;
  // The count is raised after the entry is written; if that fails, the old count still leaves the
  // new number out.
  HRESULT written = WriteUserEntry(*repository, count, {name, title, father});
  if (SUCCEEDED(written)) written = repository->WriteSetting(kNbUser, count);
  return SaveAfter(repository, written);
}

// Rewrites the remaining entries from number 1 and deletes the numbers left over at the end. With
// three entries and the second removed, the third is written as number 2, the keys of number 3 are
// deleted and the count becomes 2.
HRESULT QorRemoveUserWorkbenchEntry(const QorString& name) {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(kUserWorkbenches);
  if (!repository || name.IsEmpty()) return E_FAIL;
  std::vector<UserEntry> entries = ReadUserEntries(*repository);
  std::size_t before = entries.size();
  std::erase_if(entries, [&name](const UserEntry& entry) { return entry.name == name; });
  if (entries.size() == before) return S_FALSE;
  HRESULT written = S_OK;
  for (std::size_t i = 0; i < entries.size() && SUCCEEDED(written); ++i)
    written = WriteUserEntry(*repository, static_cast<int>(i + 1), entries[i]);
  for (std::size_t i = entries.size() + 1; i <= before && SUCCEEDED(written); ++i)
    for (const char* prefix : {kUserTitle, kUserName, kUserFather})
      if (FAILED(repository->DelAttribute(Numbered(prefix, static_cast<int>(i))))) written = E_FAIL;
  if (SUCCEEDED(written)) written = repository->WriteSetting(kNbUser, static_cast<int>(entries.size()));
  return SUCCEEDED(SaveAfter(repository, written)) ? S_OK : E_FAIL;
}

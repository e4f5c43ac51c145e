/*
 * Holds the workbenches of the process in one registry state and answers lookups by name, title,
 * father and app from it. The state's list of smart pointers keeps the entries alive, while the
 * name map and the lookups use plain pointers, which a clear or swap can leave without an object.
 * Favourites and fathers are kept as names and looked up at each call, so they may refer to
 * workbenches that are registered later. Setting the favourites, or an accelerator with store,
 * also writes the settings.
 */
#include "QorWorkbench.h"

#include <algorithm>
#include <utility>

#include "QorAfrApp.h"
#include "QorDefinitionLoaders.h"
#include "QorWorkbenchRegistry.h"

QOR_IMPLEMENT_CLASS(QorWorkbench, QorBaseUnknown, "QorFrame")

QorWorkbenchRegistryState& QorGetWorkbenchRegistry() {
  static QorWorkbenchRegistryState state;
  return state;
}

// The caller's state receives the former registry, so the former entries are released when that
// object goes, not during the exchange.
void QorSwapWorkbenchRegistry(QorWorkbenchRegistryState& state) {
  std::swap(QorGetWorkbenchRegistry(), state);
}

// The old content is released at the end of this function, when the registry of the process is
// already empty, so a lookup during the release finds nothing rather than a half-cleared list.
void QorWorkbench::ClearRegistry() {
  QorWorkbenchRegistryState empty;
  QorSwapWorkbenchRegistry(empty);
}

void QorClearWorkbenchRegistry() {
  QorWorkbench::ClearRegistry();
}

// Answers null for an empty or already registered name and leaves state as it was, so the first
// registration of a name wins.
QorWorkbench* QorRegisterWorkbenchIn(QorWorkbenchRegistryState& state, const QorString& name,
                                     const QorUnicodeString& title, const QorString& fatherName,
                                     int transient, int user) {
  if (name.IsEmpty() || state.workbenchesByName.contains(name)) return nullptr;
  auto entry = QorAdopt(new QorWorkbench(name, title, fatherName, transient, user));
  // An accelerator the user stored before this workbench was registered takes effect here; store
  // is 0 because the map has it already.
  if (auto stored = state.storedAccelerators.find(name); stored != state.storedAccelerators.end())
    entry->SetAccelerator(stored->second, 0);
  state.workbenchesByName.emplace(name, entry.get());
  state.workbenches.push_back(entry);
  return entry.get();
}

QorWorkbench::QorWorkbench(const QorString& name, const QorUnicodeString& title, const QorString& fatherName,
                           int transient, int user)
    : _name(name), _title(title), _fatherName(fatherName), _transient(transient != 0), _user(user != 0) {}

QorWorkbench::~QorWorkbench() = default;

QorWorkbench* QorWorkbench::GetWorkbench(const QorString& name) {
  const auto& byName = QorGetWorkbenchRegistry().workbenchesByName;
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

// Titles need not be unique: the first registered workbench with this title wins, and app titles
// are tried when no workbench has it.
QorWorkbench* QorWorkbench::GetWorkbenchFromTitle(const QorUnicodeString& title) {
  for (const auto& entry : QorGetWorkbenchRegistry().workbenches)
    if (entry->GetTitle() == title) return entry.get();
  l_QorAfrApp* app = l_QorAfrApp::GetAppFromTitle(title);
  return app ? GetWorkbench(app->GetWorkbenchToStart()) : nullptr;
}

QorListOfQorWorkbench QorWorkbench::GetWorkbenches() {
  QorListOfQorWorkbench all;
  for (const auto& entry : QorGetWorkbenchRegistry().workbenches) all.Append(entry.get());
  return all;
}

int QorWorkbench::IsInAppsList(const QorString& name) {
  if (name.IsEmpty()) return 0;
  for (const auto& app : QorGetWorkbenchRegistry().apps)
    if (app->GetWorkbenchToStart() == name) return 1;
  return 0;
}

QorWorkbench* QorWorkbench::RegisterWorkbench(const QorString& name, const QorUnicodeString& title,
                                              const QorString& fatherName, int transient) {
  return QorRegisterWorkbenchIn(QorGetWorkbenchRegistry(), name, title, fatherName, transient, 0);
}

// With keepUnregistered a missing workbench gives a null element, so positions match
// favouriteNames and callers must expect nulls.
QorListOfQorWorkbench QorWorkbench::GetFavWorkbenches(int keepUnregistered) {
  QorListOfQorWorkbench favourites;
  for (const QorString& name : QorGetWorkbenchRegistry().favouriteNames) {
    QorWorkbench* entry = GetWorkbench(name);
    if (entry || keepUnregistered) favourites.Append(entry);
  }
  return favourites;
}

// Answers 1 when entries were left out for lack of room, else 0. Nulls and repeats are skipped
// before the limit is checked, so a repeat met when the list is full does not count as cut.
int QorWorkbench::SetFavWorkbenches(const QorListOfQorWorkbench& favourites) {
  std::vector<QorString> names;
  int cut = 0;
  for (QorWorkbench* entry : favourites) {
    if (!entry || std::find(names.begin(), names.end(), entry->GetName()) != names.end()) continue;
    if (static_cast<int>(names.size()) == MaxFavorites) {
      cut = 1;
      break;
    }
    names.push_back(entry->GetName());
  }
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  // A favourite of an earlier definition that this one lacks is shown nowhere, so the user cannot have
  // taken it away: it stays, while there is room, for the definition that brings its workbench back.
  for (const QorString& name : registry.favouriteNames)
    if (!GetWorkbench(name) && static_cast<int>(names.size()) < MaxFavorites) names.push_back(name);
  registry.favouriteNames = std::move(names);
  registry.favouritesChanged = true;
  QorStoreFavourites(registry);
  return cut;
}

const QorListOfQorUnicodeString& QorWorkbench::GetCurrentListOfForbiddenWkbs() {
  return QorGetWorkbenchRegistry().forbiddenCurrent;
}

void QorWorkbench::SetCurrentListOfForbiddenWkbs(const QorListOfQorUnicodeString& titles) {
  QorListOfQorUnicodeString kept;
  for (const QorUnicodeString& title : titles)
    if (!title.IsEmpty()) kept.Append(title);
  kept.RemoveDuplicates();
  QorGetWorkbenchRegistry().forbiddenCurrent = std::move(kept);
}

void QorWorkbench::SetNextWorkbench(const QorString& name) {
  QorGetWorkbenchRegistry().nextWorkbench = name;
}

const QorString& QorWorkbench::GetNextWorkbench() {
  return QorGetWorkbenchRegistry().nextWorkbench;
}

void QorWorkbench::ResetNextWorkbench() {
  QorGetWorkbenchRegistry().nextWorkbench = QorString();
}

void QorWorkbench::SetTitle(const QorUnicodeString& title) {
  _title = title;
  if (!_user) return;
  // A user workbench is restored with an app of its own name, which follows the title; the test on
  // the started workbench spares another app that bears the name.
  l_QorAfrApp* own = l_QorAfrApp::GetApp(_name);
  if (own && own->GetWorkbenchToStart() == _name) own->Retitle(title);
}

QorWorkbench* QorWorkbench::GetFather() const {
  return _fatherName.IsEmpty() ? nullptr : GetWorkbench(_fatherName);
}

// Compares the title, not the name, with the list in effect, so SetCurrentListOfForbiddenWkbs
// alone does not change the answer.
int QorWorkbench::IsForbidden() const {
  return QorGetWorkbenchRegistry().forbiddenInEffect.Locate(_title) != 0;
}

QorAfrApp* QorWorkbench::GetApp() const {
  for (const auto& app : QorGetWorkbenchRegistry().apps)
    if (app->GetWorkbenchToStart() == _name) return app.get();
  return nullptr;
}

// The entry has its new accelerator even when the writing fails: the result tells about the
// settings alone.
HRESULT QorWorkbench::SetAccelerator(const QorString& accelerator, int store) {
  _accelerator = accelerator;
  if (!store) return S_OK;
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  registry.storedAccelerators[_name] = accelerator;
  return QorStoreAccelerators(registry);
}

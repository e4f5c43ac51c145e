// User workbenches: made and destroyed by the user, kept in "AfrCustomizeUserWorkbenches" and restored at
// start-up (QorWorkbenchSettings.cpp).

#include <algorithm>

#include "QorWorkbench.h"
#include "QorWorkbenchRegistry.h"

namespace {

template <typename T>
bool Erase(std::vector<T>& values, const T& value) {
  return std::erase(values, value) != 0;
}

// A full favourites list gives -1 before either list is touched, so both lists gain the name or
// neither does.
int JoinFavourites(QorWorkbenchRegistryState& registry, const QorString& name) {
  if (static_cast<int>(registry.favouriteNames.size()) >= QorWorkbench::MaxFavorites) return -1;
  registry.favouriteNames.push_back(name);
  registry.favouriteAppNames.push_back(name);
  QorStoreFavourites(registry);
  QorStoreFavouriteApps(registry);
  return 0;
}

// A store is rewritten only when its list really lost the name. The entry leaves
// registry.workbenches last, since dropping that smart pointer may destroy it; the steps before
// work from a copy of its name.
void DropEntry(QorWorkbenchRegistryState& registry, QorWorkbench* entry) {
  QorString name = entry->GetName();
  // The application goes only when it starts this very workbench; one of the same name that starts
  // another stays.
  if (l_QorAfrApp* own = l_QorAfrApp::GetApp(name); own && own->GetWorkbenchToStart() == name) {
    registry.appsByName.erase(name);
    std::erase_if(registry.apps, [own](const QorSmartPtr<l_QorAfrApp>& app) { return app.get() == own; });
    if (Erase(registry.favouriteAppNames, name)) QorStoreFavouriteApps(registry);
  }
  if (Erase(registry.favouriteNames, name)) QorStoreFavourites(registry);
  if (registry.storedAccelerators.erase(name) != 0) QorStoreAccelerators(registry);
  if (registry.nextWorkbench == name) registry.nextWorkbench = QorString();
  registry.workbenchesByName.erase(name);
  std::erase_if(registry.workbenches,
                [entry](const QorSmartPtr<QorWorkbench>& e) { return e.get() == entry; });
}

}  // namespace

// A workshop name with no workbench yet gets one, titled with the name itself and with an empty
// workshop name of its own.
void QorRegisterFatherIn(QorWorkbenchRegistryState& state, const QorString& workshopName) {
  if (!workshopName.IsEmpty() && !state.workbenchesByName.contains(workshopName))
    QorRegisterWorkbenchIn(state, workshopName, QorUnicodeString(workshopName), QorString(), 0, 0);
}

int QorWorkbench::CreateUserWorkbench(const QorString& name, const QorUnicodeString& title,
                                      const QorString& workshopName) {
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  // Every refusal comes before the first change, so a result of 1 leaves the registry as it was.
  if (name.IsEmpty() || title.IsEmpty() || workshopName.IsEmpty() || workshopName == name ||
      registry.workbenchesByName.contains(name) || registry.appsByName.contains(name))
    return 1;
  QorRegisterFatherIn(registry, workshopName);
  QorRegisterWorkbenchIn(registry, name, title, workshopName, 0, 1);
  QorRegisterAppIn(registry, name, title, name, 0);
  QorAppendUserWorkbenchEntry(name, title, workshopName);
  // A result of -1 means the workbench was registered but found no room among the favourites.
  return JoinFavourites(registry, name);
}

int QorWorkbench::DestroyUserWorkbench(const QorString& name) {
  QorWorkbench* entry = GetWorkbench(name);
  bool dropped = entry && entry->IsUserWorkbench();
  if (dropped) DropEntry(QorGetWorkbenchRegistry(), entry);
  // The stored entry is removed even when nothing was dropped, so an entry without a registered
  // workbench can still be cleared.
  bool unlisted = QorRemoveUserWorkbenchEntry(name) == S_OK;
  return dropped || unlisted ? 0 : 1;
}

#pragma once

// Frame-internal: the state behind QorWorkbench and l_QorAfrApp, and the settings they keep.

#include <map>
#include <unordered_map>
#include <vector>

#include "QorAfrApp.h"
#include "QorLists.h"
#include "QorWorkbench.h"

struct QorWorkbenchRegistryState {
  std::vector<QorSmartPtr<QorWorkbench>> workbenches;  // registration order
  std::unordered_map<QorString, QorWorkbench*> workbenchesByName;
  std::vector<QorSmartPtr<l_QorAfrApp>> apps;  // registration order
  std::unordered_map<QorString, l_QorAfrApp*> appsByName;
  std::map<int, QorUnicodeString> typeSuffixes;

  // Favourites are kept by name, so that a favourite of a workbench registered later (by a module) keeps its
  // place.
  std::vector<QorString> favouriteNames;
  std::vector<QorString> favouriteAppNames;
  QorSmartPtr<QorAfrAppsList> favouriteApps;  // rebuilt from favouriteAppNames when asked for
  bool favouritesChanged = false;             // since the last synchronisation of the two favourite lists
  bool favouriteAppsChanged = false;

  QorListOfQorUnicodeString forbiddenInEffect;        // read at start-up
  QorListOfQorUnicodeString forbiddenCurrent;         // being edited, for the next run
  std::map<QorString, QorString> storedAccelerators;  // the user's, by workbench name
  QorString nextWorkbench;
};

// What the registry changes on its own entries.
class QorWorkbenchRegistryAccess {
 public:
  static void SetFatherName(QorWorkbench& entry, const QorString& father) { entry._fatherName = father; }
};

// The registry of the process.
QorWorkbenchRegistryState& QorGetWorkbenchRegistry();
// Replaces the registry of the process by state (a definition loaded in full).
void QorSwapWorkbenchRegistry(QorWorkbenchRegistryState& state);

// Registration into a given state (the loader fills a fresh state before it replaces the live one).
QorWorkbench* QorRegisterWorkbenchIn(QorWorkbenchRegistryState& state, const QorString& name,
                                     const QorUnicodeString& title, const QorString& fatherName,
                                     int transient, int user);
// Every user workbench gets a father entry, so that GetFather answers its workshop even when the definition
// did not list that workshop.
void QorRegisterFatherIn(QorWorkbenchRegistryState& state, const QorString& workshopName);
l_QorAfrApp* QorRegisterAppIn(QorWorkbenchRegistryState& state, const QorString& name,
                              const QorUnicodeString& title, const QorString& workbench, int type);
// Favourite apps made from the favourite workbenches: the favourite apps that start each of them, else its
// first app.
std::vector<QorString> QorFavouriteAppsFromWorkbenches(const QorWorkbenchRegistryState& state);

// Settings of the start menu ("AfrCustomizeStartMenu") and of the user workbenches
// ("AfrCustomizeUserWorkbenches"). Each answers S_OK or E_FAIL (repository missing or refusing).
HRESULT QorStoreFavourites(const QorWorkbenchRegistryState& state);
HRESULT QorStoreFavouriteApps(const QorWorkbenchRegistryState& state);
HRESULT QorStoreAccelerators(const QorWorkbenchRegistryState& state);
HRESULT QorAppendUserWorkbenchEntry(const QorString& name, const QorUnicodeString& title,
                                    const QorString& father);
// Removes every entry of that name and closes the gaps; answers S_OK when one was removed, S_FALSE when
// none was there.
HRESULT QorRemoveUserWorkbenchEntry(const QorString& name);

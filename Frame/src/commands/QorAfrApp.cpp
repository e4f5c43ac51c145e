/*
 * Keeps the registered apps and both lists of favourites in the state behind
 * QorGetWorkbenchRegistry, and converts between apps and the titles shown for them. Look-alike
 * titles are told apart by stars, which are given and read back in the same order, favourites
 * first; a change of the favourites can therefore change which app a starred title means.
 * SynchronizeFavoriteApps derives one list of favourites from the other, guided by the changed
 * flags.
 */
#include "QorAfrApp.h"

#include <algorithm>

#include "QorWorkbench.h"
#include "QorWorkbenchRegistry.h"

QOR_IMPLEMENT_CLASS(QorAfrAbstractApps, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorAfrAppsList, QorAfrAbstractApps, "QorFrame")
QOR_IMPLEMENT_CLASS(QorAfrApp, QorAfrAbstractApps, "QorFrame")
QOR_IMPLEMENT_CLASS(l_QorAfrApp, QorAfrApp, "QorFrame")

namespace {

const QorUnicodeString kClosing(")");
const QorUnicodeString kStarred("*)");

// Splits a title shown as "Title (Suffix**)" into "Title (Suffix)" and the number of stars.
std::pair<QorUnicodeString, int> Unstarred(const QorUnicodeString& shown) {
  const std::u32string& chars = shown.chars();
  if (chars.empty() || chars.back() != U')') return {shown, 0};
  std::size_t stars = 0;
  while (stars + 1 < chars.size() && chars[chars.size() - 2 - stars] == U'*') ++stars;
  // "A (B**)" has 7 characters and 2 stars, so the first 4, "A (B", are kept and the parenthesis
  // is put back.
  std::u32string plain = chars.substr(0, chars.size() - 1 - stars) + U")";
  return {QorUnicodeString(std::move(plain)), static_cast<int>(stars)};
}

// The apps in the order in which titles pick among look-alikes: the favourite apps, then the others in
// registration order.
std::vector<l_QorAfrApp*> AppsInTitleOrder(const QorWorkbenchRegistryState& registry) {
  std::vector<l_QorAfrApp*> ordered;
  for (const QorString& name : registry.favouriteAppNames)
    if (auto found = registry.appsByName.find(name); found != registry.appsByName.end())
      ordered.push_back(found->second);
  for (const auto& app : registry.apps)
    if (std::find(ordered.begin(), ordered.end(), app.get()) == ordered.end()) ordered.push_back(app.get());
  return ordered;
}

// Appends title to the titles built so far, adding a star before the closing parenthesis of a typed app's
// title for as long as it repeats one of them.
void AppendUnique(QorListOfQorUnicodeString& titles, QorUnicodeString title, int type) {
  // Type 0 titles and titles without a parenthesis are appended even when they repeat one. Three
  // typed apps shown as "Part (New)" come out as "Part (New)", "Part (New*)" and "Part (New**)".
  if (type != 0 && title.SearchSubString(kClosing) >= 0)
    while (titles.Locate(title) != 0) {
      const std::u32string& chars = title.chars();
      std::size_t last = chars.rfind(U')');
      title = QorUnicodeString(chars.substr(0, last) + U"*" + chars.substr(last));
    }
  titles.Append(title);
}

}  // namespace

QorAfrAbstractApps::QorAfrAbstractApps(const QorString& name, const QorUnicodeString& title, int type)
    : _name(name), _title(title), _type(type) {}

QorAfrAppsList::QorAfrAppsList(const QorString& name) : QorAfrAbstractApps(name, QorUnicodeString(), 0) {}

QorAfrAppsList::~QorAfrAppsList() {
  SetChildren({});
}

QorAfrAbstractApps* QorAfrAppsList::GetFirstChild() const {
  return _children.empty() ? nullptr : _children.front().get();
}

void QorAfrAppsList::SetChildren(const std::vector<QorAfrAbstractApps*>& children) {
  // The old links are cleared while _children still holds the nodes. An app has a single _next, so
  // a link left over would lead anyone walking the new list into the former order.
  for (const auto& child : _children) child->_next = nullptr;
  _children.clear();
  for (QorAfrAbstractApps* child : children) {
    if (!child) continue;
    if (!_children.empty()) _children.back()->_next = child;
    _children.emplace_back(child);
  }
}

QorAfrApp::QorAfrApp(const QorString& name, const QorUnicodeString& title, const QorString& workbench,
                     int type)
    : QorAfrAbstractApps(name, title, type), _workbench(workbench) {}

QorUnicodeString QorAfrApp::GetDisplayTitle() const {
  return GetTitle() + l_QorAfrApp::GetAppTitleSuffixFromType(GetType());
}

l_QorAfrApp::l_QorAfrApp(const QorString& name, const QorUnicodeString& title, const QorString& workbench,
                         int type)
    : QorAfrApp(name, title, workbench, type) {}

l_QorAfrApp::~l_QorAfrApp() = default;

l_QorAfrApp* QorRegisterAppIn(QorWorkbenchRegistryState& state, const QorString& name,
                              const QorUnicodeString& title, const QorString& workbench, int type) {
  // A refused registration returns null and leaves the state untouched; names have to be unique
  // because appsByName finds apps by them.
  if (name.IsEmpty() || workbench.IsEmpty() || type < 0 || state.appsByName.contains(name)) return nullptr;
  auto app = QorAdopt(new l_QorAfrApp(name, title, workbench, type));
  // The map takes the bare pointer and apps the smart pointer, so an app removed from apps has to
  // leave the map as well.
  state.appsByName.emplace(name, app.get());
  state.apps.push_back(app);
  return app.get();
}

l_QorAfrApp* l_QorAfrApp::RegisterApp(const QorString& name, const QorUnicodeString& title,
                                      const QorString& workbench, int type) {
  return QorRegisterAppIn(QorGetWorkbenchRegistry(), name, title, workbench, type);
}

l_QorAfrApp* l_QorAfrApp::GetApp(const QorString& name) {
  const auto& byName = QorGetWorkbenchRegistry().appsByName;
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

QorList<l_QorAfrApp*> l_QorAfrApp::GetApps() {
  QorList<l_QorAfrApp*> all;
  for (const auto& app : QorGetWorkbenchRegistry().apps) all.Append(app.get());
  return all;
}

l_QorAfrApp* l_QorAfrApp::GetAppFromTitle(const QorUnicodeString& title) {
  if (title.IsEmpty()) return nullptr;
  std::vector<l_QorAfrApp*> ordered = AppsInTitleOrder(QorGetWorkbenchRegistry());
  // Display titles are tried on the whole list before bare titles, so an app found by its bare
  // title does not win over one whose display title matches.
  for (l_QorAfrApp* app : ordered)
    if (app->GetDisplayTitle() == title) return app;
  for (l_QorAfrApp* app : ordered)
    if (app->GetTitle() == title) return app;
  auto [plain, stars] = Unstarred(title);
  if (stars == 0) return nullptr;
  // The countdown stands last in the test, so it moves only for apps whose title matches. "Part
  // (New*)" gives 1 star: the first match lowers it to 0 and the second is returned, the one
  // AppendUnique gave that star.
  for (l_QorAfrApp* app : ordered)
    if (app->GetType() != 0 && app->GetDisplayTitle() == plain && stars-- == 0) return app;
  return nullptr;
}

QorAfrAbstractApps* l_QorAfrApp::GetFavoriteList() {
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  // The list is made when there is none yet and refilled at each call; names without a registered
  // app are left out.
  if (!registry.favouriteApps) registry.favouriteApps = QorAdopt(new QorAfrAppsList("FavoriteApps"));
  std::vector<QorAfrAbstractApps*> children;
  for (const QorString& name : registry.favouriteAppNames)
    if (l_QorAfrApp* app = GetApp(name)) children.push_back(app);
  registry.favouriteApps->SetChildren(children);
  return registry.favouriteApps.get();
}

QorUnicodeString l_QorAfrApp::GetAppTitleSuffixFromType(int type) {
  const auto& suffixes = QorGetWorkbenchRegistry().typeSuffixes;
  auto found = suffixes.find(type);
  return type == 0 || found == suffixes.end() ? QorUnicodeString() : found->second;
}

void l_QorAfrApp::SetAppTitleSuffix(int type, const QorUnicodeString& suffix) {
  if (type != 0) QorGetWorkbenchRegistry().typeSuffixes[type] = suffix;
}

void l_QorAfrApp::RetrieveAllAppsTitle(QorListOfQorUnicodeString& titles) {
  // The titles are made unique in a list of their own: titles already in the caller's list could
  // otherwise add stars, and GetAppFromTitle would count to the wrong app.
  QorListOfQorUnicodeString built;
  for (l_QorAfrApp* app : AppsInTitleOrder(QorGetWorkbenchRegistry()))
    AppendUnique(built, app->GetDisplayTitle(), app->GetType());
  titles.Append(built);
}

// Favourite apps stay while their workbench is a favourite, grouped in workbench order; a
// workbench with none gets the first registered app that starts it. With favourites W1 and W2,
// favourite apps A1 and A2 for W1 and a registered app B for W2, the result is A1, A2, B.
std::vector<QorString> QorFavouriteAppsFromWorkbenches(const QorWorkbenchRegistryState& state) {
  std::vector<QorString> names;
  for (const QorString& workbench : state.favouriteNames) {
    bool kept = false;
    for (const QorString& appName : state.favouriteAppNames) {
      auto app = state.appsByName.find(appName);
      if (app == state.appsByName.end() || app->second->GetWorkbenchToStart() != workbench) continue;
      if (std::find(names.begin(), names.end(), appName) == names.end()) names.push_back(appName);
      kept = true;
    }
    if (kept) continue;
    for (const auto& app : state.apps)
      if (app->GetWorkbenchToStart() == workbench) {
        names.push_back(app->GetName());
        break;
      }
  }
  return names;
}

namespace {

std::vector<QorString> FavouriteWorkbenchesFromApps(const QorWorkbenchRegistryState& state) {
  std::vector<QorString> names;
  for (const QorString& appName : state.favouriteAppNames) {
    auto app = state.appsByName.find(appName);
    if (app == state.appsByName.end()) continue;
    const QorString& workbench = app->second->GetWorkbenchToStart();
    // Several apps can start the same workbench, which is listed once; workbenches beyond
    // MaxFavorites are dropped.
    if (static_cast<int>(names.size()) < QorWorkbench::MaxFavorites &&
        std::find(names.begin(), names.end(), workbench) == names.end())
      names.push_back(workbench);
  }
  return names;
}

}  // namespace

int l_QorAfrApp::SynchronizeFavoriteApps(int appsWin, int force) {
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  bool appsChanged = registry.favouriteAppsChanged;
  bool workbenchesChanged = registry.favouritesChanged;
  registry.favouriteAppsChanged = registry.favouritesChanged = false;
  if (!force && !appsChanged && !workbenchesChanged) return 0;
  // If one list alone changed, it is the source whatever appsWin says; appsWin decides when both
  // changed or force is set. With only the apps changed and both arguments 0, the workbenches are
  // still derived from the apps.
  bool fromApps = (appsChanged && workbenchesChanged) || force ? appsWin != 0 : appsChanged;
  if (fromApps) {
    registry.favouriteNames = FavouriteWorkbenchesFromApps(registry);
    QorStoreFavourites(registry);
  } else {
    registry.favouriteAppNames = QorFavouriteAppsFromWorkbenches(registry);
    QorStoreFavouriteApps(registry);
  }
  return 1;
}

int QorAfrListAppsController::UpdateFavoriteList(const QorListOfQorUnicodeString& titles) {
  // Every title is resolved against the favourites as they were, so that the stars keep their meaning.
  std::vector<QorString> names;
  // Titles that match no app and repeats of an app are dropped, so the returned count can be below
  // the number of titles.
  for (const QorUnicodeString& title : titles) {
    l_QorAfrApp* app = l_QorAfrApp::GetAppFromTitle(title);
    if (app && std::find(names.begin(), names.end(), app->GetName()) == names.end())
      names.push_back(app->GetName());
  }
  QorWorkbenchRegistryState& registry = QorGetWorkbenchRegistry();
  registry.favouriteAppNames = std::move(names);
  registry.favouriteAppsChanged = true;
  QorStoreFavouriteApps(registry);
  return static_cast<int>(registry.favouriteAppNames.size());
}

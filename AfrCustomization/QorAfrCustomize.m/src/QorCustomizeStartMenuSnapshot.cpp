// The favourites, locks and workbench accelerators kept for the Customize dialog's undo history.
#include "QorCustomizeStartMenuSnapshot.h"

#include "QorAfrApp.h"
#include "QorWorkbench.h"

namespace {

// The registered favourites only: one whose workbench is not registered is not shown on the page, and
// SetFavWorkbenches keeps it in its place.
std::vector<QorString> FavouritesNow() {
  std::vector<QorString> names;
  for (QorWorkbench* workbench : QorWorkbench::GetFavWorkbenches(0))
    if (workbench) names.push_back(workbench->GetName());
  return names;
}

std::vector<QorString> FavouriteAppsNow() {
  std::vector<QorString> names;
  QorAfrAbstractApps* list = l_QorAfrApp::GetFavoriteList();
  for (QorAfrAbstractApps* app = list ? list->GetFirstChild() : nullptr; app; app = app->GetNext())
    names.push_back(app->GetName());
  return names;
}

std::map<QorString, QorString> AcceleratorsNow() {
  std::map<QorString, QorString> accelerators;
  for (QorWorkbench* workbench : QorWorkbench::GetWorkbenches())
    if (workbench) accelerators[workbench->GetName()] = workbench->GetAccelerator();
  return accelerators;
}

// The title under which GetAppFromTitle answers that app: its display title, with as many stars before the
// closing parenthesis as tell it apart from the apps of the same title and type. Empty when none does.
QorUnicodeString TitleShowing(const l_QorAfrApp& app) {
  QorUnicodeString title = app.GetDisplayTitle();
  for (int stars = 0; stars <= 1000; ++stars) {
    if (l_QorAfrApp::GetAppFromTitle(title) == &app) return title;
    std::u32string chars = title.chars();
    const std::size_t closing = chars.rfind(U')');
    if (closing == std::u32string::npos) break;
    chars.insert(closing, 1, U'*');
    title = QorUnicodeString(std::move(chars));
  }
  return QorUnicodeString();
}

}  // namespace

QorString QorCustomizeStartMenuSnapshot::PresentFingerprint() {
  QorString fingerprint = "favourites:";
  for (const QorString& name : FavouritesNow()) fingerprint += " " + name;
  fingerprint += "\napps:";
  for (const QorString& name : FavouriteAppsNow()) fingerprint += " " + name;
  fingerprint += "\nlocked:";
  for (const QorUnicodeString& title : QorWorkbench::GetCurrentListOfForbiddenWkbs())
    fingerprint += "\t" + title.ConvertToUTF8();
  fingerprint += "\n";
  for (const auto& [name, accelerator] : AcceleratorsNow()) fingerprint += name + "=" + accelerator + "\n";
  return fingerprint;
}

QorCustomizeStartMenuSnapshot::QorCustomizeStartMenuSnapshot()
    : _favourites(FavouritesNow()),
      _favouriteApps(FavouriteAppsNow()),
      _forbidden(QorWorkbench::GetCurrentListOfForbiddenWkbs()),
      _accelerators(AcceleratorsNow()) {}

// Only what differs is set: each setter stores its value at once.
void QorCustomizeStartMenuSnapshot::PutBack() const {
  if (QorWorkbench::GetCurrentListOfForbiddenWkbs() != _forbidden)
    QorWorkbench::SetCurrentListOfForbiddenWkbs(_forbidden);
  // The favourite apps first, as the page hands them over: the favourite workbenches follow them.
  if (FavouriteAppsNow() != _favouriteApps) {
    QorListOfQorUnicodeString titles;
    for (const QorString& name : _favouriteApps)
      if (l_QorAfrApp* app = l_QorAfrApp::GetApp(name))
        if (QorUnicodeString title = TitleShowing(*app); !title.IsEmpty()) titles.Append(title);
    QorAfrListAppsController::UpdateFavoriteList(titles);
  }
  if (FavouritesNow() != _favourites) {
    QorListOfQorWorkbench favourites;
    for (const QorString& name : _favourites)
      if (QorWorkbench* workbench = QorWorkbench::GetWorkbench(name)) favourites.Append(workbench);
    QorWorkbench::SetFavWorkbenches(favourites);
  }
  for (const auto& [name, accelerator] : _accelerators)
    if (QorWorkbench* workbench = QorWorkbench::GetWorkbench(name);
        workbench && workbench->GetAccelerator() != accelerator)
      workbench->SetAccelerator(accelerator, 1);
}

/*
 * Checks how apps, their shown titles and the two favourite lists, of apps and of workbenches,
 * depend on each other. Titles are worked out from the current order of the apps, favourites
 * first, so one title can mean another app once the favourites change. Registry, settings and
 * environment are shared by the whole process; the fixture clears them around each test and keeps
 * the stored settings in a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrApp.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorWorkbench.h"

namespace {

// Apps of three workbenches: "Viewer" twice as a web app (type 1) and once as an ordinary app.
class QorApps : public testing::Test {
 protected:
  // Also called from inside a test to play a new run of the program. As _settings is a member of
  // the fixture, the second call points to the same directory, and what was stored there can be
  // read back.
  void SetUp() override {
    QorWorkbench::ClearRegistry();  // whatever a frame of an earlier test left
    QorFrameEnvironment::SetSettingsDirectory(QorString(_settings.str()));
    QorSettingRepository::ResetAll();
    for (const char* name : {"Draft", "Review", "Print"}) QorWorkbench::RegisterWorkbench(name, name);
    l_QorAfrApp::SetAppTitleSuffix(1, " (Web)");
    l_QorAfrApp::RegisterApp("DraftApp", "Draft", "Draft");
    l_QorAfrApp::RegisterApp("WebViewerA", "Viewer", "Review", 1);
    l_QorAfrApp::RegisterApp("WebViewerB", "Viewer", "Print", 1);
    l_QorAfrApp::RegisterApp("Viewer", "Viewer", "Print");
  }
  // The temporary directory goes with the fixture, after TearDown, so it still exists while the
  // repository and the environment are reset.
  void TearDown() override {
    QorWorkbench::ClearRegistry();
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }
  static std::vector<std::string> Texts(const QorListOfQorUnicodeString& list) {
    std::vector<std::string> texts;
    for (const QorUnicodeString& text : list) texts.push_back(text.ConvertToUTF8().str());
    return texts;
  }
  static std::vector<std::string> FavouriteApps() {
    std::vector<std::string> names;
    for (QorAfrAbstractApps* child = l_QorAfrApp::GetFavoriteList()->GetFirstChild(); child;
         child = child->GetNext())
      names.push_back(child->GetName().str());
    return names;
  }
  static std::vector<std::string> FavouriteWorkbenches() {
    std::vector<std::string> names;
    for (QorWorkbench* entry : QorWorkbench::GetFavWorkbenches(1)) names.push_back(entry->GetName().str());
    return names;
  }
  // A text in place of a null app lets the tests compare the answer without following a null
  // pointer.
  static std::string AppShownAs(const char* title) {
    l_QorAfrApp* app = l_QorAfrApp::GetAppFromTitle(title);
    return app ? app->GetName().str() : "(none)";
  }
  // The names must be ones that SetUp registered, as the result of the lookup goes into the list
  // as it is.
  static QorListOfQorWorkbench Entries(std::initializer_list<const char*> names) {
    QorListOfQorWorkbench list;
    for (const char* name : names) list.Append(QorWorkbench::GetWorkbench(name));
    return list;
  }

  QorTempDir _settings;
};

TEST_F(QorApps, RepeatedTitlesOfTypedAppsGetOneMoreStarEachAndLeadBackToTheirApp) {
  // SetUp gave a suffix to type 1 alone, so other types answer an empty text.
  EXPECT_EQ(l_QorAfrApp::GetAppTitleSuffixFromType(0), QorUnicodeString());
  EXPECT_EQ(l_QorAfrApp::GetAppTitleSuffixFromType(7), QorUnicodeString());
  // Titles are appended, so the entry already in the list stays in front. WebViewerA takes "Viewer
  // (Web)"; WebViewerB would read the same and gets a star inside the bracket. The ordinary Viewer
  // has no suffix and repeats neither of them.
  QorListOfQorUnicodeString titles{"kept"};
  l_QorAfrApp::RetrieveAllAppsTitle(titles);
  EXPECT_EQ(Texts(titles),
            (std::vector<std::string>{"kept", "Draft", "Viewer (Web)", "Viewer (Web*)", "Viewer"}));

  EXPECT_EQ(AppShownAs("Viewer (Web)"), "WebViewerA");
  EXPECT_EQ(AppShownAs("Viewer (Web*)"), "WebViewerB");
  EXPECT_EQ(AppShownAs("Viewer (Web**)"), "(none)");
  EXPECT_EQ(AppShownAs("Viewer"), "Viewer");  // the plain title of the ordinary app comes first
  EXPECT_EQ(AppShownAs("Draft"), "DraftApp");
  EXPECT_EQ(AppShownAs(""), "(none)");

  // Favourites come first, so the favourite shows the plain suffix and the other one the star.
  QorAfrListAppsController::UpdateFavoriteList({"Viewer (Web*)"});
  EXPECT_EQ(FavouriteApps(), (std::vector<std::string>{"WebViewerB"}));
  EXPECT_EQ(AppShownAs("Viewer (Web)"), "WebViewerB");
  EXPECT_EQ(AppShownAs("Viewer (Web*)"), "WebViewerA");
}

TEST_F(QorApps, FavouriteAppsAreReadAgainstTheFavouritesAsTheyWere) {
  QorAfrListAppsController::UpdateFavoriteList({"Viewer (Web)", "Viewer (Web*)"});
  ASSERT_EQ(FavouriteApps(), (std::vector<std::string>{"WebViewerA", "WebViewerB"}));
  // Swapping the two lines swaps the apps: each title still means what it showed.
  EXPECT_EQ(QorAfrListAppsController::UpdateFavoriteList(
                {"Viewer (Web*)", "Unknown", "Viewer (Web)", "Viewer (Web)"}),
            2);
  // In the old order the star means WebViewerB and the plain suffix WebViewerA; "Unknown" is
  // dropped and the repeated title counts once, which gives 2. Were titles read while the list
  // changed, WebViewerB would lead by then and "Viewer (Web)" would mean it too.
  EXPECT_EQ(FavouriteApps(), (std::vector<std::string>{"WebViewerB", "WebViewerA"}));

  // They are stored: a new run finds them.
  QorWorkbench::ClearRegistry();
  // Registry and repository are emptied so that the stored settings alone can carry the favourites
  // over. SetUp registers the apps again before the restore, so that the stored entries have apps
  // to refer to.
  QorSettingRepository::ResetAll();
  SetUp();
  QorWorkbench::RestoreFromSettings();
  EXPECT_EQ(FavouriteApps(), (std::vector<std::string>{"WebViewerB", "WebViewerA"}));
}

TEST_F(QorApps, SynchronisationTakesTheSideThatChanged) {
  struct Case {
    const char* what;
    bool editApps;
    bool editWorkbenches;
    // Decides just when both sides changed. With one side changed the other follows, whatever this
    // value is.
    int appsWin;
    int force;
    // 1 when a synchronisation was carried out, 0 when there was nothing to do. A forced one
    // answers 1 even with both lists unchanged.
    int answer;
    std::vector<std::string> apps;
    std::vector<std::string> workbenches;
  };
  // A favourite app that starts a favourite workbench stays; the other favourite workbenches bring their
  // first app.
  const std::vector<Case> cases = {
      {"nothing changed", false, false, 1, 0, 0, {}, {}},
      {"workbenches changed: apps follow",
       false,
       true,
       1,
       0,
       1,
       {"WebViewerB", "DraftApp"},
       {"Print", "Draft"}},
      {"apps changed: workbenches follow",
       true,
       false,
       0,
       0,
       1,
       {"Viewer", "WebViewerA"},
       {"Print", "Review"}},
      {"both changed, apps win", true, true, 1, 0, 1, {"Viewer", "WebViewerA"}, {"Print", "Review"}},
      {"both changed, workbenches win", true, true, 0, 0, 1, {"Viewer", "DraftApp"}, {"Print", "Draft"}},
      {"forced from the workbenches", false, false, 0, 1, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    l_QorAfrApp::SynchronizeFavoriteApps(1, 0);  // settles what earlier cases changed
    QorAfrListAppsController::UpdateFavoriteList({});
    QorWorkbench::SetFavWorkbenches({});
    // Records the two empty lists as being in step, so that the edits below are the sole change
    // the next call sees.
    l_QorAfrApp::SynchronizeFavoriteApps(1, 0);
    if (c.editApps) QorAfrListAppsController::UpdateFavoriteList({"Viewer", "Viewer (Web)"});
    if (c.editWorkbenches) QorWorkbench::SetFavWorkbenches(Entries({"Print", "Draft"}));
    // With the workbenches Print and Draft and no favourite app, Print brings WebViewerB,
    // registered before Viewer, and Draft brings DraftApp. When both changed and the workbenches
    // win, Viewer already starts Print and stays, WebViewerA starts Review and goes, and DraftApp
    // is added.
    EXPECT_EQ(l_QorAfrApp::SynchronizeFavoriteApps(c.appsWin, c.force), c.answer);
    if (!c.editApps && !c.editWorkbenches) continue;
    EXPECT_EQ(FavouriteApps(), c.apps);
    EXPECT_EQ(FavouriteWorkbenches(), c.workbenches);
  }
}

// A refused registration answers null. The name must be new, while a title may repeat, as the
// fixture's three "Viewer" apps show.
TEST_F(QorApps, AnAppNeedsANameAWorkbenchAndATypeOfZeroOrMore) {
  EXPECT_EQ(l_QorAfrApp::RegisterApp("", "Title", "Draft"), nullptr);
  EXPECT_EQ(l_QorAfrApp::RegisterApp("New", "Title", ""), nullptr);
  EXPECT_EQ(l_QorAfrApp::RegisterApp("New", "Title", "Draft", -1), nullptr);
  EXPECT_EQ(l_QorAfrApp::RegisterApp("DraftApp", "Again", "Draft"), nullptr);
  ASSERT_NE(l_QorAfrApp::RegisterApp("New", "Title", "Draft", 2), nullptr);
  // No suffix was set for type 2, so the shown title is the plain one.
  EXPECT_EQ(l_QorAfrApp::GetApp("New")->GetDisplayTitle(), QorUnicodeString("Title"));
  EXPECT_TRUE(l_QorAfrApp::GetApp("New")->IsAKindOf("QorAfrAbstractApps"));
  // Four apps from SetUp and "New": the refused calls left nothing behind.
  EXPECT_EQ(l_QorAfrApp::GetApps().Size(), 5);
}

}  // namespace

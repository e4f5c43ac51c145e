/*
 * Tests the workbench registry directly, without a frame: lookups, fathers, favourites, locked
 * workbenches, accelerators and the workbenches a user creates. The registry and the setting
 * repositories are shared by the whole process, so the fixture clears them around its tests and
 * gives each test its own settings folder. A simulated restart drops both, registers the same
 * definition and restores from that folder, so what a test finds afterwards has gone through the
 * stored settings. Several tests register a workbench only after the restore, as a module loaded
 * late would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrApp.h"
#include "QorApplicationFrame.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorWorkbench.h"

namespace {

// Every test starts with an empty registry and a settings folder of its own. Restart() plays a new run of
// the application: the registry and the cached repositories are dropped, the same definition is registered
// again and what earlier runs stored is restored.
class QorWorkbenches : public testing::Test {
 protected:
  // The settings folder is set before the repositories are dropped and before anything is
  // registered, so that nothing is read from the folder of an earlier test.
  void SetUp() override {
    QorWorkbench::ClearRegistry();  // whatever a frame of an earlier test left
    QorFrameEnvironment::SetSettingsDirectory(QorString(_settings.str()));
    QorSettingRepository::ResetAll();
    RegisterDefinition();
  }
  // Runs before the fixture's members are destroyed, so the repositories are dropped while their
  // folder still exists.
  void TearDown() override {
    QorWorkbench::ClearRegistry();
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }

  // Two workshops, three workbenches of the first one with an app each, and a transient one.
  static void RegisterDefinition() {
    QorWorkbench::RegisterWorkbench("PartWks", "Part Workshop");
    QorWorkbench::RegisterWorkbench("DrawWks", "Drawing Workshop");
    QorWorkbench::RegisterWorkbench("Sketch", "Sketcher", "PartWks");
    QorWorkbench::RegisterWorkbench("Surface", "Surfaces", "PartWks");
    QorWorkbench::RegisterWorkbench("Solid", "Solids", "PartWks");
    // The 1 marks it as transient. It gets no app below, which makes it the example of a workbench
    // outside the apps list.
    QorWorkbench::RegisterWorkbench("Measure", "Measure", "PartWks", 1);
    l_QorAfrApp::RegisterApp("SketchApp", "Sketch App", "Sketch");
    l_QorAfrApp::RegisterApp("SurfaceApp", "Surfaces", "Surface");
    l_QorAfrApp::RegisterApp("SolidApp", "Solid App", "Solid");
  }
  // The settings folder stays the same, and that is the only way for data to pass from one run to
  // the next. Pointers to entries taken before the call must not be used after it, because the
  // registry they came from has been cleared. The definition is registered first, so the restore
  // finds its workbenches in place.
  static void Restart() {
    QorWorkbench::ClearRegistry();
    QorSettingRepository::ResetAll();
    RegisterDefinition();
    QorWorkbench::RestoreFromSettings();
  }
  static QorSettingRepository& Repository(const char* name) {
    return *QorSettingRepository::GetRepository(name);
  }
  static std::vector<std::string> Names(const QorListOfQorWorkbench& list) {
    std::vector<std::string> names;
    // A null entry stands for a favourite whose workbench is not registered, and it keeps its
    // place in the result.
    for (QorWorkbench* entry : list) names.push_back(entry ? entry->GetName().str() : "(null)");
    return names;
  }
  static QorListOfQorWorkbench Entries(std::initializer_list<const char*> names) {
    QorListOfQorWorkbench list;
    // An unknown name appends null, which the tests use on purpose to pass gaps to
    // SetFavWorkbenches.
    for (const char* name : names) list.Append(QorWorkbench::GetWorkbench(name));
    return list;
  }
  // Fills the favourites up to the limit with workbenches made for it.
  static void FillFavourites() {
    QorListOfQorWorkbench list;
    for (int i = 1; i <= QorWorkbench::MaxFavorites; ++i)
      list.Append(QorWorkbench::RegisterWorkbench(QorString("Filler") + QorString::FromInt(i), "Filler"));
    // A failed ASSERT leaves only this helper, and the calling test goes on. The fillers may share
    // a title, but their names must differ, as a repeated name is refused.
    ASSERT_EQ(QorWorkbench::SetFavWorkbenches(list), 0);
  }

  // Google Test builds a new fixture for every test, so each one gets a fresh folder.
  QorTempDir _settings;
};

TEST_F(QorWorkbenches, LooksEntriesUpByNameTitleAndApp) {
  EXPECT_EQ(Names(QorWorkbench::GetWorkbenches()),
            (std::vector<std::string>{"PartWks", "DrawWks", "Sketch", "Surface", "Solid", "Measure"}));
  // A name that is taken or empty gives null, and the entry registered first stays as it was.
  EXPECT_EQ(QorWorkbench::RegisterWorkbench("Sketch", "Another"), nullptr);
  EXPECT_EQ(QorWorkbench::RegisterWorkbench("", "Nameless"), nullptr);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Nowhere"), nullptr);

  // A title names the workbench first, then the workbench of the app shown under it.
  EXPECT_EQ(QorWorkbench::GetWorkbenchFromTitle("Solids")->GetName(), "Solid");
  EXPECT_EQ(QorWorkbench::GetWorkbenchFromTitle("Solid App")->GetName(), "Solid");
  EXPECT_EQ(QorWorkbench::GetWorkbenchFromTitle("Nothing"), nullptr);

  EXPECT_EQ(QorWorkbench::IsInAppsList("Sketch"), 1);
  // Measure is registered, but being in the apps list takes an app that belongs to the workbench.
  EXPECT_EQ(QorWorkbench::IsInAppsList("Measure"), 0);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketch")->GetApp()->GetTitle(), QorUnicodeString("Sketch App"));
  EXPECT_EQ(QorWorkbench::GetWorkbench("Measure")->GetApp(), nullptr);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Measure")->IsTransient(), 1);
}

TEST_F(QorWorkbenches, FatherIsFoundByNameEvenWhenRegisteredLater) {
  QorWorkbench* late = QorWorkbench::RegisterWorkbench("Assembly", "Assembly", "AsmWks");
  EXPECT_EQ(late->GetFather(), nullptr);
  QorWorkbench* workshop = QorWorkbench::RegisterWorkbench("AsmWks", "Assembly Workshop");
  // The same entry answered null before its workshop existed, so workbenches may be registered
  // ahead of their workshops.
  EXPECT_EQ(late->GetFather(), workshop);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketch")->GetFather()->GetName(), "PartWks");
  EXPECT_EQ(workshop->GetFather(), nullptr);
}

TEST_F(QorWorkbenches, FavouritesKeepTheirOrderSkipRepeatsAndStopAtTwelve) {
  // The null for "Nowhere" and the second "Solid" are skipped. The answer is still 0, because only
  // a list cut at the limit gives 1.
  EXPECT_EQ(QorWorkbench::SetFavWorkbenches(Entries({"Solid", "Nowhere", "Sketch", "Solid"})), 0);
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(1)), (std::vector<std::string>{"Solid", "Sketch"}));

  QorListOfQorWorkbench many = Entries({"Solid"});
  for (int i = 1; i <= QorWorkbench::MaxFavorites; ++i)
    many.Append(QorWorkbench::RegisterWorkbench(QorString("Extra") + QorString::FromInt(i), "Extra"));
  // Thirteen different workbenches are offered and twelve fit: Solid and Extra1 to Extra11.
  // Extra12 falls off the end, which the answer 1 reports.
  EXPECT_EQ(QorWorkbench::SetFavWorkbenches(many), 1);
  QorListOfQorWorkbench kept = QorWorkbench::GetFavWorkbenches(1);
  ASSERT_EQ(kept.Size(), QorWorkbench::MaxFavorites);
  // Lists count from 1, so MaxFavorites is itself the index of the last entry.
  EXPECT_EQ(kept[1]->GetName(), "Solid");
  EXPECT_EQ(kept[QorWorkbench::MaxFavorites]->GetName(), "Extra11");
}

TEST_F(QorWorkbenches, FavouritesAreFoundAgainAfterARestartEvenForAWorkbenchRegisteredLate) {
  QorWorkbench* plugin = QorWorkbench::RegisterWorkbench("Plugin", "Plug-in");
  // The favourites are kept by name, so the place of Plugin outlives a run in which nobody has
  // registered it.
  QorWorkbench::SetFavWorkbenches(Entries({"Surface", "Plugin", "Sketch"}));
  ASSERT_NE(plugin, nullptr);

  Restart();  // the module that registers "Plugin" is not loaded yet
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(1)),
            (std::vector<std::string>{"Surface", "(null)", "Sketch"}));
  // With 0, entries without a workbench are left out; with 1, they hold their place as null until
  // the workbench appears.
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(0)), (std::vector<std::string>{"Surface", "Sketch"}));
  QorWorkbench::RegisterWorkbench("Plugin", "Plug-in");
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(1)),
            (std::vector<std::string>{"Surface", "Plugin", "Sketch"}));

  // Removing every favourite is kept too: an empty list is not "never stored".
  QorWorkbench::SetFavWorkbenches({});
  Restart();
  EXPECT_TRUE(QorWorkbench::GetFavWorkbenches(1).IsEmpty());
}

TEST_F(QorWorkbenches, ForbiddenListTakesEffectAtTheNextStart) {
  // The empty title and the second "Solids" are dropped, which leaves two.
  QorWorkbench::SetCurrentListOfForbiddenWkbs({"Solids", "", "Sketcher", "Solids"});
  EXPECT_EQ(QorWorkbench::GetCurrentListOfForbiddenWkbs(), (QorListOfQorUnicodeString{"Solids", "Sketcher"}));
  // The current list and the flag of a workbench are separate. The list changes at once, whereas
  // the flag is set from the stored list at the next start.
  EXPECT_EQ(QorWorkbench::GetWorkbench("Solid")->IsForbidden(), 0);
  ASSERT_EQ(QorWorkbench::WriteForbiddenWkbsInSettings(), S_OK);

  int count = 0;
  QorListOfQorUnicodeString titles;
  // The count is stored beside the list and has to agree with it, as the reader takes no more
  // titles than the count says.
  ASSERT_EQ(Repository("AfrCustomizeStartMenu").ReadSetting("NbForbiddenWkbs", count), S_OK);
  ASSERT_EQ(Repository("AfrCustomizeStartMenu").ReadSetting("ForbiddenWorkbenches", titles), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(titles, (QorListOfQorUnicodeString{"Solids", "Sketcher"}));

  Restart();
  EXPECT_EQ(QorWorkbench::GetWorkbench("Solid")->IsForbidden(), 1);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Surface")->IsForbidden(), 0);
  EXPECT_EQ(QorWorkbench::GetCurrentListOfForbiddenWkbs(), titles);

  // Unlocking changes the current list only, until the next start.
  QorWorkbench::SetCurrentListOfForbiddenWkbs({});
  ASSERT_EQ(QorWorkbench::WriteForbiddenWkbsInSettings(), S_OK);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Solid")->IsForbidden(), 1);
  // An empty list removes the setting instead of storing an empty one.
  EXPECT_FALSE(Repository("AfrCustomizeStartMenu").IsPresent("ForbiddenWorkbenches"));
  Restart();
  EXPECT_EQ(QorWorkbench::GetWorkbench("Solid")->IsForbidden(), 0);
}

TEST_F(QorWorkbenches, StoredForbiddenCountBoundsTheList) {
  QorSettingRepository& startMenu = Repository("AfrCustomizeStartMenu");
  // The count is deliberately smaller than the list: with 1 and two titles, only the first title
  // is taken.
  startMenu.WriteSetting("NbForbiddenWkbs", 1);
  startMenu.WriteSetting("ForbiddenWorkbenches", QorListOfQorUnicodeString{"Solids", "Sketcher"});
  // Needed before Restart, which drops the cached repositories and with them what was only written
  // to the cache.
  startMenu.SaveRepository();
  Restart();
  EXPECT_EQ(QorWorkbench::GetCurrentListOfForbiddenWkbs(), (QorListOfQorUnicodeString{"Solids"}));
}

TEST_F(QorWorkbenches, AcceleratorsAreStoredOnlyWhenAsked) {
  ASSERT_EQ(QorWorkbench::GetWorkbench("Sketch")->SetAccelerator("Ctrl+Alt+S", 1), S_OK);
  QorWorkbench::GetWorkbench("Solid")->SetAccelerator("Ctrl+Alt+O", 0);
  Restart();
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketch")->GetAccelerator(), "Ctrl+Alt+S");
  // The accelerator set with 0 was never stored, so the next run starts without it.
  EXPECT_EQ(QorWorkbench::GetWorkbench("Solid")->GetAccelerator(), "");

  // A stored accelerator reaches a workbench registered after the restart.
  QorWorkbench::RegisterWorkbench("Plugin", "Plug-in")->SetAccelerator("F9", 1);
  Restart();
  // The stored value is already there when the registration returns, without another restore.
  EXPECT_EQ(QorWorkbench::RegisterWorkbench("Plugin", "Plug-in")->GetAccelerator(), "F9");
}

// --- User workbenches ---

class QorUserWorkbenches : public QorWorkbenches {
 protected:
  struct Entry {
    std::string name;
    std::string title;
    std::string father;
    // Lets EXPECT_EQ compare whole vectors of entries, field by field.
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  // The entries of "AfrCustomizeUserWorkbenches" as its count announces them.
  static std::vector<Entry> StoredEntries() {
    QorSettingRepository& users = Repository("AfrCustomizeUserWorkbenches");
    int count = 0;
    users.ReadSetting("nb_userWkb", count);
    std::vector<Entry> entries;
    for (int i = 1; i <= count; ++i) {
      QorString name, father;
      QorUnicodeString title;
      users.ReadSetting(QorString("userWorkName") + QorString::FromInt(i), name);
      users.ReadSetting(QorString("userWorkTitle") + QorString::FromInt(i), title);
      users.ReadSetting(QorString("userWorkFather") + QorString::FromInt(i), father);
      entries.push_back({name.str(), title.ConvertToUTF8().str(), father.str()});
    }
    return entries;
  }
};

TEST_F(QorUserWorkbenches, CreationRegistersTheWorkbenchItsAppAFavouriteAndASettingsEntry) {
  // One favourite is set first, to show that creation appends to the list and does not replace it.
  QorWorkbench::SetFavWorkbenches(Entries({"Solid"}));
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("NewConfig001PartWks", "My bench", "PartWks"), 0);

  QorWorkbench* created = QorWorkbench::GetWorkbench("NewConfig001PartWks");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->IsUserWorkbench(), 1);
  EXPECT_EQ(created->GetFather(), QorWorkbench::GetWorkbench("PartWks"));
  // The new workbench gets an app of its own, which carries its title.
  EXPECT_EQ(created->GetApp()->GetTitle(), QorUnicodeString("My bench"));
  EXPECT_EQ(QorWorkbench::IsInAppsList("NewConfig001PartWks"), 1);
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(1)),
            (std::vector<std::string>{"Solid", "NewConfig001PartWks"}));
  EXPECT_EQ(StoredEntries(), (std::vector<Entry>{{"NewConfig001PartWks", "My bench", "PartWks"}}));

  // A workshop nobody registered gets an entry, so that the workbench has a father.
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("Mine", "Mine", "OtherWks"), 0);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Mine")->GetFather()->GetName(), "OtherWks");
  Restart();
  // The definition does not contain OtherWks, so the restore has to make this entry again from the
  // stored father name.
  EXPECT_EQ(QorWorkbench::GetWorkbench("Mine")->GetFather()->GetName(), "OtherWks");
}

TEST_F(QorUserWorkbenches, CreationRefusesWhatCannotBeAUserWorkbench) {
  struct Case {
    const char* name;
    const char* title;
    const char* workshop;
  };
  // The first three cases each leave one field empty. The others take the name of a workbench, the
  // name of an app, and a workshop that is the new workbench itself. App names count too, because
  // the app made for a user workbench is registered under the workbench's name.
  for (Case c : {Case{"", "Title", "PartWks"}, Case{"Fresh", "", "PartWks"}, Case{"Fresh", "Title", ""},
                 Case{"Sketch", "Title", "PartWks"}, Case{"SolidApp", "Title", "PartWks"},
                 Case{"Fresh", "Title", "Fresh"}}) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.title + "/" + c.workshop);
    EXPECT_EQ(QorWorkbench::CreateUserWorkbench(c.name, c.title, c.workshop), 1);
  }
  // A refusal must leave nothing behind, neither in the registry nor in the settings.
  EXPECT_EQ(QorWorkbench::GetWorkbench("Fresh"), nullptr);
  EXPECT_TRUE(StoredEntries().empty());
  // Without a frame there is no current workshop.
  EXPECT_EQ(QorApplicationFrame::CreateUserWorkbench("Fresh", "Title"), 1);
}

TEST_F(QorUserWorkbenches, CreationWithFullFavouritesAnswersMinusOneAndStillCreates) {
  FillFavourites();
  // -1 is not a failure: the workbench exists and is stored, and only the place among the
  // favourites is missing. Callers must not treat every answer other than 0 as nothing created.
  EXPECT_EQ(QorWorkbench::CreateUserWorkbench("Late", "Late bench", "PartWks"), -1);
  EXPECT_NE(QorWorkbench::GetWorkbench("Late"), nullptr);
  // Locate gives 0 for an entry that is not in the list.
  EXPECT_EQ(QorWorkbench::GetFavWorkbenches(1).Locate(QorWorkbench::GetWorkbench("Late")), 0);
  EXPECT_EQ(StoredEntries().size(), 1u);
}

TEST_F(QorUserWorkbenches, DestructionRenumbersTheSettingsWithoutGaps) {
  for (const char* name : {"UserA", "UserB", "UserC"})
    ASSERT_EQ(QorWorkbench::CreateUserWorkbench(name, QorUnicodeString(name) + " bench", "PartWks"), 0);
  QorWorkbench::GetWorkbench("UserB")->SetAccelerator("F7", 1);
  // Chosen as the next workbench so that its destruction has to clear this choice as well.
  QorWorkbench::SetNextWorkbench("UserB");

  EXPECT_EQ(QorWorkbench::DestroyUserWorkbench("UserB"), 0);
  EXPECT_EQ(QorWorkbench::GetWorkbench("UserB"), nullptr);
  EXPECT_EQ(l_QorAfrApp::GetApp("UserB"), nullptr);
  // Otherwise the name of a workbench that no longer exists would stay selected.
  EXPECT_EQ(QorWorkbench::GetNextWorkbench(), "");
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(1)), (std::vector<std::string>{"UserA", "UserC"}));
  // UserC moves from number 3 to number 2, because the entries are read as an unbroken run from 1
  // to the count.
  EXPECT_EQ(StoredEntries(),
            (std::vector<Entry>{{"UserA", "UserA bench", "PartWks"}, {"UserC", "UserC bench", "PartWks"}}));
  QorSettingRepository& users = Repository("AfrCustomizeUserWorkbenches");
  // The old third entry is removed from the repository, not merely hidden behind the lower count.
  for (const char* key : {"userWorkName3", "userWorkTitle3", "userWorkFather3"})
    EXPECT_FALSE(users.IsPresent(key));

  // What is left comes back at the next start, with its father, app and favourite place.
  Restart();
  EXPECT_EQ(QorWorkbench::GetWorkbench("UserB"), nullptr);
  QorWorkbench* restored = QorWorkbench::GetWorkbench("UserC");
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->IsUserWorkbench(), 1);
  EXPECT_EQ(restored->GetFather()->GetName(), "PartWks");
  EXPECT_EQ(restored->GetTitle(), QorUnicodeString("UserC bench"));
  EXPECT_EQ(Names(QorWorkbench::GetFavWorkbenches(1)), (std::vector<std::string>{"UserA", "UserC"}));
  EXPECT_EQ(QorWorkbench::GetWorkbench("UserB"), nullptr);
}

TEST_F(QorUserWorkbenches, DestructionReachesSettingsEntriesOfWorkbenchesNotLoaded) {
  QorSettingRepository& users = Repository("AfrCustomizeUserWorkbenches");
  // Writes an entry by hand and does not restore it, so the settings know a workbench that the
  // registry does not.
  users.WriteSetting("nb_userWkb", 1);
  users.WriteSetting("userWorkName1", "Elsewhere");
  users.WriteSetting("userWorkTitle1", QorUnicodeString("Elsewhere bench"));
  users.WriteSetting("userWorkFather1", "DrawWks");
  users.SaveRepository();

  // Removing the settings entry is enough for the answer 0. The second call finds neither an entry
  // nor a workbench and answers 1.
  EXPECT_EQ(QorWorkbench::DestroyUserWorkbench("Elsewhere"), 0);
  EXPECT_TRUE(StoredEntries().empty());
  EXPECT_EQ(QorWorkbench::DestroyUserWorkbench("Elsewhere"), 1);
  // A workbench of the definition is never destroyed.
  EXPECT_EQ(QorWorkbench::DestroyUserWorkbench("Sketch"), 1);
  EXPECT_NE(QorWorkbench::GetWorkbench("Sketch"), nullptr);
}

TEST_F(QorUserWorkbenches, RetitlingChangesTheOwnAppButNotTheSettings) {
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("UserA", "Old title", "PartWks"), 0);
  // The title passes on to the app made together with the workbench, and the lookup by title
  // follows it. The stored entry keeps the title given at creation.
  QorWorkbench::GetWorkbench("UserA")->SetTitle("New title");
  EXPECT_EQ(l_QorAfrApp::GetApp("UserA")->GetTitle(), QorUnicodeString("New title"));
  EXPECT_EQ(QorWorkbench::GetWorkbenchFromTitle("New title")->GetName(), "UserA");
  EXPECT_EQ(StoredEntries()[0].title, "Old title");
  // A workbench of the definition keeps its app's title.
  QorWorkbench::GetWorkbench("Solid")->SetTitle("Bodies");
  // SolidApp was registered with a title of its own, so renaming the workbench to "Bodies" leaves
  // it alone.
  EXPECT_EQ(l_QorAfrApp::GetApp("SolidApp")->GetTitle(), QorUnicodeString("Solid App"));
}

}  // namespace

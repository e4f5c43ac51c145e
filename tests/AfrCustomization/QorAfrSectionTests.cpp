/*
 * Drives the services that add, remove, restore and rename whole sections and groups, and checks
 * that the frame's copy, the local copy and the saved preferences agree. Trees are compared as
 * text, name[children], where a star marks a node of the user's. An edited standard section leaves
 * its standard copy behind the user's, so a look-up by name finds the user's first. Sections taken
 * out come back in a list counted from 1, and the caller must release them. To see what lasts, a
 * test saves, restarts and looks everything up again, since pointers from before the restart no
 * longer count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorIAfrCustomize.h"
#include "QorPalette.h"
#include "QorTestFrame.h"

namespace {

using Private = QorAfrCustomizePrivateServices;
using Services = QorAfrCustomizeServices;

// A detached group of the user's: name[children...], each child a starter of its own name.
QorCmdContainer* NewGroup(const char* name, std::initializer_list<const char*> starters) {
  // Sections are built with this too, by nesting one group in another. The caller owns the result
  // until a service takes it, so a group that was refused must be released by the test.
  auto* group = new QorCmdContainer(name, 0);
  for (const char* command : starters) {
    auto* starter = new QorCmdStarter(command, 0);
    starter->SetCommand(command);
    group->AddChild(starter);
  }
  return group;
}

// Releases the sections a service handed back.
void ReleaseAll(QorListPtrQorBaseUnknown& removed) {
  for (QorBaseUnknown* object : removed) object->Release();
  // The list is emptied as well, so that a test may call this in each round and TearDown does not
  // release the same objects twice.
  removed.RemoveAll();
}

class QorAfrSections : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  // Runs before the members are destroyed, so the sections are released while the frame still
  // exists.
  void TearDown() override { ReleaseAll(removed); }
  l_QorApplicationFrame* Frame() const { return test.Frame(); }
  QorCmdWorkbench* Design() const { return test.Workshop()->GetWorkbench("PartShapes"); }

  QorTestFrame test{QorTestFrame::DataDefinition("customization.json")};
  QorListPtrQorBaseUnknown removed;
};

}  // namespace

TEST_F(QorAfrSections, AGroupGoesIntoBothCopiesWithItsWeightAndTheCallersVariableUnchanged) {
  QorCmdContainer* features = Child(Frame(), "Features");
  QorCmdContainer* target = Child(features, "FeatureGroup");
  QorCmdContainer* group = NewGroup("New", {"x"});
  // The nested group lets the test see whether the weight reaches below the first level: the group
  // is New[x Inner[z]].
  group->AddChild(NewGroup("Inner", {"z"}));
  // AddGroup makes a second copy for the workbench; a separate variable shows that the caller's
  // pointer still names the frame's copy afterwards.
  QorCmdContainer* variable = group;
  // Inserted before Pocket, so the order becomes Pad, New, Pocket.
  ASSERT_EQ(Services::AddGroup(features, variable, target, Starter(target, "Pocket"), 0.3f), 0);
  EXPECT_EQ(variable, group);
  EXPECT_EQ(QorShapeOf(target), "FeatureGroup*[Pad* New*[x* Inner*[z*]] Pocket*]");
  QorCmdContainer* local = Child(Child(Child(Design(), "Features"), "FeatureGroup"), "New");
  ASSERT_NE(local, nullptr);
  EXPECT_NE(local, group);
  for (QorCmdAccess* copy : {static_cast<QorCmdAccess*>(group), static_cast<QorCmdAccess*>(local)}) {
    EXPECT_FLOAT_EQ(copy->GetWeight(), 0.3f);
    EXPECT_FLOAT_EQ(copy->GetChild()->GetWeight(), 0.3f);
    // The first child is x, the next one Inner, and its child is z, the deepest node.
    EXPECT_FLOAT_EQ(copy->GetChild()->GetNext()->GetChild()->GetWeight(), 0.3f);
  }
  // The weight goes to the added group and what is in it, not to its neighbours.
  EXPECT_FLOAT_EQ(Starter(target, "Pocket")->GetWeight(), 1.0f);
  EXPECT_TRUE(Child(Design(), "Features")->IsLocal(QorCmdAccess::LocalToWorkbench));

  // A group already in a tree, a section that refuses customisation, an access outside the parent given.
  EXPECT_EQ(Services::AddGroup(features, variable, nullptr, nullptr, 1.0f), 1);
  QorCmdContainer* other = NewGroup("Other", {});
  // The answers differ: 3 for a section that refuses customisation, 1 for arguments that do not
  // fit.
  EXPECT_EQ(Services::AddGroup(Child(Frame(), "Locked"), other, nullptr, nullptr, 1.0f), 3);
  // "Open" lies under Standard and not under the target. The refusal before this one must have
  // left the group without a parent, or this call would be refused for the wrong reason.
  EXPECT_EQ(Services::AddGroup(features, other, target, Starter(Child(Frame(), "Standard"), "Open"), 1.0f),
            1);
  EXPECT_EQ(other->GetParent(), nullptr);
  // Both calls refused the group, so it still belongs to the test.
  other->Release();
}

TEST(QorAfrGroupPlaceholder, AGroupForAPlaceholderSectionTakesThePlaceholdersPlace) {
  struct Case {
    bool localPlaceholder;
    const char* shape;
  };
  // A placeholder that is not local to the workbench stays in the tree, with the new group behind
  // it; one that is local goes altogether and leaves New alone in the group.
  for (const Case& row :
       {Case{false, "Spare*[SpareGroup*[NoCmdStarter*- New*]]"}, Case{true, "Spare*[SpareGroup*[New*]]"}}) {
    // A frame for each row, because adding the group changes the tree that the next row would
    // start from.
    QorTestFrame frame(QorTestFrame::DataDefinition("customization.json"));
    QorCmdContainer* spare = Child(frame.Frame(), "Spare");
    QorCmdStarter* placeholder = Starter(Child(spare, "SpareGroup"), "NoCmdStarter");
    // Must be set before the group is added, since the flag decides what becomes of the
    // placeholder.
    if (row.localPlaceholder) placeholder->MakeLocal(QorCmdAccess::LocalToWorkbench, 1);
    QorCmdContainer* group = NewGroup("New", {});
    // Before the placeholder means at the end.
    ASSERT_EQ(Services::AddGroup(spare, group, nullptr, placeholder, 1.0f), 0);
    EXPECT_EQ(QorShapeOf(spare), row.shape);
    // The workbench has no copy of the section: it gets one, which is saved.
    EXPECT_EQ(QorShapeOf(Child(frame.Workshop()->GetCurrentWorkbench(), "Spare")), row.shape);
    // The section is now customised, so there is something to save.
    EXPECT_NE(frame.Frame()->GetPreferences(), nullptr);
  }
}

TEST_F(QorAfrSections, AddingASectionPutsItAtFrameLevelAndACopyIntoTheWorkbench) {
  QorCmdContainer* features = Child(Frame(), "Features");
  QorCmdContainer* mine = NewGroup("Mine", {});
  mine->AddChild(NewGroup("MineGroup", {"Open"}));
  QorCmdContainer* copy = nullptr;
  // The place is given by a section of the frame, yet the workbench's copy must land before the
  // workbench's own "Features".
  ASSERT_EQ(Services::AddSection(mine, copy, features, test.Workshop(), Design()), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Child(Frame(), "Mine"), mine);
  EXPECT_EQ(mine->GetNext(), features);
  EXPECT_EQ(Child(Design(), "Mine"), copy);
  EXPECT_EQ(copy->GetNext(), Child(Design(), "Features"));
  // In both copies the flag is 0 on the section itself and 1 on the group in it.
  for (QorCmdContainer* section : {mine, copy}) {
    EXPECT_EQ(section->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 0);
    EXPECT_EQ(section->GetChild()->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);
  }
  ASSERT_NE(Frame()->GetPreferences(), nullptr);
  // Only the user's section is kept, under the workbench it was added in; the standard sections
  // beside it are not.
  EXPECT_EQ(QorShapeOf(Frame()->GetPreferences()->GetWorkbench("PartShapes")),
            "PartShapes[Mine*[MineGroup*[Open*]]]");

  // A user section is removed whole: both copies come back to the caller, and their saved copy goes.
  QorCmdContainer* variable = mine;
  ASSERT_EQ(Services::RemoveSection(variable, removed), 0);
  ASSERT_EQ(removed.Size(), 2);
  // The frame's copy comes first and the workbench's second. Both are detached but still valid,
  // because they are not released until TearDown.
  EXPECT_EQ(removed[1], mine);
  EXPECT_EQ(removed[2], copy);
  EXPECT_EQ(mine->GetParent(), nullptr);
  EXPECT_EQ(Child(Design(), "Mine"), nullptr);
  // That was the only customisation, so the preference tree goes with it instead of staying empty.
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);
}

// "Edit" has no copy in the workbench: only the frame knows where the user put the sections, and it puts
// them back there each time it enters the workbench, in this run and the next.
TEST_F(QorAfrSections, ASectionAddedBeforeAGlobalSectionComesBackInPlace) {
  // Gives the names in sibling order, each followed by a space, hence the space at the end of the
  // expected text. The frame is asked for again at each call, so the lambda also works after the
  // restart.
  auto frameSections = [this] {
    std::string names;
    for (QorCmdAccess* node = Frame()->GetChild(); node; node = node->GetNext())
      names += node->GetName().str() + " ";
    return names;
  };
  QorCmdContainer* copy = nullptr;
  ASSERT_EQ(Services::AddSection(NewGroup("Mine", {"Open"}), copy, Child(Frame(), "Edit"), test.Workshop(),
                                 Design()),
            0);
  // Placed before "Mine", which is itself the user's: the frame must settle a chain, Ours before
  // Mine before Edit, and not just one neighbour.
  ASSERT_EQ(Services::AddSection(NewGroup("Ours", {"Save"}), copy, Child(Frame(), "Mine"), test.Workshop(),
                                 Design()),
            0);
  const std::string placed = frameSections();
  EXPECT_EQ(placed, "Standard Ours Mine Edit Spare Locked Shared Features ");

  // Leaving the workbench and entering it again makes the frame put the user's sections back in
  // place; the restart below asks the same of the saved data.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
  test.Workshop()->SetCurrentWorkbench(Design());
  EXPECT_EQ(frameSections(), placed);
  ASSERT_EQ(Private::SaveFrameSettings(), 0);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  EXPECT_EQ(frameSections(), placed);
}

TEST_F(QorAfrSections, ASectionAlreadyInTheTreeOrWithoutPlaceIsRefused) {
  QorCmdContainer* copy = nullptr;
  QorCmdContainer* standard = Child(Frame(), "Standard");
  // The shape of the whole frame is compared at the end, so a refused call that had already moved
  // something would show.
  const std::string before = QorShape(Frame()->GetChild());
  EXPECT_EQ(Services::AddSection(standard, copy, nullptr, test.Workshop(), Design()), 1);
  EXPECT_EQ(Services::AddSection(nullptr, copy, nullptr, nullptr, nullptr), 1);
  // Belongs to no tree, so "before stray" is no place at all.
  QorCmdContainer stray("Stray");
  QorCmdContainer* lonely = NewGroup("Lonely", {});
  EXPECT_EQ(Services::AddSection(lonely, copy, &stray, test.Workshop(), Design()), 1);
  // Refused, so still the test's to release.
  lonely->Release();
  // None of the refused calls may hand out a copy.
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(QorShape(Frame()->GetChild()), before);

}

// A section made for no context (the frame has none, or the caller names none) shows at frame level in every
// context; the global workshop keeps its copy, which is what the next run finds. Removing it takes it out of
// both runs.
TEST_F(QorAfrSections, ASectionForNoContextIsKeptByTheGlobalWorkshopForTheNextRun) {
  // A star is added for the user's sections, so the comparison after the restart covers who owns a
  // section as well as its place.
  auto frameSections = [this] {
    std::string names;
    for (QorCmdAccess* node = Frame()->GetChild(); node; node = node->GetNext())
      names += node->GetName().str() + (node->GetPersistence() == 0 ? "* " : " ");
    return names;
  };
  // Both rounds use one fixture: the first must end with the section removed, saved and restarted,
  // or "Mine" would already be there in the second.
  for (bool withContext : {true, false}) {
    SCOPED_TRACE(withContext ? "in a workbench" : "without a context");
    // In this round the frame has no workshop; in the other it has one and only the caller names
    // none.
    if (!withContext) Frame()->SetCurrentWorkshop(nullptr);
    QorCmdContainer* mine = NewGroup("Mine", {"Open"});
    QorCmdContainer* copy = nullptr;
    ASSERT_EQ(Services::AddSection(mine, copy, nullptr, nullptr, nullptr), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Child(QorApplicationFrame::GetGlobalWorkshop(), "Mine"), copy);
    EXPECT_EQ(Child(Frame(), "Mine"), mine);
    for (QorCmdContainer* section : {mine, copy}) {
      // Compare a section added in a workbench, which carries 0 here: -1 sets apart the one that
      // was made for no context.
      EXPECT_EQ(section->GetLocalFlag(QorCmdAccess::LocalToWorkbench), -1) << "it belongs to no context";
      EXPECT_EQ(section->GetLocalFlag(QorCmdAccess::LocalToWorkshop), -1);
    }
    ASSERT_NE(Frame()->GetPreferences(), nullptr);
    // The section hangs directly under the preference workshop, not under a workbench as one added
    // in "PartShapes" does.
    EXPECT_EQ(QorShapeOf(Frame()->GetPreferences()), "Global[Mine*[Open*]]");
    const std::string placed = frameSections();
    if (withContext) {
      test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
      EXPECT_EQ(Child(Frame(), "Mine"), mine) << "in every workbench";
      test.Workshop()->SetCurrentWorkbench(Design());
    }

    ASSERT_EQ(Private::SaveFrameSettings(), 0);
    ASSERT_EQ(test.Restart(), S_OK) << test.Error();
    // The restart sets a current workshop again, so it must be taken away before the sections are
    // compared.
    if (!withContext) Frame()->SetCurrentWorkshop(nullptr);
    EXPECT_EQ(frameSections(), placed);
    ASSERT_NE(Child(QorApplicationFrame::GetGlobalWorkshop(), "Mine"), nullptr);

    // Both copies go, and so does their saved copy.
    QorCmdContainer* variable = Child(Frame(), "Mine");
    ASSERT_EQ(Services::RemoveSection(variable, removed), 0);
    ASSERT_EQ(removed.Size(), 2);
    EXPECT_EQ(Child(Frame(), "Mine"), nullptr);
    EXPECT_EQ(Child(QorApplicationFrame::GetGlobalWorkshop(), "Mine"), nullptr);
    EXPECT_EQ(Frame()->GetPreferences(), nullptr);
    // Emptied here because the next round counts two entries from an empty list.
    ReleaseAll(removed);
    // Saves the removal as well, to show that the next run does not bring the section back.
    ASSERT_EQ(Private::SaveFrameSettings(), 0);
    ASSERT_EQ(test.Restart(), S_OK) << test.Error();
    EXPECT_EQ(Child(Frame(), "Mine"), nullptr);
  }
}

// A module's section is standard, as the definition's are: nothing of it is saved until the user edits it,
// and then only the user's copy, which waits unseen in a run without the module and is back in front of the
// module's section when the module is.
TEST_F(QorAfrSections, AModuleSectionIsStandardAndOnlyTheUsersEditOfItIsKept) {
  // Does what a module does at start: it builds a new Mod[Open] at each call and offers it. On any
  // answer but 0 the section was not taken and is released here.
  auto addModuleSection = [this](const char* module) {
    auto customize = QorQuery<QorIAfrCustomize>(Frame(), IID_QorIAfrCustomize);
    // Made without the 0 that NewGroup passes, so the section counts as standard and its shape has
    // no star.
    auto* section = new QorCmdContainer("Mod");
    auto* starter = new QorCmdStarter("Open");
    starter->SetCommand("Open", 1);
    section->AddChild(starter);
    const int answer = customize->AddModuleSection(section, module, nullptr);
    if (answer != 0) section->Release();
    return answer;
  };
  ASSERT_EQ(addModuleSection("QorMod"), 0);
  ASSERT_NE(Child(Frame(), "Mod"), nullptr);
  EXPECT_EQ(QorShapeOf(Child(Frame(), "Mod")), "Mod[Open]") << "standard";
  EXPECT_EQ(Child(Frame(), "Mod")->GetModule(), QorString("QorMod"));
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
  EXPECT_NE(Child(Frame(), "Mod"), nullptr) << "in every workbench";
  test.Workshop()->SetCurrentWorkbench(Design());
  // The name decides: the second offer is refused whether it comes from the same module or from
  // another.
  EXPECT_EQ(addModuleSection("QorMod"), 1) << "the module's section is there already";
  EXPECT_EQ(addModuleSection("QorOther"), 1) << "another module's";
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);
  ASSERT_EQ(Private::SaveFrameSettings(), 0);

  // Without the module the next run has no such section; with it, the module makes it again.
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  EXPECT_EQ(Child(Frame(), "Mod"), nullptr);
  // The module has to offer its section again in each run, as nothing of it was saved.
  ASSERT_EQ(addModuleSection("QorMod"), 0);

  // The user's edit in a workbench is kept as for the definition's sections: the user's copy in front.
  ASSERT_EQ(Services::AddCommand(Child(Frame(), "Mod"), "Save", nullptr, nullptr, 1.0f, ""), 0);
  // Kept as text, because the section itself does not outlive the restart.
  const std::string edited = QorShapeOf(Child(Frame(), "Mod"));
  EXPECT_EQ(Child(Frame(), "Mod")->GetPersistence(), 0);
  EXPECT_NE(Frame()->GetPreferences(), nullptr);
  ASSERT_EQ(Private::SaveFrameSettings(), 0);

  // The order matters: the first round saves without the module, and the second then shows that
  // this save did not lose the user's edit.
  for (bool withModule : {false, true}) {
    SCOPED_TRACE(withModule ? "with the module" : "without the module");
    ASSERT_EQ(test.Restart(), S_OK) << test.Error();
    EXPECT_EQ(Child(Frame(), "Mod"), nullptr) << "the user's copy waits for the module's section";
    // The copy is in the workbench and not at frame level, which is how it can be kept without
    // being shown.
    ASSERT_NE(Child(Design(), "Mod"), nullptr) << "and is kept";
    if (!withModule) {
      // Entering the workbench again must not bring the waiting copy to the frame either.
      test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
      test.Workshop()->SetCurrentWorkbench(Design());
      EXPECT_EQ(Child(Frame(), "Mod"), nullptr);
      ASSERT_EQ(Private::SaveFrameSettings(), 0);
      continue;
    }
    ASSERT_EQ(addModuleSection("QorMod"), 0);
    EXPECT_EQ(QorShapeOf(Child(Frame(), "Mod")), edited);
    // Behind the user's copy stands the section just offered, without the added "Save".
    QorCmdAccess* standard = Child(Frame(), "Mod")->GetNext();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(QorShapeOf(standard), "Mod[Open]") << "the module's section behind the user's copy";
  }
}

TEST(QorAfrActionBarSections, TheActionBarIsRebuiltOnceTheSectionIsIn) {
  QorTestFrame test(R"({"switches": {"actionBarRootContainer": true}, "sections": [
      {"name": "Bar", "representation": "AfrActionBarSection", "children": [{"name": "b", "command": "b"}]},
      {"name": "Pad", "representation": "AfrActionPadSection"}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  // The window is opened first, since the view and the palette checked below belong to what it
  // shows.
  ASSERT_EQ(test.Frame()->OpenApplicationWindow(), S_OK);
  QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer();
  auto view = QorQuery<QorIAfrActionBarV3>(QorGetRep(root)->GetContainerView(), IID_QorIAfrActionBarV3);
  ASSERT_TRUE(view);

  QorCmdContainer* section = NewGroup("New", {"n"});
  // Must be set before the section is added, because the type decides whether it goes under the
  // action bar's root or under the frame.
  section->SetRepresentationType("AfrActionBarSection");
  QorCmdContainer* copy = nullptr;
  ASSERT_EQ(Services::AddSection(section, copy, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(section->GetParent(), root);
  // Adding a section must close any edit of the bar that it opened. The palette below then holds
  // the command n, so the bar was rebuilt with the new section in it.
  EXPECT_FALSE(view->IsEditInProgress());
  ASSERT_NE(QorGetPalette(section), nullptr);
  EXPECT_EQ(QorGetPalette(section)->GetButtonCommands(), QorListValQorString{"n"});

  QorCmdContainer* pad = NewGroup("MorePad", {});
  pad->SetRepresentationType("AfrActionPadSection");
  ASSERT_EQ(Services::AddSection(pad, copy, nullptr, nullptr, nullptr), 0);
  // The other type stays directly under the frame.
  EXPECT_EQ(pad->GetParent(), test.Frame());
  // By now the pad has a parent, so it is refused, and the refusal must not leave the bar in an
  // edit.
  EXPECT_EQ(Services::AddSection(pad, copy, nullptr, nullptr, nullptr), 1);
  EXPECT_FALSE(view->IsEditInProgress());
}

TEST_F(QorAfrSections, ACustomisedStandardSectionIsRestoredNotRemoved) {
  QorCmdContainer* features = Child(Frame(), "Features");
  QorCmdContainer* group = Child(features, "FeatureGroup");
  ASSERT_EQ(Services::AddCommand(features, "Hole", group, nullptr, 1.0f, ""), 0);
  // Taken after the edit, so this is the user's copy in the workbench, the one that has to come
  // back as the second entry.
  QorCmdContainer* local = Child(Design(), "Features");
  // A section with a standard copy behind it can only be restored: removal answers 1 and adds
  // nothing to the list.
  EXPECT_EQ(Services::RemoveSection(features, removed), 1);
  EXPECT_TRUE(removed.IsEmpty());

  ASSERT_EQ(Services::RestoreSection(features, removed), 0);
  ASSERT_EQ(removed.Size(), 2);
  EXPECT_EQ(removed[1], features);
  EXPECT_EQ(removed[2], local);
  // Both places show their standard copy again, with neither the added "Hole" nor a star.
  EXPECT_EQ(QorShapeOf(Child(Frame(), "Features")), "Features[FeatureGroup[Pad Pocket]]");
  EXPECT_EQ(QorShapeOf(Child(Design(), "Features")), "Features[FeatureGroup[Pad Pocket]]");
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);

  // A standard section the user never customised has nothing to remove or restore.
  QorCmdContainer* edit = Child(Frame(), "Edit");
  EXPECT_EQ(Services::RemoveSection(edit, removed), 1);
  EXPECT_EQ(Services::RestoreSection(edit, removed), 1);
  // The two refusals added nothing to what the restore had put there.
  EXPECT_EQ(removed.Size(), 2);
}

TEST_F(QorAfrSections, RestoringAllTakesEveryUsersSectionOut) {
  // With nothing customised this answers 0, where RestoreSection on an untouched section answers
  // 1.
  EXPECT_EQ(Services::RestoreAllSections(removed), 0);
  EXPECT_TRUE(removed.IsEmpty());

  ASSERT_EQ(Services::AddCommand(Child(Frame(), "Edit"), "Open", nullptr, nullptr, 1.0f, ""), 0);
  ASSERT_EQ(Services::AddCommand(Child(Frame(), "Features"), "Hole", nullptr, nullptr, 1.0f, ""), 0);
  EXPECT_EQ(Services::RestoreAllSections(removed), 0);
  // Two sections were edited, and each gives back its frame copy and its workbench copy: 2 x 2 =
  // 4.
  ASSERT_EQ(removed.Size(), 4);
  for (QorBaseUnknown* object : removed) EXPECT_EQ(static_cast<QorCmdAccess*>(object)->GetParent(), nullptr);
  EXPECT_EQ(Child(Frame(), "Edit")->GetPersistence(), 1);
  EXPECT_EQ(Child(Frame(), "Features")->GetPersistence(), 1);
  // "Edit" was in the workbench only as the user's copy, so nothing of that name is left there,
  // while "Features" has a standard copy of its own.
  EXPECT_EQ(Child(Design(), "Edit"), nullptr);
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);
}

TEST_F(QorAfrSections, RenamingAStandardSectionRenamesTheUsersCopiesOnly) {
  // Without the window there would be no toolbar whose title could be compared below.
  ASSERT_EQ(Frame()->OpenApplicationWindow(), S_OK);
  QorCmdContainer* edit = Child(Frame(), "Edit");
  ASSERT_NE(QorGetRep(edit), nullptr);
  ASSERT_EQ(Services::RenameSection(edit, QorUnicodeString("Editing")), 0);
  EXPECT_EQ(edit->GetTitle(), QorUnicodeString("Editing"));
  // The next sibling is the standard copy, which keeps its title so that a restore can bring the
  // old name back.
  EXPECT_EQ(static_cast<QorCmdContainer*>(edit->GetNext())->GetTitle(), QorUnicodeString("Edit"));
  // The workbench had no "Edit" before; renaming gives it a copy with the new title.
  EXPECT_EQ(Child(Design(), "Edit")->GetTitle(), QorUnicodeString("Editing"));
  EXPECT_EQ(QorGetRep(edit)->GetDlgToolBar()->GetTitle(), QorUnicodeString("Editing"));
  ASSERT_NE(Frame()->GetPreferences(), nullptr);
  // The same answers as for groups: 3 for a section that refuses customisation, 1 for none at all.
  EXPECT_EQ(Services::RenameSection(Child(Frame(), "Locked"), QorUnicodeString("Open")), 3);
  EXPECT_EQ(Services::RenameSection(nullptr, QorUnicodeString("x")), 1);
}

TEST(QorAfrOldToolbars, RestoringAToolbarGivesItsButtonsBackToTheStandardCopy) {
  QorTestFrame test(R"({"sections": [{"name": "Classic", "children": [
      {"name": "a", "command": "a"}, {"name": "b", "command": "b"}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  ASSERT_EQ(test.Frame()->OpenApplicationWindow(), S_OK);
  QorCmdContainer* classic = Child(test.Frame(), "Classic");
  ASSERT_EQ(Services::AddCommand(classic, "c", nullptr, nullptr, 1.0f, ""), 0);
  EXPECT_EQ(QorShape(test.Frame()->GetChild()), "Classic*[a* b* c*] Classic[a b]");
  // Found while it still stands behind the user's copy, because the restore takes that copy out of
  // the chain.
  QorCmdContainer* standard = static_cast<QorCmdContainer*>(classic->GetNext());
  QorListPtrQorBaseUnknown removed;
  ASSERT_EQ(Services::RestoreSection(classic, removed), 0);
  // One entry and not two, since no workbench holds a copy here.
  ASSERT_EQ(removed.Size(), 1);
  EXPECT_EQ(removed[1], classic);
  EXPECT_TRUE(standard->IsDisplayed());
  // The buttons are those of the definition, a and b; c went with the user's copy.
  EXPECT_EQ(QorGetPalette(standard)->GetButtonCommands(), (QorListValQorString{"a", "b"}));
  // This test has no fixture to release the list, and it must be done before the frame is
  // destroyed at the end.
  ReleaseAll(removed);
}

TEST(QorAfrTransactions, AGlobalSectionOutsideAContainerIsNotRestored) {
  QorTestFrame test(R"({"switches": {"actionBarNoVersionning": true}, "sections": [{"name": "S",
      "children": [{"name": "G", "children": [{"name": "a", "command": "a"}]}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCmdContainer* section = Child(test.Frame(), "S");
  // Customised first, so that there is something to restore and the refusal below can only come
  // from the parent.
  ASSERT_EQ(Services::AddCommand(section, "b", nullptr, nullptr, 1.0f, ""), 0);
  QorListPtrQorBaseUnknown removed;
  QorDiagnosticsCapture capture;
  // Only the parent pointer is cleared; the section stays in the frame's chain of children. It is
  // put back below, before the frame is used again.
  section->SetParent(nullptr);
  EXPECT_EQ(Services::RestoreSection(section, removed), 1);
  section->SetParent(test.Frame());
  EXPECT_TRUE(removed.IsEmpty());
  // The lost parent is reported once, and nothing is taken out.
  ASSERT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_EQ(capture.CheckFailures()[0].text, "pParentOfSection");
  EXPECT_EQ(test.Frame()->GetChild(), section);
}

namespace {

// What the user sees in each workbench: every frame-level section (first copy of each name) with its title
// and the commands it shows.
std::map<std::string, std::string> SeenInEachWorkbench(QorTestFrame& test) {
  // Keyed by workbench, so that two runs can be compared with one equality.
  std::map<std::string, std::string> seen;
  for (const char* bench : {"PartShapes", "Sketcher"}) {
    test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench(bench));
    std::string text;
    for (QorCmdAccess* node = test.Frame()->GetChild(); node; node = node->GetNext()) {
      // A look-up by name gives the first copy, so a second one of the same name, such as the
      // standard copy behind the user's, is passed over.
      if (Child(test.Frame(), node->GetName().c_str()) != node) continue;
      QorListValQorString commands;
      Private::GetAllComandsOfSection(static_cast<QorCmdContainer*>(node), commands, 0);
      text += node->GetName().str() + " '" + node->GetTitle().ConvertToUTF8().str() + "' (";
      for (const QorString& command : commands) text += command.str() + " ";
      text += ") ";
    }
    seen[bench] = text;
  }
  // Leaves the frame in "PartShapes", whatever workbench was visited last.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("PartShapes"));
  return seen;
}

}  // namespace

TEST_F(QorAfrSections, RemovalsGroupsAndSectionsOfOneRunAreSeenTheSameWayInTheNext) {
  QorCmdContainer* standard = Child(Frame(), "Standard");
  ASSERT_EQ(Services::RemoveCommand(standard, Starter(standard, "Save")), 0);
  QorCmdContainer* extra = NewGroup("Extra", {"Hole"});
  // Added at the end of "Features", yet "Hole" is listed before Pad and Pocket below, because the
  // listing takes the last group first.
  ASSERT_EQ(Services::AddGroup(Child(Frame(), "Features"), extra, nullptr, nullptr, 0.8f), 0);
  QorCmdContainer* mine = NewGroup("Mine", {});
  mine->AddChild(NewGroup("MineGroup", {"Open"}));
  QorCmdContainer* copy = nullptr;
  ASSERT_EQ(Services::AddSection(mine, copy, nullptr, test.Workshop(), Design()), 0);
  ASSERT_EQ(Services::RenameSection(Child(Frame(), "Edit"), QorUnicodeString("Editing")), 0);
  QorCmdContainer* spare = Child(Frame(), "Spare");
  ASSERT_EQ(Services::AddCommand(spare, "Undo", Child(spare, "SpareGroup"), nullptr, 1.0f, ""), 0);
  // Edited and then restored, "Spare" must look in both runs as if it had never been touched.
  ASSERT_EQ(Services::RestoreSection(spare, removed), 0);
  // The last change is made in the other workbench, to show that neither one's edits reach the
  // other.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
  QorCmdContainer* sketch = Child(Frame(), "Sketch");
  ASSERT_EQ(Services::RemoveCommand(sketch, Starter(Child(sketch, "SketchGroup"), "Line")), 0);
  test.Workshop()->SetCurrentWorkbench(Design());
  ASSERT_EQ(Private::SaveFrameSettings(), 0);

  const std::map<std::string, std::string> before = SeenInEachWorkbench(test);
  EXPECT_EQ(before.at("PartShapes"),
            "Standard 'Standard' (Open ) Edit 'Editing' (Redo Undo ) Spare 'Spare' (NoCmd ) Locked 'Locked' "
            "(Open ) "
            "Shared 'Shared' (Save ) Features 'Features' (Hole Pad Pocket ) Mine 'Mine' (Open ) ");
  // The changes made in "PartShapes" do not show here: "Save" is back in Standard, Edit has its
  // old title and "Mine" is absent. Only "Line" is gone, which was removed in this workbench.
  EXPECT_EQ(before.at("Sketcher"),
            "Standard 'Standard' (Open Save ) Edit 'Edit' (Redo Undo ) Spare 'Spare' (NoCmd ) Locked "
            "'Locked' (Open ) "
            "Shared 'Shared' (Save ) Sketch 'Sketch' (Circle ) ");
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  EXPECT_EQ(SeenInEachWorkbench(test), before);
}

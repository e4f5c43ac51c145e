/*
 * Checks how a partial tree of workshop, workbench and section is merged into a stored preference
 * workshop. The tests build content with Section, wrap a clone of it in a skeleton of path
 * holders, and pass that skeleton to Merge on the fixture's preferences. They then read the
 * preferences back, as a text dump or by looking nodes up by name. The second argument of Merge
 * decides what happens when a node of that name was saved before: 1 replaces it, 0 keeps it.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorCmdAccess.h"

namespace {

// Each command string serves as both the starter's name and its command, so a test can look a
// starter up by the same word. The section is returned with the reference from new: the caller
// adopts it or hands it to a parent.
QorCmdContainer* Section(const char* name, std::initializer_list<const char*> commands, int persistence = 0) {
  auto* section = new QorCmdContainer(name, persistence);
  for (const char* command : commands) {
    auto* starter = new QorCmdStarter(command, persistence);
    starter->SetCommand(command, 0);
    section->AddChild(starter);
  }
  return section;
}

// What the saved-customisation service records for a section of a workbench: a skeleton of the workshop and
// the workbench (copies: path holders) leading to a clone of the section.
QorCmdWorkshop* SkeletonFor(const QorCmdWorkshop& workshop, const QorCmdWorkbench& workbench,
                            const QorCmdAccess& section) {
  auto* skeleton = new QorCmdWorkshop(workshop);
  skeleton->SetPersistence(1);
  auto* bench = new QorCmdWorkbench(workbench);
  skeleton->SetWorkbench(bench);
  // The clone takes the starters with it, unlike the copies above, which stand only for the path.
  QorCmdAccess* copy = section.Clone(1, nullptr);
  copy->SetPersistence(0);
  bench->SetChild(copy);
  return skeleton;
}

std::string Dump(const QorCmdAccess& node) {
  return node.GetFlatDump(1).str();
}

class QorCmdMerge : public testing::Test {
 protected:
  // The body runs after the members are initialised, so preferences was copied while live had no
  // workbench. The first save therefore has to bring Design along.
  QorCmdMerge() {
    auto* design = new QorCmdWorkbench("Design");
    live.SetWorkbench(design);
    live.SetCurrentWorkbench(design);
  }
  void Save(const QorCmdAccess& section) {
    // The skeleton goes when this function returns, so later checks see only what preferences kept
    // for itself.
    QorSmartPtr<QorCmdWorkshop> skeleton = QorAdopt(SkeletonFor(live, *live.GetCurrentWorkbench(), section));
    ASSERT_EQ(preferences->Merge(skeleton.get(), 1), S_OK);
  }

  // Must stay declared before preferences, whose initialiser copies it.
  QorCmdWorkshop live{"Part"};
  // The preference workshop of Part, as the first save makes it.
  QorSmartPtr<QorCmdWorkshop> preferences = QorAdopt(new QorCmdWorkshop(live));
};

}  // namespace

TEST_F(QorCmdMerge, SavesGoAlongThePathHolders) {
  QorSmartPtr<QorCmdContainer> tools = QorAdopt(Section("Tools", {"Open"}));
  QorSmartPtr<QorCmdContainer> sketch = QorAdopt(Section("Sketch", {"Line"}));
  Save(*tools);
  Save(*sketch);
  // The second save met Design already present and went down into it, so Sketch stands beside
  // Tools instead of replacing the workbench.
  EXPECT_EQ(Dump(*preferences),
            "QorCmdWorkshop Part\n"
            "  workbench:\n"
            "    QorCmdWorkbench Design\n"
            "      QorCmdContainer Tools\n"
            "        QorCmdStarter Open command=Open\n"
            "      QorCmdContainer Sketch\n"
            "        QorCmdStarter Line command=Line\n");
  EXPECT_TRUE(preferences->GetWorkbench("Design")->IsPathHolder());
  EXPECT_FALSE(preferences->GetWorkbench("Design")->GetChild("Tools")->IsPathHolder());
}

TEST_F(QorCmdMerge, ASavedNodeReplacesTheOneSavedBeforeUnlessAskedToKeepIt) {
  QorSmartPtr<QorCmdContainer> tools = QorAdopt(Section("Tools", {"Open"}));
  Save(*tools);
  QorSmartPtr<QorCmdContainer> changed = QorAdopt(Section("Tools", {"Open", "Save"}));
  Save(*changed);
  QorCmdAccess* saved = preferences->GetWorkbench("Design")->GetChild("Tools");
  EXPECT_EQ(saved->GetNumberOfChildren(), 2);
  // A null next shows the new Tools took the old one's place and was not chained behind it.
  EXPECT_EQ(saved->GetNext(), nullptr);

  QorSmartPtr<QorCmdContainer> third = QorAdopt(Section("Tools", {"Undo"}));
  QorSmartPtr<QorCmdWorkshop> skeleton = QorAdopt(SkeletonFor(live, *live.GetCurrentWorkbench(), *third));
  preferences->Merge(skeleton.get(), 0);
  // Still Open and Save: replacing would have left 1 child, mixing in Undo would have made 3.
  EXPECT_EQ(preferences->GetWorkbench("Design")->GetChild("Tools")->GetNumberOfChildren(), 2);
}

TEST_F(QorCmdMerge, ANodeSavedInsideASavedSectionReplacesItsCounterpart) {
  QorSmartPtr<QorCmdContainer> tools = QorAdopt(Section("Tools", {"Open", "Save"}));
  Save(*tools);
  // Then only the starter Save is saved, its section being a path holder.
  auto* skeleton = new QorCmdWorkshop(live);
  auto* bench = new QorCmdWorkbench(*live.GetCurrentWorkbench());
  skeleton->SetWorkbench(bench);
  // Copy-constructed, not cloned, so it marks the way to the starter without standing for the
  // section's content.
  auto* holder = new QorCmdContainer(*tools);
  bench->SetChild(holder);
  auto* save = static_cast<QorCmdStarter*>(tools->GetChild("Save")->Clone(1, nullptr));
  save->SetWeight(0.3f);
  holder->SetChild(save);
  preferences->Merge(skeleton, 1);
  skeleton->Release();
  QorCmdAccess* saved = preferences->GetWorkbench("Design")->GetChild("Tools");
  // Open was not in the skeleton and is still there; Save was swapped, not added as a third child.
  EXPECT_EQ(saved->GetNumberOfChildren(), 2);
  EXPECT_FLOAT_EQ(static_cast<QorCmdContainer*>(saved)->GetChild("Save")->GetWeight(), 0.3f);
}

TEST_F(QorCmdMerge, AWorkbenchSavedWholeIsAddedThenReplaced) {
  auto* user = new QorCmdWorkbench("UserBench", 0);
  user->AddChild(Section("Mine", {"Open"}));
  live.GetWorkbench()->SetNext(user);

  // Clones user at each call, so the second call picks up the title changed in between.
  auto saveWhole = [this, user]() {
    QorSmartPtr<QorCmdWorkshop> skeleton = QorAdopt(new QorCmdWorkshop(live));
    auto* copy = static_cast<QorCmdWorkbench*>(user->Clone(1, nullptr));
    copy->SetPersistence(0);
    skeleton->SetWorkbench(copy);
    preferences->Merge(skeleton.get(), 1);
  };
  saveWhole();
  user->SetTitle("Renamed");
  saveWhole();
  QorCmdWorkbench* saved = preferences->GetWorkbench("UserBench");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetNext(), nullptr);
  EXPECT_EQ(saved->GetTitle(), QorUnicodeString("Renamed"));
  EXPECT_FALSE(saved->IsPathHolder());
  EXPECT_NE(saved->GetChild("Mine"), nullptr);
}

TEST_F(QorCmdMerge, MenusAreMergedLikeChildren) {
  auto* menu = new QorCmdContainer("Menu");
  menu->AddChild(Section("File", {"Open"}));
  live.SetMenu(menu);
  for (const char* command : {"Open", "Close"}) {
    QorSmartPtr<QorCmdWorkshop> skeleton = QorAdopt(new QorCmdWorkshop(live));
    auto* menuCopy = new QorCmdContainer(*menu);
    skeleton->SetMenu(menuCopy);
    menuCopy->SetChild(Section(command, {command}));
    preferences->Merge(skeleton.get(), 1);
  }
  ASSERT_NE(preferences->GetMenu(), nullptr);
  // One child from each round. The live menu's File is not among them, because the menu copy is
  // only a path holder.
  EXPECT_EQ(preferences->GetMenu()->GetNumberOfChildren(), 2);
}

TEST_F(QorCmdMerge, MergeRefusesItself) {
  EXPECT_EQ(preferences->Merge(preferences.get(), 1), E_FAIL);
}

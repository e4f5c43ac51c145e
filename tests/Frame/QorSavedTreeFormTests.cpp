// A command tree kept by a settings repository is written straight from its nodes, and the written form of a
// section unchanged since the last save is copied: every change of a node in place, whatever the setter,
// must reach the file, which must hold what the writer of the tree's class builds.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QorCmdAccess.h"
#include "QorFrameEnvironment.h"
#include "QorJsonTree.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"

namespace {

// Name and command are the same text, so a test can find a starter by the name of its command.
QorCmdStarter* NewStarter(const char* name) {
  auto* starter = new QorCmdStarter(name, 0);
  starter->SetCommand(name);
  return starter;
}

// The tree data of the repository's "Tree" as its file holds it.
QorSettingTree SavedData(const QorSettingRepository& repository) {
  QorSettingTree file;
  QorString problem;
  EXPECT_TRUE(QorJsonTree::Parse(QorReadFile(repository.GetPath().str()), file, problem)) << problem.str();
  // Follows attributes, Tree, value and data in turn. If a step is absent the result is an empty
  // tree, so the comparison in Save fails and no null pointer is followed.
  const QorSettingTree* attributes = file.Find("attributes");
  const QorSettingTree* tree = attributes ? attributes->Find("Tree") : nullptr;
  const QorSettingTree* value = tree ? tree->Find("value") : nullptr;
  const QorSettingTree* data = value ? value->Find("data") : nullptr;
  return data ? *data : QorSettingTree();
}

QorSettingTree WrittenTree(QorCmdAccess* node) {
  QorString className;
  QorSettingTree tree;
  // The writer runs on the node directly, without the repository and what it remembers from
  // earlier saves, which makes its result the form to compare the file with.
  QorSettingObjectWriter writer = QorSettingObjectEntry::FindWriter(node, className);
  EXPECT_NE(writer, nullptr);
  if (writer) {
    EXPECT_EQ(writer(node, tree), S_OK);
  }
  return tree;
}

// A workshop with a workbench of two sections, the second with a menu, as the preference tree holds them.
class QorSavedTreeForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is set before the repositories are reset, so those opened by the test read and
    // write in the temporary folder.
    QorFrameEnvironment::SetSettingsDirectory(settings.str());
    QorSettingRepository::ResetAll();
    workshop = QorAdopt(new QorCmdWorkshop("Part"));
    auto* bench = new QorCmdWorkbench("Shapes");
    workshop->SetWorkbench(bench);
    tools = new QorCmdContainer("Tools", 0);
    group = new QorCmdContainer("ToolGroup", 0);
    // The starters stand in this order with the ghost after them; the changes made later rely on
    // these names.
    for (const char* name : {"Pad", "Pocket", "Hole"}) group->AddChild(NewStarter(name));
    ghost = new QorCmdGhostStarter("Gone");
    ghost->SetStarterCommandHeaderName("Gone");
    group->AddChild(ghost);
    tools->AddChild(group);
    bench->AddChild(tools);
    auto* sketch = new QorCmdContainer("Sketch", 0);
    sketch->AddChild(NewStarter("Line"));
    menu = new QorCmdContainer("SketchMenu", 0);
    menu->AddChild(NewStarter("Circle"));
    sketch->SetMenu(menu);
    bench->AddChild(sketch);
  }
  void TearDown() override {
    // The tree is let go before the repositories are reset and the environment returns to its
    // defaults.
    workshop.Reset();
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }
  // The cast is unchecked, so the name must belong to a starter that is still in the group, not to
  // the ghost.
  QorCmdStarter* Starter(const char* name) const {
    return static_cast<QorCmdStarter*>(group->GetChild(name));
  }
  // Saves through the repository and compares the file with what the class's writer builds at that
  // moment. The repository is not reset between calls, so a later save can copy sections from an
  // earlier one, and a change that went unnoticed would leave old text in the file. The asserts
  // end just this function, not the test that calls it.
  void Save() {
    QorSettingRepository* repository = QorSettingRepository::GetRepository("Trees", 0, 1, nullptr);
    ASSERT_NE(repository, nullptr);
    ASSERT_EQ(repository->WriteSetting("Tree", workshop.get()), S_OK);
    ASSERT_EQ(repository->SaveRepository(), S_OK);
    EXPECT_EQ(SavedData(*repository), WrittenTree(workshop.get()));
  }

  QorTempDir settings;
  QorSmartPtr<QorCmdWorkshop> workshop;
  // Borrowed pointers into the tree held by workshop: they count no reference and are valid only
  // as long as their nodes live.
  QorCmdContainer* tools = nullptr;
  QorCmdContainer* group = nullptr;
  QorCmdGhostStarter* ghost = nullptr;
  QorCmdContainer* menu = nullptr;
};

}  // namespace

TEST_F(QorSavedTreeForm, EveryChangeInPlaceBetweenSavesReachesTheFile) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up on one tree, so their order matters. Pocket is changed before it is
  // removed, the ghost likewise, and Rib is added in front of Hole before it is moved. After the
  // first change Pad is called Pad2 and can no longer be found under its old name.
  const Change changes[] = {
      {"a starter renamed", [&] { Starter("Pad")->SetName("Pad2"); }},
      {"a group retitled", [&] { group->SetTitle(QorUnicodeString("Outils \"é\"")); }},
      {"a customer name", [&] { Starter("Pocket")->SetCustomerName("PocketText"); }},
      {"a representation", [&] { group->SetRepresentationType("AfrActionBarSection"); }},
      {"a persistence", [&] { Starter("Hole")->SetPersistence(3); }},
      {"a weight", [&] { Starter("Hole")->SetWeight(0.25f); }},
      {"a local mark", [&] { Starter("Pocket")->MakeLocal(QorCmdAccess::LocalToWorkbench, 1); }},
      {"a starter made inactive", [&] { Starter("Pocket")->SetActive(0); }},
      {"a path holder", [&] { group->SetPathHolder(true); }},
      {"a group refusing customisation", [&] { group->SetNoCusto(1); }},
      {"a place before", [&] { tools->SetPlaceBefore("Standard"); }},
      {"a module", [&] { group->SetModule("Sheet"); }},
      {"a toolbar hidden", [&] { group->SetShownOnScreen(false); }},
      {"a starter hidden", [&] { Starter("Hole")->SetDisplayWithCustomizationFlag(0); }},
      {"a command changed", [&] { Starter("Hole")->SetCommand("Drill"); }},
      {"a ghost's command", [&] { ghost->SetStarterCommandHeaderName("Other"); }},
      {"a ghost's persistence", [&] { ghost->SetStarterPersistence(2); }},
      {"a starter added", [&] { group->AddChild(NewStarter("Rib"), Starter("Hole")); }},
      {"a starter removed", [&] { group->RemoveChild("Pocket"); }},
      {"a starter moved to the front",
       [&] {
         QorCmdAccess* moved = nullptr;
         // The second argument receives the removed node so that it can be added again; the next
         // line puts it before the group's first child. The order of the children changes and
         // their contents do not, which must reach the file too.
         ASSERT_EQ(group->RemoveChild("Rib", &moved), S_OK);
         ASSERT_EQ(group->AddChild(moved, group->GetChild()), S_OK);
       }},
      {"a ghost removed", [&] { group->RemoveChild("Gone"); }},
      {"a menu's starter renamed", [&] { menu->GetChild()->SetName("Ellipse"); }},
      {"the workshop's initial workbench", [&] { workshop->SetInitialWorkbenchName("Shapes"); }},
  };
  // Gives the first change a saved form to differ from; without it that change would meet a tree
  // written for the first time.
  Save();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    // Saving after each change leaves a single difference since the last save, so a later change
    // cannot hide that an earlier one went unnoticed.
    Save();
  }
}

TEST_F(QorSavedTreeForm, AFreshNodeAtTheAddressOfAFormerOneIsWrittenAnew) {
  // Makes the repository remember the written form of the section that is about to go.
  Save();
  // The section goes and another of the same shape takes its place, possibly at the same address.
  auto* bench = workshop->GetWorkbench();
  ASSERT_EQ(bench->RemoveChild("Tools"), S_OK);
  auto* replacement = new QorCmdContainer("Tools", 0);
  // The child differs from those of the old section, so a written form wrongly reused for the same
  // address or name would show in the comparison.
  replacement->AddChild(NewStarter("Other"));
  bench->AddChild(replacement, bench->GetChild());
  // The group went with the removed section, so the borrowed pointer is cleared.
  group = nullptr;
  Save();
}

/*
 * Tests how customized nodes are saved into, and deleted from, the frame's preference tree, and
 * how that tree reaches the settings repository. A node's branch, the list of its owners from the
 * workshop down, decides where its copy goes, and a node without a branch is not saved. Saving
 * merges into existing preference nodes, while deleting also prunes the path nodes it empties. The
 * helpers turn branches and the whole tree into text, so each step is checked by one string
 * comparison. Lookups go through the current workshop, so tests that switch workshops must switch
 * back before using the fixture's shortcuts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"

namespace {

using Private = QorAfrCustomizePrivateServices;

// A null parent gives null, so lookups can be nested. The cast is unchecked: a parent that is not
// null must be a container.
QorCmdAccess* Node(QorCmdAccess* parent, const char* name) {
  return parent ? static_cast<QorCmdContainer*>(parent)->GetChild(name) : nullptr;
}

// A branch as the names of its entries, "-" for an empty one.
std::string Names(const QorRawCollPV& branch) {
  std::string text;
  // Empty entries are printed as "-" so that every position stays visible. Without them, a
  // workshop menu and a workbench could not be told apart by their place in the list.
  for (void* entry : branch)
    text += (text.empty() ? "" : " ") + (entry ? static_cast<QorCmdAccess*>(entry)->GetName().str() : "-");
  return text;
}

// The preference tree: each workshop with its children, its menu and its workbenches.
std::string Preferences(const l_QorApplicationFrame* frame) {
  // The preference workshops form a sibling list whose head the frame holds, and an empty tree
  // gives an empty string. Menus and workbenches are walked separately because the shape of a
  // workshop shows only its children.
  std::string text;
  for (const QorCmdAccess* node = frame->GetPreferences(); node; node = node->GetNext()) {
    auto* workshop = static_cast<const QorCmdWorkshop*>(node);
    text += (text.empty() ? "" : " | ") + QorShapeOf(workshop);
    if (workshop->GetMenu()) text += " menu:" + QorShapeOf(workshop->GetMenu());
    for (const QorCmdAccess* bench = workshop->GetWorkbench(); bench; bench = bench->GetNext()) {
      text += " bench:" + QorShapeOf(bench);
      if (bench->GetMenu()) text += " menu:" + QorShapeOf(bench->GetMenu());
    }
  }
  return text;
}

constexpr const char* MenusDefinition = R"({
  "frame": {"currentWorkshop": "Part"},
  "sections": [{"name": "Standard", "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [
    {"name": "Global", "sections": [{"name": "Common", "children": [{"name": "Help", "command": "Help"}]}]},
    {"name": "Part", "menu": {"name": "PartMenu", "children": [{"name": "Insert", "command": "Insert"}]},
     "sections": [{"name": "Shared", "children": [{"name": "SharedGroup", "children": [{"name": "Save", "command": "Save"}]}]}],
     "workbenches": [{"name": "PartShapes",
       "menu": {"name": "DesignMenu", "children": [{"name": "Tools", "children": [{"name": "Measure", "command": "Measure"}]}]},
       "sections": [{"name": "Features", "children": [{"name": "FeatureGroup", "children": [
         {"name": "Pad", "command": "Pad"}, {"name": "Pocket", "command": "Pocket"}]}]}]}]},
    {"name": "Drawing", "sections": [{"name": "Views", "children": [{"name": "Front", "command": "Front"}]}]}]})";

class QorAfrSavedCustomization : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  // Searches the current workshop, so this and Pad() find their nodes only while "Part" is
  // current.
  QorCmdWorkbench* Design() const { return test.Workshop()->GetWorkbench("PartShapes"); }
  QorCmdAccess* Pad() const { return Node(Child(Child(Design(), "Features"), "FeatureGroup"), "Pad"); }
  std::string Branch(QorCmdAccess* access, int mode = 0) const {
    return Names(*Private::GetBranch(access, mode));
  }

  QorTestFrame test{MenusDefinition};
};

}  // namespace

// A branch begins with four fixed places: workshop, workshop menu, workbench, workbench menu. The
// path from that root down to the node follows. "Insert" in the workshop's menu gives "Part
// PartMenu - - Insert", and a workbench itself gives the four places with no path.
TEST_F(QorAfrSavedCustomization, TheBranchStartsFromTheRootTheNodeLiesUnder) {
  QorCmdWorkshop* part = test.Workshop();
  QorCmdWorkshop* global = QorApplicationFrame::GetGlobalWorkshop();
  struct Case {
    QorCmdAccess* access;
    const char* branch;
  };
  const Case cases[] = {
      {Pad(), "Part - PartShapes - Features FeatureGroup Pad"},
      {Node(Child(Child(part, "Shared"), "SharedGroup"), "Save"), "Part - - - Shared SharedGroup Save"},
      {Node(part->GetMenu(), "Insert"), "Part PartMenu - - Insert"},
      {Node(Child(Design()->GetMenu(), "Tools"), "Measure"), "Part - PartShapes DesignMenu Tools Measure"},
      {Node(Child(global, "Common"), "Help"), "Global - - - Common Help"},
      {Design(), "Part - PartShapes -"},
      {part->GetMenu(), "Part PartMenu - -"},
      {Design()->GetMenu(), "Part - PartShapes DesignMenu"},
      // Nothing of the frame's own sections, a workshop or a detached node can be saved.
      {Node(Child(test.Frame(), "Standard"), "Open"), ""},
      {Child(test.Frame(), "Standard"), ""},
      {part, ""},
  };
  for (const Case& row : cases) {
    // A null node also has an empty branch, so without this check a failed lookup would pass in
    // the rows that expect an empty text.
    ASSERT_NE(row.access, nullptr) << row.branch;
    EXPECT_EQ(Branch(row.access), row.branch);
  }

  // A node below a container that is none of the roots has no branch, however deep it lies.
  auto stray = QorAdopt(new QorCmdContainer("Stray"));
  stray->AddChild(new QorCmdContainer("A"));
  Child(stray.get(), "A")->AddChild(new QorCmdContainer("B"));
  Child(Child(stray.get(), "A"), "B")->AddChild(new QorCmdStarter("C"));
  // The branch stays empty even though two containers lie between the root and the starter, so no
  // partial path is returned.
  EXPECT_EQ(Branch(Node(Child(Child(stray.get(), "A"), "B"), "C"), 2), "");
  // The result is dereferenced directly: a null node must yield an empty collection, not a null
  // one.
  EXPECT_EQ(Private::GetBranch(nullptr, 0)->Size(), 0);
}

// The second node joins the existing "FeatureGroup" instead of starting another path, and saving
// "Pad" again adds no duplicate. The star marks the nodes that were saved themselves, not those
// leading to them.
TEST_F(QorAfrSavedCustomization, AStarterSavedTwiceMergesIntoOnePreferenceWorkshop) {
  Private::SaveCustomization(Pad());
  // Saving resets the persistence of the live node, not just of its copy.
  EXPECT_EQ(Pad()->GetPersistence(), 0);
  EXPECT_EQ(Preferences(test.Frame()), "Part bench:PartShapes[Features[FeatureGroup[Pad*]]]");
  Private::SaveCustomization(Node(Child(Child(Design(), "Features"), "FeatureGroup"), "Pocket"));
  Private::SaveCustomization(Pad());
  EXPECT_EQ(Preferences(test.Frame()), "Part bench:PartShapes[Features[FeatureGroup[Pad* Pocket*]]]");
  // Path holders are copies of the live nodes, the saved nodes clones with their content.
  const QorCmdAccess* features = test.Frame()->GetPreferences()->GetWorkbench()->GetChild();
  EXPECT_TRUE(features->IsPathHolder());
  // Two levels below "Features" lies "Pad", the node that was actually saved.
  EXPECT_FALSE(features->GetChild()->GetChild()->IsPathHolder());

  // A node from the workshop's menu goes into the same preference workshop, beside the workbench
  // that is already there.
  Private::SaveCustomization(Node(test.Workshop()->GetMenu(), "Insert"));
  EXPECT_EQ(Preferences(test.Frame()),
            "Part menu:PartMenu[Insert*] bench:PartShapes[Features[FeatureGroup[Pad* Pocket*]]]");
}

// A section of the frame itself has no branch, so there is nowhere to file it. Its persistence is
// still 0 afterwards, and deleting it must not create a tree either.
TEST_F(QorAfrSavedCustomization, AGlobalSectionSavesNothing) {
  QorCmdContainer* standard = Child(test.Frame(), "Standard");
  Private::SaveCustomization(standard);
  EXPECT_EQ(standard->GetPersistence(), 0);
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
  Private::DelSavedCustomization(standard);
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
}

TEST_F(QorAfrSavedCustomization,
       DeletingTheLastSavedNodeRemovesItsPreferenceWorkshopAndTheNextBecomesTheHead) {
  Private::SaveCustomization(Pad());
  // "Views" belongs to "Drawing", which has to be current before test.Workshop() can find it.
  test.Frame()->SetCurrentWorkshop(test.Frame()->GetWorkshop("Drawing"));
  QorCmdAccess* front = Node(Child(test.Workshop(), "Views"), "Front");
  Private::SaveCustomization(front);
  EXPECT_EQ(Preferences(test.Frame()),
            "Part bench:PartShapes[Features[FeatureGroup[Pad*]]] | Drawing[Views[Front*]]");

  // "Part" has to be current again, because Pad() searches the current workshop.
  test.Frame()->SetCurrentWorkshop(test.Frame()->GetWorkshop("Part"));
  // "Pad" was the only content of its path, so the group, section, workbench and workshop above it
  // all go. "Drawing" moves up to be the head of the list.
  Private::DelSavedCustomization(Pad());
  EXPECT_EQ(Preferences(test.Frame()), "Drawing[Views[Front*]]");
  test.Frame()->SetCurrentWorkshop(test.Frame()->GetWorkshop("Drawing"));
  Private::DelSavedCustomization(front);
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
}

// Shows the difference between a workbench that exists only as a path to something saved, which
// disappears once emptied, and one saved in its own right, which stays until it is deleted itself.
TEST_F(QorAfrSavedCustomization, AWorkbenchSavedWholeStaysWhenEmptiedAndAPathHolderGoesWithItsContent) {
  QorCmdAccess* insert = Node(test.Workshop()->GetMenu(), "Insert");
  Private::SaveCustomization(insert);
  Private::SaveCustomization(Pad());
  // The workbench goes with "Pad", but the workshop stays because its menu still holds "Insert".
  Private::DelSavedCustomization(Pad());
  EXPECT_EQ(Preferences(test.Frame()), "Part menu:PartMenu[Insert*]");

  // Saving the workbench copies everything below it, including its menu and "Pocket", which was
  // never saved on its own.
  Private::SaveCustomization(Design());
  EXPECT_EQ(Preferences(test.Frame()),
            "Part menu:PartMenu[Insert*] bench:PartShapes*[Features[FeatureGroup[Pad* Pocket]]] "
            "menu:DesignMenu[Tools[Measure]]");
  // Both parts of the workbench are deleted in turn. It is left without content but keeps its
  // star, and later it alone keeps the workshop in the tree.
  Private::DelSavedCustomization(Child(Design(), "Features"));
  Private::DelSavedCustomization(Design()->GetMenu());
  EXPECT_EQ(Preferences(test.Frame()), "Part menu:PartMenu[Insert*] bench:PartShapes*");
  Private::DelSavedCustomization(insert);
  EXPECT_EQ(Preferences(test.Frame()), "Part bench:PartShapes*");
  // Only deleting the workbench itself removes the last node, and the preference tree becomes null
  // with it.
  Private::DelSavedCustomization(Design());
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
}

TEST_F(QorAfrSavedCustomization,
       SavingTheFrameSettingsWithAnEmptyTreeDeletesTheConfigurationButWritesTheVersion) {
  // The first save needs a filled tree so that a configuration exists for the second save to
  // delete.
  Private::SaveCustomization(Pad());
  std::string trace;
  QorTrace::SwitchOn("FRAME");
  QorTrace::SetCapture(&trace);
  EXPECT_EQ(Private::SaveFrameSettings(), 0);
  EXPECT_TRUE(QorFrmCfgSettings->IsPresent("FrameConfiguration", "QorCmdWorkshop"));

  test.Frame()->SetPreferences(nullptr);
  // The global settings pointer is cleared along with the tree, so the second save has to obtain
  // the repository again by itself.
  QorFrmCfgSettings = nullptr;
  EXPECT_EQ(Private::SaveFrameSettings(), 0);
  // The trace writes into a local string, so it is detached before the ASSERT below can leave the
  // test early.
  QorTrace::SetCapture(nullptr);
  QorTrace::SwitchOff("FRAME");
  ASSERT_NE(QorFrmCfgSettings, nullptr);
  EXPECT_EQ(QorFrmCfgSettings->GetName(), saveFileBaseName);
  // Both saves write the same trace, with or without a tree.
  EXPECT_EQ(trace,
            "\n\nBefore marshalling Workshop List\nFrame Settings saved\n"
            "\n\nBefore marshalling Workshop List\nFrame Settings saved\n");

  // The repositories are reset and fetched anew, so the checks read what was stored and not the
  // object used for saving. The version is there, but "FrameConfiguration", present after the
  // first save, is gone.
  QorSettingRepository::ResetAll();
  QorFrmCfgSettings = nullptr;
  QorSettingRepository* stored = QorSettingRepository::GetRepository(saveFileBaseName);
  int version = 0;
  EXPECT_EQ(stored->ReadSetting("Version", version), S_OK);
  EXPECT_EQ(version, maximalVersion);
  EXPECT_FALSE(stored->IsPresent("FrameConfiguration"));
  EXPECT_FALSE(stored->IsPresent("FrameCommands"));

  // This comes last because the frame is gone afterwards. Saving without a frame returns 1.
  l_QorApplicationFrame::DestroyFrame();
  EXPECT_EQ(Private::SaveFrameSettings(), 1);
}

/*
 * Tests what removing commands and groups does to a customizable frame, comparing compact text
 * pictures of the command tree before and after. Each fixture builds a fresh frame from a JSON
 * definition, so a removal in one test cannot reach another. The first fixture has a workshop with
 * two workbenches: a removed command leaves a ghost in the tree, and the change belongs to one
 * workbench and is recorded in the frame's preferences. The second has frame-level sections only,
 * where removal deletes nodes, and the tests follow which emptied containers, placeholders and
 * palettes remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorTestFrame.h"

namespace {

using Private = QorAfrCustomizePrivateServices;
using Services = QorAfrCustomizeServices;

// Joins the commands found in a section with single spaces, in the order they were collected, so
// "Open Save" also checks the order. Ghosts do not show up here: a section pictured as "Open*
// ~Save@Save*" yields just "Open".
std::string Commands(QorCmdContainer* section) {
  QorListValQorString commands;
  Private::GetAllComandsOfSection(section, commands, 0);
  std::string text;
  for (const QorString& command : commands) text += (text.empty() ? "" : " ") + command.str();
  return text;
}

// A workshop whose section "Tools" the frame shows, and two workbenches; the first has a copy of "Tools" of
// its own without the group "ToolGroup".
constexpr const char* GhostDefinition = R"({
  "frame": {"currentWorkshop": "Shop"},
  "sections": [{"name": "Standard", "children": [{"name": "Open", "command": "Open"}, {"name": "Save", "command": "Save"}]}],
  "workshops": [{"name": "Shop",
    "sections": [{"name": "Tools", "children": [{"name": "ToolGroup", "children": [
      {"name": "A", "command": "A"}, {"name": "B", "command": "B"}]}]}],
    "workbenches": [
      {"name": "First", "sections": [{"name": "Tools", "children": [{"name": "Other", "children": [{"name": "C", "command": "C"}]}]}]},
      {"name": "Second"}]}],
  "headers": [{"id": "Open"}, {"id": "Save"}, {"id": "A"}, {"id": "B"}, {"id": "C"}]})";

// The definition names a current workshop but no workbench. The expectations show that "First" is
// the one in effect at the start, since removals land there.
class QorAfrRemoveInWorkbench : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so a definition that fails to
  // load is reported with its error and no test dereferences a missing frame.
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  QorCmdWorkbench* Bench(const char* name) const { return test.Workshop()->GetWorkbench(name); }

  QorTestFrame test{GhostDefinition};
};

}  // namespace

// "Standard" is a frame section that neither workbench defines. Removing "Save" from it must give
// "First" a copy with the ghost, while "Second" goes on showing the frame's original.
TEST_F(QorAfrRemoveInWorkbench, AStandardCommandLeavesGhostsLocalToTheWorkbenchAndTheOthersKeepIt) {
  QorCmdContainer* standard = Child(test.Frame(), "Standard");
  ASSERT_EQ(Services::RemoveCommand(standard, Starter(standard, "Save")), 0);
  EXPECT_EQ(QorShapeOf(standard), "Standard*[Open* ~Save@Save*]");
  // The second child is the ghost. Its local flag ties the removal to the workbench, which is why
  // "Second" still lists the command below.
  EXPECT_EQ(standard->GetChild()->GetNext()->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);
  EXPECT_EQ(QorShapeOf(Child(Bench("First"), "Standard")), "Standard*[Open* ~Save@Save*]");
  EXPECT_EQ(Commands(standard), "Open");
  ASSERT_NE(test.Frame()->GetPreferences(), nullptr);
  // The same shape must also be in the preference tree, filed under the workbench that was current
  // during the removal.
  EXPECT_EQ(QorShapeOf(test.Frame()->GetPreferences()->GetWorkbench("First")),
            "First[Standard*[Open* ~Save@Save*]]");

  // The section is looked up again after each switch, because the frame may show a different
  // container for the same name. The pointer taken at the top of the test is not reused.
  test.Workshop()->SetCurrentWorkbench(Bench("Second"));
  EXPECT_EQ(Commands(Child(test.Frame(), "Standard")), "Open Save");
  test.Workshop()->SetCurrentWorkbench(Bench("First"));
  EXPECT_EQ(Commands(Child(test.Frame(), "Standard")), "Open");
}

// "First" already has a "Tools" section, but without "ToolGroup". The removal therefore has to
// create that group in the workbench's copy before the ghost of "A" has a place to go.
TEST_F(QorAfrRemoveInWorkbench, TheWorkbenchCopyGetsTheGroupPathOfTheGhost) {
  QorCmdContainer* tools = Child(test.Frame(), "Tools");
  ASSERT_EQ(Services::RemoveCommand(tools, Starter(Child(tools, "ToolGroup"), "A")), 0);
  EXPECT_EQ(QorShapeOf(tools), "Tools*[ToolGroup*[~A@A* B*]]");
  // QorShape prints a node together with the siblings after it, where QorShapeOf prints one node.
  // Two "Tools" therefore appear: the customized copy first, then the workbench's definition,
  // still without the group.
  EXPECT_EQ(QorShape(Bench("First")->GetChild()), "Tools*[Other*[C*] ToolGroup*[~A@A*]] Tools[Other[C]]");
  // "ToolGroup" exists only in the customized copy, so this lookup also depends on that copy
  // standing before the original of the same name.
  QorCmdContainer* made = Child(Child(Bench("First"), "Tools"), "ToolGroup");
  EXPECT_EQ(made->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);
  EXPECT_EQ(made->GetChild()->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);

  test.Workshop()->SetCurrentWorkbench(Bench("Second"));
  EXPECT_EQ(Commands(Child(test.Frame(), "Tools")), "A B");
}

// The result tells the reasons apart: 3 when the section refuses customization, 1 when the section
// or starter is null, is the "NoCmd" placeholder, or does not belong together.
TEST_F(QorAfrRemoveInWorkbench, RefusalsChangeNothing) {
  QorCmdContainer* standard = Child(test.Frame(), "Standard");
  auto* placeholder = new QorCmdStarter("NoCmdStarter");
  placeholder->SetCommand("NoCmd");
  standard->AddChild(placeholder);
  QorCmdStarter stray("Stray");
  standard->SetNoCusto(1);
  EXPECT_EQ(Services::RemoveCommand(standard, Starter(standard, "Open")), 3);
  // The refusal is lifted again so that the following results of 1 come from their own checks and
  // not from this flag.
  standard->SetNoCusto(0);
  EXPECT_EQ(Services::RemoveCommand(standard, placeholder), 1);
  EXPECT_EQ(Services::RemoveCommand(standard, nullptr), 1);
  EXPECT_EQ(Services::RemoveCommand(nullptr, placeholder), 1);
  // Position 0 means the frame's text starts with this section. The names carry no star, unlike
  // those in the shapes after a successful removal.
  EXPECT_EQ(QorShape(test.Frame()->GetChild()).find("Standard[Open Save NoCmdStarter]"), 0u);
  // A starter outside the section maps to nothing there.
  EXPECT_EQ(Services::RemoveCommand(standard, &stray), 1);
  // A refused removal must not even create an empty preference tree.
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
}

namespace {

// Frame-level sections and no workshop: removals delete, without ghosts.
constexpr const char* ShapesDefinition = R"({
  "sections": [
    {"name": "Classic", "children": [{"name": "Only", "command": "Only"}]},
    {"name": "AfrActionBarFixedSection", "representation": "AfrActionBarSection", "children": [
      {"name": "G", "children": [{"name": "a", "command": "a"}]}]},
    {"name": "Plain", "representation": "AfrActionBarSection", "children": [
      {"name": "G", "children": [{"name": "p", "command": "p"}]}]},
    {"name": "Nested", "representation": "AfrActionBarSection", "children": [
      {"name": "Outer", "children": [{"name": "Inner", "children": [{"name": "n", "command": "n"}]}]},
      {"name": "Other", "children": [{"name": "o", "command": "o"}]}]},
    {"name": "Chain", "representation": "AfrActionBarSection", "children": [
      {"name": "A", "children": [{"name": "B", "children": [{"name": "C", "children": [{"name": "c", "command": "c"}]}]}]},
      {"name": "D", "children": [{"name": "d", "command": "d"}]}]},
    {"name": "Keep", "representation": "AfrActionBarSection", "children": [
      {"name": "A", "children": [{"name": "B", "children": [{"name": "b", "command": "b"}]},
                                 {"name": "C", "children": [{"name": "c", "command": "c"}]}]}]},
    {"name": "Single", "representation": "AfrActionBarSection", "children": [
      {"name": "Outer", "children": [{"name": "Inner", "children": [{"name": "i", "command": "i"}]}]}]},
    {"name": "Light", "representation": "AfrActionBarSection", "children": [
      {"name": "G", "children": [
        {"name": "a", "command": "a", "weight": 0.4}, {"name": "b", "command": "b", "weight": 0.5},
        {"name": "H", "weight": 0.4, "children": [{"name": "h", "command": "h"}]},
        {"name": "c", "command": "c", "weight": 0.2}]}]}]})";

// The window is opened before each test because the expectations ask whether sections are on the
// screen and have palettes.
class QorAfrRemoveShapes : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    ASSERT_EQ(test.Frame()->OpenApplicationWindow(), S_OK);
  }
  QorCmdContainer* Section(const char* name) const { return Child(test.Frame(), name); }

  QorTestFrame test{ShapesDefinition};
};

}  // namespace

// Four sections lose a command and end differently: the classic toolbar keeps its starter, the
// fixed section gets a placeholder group, the plain one ends empty, and the nested one drops just
// the emptied branch.
TEST_F(QorAfrRemoveShapes, TheLastCommandsOfSectionsLeavePlaceholdersOrEmptySections) {
  ASSERT_TRUE(Private::IsAnOldToolbar(Section("Classic")));
  ASSERT_EQ(Services::RemoveCommand(Section("Classic"), Starter(Section("Classic"), "Only")), 0);
  EXPECT_EQ(QorShapeOf(Section("Classic")), "Classic*[Only*]");
  // The starter keeps its name and place, and only its command becomes "NoCmd", so the toolbar is
  // never without a child.
  EXPECT_EQ(Starter(Section("Classic"), "Only")->GetCommand(), "NoCmd");

  QorCmdContainer* fixed = Section("AfrActionBarFixedSection");
  ASSERT_EQ(Services::RemoveCommand(fixed, Starter(Child(fixed, "G"), "a")), 0);
  EXPECT_EQ(QorShapeOf(fixed), "AfrActionBarFixedSection*[UserCustoGroup*[NoCmdStarter*]]");
  EXPECT_TRUE(fixed->IsShownOnScreen());
  EXPECT_NE(QorGetPalette(fixed), nullptr);

  QorCmdContainer* plain = Section("Plain");
  // The palette is checked before the removal too, otherwise its absence afterwards would prove
  // nothing.
  ASSERT_NE(QorGetPalette(plain), nullptr);
  ASSERT_EQ(Services::RemoveCommand(plain, Starter(Child(plain, "G"), "p")), 0);
  EXPECT_EQ(QorShapeOf(plain), "Plain*");
  EXPECT_FALSE(plain->IsShownOnScreen());
  EXPECT_EQ(QorGetPalette(plain), nullptr);

  QorCmdContainer* nested = Section("Nested");
  // Removing "n" empties "Inner" and then "Outer", and both go. "Other" still holds "o", so the
  // section stays on the screen.
  ASSERT_EQ(Services::RemoveCommand(nested, Starter(Child(Child(nested, "Outer"), "Inner"), "n")), 0);
  EXPECT_EQ(QorShapeOf(nested), "Nested*[Other*[o*]]");
  EXPECT_TRUE(nested->IsShownOnScreen());
}

// The group already holds a "NoCmd" starter that is switched off. When "a" goes, that starter is
// used again, so the group keeps its name "G" and no "UserCustoGroup" appears.
TEST_F(QorAfrRemoveShapes, AFixedSectionShowsItsHiddenPlaceholderAgain) {
  QorCmdContainer* fixed = Section("AfrActionBarFixedSection");
  auto* placeholder = new QorCmdStarter("NoCmdStarter");
  placeholder->SetCommand("NoCmd");
  placeholder->SetDisplayWithCustomizationFlag(0);
  Child(fixed, "G")->AddChild(placeholder);
  ASSERT_EQ(Services::RemoveCommand(fixed, Starter(Child(fixed, "G"), "a")), 0);
  EXPECT_EQ(QorShapeOf(fixed), "AfrActionBarFixedSection*[G*[NoCmdStarter*]]");
}

TEST_F(QorAfrRemoveShapes, RemovingAGroupDropsTheAncestorsItEmptiesUpToOneWithOtherChildren) {
  struct Case {
    const char* section;
    std::vector<const char*> path;
    const char* shape;
  };
  // In "Chain", removing "C" empties "B" and then "A", so all three go and "D" stays. In "Keep",
  // "A" survives the loss of "B" because it still holds "C".
  const Case cases[] = {
      {"Chain", {"A", "B", "C"}, "Chain*[D*[d*]]"},
      {"Keep", {"A", "B"}, "Keep*[A*[C*[c*]]]"},
      // A section with one child keeps its emptied chain, and goes off the screen.
      {"Single", {"Outer", "Inner"}, "Single*[Outer*]"},
  };
  // Each row uses its own section, so the rows can share one frame without affecting each other.
  for (const Case& row : cases) {
    QorCmdContainer* group = Section(row.section);
    for (const char* name : row.path) group = Child(group, name);
    ASSERT_EQ(Services::RemoveGroup(Section(row.section), group), 0) << row.section;
    EXPECT_EQ(QorShapeOf(Section(row.section)), row.shape);
  }
  EXPECT_FALSE(Section("Single")->IsShownOnScreen());

  // The section itself, a container that refuses customisation, a group elsewhere: refused.
  EXPECT_EQ(Services::RemoveGroup(Section("Keep"), Section("Keep")), 1);
  QorCmdContainer stray("Stray");
  EXPECT_EQ(Services::RemoveGroup(Section("Keep"), &stray), 1);
  // The group passed here is a valid one of this section, so the 3 comes from the section's flag
  // alone.
  Section("Keep")->SetNoCusto(1);
  EXPECT_EQ(Services::RemoveGroup(Section("Keep"), Child(Section("Keep"), "A")), 3);
  EXPECT_EQ(QorShapeOf(Section("Keep")), "Keep*[A*[C*[c*]]]");
}

// Of the weights 0.4, 0.5, 0.4 and 0.2 only the child with 0.5 stays. "H" goes as a whole by its
// own weight, although its child "h" has none set.
TEST_F(QorAfrRemoveShapes, LightweightChildrenGoAndTheOthersStay) {
  QorCmdContainer* group = Child(Section("Light"), "G");
  EXPECT_EQ(Services::RemoveLightweightAccessInGroup(group), 0);
  EXPECT_EQ(QorShapeOf(Section("Light")), "Light*[G*[b*]]");

  // The capture has to exist before the calls, since it collects the check failures they raise.
  // The three inputs are a null group, a group without a parent, and a group whose parent is a
  // starter instead of a container.
  QorDiagnosticsCapture capture;
  QorCmdContainer detached("Detached");
  QorCmdStarter leaf("Leaf");
  QorCmdContainer underLeaf("UnderLeaf");
  underLeaf.SetParent(&leaf);
  EXPECT_EQ(Services::RemoveLightweightAccessInGroup(nullptr), 1);
  EXPECT_EQ(Services::RemoveLightweightAccessInGroup(&detached), 1);
  EXPECT_EQ(Services::RemoveLightweightAccessInGroup(&underLeaf), 1);
  // The parent link was set by hand between two stack objects, so it is undone before they are
  // destroyed.
  underLeaf.SetParent(nullptr);
  // This is an ASSERT because the loop below indexes three entries. Their order follows the order
  // of the calls.
  ASSERT_EQ(capture.CheckFailures().size(), 3u);
  const char* texts[] = {"iGroup", "pParentAccess", "pParentSection"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(capture.CheckFailures()[static_cast<std::size_t>(i)].text, texts[i]);
    EXPECT_EQ(capture.CheckFailures()[static_cast<std::size_t>(i)].source,
              "AfrCustomization/QorAfrCustomize.m/src/QorAfrCustomizeServices");
  }
}

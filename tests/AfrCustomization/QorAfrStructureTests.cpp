/*
 * Checks the steps that edits of the toolbars rest on: pairing a section's local copy with its
 * global one, turning a standard copy into the user's, leading from a node in one copy to the same
 * node in another, and listing the commands of a section. PrepareSections joins the first two, as
 * it finds both copies and makes both the user's. Several functions answer through reference
 * arguments, and what these hold on entry can matter, so the tests reset or preset them on
 * purpose. Tests of the tool-line presentation are skipped unless the run has it switched on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorAfrFeatures.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorTestFrame.h"

namespace {

using Private = QorAfrCustomizePrivateServices;
using Access = QorAfrCustomizeTestAccess;

// Finds a child of any kind by name and passes a null parent through, so calls can be nested. The
// cast is not checked: a parent that is not null must be a container.
QorCmdAccess* Node(QorCmdAccess* parent, const char* name) {
  return parent ? static_cast<QorCmdContainer*>(parent)->GetChild(name) : nullptr;
}

class QorAfrStructure : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  QorCmdWorkbench* Bench(const char* name) const { return test.Workshop()->GetWorkbench(name); }

  QorTestFrame test{QorTestFrame::DataDefinition("customization.json")};
};

}  // namespace

TEST_F(QorAfrStructure, TheWorkbenchCopyOfASectionWinsOverTheWorkshops) {
  l_QorApplicationFrame* frame = test.Frame();
  QorCmdContainer *section = nullptr, *global = nullptr;
  Private::GetSectionAndGlobalSection(Child(frame, "Shared"), section, global);
  // "Shared" has a copy in this workbench and one in the workshop; the nearer one is taken.
  EXPECT_EQ(section, Child(Bench("PartShapes"), "Shared"));
  EXPECT_EQ(global, Child(frame, "Shared"));

  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  // Both must be null again before the next call, since the look-up does nothing when an output is
  // already set.
  section = global = nullptr;
  Private::GetSectionAndGlobalSection(Child(frame, "Shared"), section, global);
  // This workbench has no copy of its own, so the workshop's is the local one.
  EXPECT_EQ(section, Child(test.Workshop(), "Shared"));

  // A frame-level section has no local copy; outputs already set make the look-up do nothing.
  section = global = nullptr;
  Private::GetSectionAndGlobalSection(Child(frame, "Standard"), section, global);
  EXPECT_EQ(section, nullptr);
  EXPECT_EQ(global, Child(frame, "Standard"));
  QorCmdContainer* preset = global;
  global = nullptr;
  // One output that is set is enough: global stays null although "Edit" has a global section.
  section = preset;
  Private::GetSectionAndGlobalSection(Child(frame, "Edit"), section, global);
  EXPECT_EQ(global, nullptr);
}

TEST(QorAfrActionBarRoot, ActionBarSectionsAreFoundUnderTheRootAndActionPadSectionsUnderTheFrame) {
  QorTestFrame test(R"({"switches": {"actionBarRootContainer": true}, "sections": [
      {"name": "Bar", "representation": "AfrActionBarSection", "children": [{"name": "G", "children": []}]},
      {"name": "Bar2", "representation": "AfrActionBarSection"},
      {"name": "Pad", "representation": "AfrActionPadSection"},
      {"name": "Classic"}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer();
  ASSERT_NE(root, nullptr);
  // The action bar sections are gathered, in their order, under a container at the front of the
  // frame; the others stay at frame level.
  EXPECT_EQ(QorShape(test.Frame()->GetChild()), "AfrActionBarCtn[Bar[G] Bar2] Pad Classic");

  for (const char* name : {"Bar", "Pad", "Classic"}) {
    SCOPED_TRACE(name);
    // Looks under the root first and then under the frame, as the three sections live in different
    // places.
    QorCmdContainer* container = Child(root, name) ? Child(root, name) : Child(test.Frame(), name);
    QorCmdContainer *section = nullptr, *global = nullptr;
    Private::GetSectionAndGlobalSection(container, section, global);
    EXPECT_EQ(global, container);
  }
  EXPECT_EQ(Private::GetSectionMergedInGlobalWorkshop("Bar"), Child(root, "Bar"));
  // This look-up covers only what lies under the root, so a section of the frame is not found.
  EXPECT_EQ(Private::GetSectionMergedInGlobalWorkshop("Pad"), nullptr);
  // Gives the first section under the root.
  EXPECT_EQ(Private::GetSectionsMergedInGlobalWorkshop(), Child(root, "Bar"));

  QorCmdContainer* previous = nullptr;
  Private::GetPreviousSection(Child(root, "Bar2"), previous);
  EXPECT_EQ(previous, Child(root, "Bar"));
  previous = nullptr;
  // The first one under the root has none before it; the search does not climb to the frame's own
  // sections.
  Private::GetPreviousSection(Child(root, "Bar"), previous);
  EXPECT_EQ(previous, nullptr);
  Private::GetPreviousSection(Child(test.Frame(), "Classic"), previous);
  EXPECT_EQ(previous, Child(test.Frame(), "Pad"));
}

TEST_F(QorAfrStructure, AStandardSectionBecomesTheUsersWithItsStandardCopyBehindIt) {
  QorCmdContainer* standard = Child(test.Frame(), "Standard");
  QorCmdContainer* section = standard;
  // The section itself becomes the user's and a clone takes over as the standard copy behind it,
  // so pointers already held go on naming the section being edited.
  Access::CloneAndChainNoUserSection(section);
  EXPECT_EQ(section, standard);
  EXPECT_EQ(QorShapeOf(section), "Standard*[Open* Save*]");
  EXPECT_EQ(QorShapeOf(section->GetNext()), "Standard[Open Save]");

  // The user's section is left alone.
  Access::CloneAndChainNoUserSection(section);
  // Found at position 0, the text shows one standard copy between the user's section and "Edit":
  // the second call added none.
  EXPECT_EQ(QorShape(test.Frame()->GetChild()).find("Standard*[Open* Save*] Standard[Open Save] Edit"), 0u);
}

TEST_F(QorAfrStructure, PreparingAnEditTurnsBothCopiesIntoTheUsers) {
  QorCmdContainer *section = nullptr, *global = nullptr;
  // Starts as true so that the false expected below must have been written by the call.
  bool wasUser = true;
  ASSERT_EQ(Access::PrepareSections(Child(test.Frame(), "Features"), section, global, wasUser), 0);
  EXPECT_FALSE(wasUser);
  EXPECT_EQ(global, Child(test.Frame(), "Features"));
  // The workbench's copy is doubled just as the frame's is, with the user's in front; "Shared",
  // which was not asked for, stays as it was.
  EXPECT_EQ(
      QorShape(Bench("PartShapes")->GetChild()),
      "Features*[FeatureGroup*[Pad* Pocket*]] Features[FeatureGroup[Pad Pocket]] Shared[SharedGroup[Hole]]");
  // A second call finds the user's copies already there and says so.
  ASSERT_EQ(Access::PrepareSections(Child(test.Frame(), "Features"), section, global, wasUser), 0);
  EXPECT_TRUE(wasUser);

  // A container without a global section cannot be edited.
  QorCmdContainer stray("Nowhere");
  EXPECT_EQ(Access::PrepareSections(&stray, section, global, wasUser), 1);
}

TEST(QorAfrTransactions, WithTheSwitchOnAGlobalSectionOutsideAContainerIsReportedAndLeftAlone) {
  QorTestFrame test(R"({"switches": {"actionBarNoVersionning": true}, "sections": [{"name": "S"}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCmdContainer* standard = Child(test.Frame(), "S");
  QorCmdContainer *section = nullptr, *global = nullptr;
  bool wasUser = false;
  {
    QorDiagnosticsCapture capture;
    // Clears only the parent pointer, and just for the length of one call; the section remains in
    // the frame's chain.
    standard->SetParent(nullptr);
    EXPECT_EQ(Access::PrepareSections(standard, section, global, wasUser), 1);
    standard->SetParent(test.Frame());
    ASSERT_EQ(capture.CheckFailures().size(), 1u);
    EXPECT_EQ(capture.CheckFailures()[0].text, "pParentOfSection");
    EXPECT_EQ(capture.CheckFailures()[0].source,
              "AfrCustomization/QorAfrCustomize.m/src/QorAfrCustomizeServices");
    // No star and no second copy: the check comes before any change.
    EXPECT_EQ(QorShape(test.Frame()->GetChild()), "S");
  }
  section = global = nullptr;
  // The same call succeeds once the parent is back, so the missing parent was the only obstacle.
  ASSERT_EQ(Access::PrepareSections(standard, section, global, wasUser), 0);
  EXPECT_EQ(QorShape(test.Frame()->GetChild()), "S* S");
  // The transaction must be closed when the call returns.
  EXPECT_FALSE(test.Frame()->IsInTransaction());
}

TEST_F(QorAfrStructure, ANodeIsMappedByPositionAndFoundByNameWhenThePositionHoldsAnotherNode) {
  QorCmdContainer* edit = Child(test.Frame(), "Edit");
  QorCmdAccess* redo = Node(Child(edit, "RedoGroup"), "Redo");
  // Starts with a leftover value to show that the function clears the list before filling it.
  QorRawCollint structure{9};
  Access::GetStructureFromInput(edit, redo, structure);
  // Positions count from 1 and run from the node up to the root: Redo is child 1 of its group, and
  // that group is child 2 of "Edit".
  EXPECT_EQ(structure, (QorRawCollint{1, 2}));
  Access::GetStructureFromInput(edit, edit, structure);
  EXPECT_TRUE(structure.IsEmpty());
  Access::GetStructureFromInput(edit, redo, structure);

  // A copy with one more group in front: the positions now lead to Undo.
  auto copy = QorAdopt(static_cast<QorCmdContainer*>(edit->Clone(1, nullptr)));
  copy->AddChild(new QorCmdContainer("NewGroup"), copy->GetChild());
  QorCmdAccess* found = nullptr;
  // Read from the back, {1, 2} means the second group and its first child. With NewGroup in front
  // the second group is UndoGroup, so the walk ends at Undo.
  Access::GetOutputFromStructure(structure, copy.get(), found, nullptr);
  EXPECT_EQ(QorShapeOf(found), "Undo");
  // Given the node that is sought, the function sees that Undo is not Redo and searches by name.
  // What it returns is the copy's Redo, not the original.
  Access::GetOutputFromStructure(structure, copy.get(), found, redo);
  EXPECT_EQ(found, Node(Child(copy.get(), "RedoGroup"), "Redo"));

  // Past the end the walk stops at nothing; the empty structure is the root.
  Access::GetOutputFromStructure(QorRawCollint{1, 7}, copy.get(), found, nullptr);
  EXPECT_EQ(found, nullptr);
  Access::GetOutputFromStructure(QorRawCollint{}, copy.get(), found, nullptr);
  EXPECT_EQ(found, copy.get());
}

TEST(QorAfrCommandsOfSection, SiblingsComeFirstThenTheChildrenOfTheLastSiblingBackwards) {
  QorTestFrame test(R"({"headers": [{"id": "a"}, {"id": "b"}], "sections": [{"name": "S", "children": [
      {"name": "G1", "children": [{"name": "a", "command": "a"}, {"name": "G2", "children": [{"name": "b", "command": "b"}]},
                                  {"name": "c", "command": "c"}, {"name": "h", "command": "h", "displayed": false},
                                  {"name": "g", "kind": "ghost", "hides": "x"}]},
      {"name": "G3", "children": [{"name": "d", "command": "d"}, {"name": "p", "command": "NoCmd"}]},
      {"name": "e", "command": "e"}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  // Holds an entry beforehand, as the function adds to the list and does not clear it.
  QorListValQorString commands{"first"};
  Private::GetAllComandsOfSection(Child(test.Frame(), "S"), commands, 1);
  // Level by level: e stands directly in S; then G3, the last group, gives d and NoCmd; then G1
  // gives a and c, and after them b from the group inside it. The undisplayed h and the ghost g
  // are left out.
  EXPECT_EQ(Join(commands), "first e d NoCmd a c b");

  // The same order finds the first shown starter of a command; hidden ones and start's siblings are not seen.
  QorCmdContainer* container = nullptr;
  QorCmdStarter* starter = nullptr;
  Private::GetCorrespondingStructure("b", Child(test.Frame(), "S"), container, starter, 0);
  // The container given back is the one that directly holds the starter, not the section that was
  // searched.
  EXPECT_EQ(container, Child(Child(Child(test.Frame(), "S"), "G1"), "G2"));
  starter = nullptr;
  container = nullptr;
  // b lies in G1, a sibling of the start, and siblings of the start are not searched at depth 0.
  Private::GetCorrespondingStructure("b", Child(Child(test.Frame(), "S"), "G3"), container, starter, 0);
  EXPECT_EQ(starter, nullptr);
  // With a depth, the start's next siblings are searched too.
  QorCmdAccess* a = Node(Child(Child(test.Frame(), "S"), "G1"), "a");
  Private::GetCorrespondingStructure("b", a, container, starter, 0);
  EXPECT_EQ(starter, nullptr);
  // At depth 1 the siblings after a are searched too; G2 is the next one and holds b.
  Private::GetCorrespondingStructure("b", a, container, starter, 1);
  EXPECT_EQ(QorShapeOf(starter), "b");
}

TEST(QorAfrPreviousChild, TheSiblingBeforeTheChildOrTheLastWhenItIsAbsent) {
  auto group = QorAdopt(new QorCmdContainer("G"));
  for (const char* name : {"a", "b", "c"}) group->AddChild(new QorCmdStarter(name));
  // Never added to the group, so it stands for a child that is absent.
  QorCmdStarter stranger("x");
  struct Case {
    QorCmdAccess* child;
    const char* previous;
  };
  for (const Case& row :
       {Case{group->GetChild("a"), nullptr}, Case{group->GetChild("c"), "b"}, Case{&stranger, "c"}}) {
    // Preset to a node so that the null expected for the first child must have been written.
    QorCmdAccess* previous = &stranger;
    Access::GetPreviousChild(group.get(), row.child, previous);
    EXPECT_EQ(previous ? previous->GetName().str() : "(none)", row.previous ? row.previous : "(none)");
  }
}

namespace {

// Sets an environment variable for the life of the object, then puts back what was there.
class QorScopedEnv {
 public:
  QorScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string, because the pointer from getenv may no longer be good after the
    // variable is changed.
    if (const char* old = std::getenv(name)) _old = old;
    Set(value);
  }
  // The optional tells a variable that was unset from one that was empty, so an unset one is unset
  // again.
  ~QorScopedEnv() { Set(_old ? _old->c_str() : nullptr); }
  void Set(const char* value) {
    // Null means unset; the last argument of setenv lets it overwrite a value already there.
    if (value)
      setenv(_name.c_str(), value, 1);
    else
      unsetenv(_name.c_str());
  }

 private:
  std::string _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST(QorAfrIsToolLineActive, TheVariableAndTheProductSignatureGiveTheDefaultThatTheFeatureMayOverride) {
  struct Case {
    const char* variable;
    int signature;
    bool active;
  };
  // In these rows "1" or signature 2 always switches it on, and signature 0 does not without "1".
  // Signature 1 switches it on when the variable is unset, but "2" or "0" then turns it off.
  const Case cases[] = {{"1", 0, true},     {"1", 1, true},    {"1", 2, true},  {"2", 0, false},
                        {"2", 1, false},    {"2", 2, true},    {"0", 1, false}, {nullptr, 0, false},
                        {nullptr, 1, true}, {nullptr, 2, true}};
  QorScopedEnv variable("QorAfrToolLine", nullptr);
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.variable ? row.variable : "unset") + " " + std::to_string(row.signature));
    variable.Set(row.variable);
    QorAfrSetProductSignature(row.signature);
    // A new site for each row, made after both settings, because a site keeps the first answer it
    // gives.
    QorAfrToolLineSite site;
    EXPECT_EQ(site.IsActive(), row.active);
    // Each place reads its caches once: later changes are not seen there.
    variable.Set(row.variable ? nullptr : "1");
    // Both settings are changed after the first answer. For "2" with signature 0 they become unset
    // and 2, which would give a new site true, yet this one must stay false.
    QorAfrSetProductSignature(2 - row.signature);
    EXPECT_EQ(site.IsActive(), row.active);
  }
  // The signature is set by a free function and would outlast this test; the variable is put back
  // by its own destructor.
  QorAfrSetProductSignature(0);

  // Here the feature says no although the variable says "1"; below it says yes with the variable
  // unset and signature 0.
  QorAfrSetFeature("QorAfrNimbusAuthorizedRIVS", 0);
  variable.Set("1");
  EXPECT_FALSE(QorAfrToolLineSite().IsActive());
  QorAfrSetFeature("QorAfrNimbusAuthorizedRIVS", 1);
  variable.Set(nullptr);
  EXPECT_TRUE(QorAfrToolLineSite().IsActive());
  QorAfrSetFeature("QorAfrNimbusAuthorizedRIVS", -1);
}

// --- With the tool-line presentation on (registered with QorAfrToolLine=1) ---

class QorAfrToolLineStructure : public QorAfrStructure {
 protected:
  void SetUp() override {
    // The skip returns from SetUp, so neither the check of the base class nor the test body runs.
    if (!QorToolLineRun()) GTEST_SKIP() << "runs with QorAfrToolLine=1";
    QorAfrStructure::SetUp();
  }
};

TEST_F(QorAfrToolLineStructure, AWorkshopSectionBecomesACopyOfTheGlobalSectionInTheCurrentWorkbench) {
  // This workbench has no copy of "Shared", only the workshop does.
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  QorCmdContainer* workshopCopy = Child(test.Workshop(), "Shared");
  QorCmdContainer* section = workshopCopy;
  Access::CloneAndChainNoUserSection(section);
  // The pointer now names a new section in the workbench, unlike a frame-level section, where it
  // goes on naming the same one.
  EXPECT_EQ(section, Child(Bench("Sketcher"), "Shared"));
  EXPECT_EQ(QorShape(Bench("Sketcher")->GetChild()),
            "Sketch[SketchGroup[Line Circle]] Shared*[SharedGroup*[Save*]]");
  // The workshop's copy is left as it was, since every workbench without a copy of its own goes on
  // using it.
  EXPECT_EQ(QorShapeOf(workshopCopy), "Shared[SharedGroup[Save]]");

  // A frame-level section is always copied in place.
  section = Child(test.Frame(), "Edit");
  Access::CloneAndChainNoUserSection(section);
  EXPECT_EQ(section, Child(test.Frame(), "Edit"));
  EXPECT_EQ(QorShapeOf(section->GetNext()), "Edit[UndoGroup[Undo] RedoGroup[Redo]]");
}

TEST(QorAfrToolLineCommands, OnlyTheDisplayedSectionsAndGroupsAreListedWhenAsked) {
  // Needed here because this test does not use the fixture that does the skipping.
  if (!QorToolLineRun()) GTEST_SKIP() << "runs with QorAfrToolLine=1";
  QorTestFrame test(R"({"sections": [
      {"name": "S", "representation": "AfrActionBarSection", "children": [
        {"name": "Shown", "children": [{"name": "a", "command": "a"}]},
        {"name": "Hidden", "visible": false, "children": [{"name": "b", "command": "b"}]}]},
      {"name": "Off", "representation": "AfrActionBarSection", "visible": false, "children": [
        {"name": "G", "children": [{"name": "c", "command": "c"}]}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  struct Case {
    const char* section;
    int onlyDisplayed;
    const char* commands;
  };
  // With 1, hidden groups are left out and a hidden section gives nothing. With 0 everything is
  // listed, the last group first, hence b before a.
  for (const Case& row : {Case{"S", 1, "a"}, Case{"S", 0, "b a"}, Case{"Off", 1, ""}, Case{"Off", 0, "c"}}) {
    QorListValQorString commands;
    Private::GetAllComandsOfSection(Child(test.Frame(), row.section), commands, row.onlyDisplayed);
    EXPECT_EQ(Join(commands), row.commands) << row.section << " " << row.onlyDisplayed;
  }
}

/*
 * Checks the services that add a command to a section or change a starter's priority, by comparing
 * the shape of the command tree before and after. An edit of a frame-level section is mirrored in
 * a copy under the current workbench, and that copy is what the preferences save. In the shapes
 * the star goes with the nodes of the customised copy, while the plain section of the same name
 * stays behind it. The fixture loads the tree from customization.json, on which the expected
 * shapes and results rest. The later tests save, restart the frame and compare what each workbench
 * shows, and repeat the placement check with the tool line on.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorTestFrame.h"

namespace {

using Private = QorAfrCustomizePrivateServices;
using Services = QorAfrCustomizeServices;

// Gives each test a frame of its own, so edits, saved preferences and a changed current workbench
// do not carry over.
class QorAfrAddCommand : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  l_QorApplicationFrame* Frame() const { return test.Frame(); }
  QorCmdWorkbench* Bench(const char* name) const { return test.Workshop()->GetWorkbench(name); }
  // Starts at the first child, so the result lists the sections side by side, copies of the same
  // name included.
  std::string FrameShape() const { return QorShape(Frame()->GetChild()); }

  QorTestFrame test{QorTestFrame::DataDefinition("customization.json")};
};

}  // namespace

TEST_F(QorAfrAddCommand, RefusedRequestsChangeNothing) {
  QorCmdContainer* edit = Child(Frame(), "Edit");
  QorCmdContainer* undoGroup = Child(edit, "UndoGroup");
  QorCmdStarter* redo = Starter(Child(edit, "RedoGroup"), "Redo");
  // A section that belongs to no frame, so no frame-level counterpart can be found for it.
  QorCmdContainer stray("Nowhere");
  struct Case {
    const char* what;
    QorCmdContainer* container;
    const char* command;
    QorCmdContainer* group;
    QorCmdAccess* access;
    int result;
  };
  // A result of 1 stands for a request that makes no sense and 3 for a section that may not be
  // customised. In the row "access outside the group" Redo lies in RedoGroup while the target is
  // UndoGroup, so there is no place in front of it.
  const Case cases[] = {
      {"no container", nullptr, "Open", nullptr, nullptr, 1},
      {"empty identifier", edit, "", nullptr, nullptr, 1},
      {"placeholder", edit, "NoCmd", nullptr, nullptr, 1},
      {"no customisation", Child(Frame(), "Locked"), "Open", nullptr, nullptr, 3},
      {"access outside the group", edit, "Open", undoGroup, redo, 1},
      {"no global section", &stray, "Open", nullptr, nullptr, 1},
  };
  const std::string before = FrameShape();
  for (const Case& row : cases) {
    EXPECT_EQ(Services::AddCommand(row.container, row.command, row.group, row.access, 1.0f, ""), row.result)
        << row.what;
    // Compared after each row, so a change is reported with the request that caused it.
    EXPECT_EQ(FrameShape(), before) << row.what;
  }
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);
}

TEST_F(QorAfrAddCommand, AFrameSectionEditedInAWorkbenchGetsAWorkbenchCopyThatIsSaved) {
  QorCmdContainer* standard = Child(Frame(), "Standard");
  // With no group given the starter goes into a new UserCustoGroup. The last argument names the
  // starter; when it is empty the starter takes the command's name, as "Hole" does further down.
  ASSERT_EQ(Services::AddCommand(standard, "Undo", nullptr, nullptr, 0.7f, "MyUndo"), 0);
  EXPECT_EQ(QorShapeOf(standard), "Standard*[Open* Save* UserCustoGroup*[MyUndo*]]");
  // The pointer held since before the call now refers to the customised section, and the untouched
  // one follows it as the next sibling of the same name. Lookup by name finds the first, so the
  // edited one wins.
  EXPECT_EQ(QorShapeOf(standard->GetNext()), "Standard[Open Save]");
  QorCmdStarter* added = Starter(Child(standard, "UserCustoGroup"), "MyUndo");
  EXPECT_EQ(added->GetCommand(), "Undo");
  EXPECT_FLOAT_EQ(added->GetWeight(), 0.7f);
  EXPECT_EQ(added->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);
  EXPECT_TRUE(standard->IsLocal(QorCmdAccess::LocalToWorkbench));

  QorCmdContainer* copy = Child(Bench("PartShapes"), "Standard");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(QorShapeOf(copy), "Standard*[Open* Save* UserCustoGroup*[MyUndo*]]");
  // The workbench's own copy does not carry the flag; the frame-level section does, since it is
  // the one that must give way when the workbench changes.
  EXPECT_EQ(copy->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 0);
  const QorCmdWorkshop* saved = Frame()->GetPreferences();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(QorShapeOf(saved->GetWorkbench("PartShapes")),
            "PartShapes[Standard*[Open* Save* UserCustoGroup*[MyUndo*]]]");

  // The other workbench keeps the standard section.
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(QorShapeOf(Child(Frame(), "Standard")), "Standard[Open Save]");
}

TEST_F(QorAfrAddCommand, BothCopiesReceiveTheStarterBeforeTheAccess) {
  QorCmdContainer* features = Child(Frame(), "Features");
  QorCmdContainer* group = Child(features, "FeatureGroup");
  // Pocket is the access, so Hole is inserted before it: Pad Pocket becomes Pad Hole Pocket.
  ASSERT_EQ(Services::AddCommand(features, "Hole", group, Starter(group, "Pocket"), 1.0f, ""), 0);
  EXPECT_EQ(QorShapeOf(features), "Features*[FeatureGroup*[Pad* Hole* Pocket*]]");
  EXPECT_EQ(QorShape(Bench("PartShapes")->GetChild()),
            "Features*[FeatureGroup*[Pad* Hole* Pocket*]] Features[FeatureGroup[Pad Pocket]] "
            "Shared[SharedGroup[Hole]]");
  // The two copies must hold separate starters, because each tree owns its nodes.
  EXPECT_NE(Starter(group, "Hole"),
            Starter(Child(Child(Bench("PartShapes"), "Features"), "FeatureGroup"), "Hole"));
}

TEST_F(QorAfrAddCommand, APlaceholderIsHiddenWhenStandardAndRemovedWhenLocalWithoutAskingCanAddCommand) {
  QorCmdContainer* spare = Child(Frame(), "Spare");
  QorCmdContainer* group = Child(spare, "SpareGroup");
  // Beware of the opposite conventions: CanAddCommand answers 1 for yes and 0 for no, while
  // AddCommand returns 0 on success. Here Pad is refused for Edit.
  ASSERT_EQ(Services::CanAddCommand("Pad", Child(Frame(), "Edit")), 0);
  // Inserting before the placeholder appends.
  ASSERT_EQ(Services::AddCommand(spare, "Pad", group, Starter(group, "NoCmdStarter"), 1.0f, ""), 0);
  EXPECT_EQ(QorShapeOf(spare), "Spare*[SpareGroup*[NoCmdStarter*- Pad*]]");
  QorListValQorString shown;
  Private::GetAllComandsOfSection(spare, shown, 0);
  // The listing leaves the hidden placeholder out, although the shape still shows it, marked with
  // a minus.
  EXPECT_EQ(Join(shown), "Pad");
  // The workbench copy was made from the global section, hidden placeholder included.
  EXPECT_EQ(QorShapeOf(Child(Bench("PartShapes"), "Spare")), "Spare*[SpareGroup*[NoCmdStarter*- Pad*]]");

  // A section with a placeholder takes a command CanAddCommand would refuse: here the placeholder is in
  // another group than the one receiving the command.
  QorCmdContainer* edit = Child(Frame(), "Edit");
  // The result 2 means that CanAddCommand said no. The same call succeeds below, once the section
  // has a placeholder.
  EXPECT_EQ(Services::AddCommand(edit, "Pad", Child(edit, "UndoGroup"), nullptr, 1.0f, ""), 2);
  Child(edit, "RedoGroup")->AddChild(new QorCmdStarter("NoCmdStarter"));
  Starter(Child(edit, "RedoGroup"), "NoCmdStarter")->SetCommand("NoCmd");
  // Being local, this placeholder belongs to the customisation and can be deleted; the one in
  // Spare came with the standard section and was hidden instead.
  Starter(Child(edit, "RedoGroup"), "NoCmdStarter")->MakeLocal(QorCmdAccess::LocalToWorkbench, 1);
  EXPECT_EQ(Services::AddCommand(edit, "Pad", Child(edit, "UndoGroup"), nullptr, 1.0f, ""), 0);
  EXPECT_EQ(QorShapeOf(edit), "Edit*[UndoGroup*[Undo* Pad*] RedoGroup*[Redo*]]");
}

TEST_F(QorAfrAddCommand, WithoutAWorkshopThePlaceholderIsRemovedAndNothingIsSaved) {
  // Without a workshop there is nowhere to put a local copy, so the frame-level section is edited
  // in place and the preferences stay empty.
  Frame()->SetCurrentWorkshop(nullptr);
  QorCmdContainer* spare = Child(Frame(), "Spare");
  ASSERT_EQ(Services::AddCommand(spare, "Open", Child(spare, "SpareGroup"), nullptr, 1.0f, ""), 0);
  EXPECT_EQ(QorShapeOf(spare), "Spare*[SpareGroup*[Open*]]");
  EXPECT_EQ(Child(spare, "SpareGroup")->GetChild()->IsLocal(QorCmdAccess::LocalToWorkshop), 0);
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);
}

TEST_F(QorAfrAddCommand, CommandsOfAWorkbenchDoNotJoinTheFramesOwnUnlessTheyAreTheUsers) {
  QorCmdContainer* undoGroup = Child(Child(Frame(), "Edit"), "UndoGroup");
  struct Case {
    const char* command;
    QorCmdContainer* container;
    int answer;
  };
  // Pad is refused for UndoGroup but accepted in Features, a section of the workbench. MyMacro,
  // Open and an unknown identifier are accepted in UndoGroup.
  const Case cases[] = {
      {"Pad", undoGroup, 0},
      {"MyMacro", undoGroup, 1},
      {"Open", undoGroup, 1},
      {"Unknown", undoGroup, 1},
      {"Pad", Child(Child(Frame(), "Features"), "FeatureGroup"), 1},
  };
  for (const Case& row : cases)
    EXPECT_EQ(Services::CanAddCommand(row.command, row.container), row.answer) << row.command;
  // A container without commands gives nothing to compare with, so even a workbench's command may
  // go in.
  QorCmdContainer empty("Empty");
  EXPECT_EQ(Services::CanAddCommand("Pad", &empty), 1);

  QorCmdContainer* edit = Child(Frame(), "Edit");
  EXPECT_EQ(Services::AddCommand(edit, "MyMacro", undoGroup, nullptr, 1.0f, ""), 0);
  EXPECT_EQ(QorShapeOf(Child(edit, "UndoGroup")), "UndoGroup*[Undo* MyMacro*]");
}

TEST_F(QorAfrAddCommand, ThePriorityChangesInBothCopiesAndNeedsAGlobalCounterpart) {
  // The call is given the workbench's copy; the frame-level section must be found from it and
  // changed too.
  QorCmdContainer* local = Child(Bench("PartShapes"), "Features");
  QorCmdStarter* pocket = Starter(Child(local, "FeatureGroup"), "Pocket");
  ASSERT_EQ(Services::ChangePriority(local, pocket, 0.3f), 0);
  EXPECT_FLOAT_EQ(pocket->GetWeight(), 0.3f);
  EXPECT_FLOAT_EQ(Starter(Child(Child(Frame(), "Features"), "FeatureGroup"), "Pocket")->GetWeight(), 0.3f);
  ASSERT_NE(Frame()->GetPreferences(), nullptr);
  // Walks the saved tree by position: workbench, Features, FeatureGroup, Pad, then its next
  // sibling Pocket.
  EXPECT_FLOAT_EQ(
      Frame()->GetPreferences()->GetWorkbench()->GetChild()->GetChild()->GetChild()->GetNext()->GetWeight(),
      0.3f);

  // A starter only the workbench copy has.
  Frame()->SetPreferences(nullptr);
  local->AddChild(new QorCmdStarter("Extra"));
  // Extra has no counterpart at frame level, so the request is refused. The preferences were
  // cleared just before to show that a refused call saves nothing.
  EXPECT_EQ(Services::ChangePriority(local, Starter(local, "Extra"), 0.9f), 1);
  EXPECT_EQ(Frame()->GetPreferences(), nullptr);
  EXPECT_EQ(Services::ChangePriority(Child(Frame(), "Locked"), pocket, 0.9f), 3);
  EXPECT_EQ(Services::ChangePriority(local, nullptr, 0.9f), 1);
}

namespace {

// What the user sees in each workbench: the commands of every frame-level section, first copy of each name.
std::map<std::string, std::string> SeenInEachWorkbench(QorTestFrame& test) {
  std::map<std::string, std::string> seen;
  for (const char* bench : {"PartShapes", "Sketcher"}) {
    test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench(bench));
    std::string text;
    for (QorCmdAccess* node = test.Frame()->GetChild(); node; node = node->GetNext()) {
      // After an edit the frame holds two sections of one name. Child finds the first, so the
      // untouched one behind it is skipped.
      if (Child(test.Frame(), node->GetName().c_str()) != node) continue;
      QorListValQorString commands;
      Private::GetAllComandsOfSection(static_cast<QorCmdContainer*>(node), commands, 0);
      text += node->GetName().str() + "(" + Join(commands) + ") ";
    }
    seen[bench] = text;
  }
  // Leaves PartShapes current whichever workbench was current before, so calls before and after a
  // restart end in the same state.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("PartShapes"));
  return seen;
}

}  // namespace

TEST_F(QorAfrAddCommand, AddedCommandsAreInTheSamePlacesInTheNextRun) {
  QorCmdContainer* features = Child(Frame(), "Features");
  QorCmdContainer* group = Child(features, "FeatureGroup");
  ASSERT_EQ(Services::AddCommand(features, "Hole", group, Starter(group, "Pocket"), 1.0f, ""), 0);
  ASSERT_EQ(Services::AddCommand(Child(Frame(), "Standard"), "Undo", nullptr, nullptr, 1.0f, ""), 0);
  // The workbench is switched first because Sketch stands at frame level just while Sketcher is
  // current.
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  QorCmdContainer* sketch = Child(Frame(), "Sketch");
  ASSERT_EQ(Services::AddCommand(sketch, "Redo", Child(sketch, "SketchGroup"), nullptr, 1.0f, ""), 0);
  test.Workshop()->SetCurrentWorkbench(Bench("PartShapes"));
  ASSERT_EQ(Private::SaveFrameSettings(), 0);

  // Plain text is kept instead of pointers, since the restart replaces the tree the pointers lead
  // into.
  const std::map<std::string, std::string> before = SeenInEachWorkbench(test);
  // Undo shows in Standard for PartShapes and not for Sketcher. The commands appear in the order
  // the listing gives them, which need not be that of the tree: Edit gives Redo before Undo
  // although UndoGroup stands first.
  EXPECT_EQ(before.at("PartShapes"),
            "Standard(Open Save Undo) Edit(Redo Undo) Spare(NoCmd) Locked(Open) Shared(Save) "
            "Features(Pad Hole Pocket) ");
  EXPECT_EQ(
      before.at("Sketcher"),
      "Standard(Open Save) Edit(Redo Undo) Spare(NoCmd) Locked(Open) Shared(Save) Sketch(Line Circle Redo) ");
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  EXPECT_EQ(SeenInEachWorkbench(test), before);
}

// --- With the tool-line presentation on (registered with QorAfrToolLine=1) ---

class QorAfrToolLineAddCommand : public QorAfrAddCommand {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so neither the base set-up nor the test body runs.
    if (!QorToolLineRun()) GTEST_SKIP() << "runs with QorAfrToolLine=1";
    QorAfrAddCommand::SetUp();
  }
};

TEST_F(QorAfrToolLineAddCommand, ThePlacementCheckIsNotAskedAndWorkshopSectionsAreSavedUnderTheWorkbench) {
  QorCmdContainer* edit = Child(Frame(), "Edit");
  // Without the tool line this same call returns 2, because CanAddCommand refuses Pad in Edit.
  EXPECT_EQ(Services::AddCommand(edit, "Pad", Child(edit, "UndoGroup"), nullptr, 1.0f, ""), 0);

  QorCmdAccess* save = Starter(Child(Child(test.Workshop(), "Shared"), "SharedGroup"), "Save");
  // The unique_ptr frees the collection, not the nodes in it, which belong to the tree.
  std::unique_ptr<QorRawCollPV> branch = Private::GetBranch(save, 2);
  QorListValQorString names;
  for (void* entry : *branch)
    names.Append(entry ? static_cast<QorCmdAccess*>(entry)->GetName() : QorString("-"));
  // Shared belongs to the workshop, yet PartShapes stands above it in the branch, so the saved
  // path runs through the current workbench. Null entries are printed as "-" to keep their
  // positions visible.
  EXPECT_EQ(Join(names), "Part - PartShapes - Shared SharedGroup Save");
}

/*
 * Plays the user of the New Toolbar dialog: builds a frame from a JSON definition, opens the
 * dialog, drives it with simulated typing, selections and button presses, then reads the command
 * tree, the saved preferences and the log of message boxes. Constructing a QorAddToolBar opens the
 * window, which the tests then reach by window name. OK puts the toolbar at frame level and also
 * in the current workbench, or in the workshop when there is no workbench. The global
 * QorCurrentContainer hands it on to the Toolbars page of the Customize dialog. That pointer, the
 * box log and the recorder are shared state, so the fixture resets them.
 */
#include "QorAddToolBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDlgTextRenderer.h"
#include "QorDnDCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorRecord.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The current workbench Part Shapes; another workbench, Sketcher, started by an app of another title, with
// an action-bar section and an old-style toolbar; a section of the workshop with the title of Sketcher's
// section.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Pad", "title": "Pad"}, {"id": "Line", "title": "Line"}, {"id": "Circle", "title": "Circle"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Pad", "command": "Pad"}]}],
  "workshops": [{"name": "Part", "title": "Part", "initialWorkbench": "PartShapes", "sections": [
      {"name": "Tools", "title": "Sketch Tools", "children": [{"name": "ToolsGroup", "children": [
        {"name": "Line", "command": "Line"}]}]}],
    "workbenches": [
      {"name": "PartShapes", "title": "Part Shapes", "sections": [
        {"name": "Features", "title": "Features", "children": [{"name": "PadGroup", "children": [
          {"name": "Pad", "command": "Pad"}]}]}]},
      {"name": "Sketcher", "title": "Sketcher", "sections": [
        {"name": "SketchTools", "title": "Sketch Tools", "representation": "AfrActionBarSection", "children": [
          {"name": "SketchGroup", "children": [
            {"name": "Line", "command": "Line"}, {"name": "Circle", "command": "Circle"}]}]},
        {"name": "Old", "title": "Old Bar", "children": [
          {"name": "Line", "command": "Line"}, {"name": "Circle", "command": "Circle"}]}]}]}],
  "apps": [{"name": "SketchApp", "title": "Sketch App", "workbench": "Sketcher"}]
})";

// A workshop without workbenches.
constexpr const char* WorkshopOnly = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Draw"},
  "headers": [{"id": "Pad", "title": "Pad"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Pad", "command": "Pad"}]}],
  "workshops": [{"name": "Draw", "title": "Draw"}]
})";

using Texts = std::vector<std::string>;

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// A null list gives no lines, so a missing list shows up as a failed comparison instead of a
// crash.
Texts Lines(const QorDlgList* list) {
  Texts lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line) lines.push_back(Utf8(list->GetLine(line)));
  return lines;
}

// Searches again on each call, so no pointer is held across the closing of a dialog. Null means
// the control is not there, which several tests check for.
QorDialog* Widget(const std::string& name) {
  return QorDlgUser::Find(("NewToolbar/" + name).c_str());
}

QorDlgEditor* NewName() {
  return dynamic_cast<QorDlgEditor*>(Widget("NewName"));
}

// Null when the control is missing and also when it is of another type, because dynamic_cast gives
// null in both cases.
QorDlgSelectorList* List(const char* name) {
  return dynamic_cast<QorDlgSelectorList*>(Widget(name));
}

// Pads to three digits, as the proposed names do: 1 gives "001" and 12 gives "012".
std::string Suffix(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3d", n);
  return text;
}

QorDialog* Dialog() {
  return QorDlgUser::Find("NewToolbar");
}

// The container of that title among the first children of node.
QorCmdContainer* ByTitle(QorCmdAccess* node, const char* title) {
  // Stops at the first child with the title. If that child is not a container the cast gives null,
  // and later children of the same title are not tried. A null node gives null as well.
  for (QorCmdAccess* child = node ? node->GetChild() : nullptr; child; child = child->GetNext())
    if (Utf8(child->GetTitle()) == title) return dynamic_cast<QorCmdContainer*>(child);
  return nullptr;
}

// GoogleTest constructs the fixture anew for each test, so sections added to the tree by one test
// are not there in the next. What lives outside the frame has to be reset by hand in SetUp and
// TearDown.
class QorAddToolBarTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
  }
  // The dialogs are closed while the frame still exists, since the member test is destroyed after
  // TearDown. Pending events run next, and the shared state is cleared last so that nothing done
  // during the closing stays in it.
  void TearDown() override {
    for (const char* window : {"NewToolbar", "DragDropCustomize"})
      if (QorDialog* open = QorDlgUser::Find(window)) QorDlgUser::CloseWindow(open);
    QorDlgEventLoop::ProcessPending();
    QorRecord::GetMain()->Reset();
    QorCurrentContainer = nullptr;
    QorDlgBoxLog::Clear();
  }

  // The Customize dialog on its Toolbars page, opened the way the frame does, then its New button.
  void OpenFromCustomize() {
    // Static because the command header receives its address, which must stay valid after this
    // helper has returned.
    static int toolbarsPage = 1;
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &toolbarsPage, 1);
    ASSERT_EQ(header->StartCommand(), S_OK);
    ASSERT_NE(dynamic_cast<QorDnDCustomize*>(CustomizeCommand), nullptr);
    // The result of the click carries a message, which is printed if the button could not be
    // pressed.
    auto clicked = QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pb1"));
    ASSERT_TRUE(clicked) << clicked.message.str();
    ASSERT_NE(Dialog(), nullptr);
  }

  // The field already holds a proposed or copied name, so it is emptied before the typing. The
  // helper returns void because the ASSERT macros need that; a failure in here ends the helper,
  // not the calling test.
  static void Rename(const char* title) {
    ASSERT_TRUE(QorDlgUser::ClearText(NewName()));
    ASSERT_TRUE(QorDlgUser::TypeText(NewName(), title));
  }

  QorCmdWorkbench* Bench(const char* name) const { return test.Workshop()->GetWorkbench(QorString(name)); }

  // Declared with its definition, so the frame is built before SetUp asks whether that worked.
  QorTestFrame test{Definition};
};

}  // namespace

// --- The proposed name ---

// Each step uses the proposed title or name somewhere the lookup must see; the next dialog proposes the next
// suffix.
TEST_F(QorAddToolBarTest, ProposesTheFirstSuffixNoContextUsesByNameOrTitle) {
  // An empty title is left unset, so such a section can clash by its name alone. The steps that
  // pass a title use the unrelated names A and B, so those clash by title alone.
  auto section = [](const std::string& name, const std::string& title) {
    auto* container = new QorCmdContainer(QorString(name), 1);
    if (!title.empty()) container->SetTitle(QorUnicodeString(title.c_str()));
    return container;
  };
  // The internal name and the visible title have different stems but share the suffix: the toolbar
  // titled "Toolbar001" is named "CustomizeCreatedDefaultToolbarName001".
  const std::string root = "CustomizeCreatedDefaultToolbarName";
  struct Step {
    const char* where;
    std::function<void(const std::string& suffix)> use;
  };
  // The order counts: step n occupies suffix n and leaves the earlier ones occupied. Step 0 uses
  // nothing and expects "Toolbar001"; step 1 gives a frame section the title "Toolbar001" and
  // expects "Toolbar002"; the last step takes 005 and expects "Toolbar006".
  const std::vector<Step> steps = {
      {"nowhere", [](const std::string&) {}},
      {"a frame section's title",
       [&](const std::string& suffix) { test.Frame()->AddChild(section("A", "Toolbar" + suffix)); }},
      {"a section name in the current workbench",
       [&](const std::string& suffix) { Bench("PartShapes")->AddChild(section(root + suffix, "")); }},
      {"a section title in another workbench",
       [&](const std::string& suffix) { Bench("Sketcher")->AddChild(section("B", "Toolbar" + suffix)); }},
      {"a section name in the workshop",
       [&](const std::string& suffix) { test.Workshop()->AddChild(section(root + suffix, "")); }},
      {"the saved customisation", [&](const std::string& suffix) {
         // This tree is reachable through the preferences alone and is not part of the running
         // frame. It concerns Sketcher, which is not the current workbench, so the lookup has to
         // go through the saved workbenches too.
         auto* saved = new QorCmdWorkshop("Part", 0);
         auto* bench = new QorCmdWorkbench("Sketcher", 0);
         bench->AddChild(section(root + suffix, ""));
         saved->SetWorkbench(bench);
         test.Frame()->SetPreferences(saved);
       }}};
  for (size_t n = 0; n < steps.size(); ++n) {
    SCOPED_TRACE(steps[n].where);
    steps[n].use(Suffix(static_cast<int>(n)));
    new QorAddToolBar();
    ASSERT_NE(NewName(), nullptr);
    EXPECT_EQ(Utf8(NewName()->GetText()), "Toolbar" + Suffix(static_cast<int>(n) + 1));
    // Cancel keeps the dialog from adding its own toolbar, which would occupy the suffix that the
    // next step is about to use.
    ASSERT_TRUE(QorDlgUser::PressCancel(Dialog()));
  }
}

// --- Layout ---

TEST_F(QorAddToolBarTest, OffersTheOtherWorkbenchesAndTheirToolbarsAndTheDeveloperName) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "user");
    // The variable is set just while the dialog is constructed and removed right after, so it does
    // not reach the user pass or other tests.
    if (developer) setenv("FRAMESOURCEDIR", "/src", 1);
    new QorAddToolBar();
    unsetenv("FRAMESOURCEDIR");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsOnScreen());
    EXPECT_EQ(Utf8(Dialog()->GetTitle()), "New Toolbar");
    // The line shows the title of the app that starts the workbench, "Sketch App", and not the
    // workbench's own title, "Sketcher".
    EXPECT_EQ(Lines(List("WorkbenchList")), Texts{"Sketch App"}) << "the current workbench is left out";
    EXPECT_EQ(List("WorkbenchList")->GetFirstSelect(), 0);
    EXPECT_EQ(Lines(List("CopyName")), (Texts{"Sketch Tools", "Old Bar"}));
    EXPECT_EQ(List("CopyName")->GetFirstSelect(), -1) << "nothing is copied until the user chooses";
    EXPECT_EQ(Widget("CopyFrom"), nullptr) << "only while an old recording is replayed";
    // The cast gives null when the field is absent, so one comparison covers both passes: a field
    // in developer mode, none for the user.
    auto* devName = dynamic_cast<QorDlgEditor*>(Widget("devName"));
    EXPECT_EQ(devName != nullptr, developer);
    if (devName) {
      EXPECT_EQ(Utf8(devName->GetText()), "Toolbar001");
    }
    ASSERT_TRUE(QorDlgUser::PressCancel(Dialog()));
  }
}

// --- OK ---

TEST_F(QorAddToolBarTest, OkAddsTheToolbarAtFrameLevelAndInTheWorkbenchAndTheListSelectsIt) {
  OpenFromCustomize();
  Rename("My Bar");
  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  EXPECT_EQ(Dialog(), nullptr) << "the dialog ends itself";

  QorCmdContainer* global = ByTitle(test.Frame(), "My Bar");
  ASSERT_NE(global, nullptr);
  // A toolbar that copies nothing still gets a group and one starter. That starter is a
  // placeholder whose command is "NoCmd", as the next check shows.
  EXPECT_EQ(QorShapeOf(global), "CustomizeCreatedDefaultToolbarName001*[UserCustoGroup*[FirstButton001*]]");
  EXPECT_EQ(Starter(Child(global, "UserCustoGroup"), "FirstButton001")->GetCommand().str(), "NoCmd");
  // The second copy hangs under the current workbench and is marked local to it; it is a separate
  // node from the frame-level one.
  QorCmdContainer* local = ByTitle(Bench("PartShapes"), "My Bar");
  ASSERT_NE(local, nullptr);
  EXPECT_TRUE(local->IsLocal(QorCmdAccess::LocalToWorkbench));
  EXPECT_NE(test.Frame()->GetPreferences(), nullptr) << "the new toolbar is saved";

  auto* barList = dynamic_cast<QorDlgSelectorList*>(QorDlgUser::Find("DragDropCustomize/barList"));
  ASSERT_NE(barList, nullptr);
  // Without a selection GetFirstSelect gives -1, so the index is checked before it is used to read
  // a line.
  ASSERT_GE(barList->GetFirstSelect(), 0);
  EXPECT_EQ(Utf8(barList->GetLine(barList->GetFirstSelect())), "My Bar");
  // The page clears the pointer once it has selected the toolbar. With no Customize dialog open it
  // would still be set, as TheToolbarLeftForThePageIsForgottenWhenItGoes relies on.
  EXPECT_EQ(QorCurrentContainer, nullptr) << "the list took the new toolbar";
}

TEST_F(QorAddToolBarTest, AnEmptyNameIsRefusedWithAWarningAndTheDialogStays) {
  new QorAddToolBar();
  ASSERT_TRUE(QorDlgUser::ClearText(NewName()));
  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  // The log keeps a record of a box after it has closed, so its texts can be checked although the
  // window can no longer be found.
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  const QorDlgBoxRecord& box = QorDlgBoxLog::GetRecords().front();
  EXPECT_EQ(box.windowName.str(), "warnNoName");
  EXPECT_EQ(Utf8(box.title), "Warning");
  EXPECT_EQ(Utf8(box.text), "You must enter a toolbar name");
  EXPECT_TRUE(box.blocking);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(QorDlgUser::Find("NewToolbar/warnNoName"), nullptr) << "the box is gone";
  EXPECT_EQ(ByTitle(test.Frame(), ""), nullptr);
  // No preferences means that nothing was saved, so the refusal comes before any change to the
  // tree.
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
}

// --- Copying a toolbar ---

TEST_F(QorAddToolBarTest, ACopiedToolbarGivesItsTitleWhichIsRefusedUntilTheUserChangesIt) {
  OpenFromCustomize();
  ASSERT_TRUE(QorDlgUser::SelectLine(List("CopyName"), 0));
  // Choosing a toolbar overwrites the proposed name with the source's title. That title is in use
  // by definition, so OK straight after the choice has to be refused.
  EXPECT_EQ(Utf8(NewName()->GetText()), "Sketch Tools");

  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  ASSERT_NE(Dialog(), nullptr) << "the dialog stays open";
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().windowName.str(), "AddError");
  EXPECT_EQ(Utf8(QorDlgBoxLog::GetRecords().front().text),
            "A toolbar named \"Sketch Tools\" already exists. Please choose another name.");
  // Unlike the warning for an empty name, this box is still open after OK returns and has to be
  // dismissed before the dialog is used again.
  QorDialog* error = QorDlgUser::Find("NewToolbar/AddError");
  ASSERT_NE(error, nullptr);
  ASSERT_TRUE(QorDlgUser::PressOK(error));
  EXPECT_EQ(QorDlgUser::Find("NewToolbar/AddError"), nullptr) << "OK ends the box";

  Rename("Sketch Copy");
  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  EXPECT_EQ(Dialog(), nullptr);
  QorCmdContainer* copy = ByTitle(test.Frame(), "Sketch Copy");
  ASSERT_NE(copy, nullptr);
  // The starters keep their names and order, but the source's group SketchGroup becomes
  // UserCustoGroup, and the toolbar takes the generated name, not SketchTools.
  EXPECT_EQ(QorShapeOf(copy), "CustomizeCreatedDefaultToolbarName001*[UserCustoGroup*[Line* Circle*]]");
  EXPECT_EQ(QorShapeOf(Child(Bench("Sketcher"), "SketchTools")), "SketchTools[SketchGroup[Line Circle]]")
      << "the source is left as it was";
}

// The old-style toolbar chosen after the section replaces the section's copy: it holds its starters itself.
TEST_F(QorAddToolBarTest, AnOldStyleToolbarIsCopiedStarterByStarterInPlaceOfAnEarlierChoice) {
  new QorAddToolBar();
  ASSERT_TRUE(QorDlgUser::SelectLine(List("CopyName"), 0));
  // The second choice must discard the first copy. If the two were merged, the shape below would
  // show a group or doubled starters.
  ASSERT_TRUE(QorDlgUser::SelectLine(List("CopyName"), 1));
  EXPECT_EQ(Utf8(NewName()->GetText()), "Old Bar");
  Rename("Old Copy");
  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  QorCmdContainer* copy = ByTitle(test.Frame(), "Old Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(QorShapeOf(copy), "CustomizeCreatedDefaultToolbarName001*[Line* Circle*]");
  EXPECT_EQ(copy->GetRepresentationType().str(), "AfrDialogRepType");
}

// Without the Customize dialog the new toolbar waits in QorCurrentContainer for the page's next rebuild; a
// toolbar that goes meanwhile, by whatever path, is never read back.
TEST_F(QorAddToolBarTest, TheToolbarLeftForThePageIsForgottenWhenItGoes) {
  struct Way {
    const char* what;
    std::function<void()> go;
  };
  // Both ways destroy the container QorCurrentContainer points to: one removes a single node, the
  // other tears down the whole tree.
  const std::vector<Way> ways = {
      {"the workbench's copy dropped",
       [&] { ASSERT_EQ(Bench("PartShapes")->RemoveChild(QorCurrentContainer->GetName()), S_OK); }},
      {"the frame rebuilt", [&] {
         ASSERT_EQ(test.Restart(), S_OK);
         // The rebuilt frame has no open application window yet, so it is opened as in SetUp
         // before the Customize dialog is started.
         test.Frame()->OpenApplicationWindow();
       }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    new QorAddToolBar();
    ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
    ASSERT_NE(QorCurrentContainer, nullptr);
    // The pointer refers to the workbench's copy, not to the frame-level one, which is why
    // removing the workbench's child has to clear it.
    ASSERT_EQ(Bench("PartShapes")->GetChild(QorCurrentContainer->GetName()), QorCurrentContainer);
    way.go();
    EXPECT_EQ(QorCurrentContainer, nullptr);
    // The page's first rebuild reads it.
    OpenFromCustomize();
    ASSERT_TRUE(QorDlgUser::PressCancel(Dialog()));
    ASSERT_TRUE(QorDlgUser::CloseWindow(QorDlgUser::Find("DragDropCustomize")));
    // Lets the closing of the window finish before the next way starts with a new dialog.
    QorDlgEventLoop::ProcessPending();
  }
}

// --- Cancel ---

TEST_F(QorAddToolBarTest, CancelAndTheCloseBoxReleaseTheToolbarAndAddNothing) {
  // The shape covers the whole row of frame-level sections, so an extra section anywhere in it
  // would show.
  const std::string before = QorShape(test.Frame()->GetChild());
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    new QorAddToolBar();
    // Choosing a line makes the dialog build a copy, so there is something to release when it ends
    // without OK.
    ASSERT_TRUE(QorDlgUser::SelectLine(List("CopyName"), 1)) << "a copy with a palette of its own";
    ASSERT_TRUE(closeBox ? QorDlgUser::CloseWindow(Dialog()) : QorDlgUser::PressCancel(Dialog()));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(QorShape(test.Frame()->GetChild()), before);
    EXPECT_EQ(ByTitle(Bench("PartShapes"), "Old Bar"), nullptr);
    EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
  }
}

// --- Without a workbench ---

TEST(QorAddToolBarWorkshopTest, WithoutAWorkbenchOnlyTheNameIsAskedAndTheToolbarIsTheWorkshops) {
  // Uses its own frame because the fixture's definition has workbenches; the window is therefore
  // opened here by hand.
  QorTestFrame test{WorkshopOnly};
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Frame()->OpenApplicationWindow();
  new QorAddToolBar();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Widget("WorkbenchList"), nullptr);
  EXPECT_EQ(Widget("CopyName"), nullptr);
  EXPECT_EQ(Widget("blankLabel"), nullptr);
  // The drawing as text shows that the name field is really displayed, and it is printed when the
  // check fails.
  const std::string drawing = QorDlgTextRenderer::Render(Dialog());
  EXPECT_NE(drawing.find("[Toolbar001"), std::string::npos) << drawing;
  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  QorCmdContainer* local = ByTitle(test.Workshop(), "Toolbar001");
  ASSERT_NE(local, nullptr);
  // With no workbench the local copy belongs to the workshop, and the flag names that level; the
  // frame-level copy is added as before.
  EXPECT_TRUE(local->IsLocal(QorCmdAccess::LocalToWorkshop));
  EXPECT_NE(ByTitle(test.Frame(), "Toolbar001"), nullptr);
}

// --- Recordings ---

// Kept last: once a recording has been seen the module names new toolbars "NewToolBar...".
TEST_F(QorAddToolBarTest, WhileAnOldRecordingIsReplayedCopyingIsSwitchedOnAndOff) {
  // Replay and level are set before the dialog is constructed, because they decide which controls
  // and which proposed name it starts with. TearDown resets the recorder.
  QorRecord::GetMain()->SetReplay(true);
  QorRecord::GetMain()->SetSoftwareRecordLevel("IADRecordLevel", 0);
  new QorAddToolBar();
  EXPECT_EQ(Utf8(NewName()->GetText()), "NewToolBar001");
  QorDialog* copyFrom = Widget("CopyFrom");
  ASSERT_NE(copyFrom, nullptr);

  // Checking the box does two things at once: it enables the list and copies its first line, which
  // also fills in that toolbar's title.
  ASSERT_TRUE(QorDlgUser::SetCheck(copyFrom, true));
  EXPECT_EQ(List("CopyName")->GetSensitivity(), QorDlgEnable);
  EXPECT_EQ(Utf8(NewName()->GetText()), "Sketch Tools") << "the first toolbar is copied";

  ASSERT_TRUE(QorDlgUser::SetCheck(copyFrom, false));
  EXPECT_EQ(List("CopyName")->GetSensitivity(), QorDlgDisable);
  EXPECT_EQ(Utf8(NewName()->GetText()), "NewToolBar001") << "the proposed name is back";
  ASSERT_TRUE(QorDlgUser::PressOK(Dialog()));
  // In this mode the name equals the title and the placeholder sits directly in the toolbar,
  // without UserCustoGroup. The copy made while the box was checked has left no trace.
  EXPECT_EQ(QorShapeOf(ByTitle(test.Frame(), "NewToolBar001")), "NewToolBar001*[FirstButton001*]");
}

// The toolbar of a dialog nobody closed goes with the dialog, which goes with the frame's window.
TEST(QorAddToolBarWorkshopTest, ADialogLeftOpenGoesWithItsFrame) {
  {
    // The inner scope destroys the frame while the dialog is still open; the events it leaves
    // behind are processed afterwards, before the dialog is looked up.
    QorTestFrame test{Definition};
    ASSERT_TRUE(test.Ok()) << test.Error();
    new QorAddToolBar();
    ASSERT_NE(Dialog(), nullptr);
  }
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(Dialog(), nullptr);
}

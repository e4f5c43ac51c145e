// The Action Pad page of the Customize dialog, driven as a user does, against a frame whose action pad has
// two groups, in a workbench (where a standard command removed leaves a ghost in its place).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrComponent.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The list numbers its lines from 0, so the untouched pad reads Save 0, Undo 1, Redo 2, separator
// 3, Measure 4; the line numbers in the tests start from this. Print sits on the Standard toolbar
// as well and Zoom is in no section, so a test that adds both covers a command already used and
// one that is not.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Save", "title": "Save"}, {"id": "Undo", "title": "Undo"}, {"id": "Redo", "title": "Redo"},
              {"id": "Measure", "title": "Measure"}, {"id": "Print", "title": "Print"},
              {"id": "Zoom", "title": "Zoom"},
              {"id": "DragDropCustomizeActionPad", "title": "Drop here"}],
  "sections": [{"name": "ActionPad", "title": "Action Pad", "representation": "AfrActionPadSection",
    "children": [
      {"name": "ActionPadCont1", "children": [{"name": "Save", "command": "Save"},
        {"name": "Undo", "command": "Undo"}, {"name": "Redo", "command": "Redo"},
        {"name": "Drop", "command": "DragDropCustomizeActionPad"}]},
      {"name": "ActionPadCont2", "children": [{"name": "Measure", "command": "Measure"}]}]},
    {"name": "Standard", "title": "Standard", "children": [{"name": "Print", "command": "Print"}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes"}]}]
})";

// The same frame without an action pad.
constexpr const char* NoPadDefinition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Print", "title": "Print"}, {"id": "Zoom", "title": "Zoom"}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes"}]}]
})";

using Lines = std::vector<std::string>;

// Opens the dialog on its Action Pad page and drives it by widget name. Tests compare two views of
// the same state: Shown reads the page's list and InComponent reads the pad in the frame, so an
// edit that reaches just one of them is noticed.
class QorActionPadFixture : public testing::Test {
 protected:
  // The frame is built here, before SetUp runs, which is why SetUp begins by asking whether that
  // worked.
  explicit QorActionPadFixture(const char* definition) : test(definition) {}
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    // Emptied so that a test can count the message boxes it caused itself.
    QorDlgBoxLog::Clear();
    // A toolbar dialog of an earlier test may have left the Toolbars page a toolbar of a frame now gone.
    QorCurrentContainer = nullptr;
  }

  // The dialog as the frame opens it on its Action Pad page.
  QorDnDCustomize* Open() {
    // The header takes the address of page, whose value selects the page to open. The dialog is
    // then found through CustomizeCommand, and the cast gives null when no such dialog is there,
    // which callers test with ASSERT_NE; an ASSERT cannot stand here, as it needs a function
    // returning void.
    auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &page, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  // Looks the widget up on each call instead of keeping a pointer, so the helpers work again after
  // the dialog has been closed and reopened.
  static QorDialog* Widget(const char* name) {
    return QorDlgUser::Find((std::string("DragDropCustomize/") + name).c_str());
  }
  static QorDlgList* List() { return dynamic_cast<QorDlgList*>(Widget("ActionPadList")); }
  static Lines Shown() {
    Lines lines;
    // Without a list the result is empty, just as for a list without lines. A test expecting no
    // lines therefore has to know that the dialog is open.
    for (int line = 0; List() && line < List()->GetLineCount(); ++line)
      lines.push_back(List()->GetLine(line).ConvertToUTF8().str());
    return lines;
  }
  // What the action pad component shows, separators as "---".
  static Lines InComponent() {
    Lines lines;
    // A missing component gives a line of its own, so that a test expecting an empty pad does not
    // pass because there is no component. The one found is released before the return.
    QorCAfrComponent* component = QorCAfrComponentServices::QorCAfrGetComponent(QorAfrActionPadComponent);
    if (!component) return {"(no component)"};
    for (const QorString& command : component->GetShownCommands())
      lines.push_back(command.IsEmpty() ? "---" : command.str());
    component->Release();
    return lines;
  }
  static void Select(std::vector<int> lines) { ASSERT_TRUE(QorDlgUser::SelectLines(List(), lines)); }
  static void Click(const char* button) {
    QorDlgActResult clicked = QorDlgUser::Click(Widget(button));
    ASSERT_TRUE(clicked) << clicked.message.str();
  }
  // Picks the commands of these titles in the command picker opened by "ap1", and confirms.
  static void AddThroughThePicker(const std::vector<const char*>& titles) {
    // The commands go before the line selected on the page, or to the end when none is selected,
    // so a caller selects that line first.
    Click("ap1");
    auto* commands = dynamic_cast<QorDlgList*>(QorDlgUser::Find("CommandsList/commandList"));
    ASSERT_NE(commands, nullptr);
    std::vector<int> lines;
    for (const char* title : titles) lines.push_back(commands->LocateLine(title));
    ASSERT_TRUE(QorDlgUser::SelectLines(commands, lines));
    ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("CommandsList")));
    EXPECT_EQ(QorDlgUser::Find("CommandsList"), nullptr);
  }
  // Drags lines of the list and drops them on a line (the middle of its rectangle).
  static void Drag(std::vector<int> lines, int onto) {
    QorDlgActResult dragged =
        QorDlgUser::DragAndDrop(List(), lines, List(), 5, onto * QorDlgList::LineHeight + 10, 2);
    ASSERT_TRUE(dragged) << dragged.message.str();
  }

  QorTestFrame test;
  int page = 2;
};

// The test framework creates fixtures without arguments, so a small class for each definition
// passes it on to the common base.
class QorDnDCustomizeActionPadTest : public QorActionPadFixture {
 protected:
  QorDnDCustomizeActionPadTest() : QorActionPadFixture(Definition) {}
};

class QorDnDCustomizeNoActionPadTest : public QorActionPadFixture {
 protected:
  QorDnDCustomizeNoActionPadTest() : QorActionPadFixture(NoPadDefinition) {}
};

}  // namespace

TEST_F(QorDnDCustomizeActionPadTest, TheListShowsTheGroupsAndNeverTheHiddenDropTarget) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure"}));
  EXPECT_EQ(InComponent(), (Lines{"Save", "Undo", "Redo", "---", "Measure"}));
  // Remove is disabled while no line is selected.
  EXPECT_EQ(Widget("ap3")->GetSensitivity(), QorDlgDisable);
  Select({1});
  EXPECT_EQ(Widget("ap3")->GetSensitivity(), QorDlgEnable);
}

TEST_F(QorDnDCustomizeActionPadTest, CommandsGoBeforeTheSelectedLine) {
  struct Case {
    std::vector<int> selected;
    Lines after;
  };
  for (const Case& c : {Case{{}, {"Save", "Undo", "Redo", "---", "Measure", "Print", "Zoom"}},
                        Case{{3}, {"Save", "Undo", "Redo", "Print", "Zoom", "---", "Measure"}},
                        Case{{1}, {"Save", "Print", "Zoom", "Undo", "Redo", "---", "Measure"}}}) {
    SCOPED_TRACE(c.selected.empty() ? -1 : c.selected[0]);
    // A frame for each case, since the commands added by one case would shift the lines of the
    // next.
    QorTestFrame fresh(Definition);
    ASSERT_TRUE(fresh.Ok()) << fresh.Error();
    fresh.Frame()->OpenApplicationWindow();
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    if (!c.selected.empty()) Select(c.selected);
    AddThroughThePicker({"Print", "Zoom"});
    EXPECT_EQ(Shown(), c.after);
    EXPECT_EQ(InComponent(), c.after);
    EXPECT_EQ(List()->GetSelectCount(), 0) << "the lines changed: nothing stays selected";
    // Closes the dialog while its frame still exists; fresh is destroyed at the end of this pass.
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  }
}

TEST_F(QorDnDCustomizeActionPadTest, ASeparatorSplitsAGroupAndRemovingItMergesThemAgain) {
  ASSERT_NE(Open(), nullptr);
  Select({1});
  Click("ap2");
  EXPECT_EQ(Shown(), (Lines{"Save", "---", "Undo", "Redo", "---", "Measure"}));
  EXPECT_EQ(InComponent(), Shown());
  Select({1});
  Click("ap3");
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure"}));
  // A separator at the end stands for an empty group, which removing the separator takes away.
  Click("ap2");
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure", "---"}));
  Select({5});
  Click("ap3");
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure"}));
  EXPECT_EQ(InComponent(), Shown());
}

TEST_F(QorDnDCustomizeActionPadTest, EachLineRemovesTheCommandItShowsWhateverGhostsTheGroupHolds) {
  ASSERT_NE(Open(), nullptr);
  // Removed in the workbench, a standard command leaves a ghost in its place.
  Select({2});
  Click("ap3");
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "---", "Measure"}));
  Select({0});
  Click("ap3");
  EXPECT_EQ(Shown(), (Lines{"Undo", "---", "Measure"}));
  // Several lines at once, a command and a separator: the groups merge and the command goes.
  Select({0, 1});
  Click("ap3");
  // The merged group still holds the hidden drop target and what the removed commands left behind;
  // none of these may give a line.
  EXPECT_EQ(Shown(), (Lines{"Measure"}));
  EXPECT_EQ(InComponent(), Shown());
}

TEST_F(QorDnDCustomizeActionPadTest, DraggingLinesPutsThemBeforeTheLineDroppedOn) {
  ASSERT_NE(Open(), nullptr);
  Drag({0}, 1);
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure"})) << "dropped on the next line";
  // Measure was alone in the second group. Moving it out empties that group, and the separator
  // goes with it.
  Drag({4}, 1);
  EXPECT_EQ(Shown(), (Lines{"Save", "Measure", "Undo", "Redo"}));
  // Two lines keep their order, dropped after the last line or onto one of themselves.
  Drag({0, 1}, 4);
  EXPECT_EQ(Shown(), (Lines{"Undo", "Redo", "Save", "Measure"}));
  Drag({2, 3}, 3);
  EXPECT_EQ(Shown(), (Lines{"Undo", "Redo", "Save", "Measure"}));
  Drag({2, 3}, 0);
  EXPECT_EQ(Shown(), (Lines{"Save", "Measure", "Undo", "Redo"}));
  EXPECT_EQ(InComponent(), Shown());
}

// The list reorders its own lines only: a toolbar button dropped on it would leave its toolbar for nowhere.
TEST_F(QorDnDCustomizeActionPadTest, AToolbarButtonDroppedOnTheListStaysOnItsToolbar) {
  ASSERT_NE(Open(), nullptr);
  QorDialog* button = QorDlgUser::Find("QorApplicationDocument/Standard/Print");
  ASSERT_NE(button, nullptr);
  // The line list is empty because the source is a button and not a list.
  QorDlgActResult dropped = QorDlgUser::DragAndDrop(button, {}, List(), 5, 10, 2);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure"}));
  EXPECT_NE(QorDlgUser::Find("QorApplicationDocument/Standard/Print"), nullptr) << "still on its toolbar";
  // Save crosses the separator into the second group, and the first group keeps Undo and Redo.
  Drag({0}, 4);
  EXPECT_EQ(Shown(), (Lines{"Undo", "Redo", "---", "Save", "Measure"})) << "the list's own drags still move";
}

TEST_F(QorDnDCustomizeActionPadTest, RemoveAllTakesTheUsersCommandsAndNamesThoseThatStay) {
  ASSERT_NE(Open(), nullptr);
  AddThroughThePicker({"Print"});
  Click("ap4");
  EXPECT_EQ(Shown(), (Lines{"Save", "Undo", "Redo", "---", "Measure"}));
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  const QorDlgBoxRecord& box = QorDlgBoxLog::GetRecords().back();
  EXPECT_EQ(box.windowName, "APRemoveAllWarning");
  EXPECT_EQ(box.title, QorUnicodeString("Warning"));
  std::string text = box.text.ConvertToUTF8().str();
  // The box names the titles in list order, each followed by an empty line; the separator adds
  // nothing.
  EXPECT_NE(text.find("Save\n\nUndo\n\nRedo\n\nMeasure\n\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Print"), std::string::npos) << text;
  // The box goes away through the event loop, so pending events are handled before looking for it.
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(QorDlgUser::Find("APRemoveAllWarning"), nullptr);
}

TEST_F(QorDnDCustomizeActionPadTest, TheActionPadAsLeftIsThereAfterARestart) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Select({2});
  Click("ap3");
  Select({1});
  AddThroughThePicker({"Print"});
  Select({1});
  Click("ap2");
  Drag({5}, 0);
  const Lines left = Shown();
  EXPECT_EQ(left, (Lines{"Measure", "Save", "---", "Print", "Undo"}));
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  // Looked at before the dialog opens, so the pad shown comes from the saved settings and not from
  // anything the page does.
  EXPECT_EQ(InComponent(), left);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Shown(), left);
}

TEST_F(QorDnDCustomizeNoActionPadTest, TheFirstCommandsMakeTheActionPadAndRemoveAllTakesItAway) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Shown(), Lines{});
  // With no action pad there is nothing to split and nothing to remove.
  EXPECT_EQ(Widget("ap2")->GetSensitivity(), QorDlgDisable);
  EXPECT_EQ(Widget("ap4")->GetSensitivity(), QorDlgDisable);
  AddThroughThePicker({"Print", "Zoom"});
  EXPECT_EQ(Shown(), (Lines{"Print", "Zoom"}));
  EXPECT_EQ(InComponent(), Shown()) << "the new action pad is shown";
  // The pointer is good until the action pad is removed below; after that the test asks
  // QorAfrFindActionPadSection again instead of using it.
  QorCmdContainer* section = QorAfrFindActionPadSection();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->GetChild()->GetName(), "ActionPadCont1");
  Select({1});
  Click("ap2");
  // The split put Zoom into a new container, named with the next number and linked after the
  // first.
  EXPECT_EQ(section->GetChild()->GetNext()->GetName(), "ActionPadCont2");
  EXPECT_EQ(Shown(), (Lines{"Print", "---", "Zoom"}));

  // Only the user's commands: the action pad goes altogether, and the component stays, empty.
  Click("ap4");
  EXPECT_EQ(Shown(), Lines{});
  EXPECT_EQ(QorAfrFindActionPadSection(), nullptr);
  // The warning lists commands that stay. None does here, so no box appears.
  EXPECT_EQ(QorDlgBoxLog::GetRecords().size(), 0u);
  EXPECT_EQ(InComponent(), Lines{});
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
}

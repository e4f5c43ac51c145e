// Adding commands to a toolbar through the command picker, removing them through the toolbar's commands
// list, and dropping commands on toolbars while the Customize dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorCommandsList.h"
#include "QorDlgContainer.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorMsgCatalog.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The frame's own commands Open, Save and Print; Pad belongs to a workbench; Note is the user's. Classic
// toolbars: a standard one, an empty one of the user's (its placeholder "NoCmd") and one holding a single
// command; an action-bar section of the frame's own commands.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open", "category": "File"}, {"id": "Save", "title": "Save", "category": "File"},
              {"id": "Print", "title": "Print", "category": "File"},
              {"id": "Pad", "title": "Pad", "category": "Part Design", "origin": "PartShapes"},
              {"id": "Note", "title": "Note", "category": "User", "origin": "PartShapes"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]},
    {"name": "Empty", "title": "Empty", "persistence": 0, "children": [{"name": "NoCmd", "command": "NoCmd"}]},
    {"name": "Single", "title": "Single", "persistence": 0, "children": [{"name": "Print", "command": "Print"}]},
    {"name": "Shapes", "title": "Shapes", "representation": "AfrActionBarSection", "children": [
      {"name": "UserCustoGroup", "children": [{"name": "Open", "command": "Open"}]}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes",
    "sections": [
      {"name": "Tools", "title": "Tools", "children": [{"name": "Open", "command": "Open"}]},
      {"name": "Blank", "title": "Blank", "persistence": 0, "children": [{"name": "NoCmd", "command": "NoCmd"}]}]}]}]
})";

// A workshop without workbenches, and a toolbar of one command.
constexpr const char* WorkshopDefinition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Drafting"},
  "headers": [{"id": "Print", "title": "Print"}, {"id": "Save", "title": "Save"}],
  "sections": [{"name": "Single", "title": "Single", "children": [{"name": "Print", "command": "Print"}]}],
  "workshops": [{"name": "Drafting", "title": "Drafting"}]
})";

// A classic toolbar that keeps one of its commands out of sight, in a workbench and in a workshop alone.
constexpr const char* HiddenDefinition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open"}, {"id": "Save", "title": "Save"}, {"id": "Print", "title": "Print"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"},
    {"name": "Save", "command": "Save", "displayed": false}, {"name": "Print", "command": "Print"}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes"}]},
                {"name": "Drafting", "title": "Drafting"}]
})";

// The commands of the starters below a toolbar, through its groups, in order: comparisons that do not depend
// on how the services name and group the nodes they make. What the user does not see is left out.
std::string Commands(const QorCmdAccess* toolbar) {
  std::string text;
  for (const QorCmdAccess* node = toolbar ? toolbar->GetChild() : nullptr; node; node = node->GetNext()) {
    const auto* starter = dynamic_cast<const QorCmdStarter*>(node);
    if (starter && (!starter->IsDisplayedWithCustomization() || node->IsAKindOf("QorCmdGhostStarter")))
      continue;
    std::string part = starter ? starter->GetCommand().str() : Commands(node);
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

class QorToolbarCommandsFixture : public testing::Test {
 protected:
  explicit QorToolbarCommandsFixture(const char* definition) : test(definition) {}
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
  }
  void TearDown() override {
    QorRecord::GetMain()->Reset();
    QorCurrentContainer = nullptr;
    QorFrameEnvironment::SetLanguage(QorString());
    QorMsgCatalog::ResetCache();
  }

  QorDnDCustomize* Open() {
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &toolbarsPage, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  static QorDlgList* List(const char* path) { return dynamic_cast<QorDlgList*>(QorDlgUser::Find(path)); }
  static void SelectToolbar(const char* title) {
    QorDlgList* bars = List("DragDropCustomize/barList");
    ASSERT_NE(bars, nullptr);
    int line = bars->LocateLine(title);
    ASSERT_GE(line, 0) << title;
    ASSERT_TRUE(QorDlgUser::SelectLine(bars, line));
  }
  // Opens the picker on the toolbar and confirms the commands of those titles.
  static void AddThroughThePicker(const char* toolbar, const std::vector<const char*>& titles) {
    SelectToolbar(toolbar);
    ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbAddCmd")));
    QorDlgList* commands = List("CommandsList/commandList");
    ASSERT_NE(commands, nullptr) << "the picker is open";
    std::vector<int> lines;
    for (const char* title : titles) lines.push_back(commands->LocateLine(title));
    ASSERT_TRUE(QorDlgUser::SelectLines(commands, lines));
    ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("CommandsList")));
    EXPECT_EQ(QorDlgUser::Find("CommandsList"), nullptr) << "the picker went";
  }
  static void RemoveThroughTheList(const char* toolbar, const std::vector<int>& lines) {
    SelectToolbar(toolbar);
    ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbRemCmd")));
    QorDlgList* commands = List("Toolbar_list_of_commands/ToolbarListOfCommands");
    ASSERT_NE(commands, nullptr) << "the list is open";
    ASSERT_TRUE(QorDlgUser::SelectLines(commands, lines));
    ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("Toolbar_list_of_commands")));
    EXPECT_EQ(QorDlgUser::Find("Toolbar_list_of_commands"), nullptr) << "the list went";
  }
  // Closes the dialog, which writes the frame configuration, and starts the frame again.
  void CloseAndRestart() {
    ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
    ASSERT_EQ(test.Restart(), S_OK);
    test.Frame()->OpenApplicationWindow();
  }
  QorCmdContainer* Frame(const char* name) const { return Child(test.Frame(), name); }

  QorTestFrame test;
  int toolbarsPage = 1;
};

class QorDnDCustomizeToolbarCommandsTest : public QorToolbarCommandsFixture {
 protected:
  QorDnDCustomizeToolbarCommandsTest() : QorToolbarCommandsFixture(Definition) {}
};

// In a workbench, a standard command taken off a frame-level toolbar leaves a ghost that hides it there only,
// since the other workbenches share the toolbar; in a workshop without workbenches the command itself goes.
class QorDnDCustomizeWorkshopToolbarsTest : public QorToolbarCommandsFixture {
 protected:
  QorDnDCustomizeWorkshopToolbarsTest() : QorToolbarCommandsFixture(WorkshopDefinition) {}
};

class QorDnDCustomizeHiddenStarterTest : public QorToolbarCommandsFixture {
 protected:
  QorDnDCustomizeHiddenStarterTest() : QorToolbarCommandsFixture(HiddenDefinition) {}

  // The lines of the toolbar's commands list, which is then cancelled.
  static std::vector<std::string> Listed(const char* toolbar) {
    SelectToolbar(toolbar);
    EXPECT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbRemCmd")));
    std::vector<std::string> lines;
    QorDlgList* commands = List("Toolbar_list_of_commands/ToolbarListOfCommands");
    for (int line = 0; commands && line < commands->GetLineCount(); ++line)
      lines.push_back(commands->GetLine(line).ConvertToUTF8().str());
    EXPECT_TRUE(QorDlgUser::PressCancel(QorDlgUser::Find("Toolbar_list_of_commands")));
    return lines;
  }
};

}  // namespace

TEST_F(QorDnDCustomizeToolbarCommandsTest, ASectionTakesThePickedCommandsAndTellsThoseItRefuses) {
  ASSERT_NE(Open(), nullptr);
  AddThroughThePicker("Shapes", {"Pad", "Save"});
  // A command of a workbench may not go among the frame's own.
  EXPECT_EQ(Commands(Frame("Shapes")), "Open Save");
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  const QorDlgBoxRecord& box = QorDlgBoxLog::GetRecords().front();
  EXPECT_EQ(box.windowName, "ntfWarning");
  EXPECT_EQ(box.title, QorUnicodeString("Warning"));
  EXPECT_EQ(box.text, QorUnicodeString("Impossible to add local commands on global toolbar : \nPad\n"));
  EXPECT_EQ(box.style, QorDnDCustomize::WarningStyle);
  EXPECT_TRUE(box.blocking);
  // The user's command goes anywhere.
  AddThroughThePicker("Shapes", {"Note"});
  EXPECT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_EQ(Join(QorGetPalette(Frame("Shapes"))->GetButtonCommands()), "Open Save Note")
      << "the toolbar shows them";

  CloseAndRestart();
  EXPECT_EQ(Commands(Frame("Shapes")), "Open Save Note");
}

TEST_F(QorDnDCustomizeToolbarCommandsTest, AFrenchUserReadsTheWarningInFrench) {
  QorFrameEnvironment::SetLanguage("fr");
  QorMsgCatalog::ResetCache();
  ASSERT_NE(Open(), nullptr);
  AddThroughThePicker("Shapes", {"Pad"});
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().title, QorUnicodeString("Avertissement"));
  EXPECT_EQ(
      QorDlgBoxLog::GetRecords().front().text,
      QorUnicodeString("Impossible d'ajouter des commandes locales à une barre d'outils globale :\nPad\n"));
}

TEST_F(QorDnDCustomizeToolbarCommandsTest, ClassicToolbarsTakeThePickedCommandsAndKeepTheirStandardState) {
  ASSERT_NE(Open(), nullptr);
  AddThroughThePicker("Empty", {"Save", "Pad"});
  AddThroughThePicker("Standard", {"Print"});
  // The placeholder gave way; the standard toolbar became the user's, its standard state right behind it.
  EXPECT_EQ(Commands(Frame("Empty")), "Pad Save");
  QorCmdContainer* standard = Frame("Standard");
  EXPECT_EQ(standard->GetPersistence(), 0);
  EXPECT_EQ(Commands(standard), "Open Print");
  ASSERT_NE(standard->GetNext(), nullptr);
  EXPECT_EQ(standard->GetNext()->GetName(), "Standard");
  EXPECT_NE(standard->GetNext()->GetPersistence(), 0);
  EXPECT_EQ(Commands(standard->GetNext()), "Open");
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().empty());

  CloseAndRestart();
  EXPECT_EQ(Commands(Frame("Empty")), "Pad Save");
  EXPECT_EQ(Commands(Frame("Standard")), "Open Print");
}

TEST_F(QorDnDCustomizeToolbarCommandsTest, RemovingTheOnlyCommandInAWorkbenchHidesItThere) {
  ASSERT_NE(Open(), nullptr);
  RemoveThroughTheList("Single", {0});
  ASSERT_NE(Frame("Single"), nullptr) << "the toolbar stays";
  EXPECT_EQ(QorShapeOf(Frame("Single")), "Single*[~Print@Print*]");
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Print", 1)->NbRep(), 0) << "no button shows it any more";

  CloseAndRestart();
  EXPECT_EQ(Commands(Frame("Single")), "");
}

TEST_F(QorDnDCustomizeWorkshopToolbarsTest, RemovingTheOnlyCommandOfAClassicToolbarLeavesItsPlaceholder) {
  ASSERT_NE(Open(), nullptr);
  RemoveThroughTheList("Single", {0});
  ASSERT_NE(Frame("Single"), nullptr) << "the toolbar stays";
  EXPECT_EQ(Commands(Frame("Single")), "NoCmd");
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Print", 1)->NbRep(), 0) << "no button shows it any more";

  CloseAndRestart();
  EXPECT_EQ(Commands(Frame("Single")), "NoCmd");
}

TEST_F(QorDnDCustomizeToolbarCommandsTest, TheRemoveListTakesCommandsOffAToolbarOrASection) {
  ASSERT_NE(Open(), nullptr);
  AddThroughThePicker("Shapes", {"Save", "Print"});
  AddThroughThePicker("Standard", {"Save", "Print"});
  // Both show Open Print Save.
  RemoveThroughTheList("Shapes", {1, 2});
  RemoveThroughTheList("Standard", {0});
  EXPECT_EQ(Commands(Frame("Shapes")), "Open");
  EXPECT_EQ(Commands(Frame("Standard")), "Print Save");

  CloseAndRestart();
  EXPECT_EQ(Commands(Frame("Shapes")), "Open");
  EXPECT_EQ(Commands(Frame("Standard")), "Print Save");
}

TEST_F(QorDnDCustomizeToolbarCommandsTest, WithoutAConfirmationNothingChanges) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  for (const char* gesture : {"Cancel", "close box"}) {
    SCOPED_TRACE(gesture);
    SelectToolbar("Standard");
    ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbAddCmd")));
    QorDialog* picker = QorDlgUser::Find("CommandsList");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QorDlgUser::SelectLines(List("CommandsList/commandList"), {0}));
    ASSERT_TRUE(std::string(gesture) == "Cancel" ? QorDlgUser::PressCancel(picker)
                                                 : QorDlgUser::CloseWindow(picker));
    EXPECT_EQ(QorDlgUser::Find("CommandsList"), nullptr);
  }
  // A picker and a commands list left open go with the dialog.
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbAddCmd")));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbRemCmd")));
  ASSERT_TRUE(QorDlgUser::PressCancel(QorDlgUser::Find("Toolbar_list_of_commands")));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbRemCmd")));
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(QorDlgUser::Find("CommandsList"), nullptr);
  EXPECT_EQ(QorDlgUser::Find("Toolbar_list_of_commands"), nullptr);
  EXPECT_EQ(Commands(Frame("Standard")), "Open");
}

// A classic toolbar of the context without a frame-level copy is edited directly.
TEST_F(QorDnDCustomizeToolbarCommandsTest, AClassicToolbarOfTheFramesOwnCommandsSkipsWorkbenchCommands) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QorListValQorString identifiers;
  for (const char* id : {"Pad", "Note", "Save"}) identifiers.Append(id);
  QorCmdContainer* tools = Child(test.Workbench(), "Tools");
  dialog->DeprecatedVersionnedAddCommand(tools, &identifiers);
  // The workbench's command is refused among the frame's own; the user's command goes anywhere.
  EXPECT_EQ(QorShapeOf(tools), "Tools*[Open Note* Save*]");
  ASSERT_NE(tools->GetNext(), nullptr);
  EXPECT_EQ(QorShapeOf(tools->GetNext()), "Tools[Open]") << "the standard state is kept right behind";
  // An empty toolbar takes whatever comes first.
  dialog->DeprecatedVersionnedAddCommand(Child(test.Workbench(), "Blank"), &identifiers);
  EXPECT_EQ(QorShapeOf(Child(test.Workbench(), "Blank")), "Blank*[Pad* Note* Save*]");
  dialog->DeprecatedVersionnedAddCommand(nullptr, &identifiers);
  dialog->DeprecatedVersionnedAddCommand(tools, nullptr);

  CloseAndRestart();
  EXPECT_EQ(Commands(Child(test.Workbench(), "Tools")), "Open Note Save");
  EXPECT_EQ(Commands(Child(test.Workbench(), "Blank")), "Pad Note Save");
  EXPECT_EQ(Commands(Frame("Tools")), "Open Note Save") << "what the frame shows";
}

TEST_F(QorDnDCustomizeToolbarCommandsTest, ADroppedCommandJoinsTheToolbarAndAMovedButtonLeavesItsOwn) {
  ASSERT_NE(Open(), nullptr);
  QorDlgWindow* document = test.Frame()->GetApplicationDocument();
  QorDialog* standard = document->FindDescendant("Standard");
  QorDialog* open = standard ? standard->FindDescendant("Open") : nullptr;
  ASSERT_NE(open, nullptr);
  // A copy leaves the button where it was; a move takes it off its toolbar.
  ASSERT_TRUE(QorDlgUser::DragAndDrop(open, {}, document->FindDescendant("Empty"), 1, 1, 1));
  QorDialog* print = document->FindDescendant("Single")->FindDescendant("Print");
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(QorDlgUser::DragAndDrop(print, {}, document->FindDescendant("Standard"), 1, 1, 2));
  EXPECT_EQ(Commands(Frame("Empty")), "Open");
  EXPECT_EQ(Commands(Frame("Standard")), "Open Print");
  EXPECT_EQ(Join(QorGetPalette(Frame("Standard"))->GetButtonCommands()), "Open Print");
  EXPECT_TRUE(QorGetPalette(Frame("Single"))->GetButtonCommands().IsEmpty());
  // Buttons are not reordered on their own toolbar.
  QorDialog* again = document->FindDescendant("Standard")->FindDescendant("Open");
  EXPECT_FALSE(QorDlgUser::DragAndDrop(again, {}, document->FindDescendant("Standard"), 1, 1, 2));

  CloseAndRestart();
  EXPECT_EQ(Commands(Frame("Empty")), "Open");
  EXPECT_EQ(Commands(Frame("Standard")), "Open Print");
  EXPECT_EQ(Commands(Frame("Single")), "") << "hidden in this workbench";
  // Out of the dialog, toolbars take no drop.
  QorDialog* save = test.Frame()->GetApplicationDocument()->FindDescendant("Open");
  EXPECT_FALSE(QorDlgUser::BeginDrag(save, {}));
}

// --- In the action-bar presentation (registered with QorAfrToolLine=1) ---

TEST(QorAfrToolLineToolbarCommands, AnActionBarSectionTakesThePickedCommandsWithoutThePlacementCheck) {
  if (!QorToolLineRun()) GTEST_SKIP() << "runs with the tool-line presentation on";
  QorTestFrame test(QorTestFrame::DataDefinition("customization.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Frame()->OpenApplicationWindow();
  QorDlgBoxLog::Clear();
  int page = 1;
  ASSERT_NE(new QorDnDCustomize(&page), nullptr);
  auto pick = [](int bar, std::vector<int> lines) {
    ASSERT_TRUE(QorDlgUser::SelectLine(QorDlgUser::Find("DragDropCustomize/barList"), bar));
    ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbAddCmd")));
    ASSERT_TRUE(QorDlgUser::SelectLines(QorDlgUser::Find("CommandsList/commandList"), lines));
    ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("CommandsList")));
  };
  // The picker lists Circle, Hole, Line, My macro, Open, Pad, Pocket, Redo, Save, Undo. "Edit" is line 1; the
  // old-style toolbar of line 0 is no action-bar section: it is not found, and takes nothing.
  pick(1, {0, 2});
  pick(0, {4});
  EXPECT_EQ(Commands(Child(test.Frame(), "Edit")), "Undo Redo Circle Line");
  EXPECT_EQ(Commands(Child(test.Frame(), "Standard")), "Open Save");
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().empty()) << "nothing refused";

  ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(Commands(Child(test.Frame(), "Edit")), "Undo Redo Circle Line");
}

// The list offers the hidden starter's command; taking it away takes it out of the list for good, the shown
// commands staying as they were.
TEST_F(QorDnDCustomizeHiddenStarterTest, RemovingAHiddenStartersCommandTakesItAway) {
  for (const char* workshop : {"Part", "Drafting"}) {
    SCOPED_TRACE(workshop);
    ASSERT_EQ(test.Frame()->SetCurrentWorkshop(test.Frame()->GetWorkshop(QorString(workshop))), S_OK);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(Listed("Standard"), (std::vector<std::string>{"Open", "Save", "Print"}));
    RemoveThroughTheList("Standard", {1});
    EXPECT_EQ(Listed("Standard"), (std::vector<std::string>{"Open", "Print"}));
    EXPECT_EQ(Commands(Frame("Standard")), "Open Print");

    CloseAndRestart();
    ASSERT_EQ(test.Frame()->SetCurrentWorkshop(test.Frame()->GetWorkshop(QorString(workshop))), S_OK);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Listed("Standard"), (std::vector<std::string>{"Open", "Print"}));
    EXPECT_EQ(Commands(Frame("Standard")), "Open Print");
    ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
  }
}

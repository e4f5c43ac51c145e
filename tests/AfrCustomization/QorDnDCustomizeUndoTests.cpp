// Undo and Redo of the Customize dialog: each edit of the toolbars and their commands is taken back and made
// again step by step, on screen and in what the next run reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "QorAfrApp.h"
#include "QorAfrCustomFiltersStore.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorTwoListFrame.h"
#include "QorUserSimulation.h"
#include "QorUserWorkPage.h"
#include "QorWorkbench.h"

namespace {

// A workbench current in its workshop, a standard toolbar, toolbars of the user's and a workbench section.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open", "category": "File"}, {"id": "Save", "title": "Save", "category": "File"},
              {"id": "Print", "title": "Print", "category": "File"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]},
    {"name": "Empty", "title": "Empty", "persistence": 0, "children": [{"name": "NoCmd", "command": "NoCmd"}]},
    {"name": "Single", "title": "Single", "persistence": 0, "children": [{"name": "Print", "command": "Print"}]},
    {"name": "ActionPad", "title": "Action Pad", "representation": "AfrActionPadSection", "children": [
      {"name": "ActionPadCont1", "children": [{"name": "Save", "command": "Save"},
                                              {"name": "Print", "command": "Print"}]}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes",
    "sections": [{"name": "Tools", "title": "Tools", "children": [{"name": "Open", "command": "Open"},
                                                                  {"name": "Save", "command": "Save"}]}]}]}]
})";

// What a run shows and saves of the toolbars and commands: the frame's sections, every workshop with its
// workbenches and their sections, the preference tree, the buttons of the toolbars on screen, and every
// command's title, alias, accelerator and icon.
std::string State() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  std::string text;
  std::set<std::string> shown;
  for (QorCmdAccess* node = frame->GetChild(); node; node = node->GetNext()) {
    text += node->GetFlatDump(3).str();
    // The toolbar on screen is the first of its name; a standard copy behind the user's shows nothing.
    if (QorPalette* palette = QorGetPalette(node); palette && shown.insert(node->GetName().str()).second) {
      text += "  buttons:";
      for (const QorString& command : palette->GetButtonCommands()) text += " " + command.str();
      text += "\n";
    }
  }
  for (QorCmdAccess* node = frame->GetNext(); node; node = node->GetNext())
    text += node->GetFlatDump(3).str();
  text += "preferences:\n";
  for (QorCmdAccess* node = frame->GetPreferences(); node; node = node->GetNext())
    text += node->GetFlatDump(3).str();
  text += "headers:\n";
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position)
    // The header the test opens the dialog with is no command of the definition.
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
        header && header->GetID() != "CustomizeTest")
      text += header->GetID().str() + " \"" + header->GetTitle().ConvertToUTF8().str() +
              "\" alias=" + header->GetUserAlias().ConvertToUTF8().str() +
              " key=" + header->GetAccelerator().ConvertToUTF8().str() +
              " icon=" + header->GetIconName(0).str() + "\n";
  return text;
}

class QorDnDCustomizeUndoTest : public testing::Test {
 protected:
  explicit QorDnDCustomizeUndoTest(const char* definition = Definition) : test{definition} {}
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
    unsetenv("QorAfrUserWorkbenchAllowed");
    if (transitionRegistered) QorUnregisterExtension("Part_trans", IID_QorIWorkbenchTransition);
    QorApplication::MainApplication()->ResetState();
  }

  QorDnDCustomize* Open() {
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &toolbarsPage, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  void CloseAndRestart() {
    ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
    ASSERT_EQ(test.Restart(), S_OK);
    test.Frame()->OpenApplicationWindow();
  }
  // A run on a settings folder emptied of everything the earlier runs saved.
  void StartAfresh() {
    for (const auto& entry : std::filesystem::directory_iterator(test.Settings().path()))
      std::filesystem::remove_all(entry.path());
    ASSERT_EQ(test.Restart(), S_OK);
    test.Frame()->OpenApplicationWindow();
  }
  static bool Usable(const char* button) {
    QorDialog* widget = QorDlgUser::Find((std::string("DragDropCustomize/") + button).c_str());
    return widget && widget->GetSensitivity() == QorDlgEnable;
  }
  static void Press(const char* button) {
    auto pressed = QorDlgUser::Click(QorDlgUser::Find((std::string("DragDropCustomize/") + button).c_str()));
    ASSERT_TRUE(pressed) << button << ": " << pressed.message.str();
  }
  static QorDlgList* List(const char* path) { return dynamic_cast<QorDlgList*>(QorDlgUser::Find(path)); }
  static void SelectToolbar(const char* title) {
    QorDlgList* bars = List("DragDropCustomize/barList");
    ASSERT_NE(bars, nullptr);
    int line = bars->LocateLine(title);
    ASSERT_GE(line, 0) << title;
    ASSERT_TRUE(QorDlgUser::SelectLine(bars, line));
  }

  QorTestFrame test{Definition};
  int toolbarsPage = 1;
  bool transitionRegistered = false;
};

// The edits of the toolbars and their commands, each the way a user makes it.
struct Edit {
  const char* name;
  std::function<void()> make;
};

void AddThroughThePicker() {
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbAddCmd")));
  auto* commands = dynamic_cast<QorDlgList*>(QorDlgUser::Find("CommandsList/commandList"));
  ASSERT_NE(commands, nullptr);
  ASSERT_TRUE(
      QorDlgUser::SelectLines(commands, {commands->LocateLine("Save"), commands->LocateLine("Print")}));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("CommandsList")));
}

void RemoveThroughTheList() {
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbRemCmd")));
  auto* commands =
      dynamic_cast<QorDlgList*>(QorDlgUser::Find("Toolbar_list_of_commands/ToolbarListOfCommands"));
  ASSERT_NE(commands, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLines(commands, {0}));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("Toolbar_list_of_commands")));
}

void RenameThroughItsDialog() {
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pb2")));
  QorDialog* editor = QorDlgUser::Find("RenameToolBar/NewName");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ours"));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("RenameToolBar")));
}

void MoveAButtonOntoAnotherToolbar() {
  QorDlgWindow* document = l_QorApplicationFrame::GetFrame()->GetApplicationDocument();
  QorDialog* print = document->FindDescendant("Single")->FindDescendant("Print");
  ASSERT_NE(print, nullptr);
  ASSERT_TRUE(QorDlgUser::DragAndDrop(print, {}, document->FindDescendant("Standard"), 1, 1, 2));
}

void SplitTheActionPad() {
  ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find("DragDropCustomize/actionPadPage")));
  ASSERT_TRUE(QorDlgUser::SelectLines(QorDlgUser::Find("DragDropCustomize/ActionPadList"), {1}));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/ap2")));
}

// The properties panel of the Save command, on the Commands page.
void ShowSavesProperties() {
  ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find("DragDropCustomize/commandPage")));
  auto* categories = dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/catList"));
  ASSERT_NE(categories, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(categories, categories->LocateLine("File")));
  auto* commands = dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/comList"));
  ASSERT_NE(commands, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(commands, commands->LocateLine("Save")));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/properties")));
}

// Typed key by key: one step for the whole title.
void TypeATitle() {
  ShowSavesProperties();
  QorDialog* title = QorDlgUser::Find("DragDropCustomize/edTitle");
  ASSERT_TRUE(QorDlgUser::SetCaret(title, 4, 4));
  ASSERT_TRUE(QorDlgUser::TypeText(title, " all"));
}

// On the panel TypeATitle showed.
void TypeAnAliasAndAnAccelerator() {
  QorDialog* alias = QorDlgUser::Find("DragDropCustomize/AliasText");
  ASSERT_TRUE(QorDlgUser::SetCaret(alias, 0, 0));
  ASSERT_TRUE(QorDlgUser::TypeText(alias, "sv"));
  QorDialog* accelerator = QorDlgUser::Find("DragDropCustomize/HeaderResources/AcceleratorText");
  ASSERT_TRUE(QorDlgUser::ClearText(accelerator));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/HeaderResources/Alt")));
  ASSERT_TRUE(QorDlgUser::TypeText(accelerator, "+S"));
}

const std::vector<std::pair<const char*, Edit>> Edits = {
    {"Standard", {"commands added through the picker", AddThroughThePicker}},
    {"Tools", {"a command of a workbench section removed", RemoveThroughTheList}},
    {"Single", {"a toolbar renamed", RenameThroughItsDialog}},
    {"Standard", {"a button moved onto another toolbar", MoveAButtonOntoAnotherToolbar}},
    {"Standard", {"the action pad split by a separator", SplitTheActionPad}},
    {"Standard", {"a command's title typed", TypeATitle}},
};

}  // namespace

// For each edit: the run after it (E) and the run without it (B); undone, the next run is B again; undone
// and redone, it is E.
TEST_F(QorDnDCustomizeUndoTest, EachEditUndoneIsGoneAfterARestartAndRedoneIsBack) {
  for (const auto& [toolbar, edit] : Edits) {
    SCOPED_TRACE(edit.name);
    StartAfresh();
    const std::string before = State();
    ASSERT_NE(Open(), nullptr);
    SelectToolbar(toolbar);
    edit.make();
    const std::string edited = State();
    ASSERT_NE(edited, before) << "the edit changed the toolbars";
    CloseAndRestart();
    const std::string editedNextRun = State();

    StartAfresh();
    ASSERT_EQ(State(), before);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Usable("pbUndo"));
    EXPECT_FALSE(Usable("pbRedo"));
    SelectToolbar(toolbar);
    edit.make();
    EXPECT_TRUE(Usable("pbUndo"));
    Press("pbUndo");
    EXPECT_EQ(State(), before) << "the screen and the tree follow at once";
    EXPECT_FALSE(Usable("pbUndo"));
    EXPECT_TRUE(Usable("pbRedo"));
    CloseAndRestart();
    EXPECT_EQ(State(), before);

    ASSERT_NE(Open(), nullptr);
    SelectToolbar(toolbar);
    edit.make();
    Press("pbUndo");
    Press("pbRedo");
    EXPECT_EQ(State(), edited);
    EXPECT_TRUE(Usable("pbUndo"));
    EXPECT_FALSE(Usable("pbRedo"));
    CloseAndRestart();
    EXPECT_EQ(State(), editedNextRun);
  }
}

TEST_F(QorDnDCustomizeUndoTest, StepsAreTakenBackInTurnAndANewEditDropsWhatCouldBeRedone) {
  ASSERT_NE(Open(), nullptr);
  const std::string opened = State();
  SelectToolbar("Standard");
  AddThroughThePicker();
  const std::string added = State();
  SelectToolbar("Single");
  RenameThroughItsDialog();
  const std::string renamed = State();

  Press("pbUndo");
  EXPECT_EQ(State(), added);
  Press("pbUndo");
  EXPECT_EQ(State(), opened);
  EXPECT_FALSE(Usable("pbUndo"));
  Press("pbRedo");
  Press("pbRedo");
  EXPECT_EQ(State(), renamed);
  EXPECT_FALSE(Usable("pbRedo"));

  Press("pbUndo");
  SelectToolbar("Tools");
  RemoveThroughTheList();
  EXPECT_FALSE(Usable("pbRedo")) << "the rename can no longer be redone";
  Press("pbUndo");
  EXPECT_EQ(State(), added);
}

// The dialogs and lists that work on a toolbar close before a state is put back, so that none is left on a
// toolbar the frame no longer has; the palettes take drops again afterwards.
TEST_F(QorDnDCustomizeUndoTest, UndoClosesWhatWorksOnAToolbarAndTheToolbarsStillTakeDrops) {
  ASSERT_NE(Open(), nullptr);
  SelectToolbar("Standard");
  AddThroughThePicker();
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pb2")));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pbRemCmd")));
  Press("pbUndo");
  EXPECT_EQ(QorDlgUser::Find("RenameToolBar"), nullptr);
  EXPECT_EQ(QorDlgUser::Find("Toolbar_list_of_commands"), nullptr);
  EXPECT_EQ(QorCurrentContainer, nullptr);
  QorDlgEventLoop::ProcessPending();
  MoveAButtonOntoAnotherToolbar();
  EXPECT_TRUE(Usable("pbUndo")) << "the drop is a step of its own";
  EXPECT_FALSE(Usable("pbRedo"));
}

// Closing the dialog ends the history: a dialog opened again has nothing to undo.
TEST_F(QorDnDCustomizeUndoTest, ClosingTheDialogEndsTheHistory) {
  ASSERT_NE(Open(), nullptr);
  SelectToolbar("Standard");
  AddThroughThePicker();
  ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
  const std::string kept = State();
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Usable("pbUndo"));
  EXPECT_FALSE(Usable("pbRedo"));
  EXPECT_EQ(State(), kept);
}

// A title, then an alias and an accelerator of the same command: three steps, each taken back in turn.
TEST_F(QorDnDCustomizeUndoTest, EachPropertyOfACommandIsAStepOfItsOwn) {
  ASSERT_NE(Open(), nullptr);
  const std::string opened = State();
  TypeATitle();
  const std::string titled = State();
  TypeAnAliasAndAnAccelerator();
  const std::string aliased = State();
  ASSERT_NE(aliased, titled);
  Press("pbUndo");
  Press("pbUndo");
  EXPECT_EQ(State(), titled);
  auto* shown = dynamic_cast<QorDlgEditor*>(QorDlgUser::Find("DragDropCustomize/AliasText"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetText().ConvertToUTF8().str(), "") << "the panel shows the command as it is again";
  Press("pbUndo");
  EXPECT_EQ(State(), opened);
  EXPECT_FALSE(Usable("pbUndo"));
  Press("pbRedo");
  Press("pbRedo");
  Press("pbRedo");
  EXPECT_EQ(State(), aliased);
  CloseAndRestart();
  EXPECT_EQ(State().substr(State().find("headers:")), aliased.substr(aliased.find("headers:")));
}

// --- The Start Menu page ---

namespace {

// Workbenches started by apps, two of them favourites, one with an accelerator of the definition's.
constexpr const char* StartMenuDefinition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "sections": [{"name": "Standard", "title": "Standard", "children": []}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [
    {"name": "PartShapes", "title": "Part Shapes"}, {"name": "Sketch", "title": "Sketcher"},
    {"name": "Assembly", "title": "Assembly"}, {"name": "Drafting", "title": "Drafting"}]}],
  "workbenches": [{"name": "PartShapes", "title": "Part Shapes", "accelerator": "Alt+P"}],
  "apps": [{"name": "PartApp", "workbench": "PartShapes"}, {"name": "SketchApp", "workbench": "Sketch"},
           {"name": "AsmApp", "workbench": "Assembly"}, {"name": "DraftApp", "workbench": "Drafting"}],
  "favourites": ["PartShapes", "Sketch"]
})";

// What the registry holds and the next run reads of the start menu: favourite workbenches and apps, the
// locked workbenches and every workbench's accelerator.
std::string StartMenuState() {
  std::string text = "favourites:";
  for (QorWorkbench* workbench : QorWorkbench::GetFavWorkbenches(1))
    text += " " + (workbench ? workbench->GetName().str() : std::string("(null)"));
  text += "\napps:";
  for (QorAfrAbstractApps* app = l_QorAfrApp::GetFavoriteList()->GetFirstChild(); app; app = app->GetNext())
    text += " " + app->GetName().str();
  text += "\nlocked:";
  for (const QorUnicodeString& title : QorWorkbench::GetCurrentListOfForbiddenWkbs())
    text += " " + title.ConvertToUTF8().str();
  text += "\n";
  for (QorWorkbench* workbench : QorWorkbench::GetWorkbenches())
    text += workbench->GetName().str() + "=" + workbench->GetAccelerator().str() + "\n";
  return text;
}

QorDialog* StartMenuWidget(const char* name) {
  return QorDlgUser::Find((std::string("DragDropCustomize/ConfigPage/") + name).c_str());
}

int LineOf(const char* list, const char* text) {
  auto* lines = dynamic_cast<QorDlgList*>(StartMenuWidget(list));
  return lines ? lines->LocateLine(text) : -1;
}

void AddAFavourite() {
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("LeftList"), {LineOf("LeftList", "Assembly")}));
  ASSERT_TRUE(QorDlgUser::Click(StartMenuWidget("addPb")));
}

void RemoveAFavourite() {
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("RightList"), {0}));
  ASSERT_TRUE(QorDlgUser::Click(StartMenuWidget("remPb")));
}

// The lock reaches the frame when the user leaves the page.
void LockAWorkbench() {
  const int line = LineOf("LeftList", "Drafting");
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("LeftList"), {line}));
  ASSERT_TRUE(QorDlgUser::RightClick(StartMenuWidget("LeftList"), line));
  ASSERT_TRUE(QorDlgUser::Click(StartMenuWidget("LeftMenu/lockUnlock")));
  QorDlgBoxLog::Clear();
  ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find("DragDropCustomize/toolbarPage")));
  ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find("DragDropCustomize/ConfigPage")));
}

// Handed to the workbench when another favourite is chosen.
void GiveAFavouriteAnAccelerator() {
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("RightList"), {0}));
  QorDialog* editor = StartMenuWidget("AcceleratorText");
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  dynamic_cast<QorDlgEditor*>(editor)->SetText("Ctrl+Shift+");
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "D"));
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("RightList"), {1}));
}

}  // namespace

class QorDnDCustomizeStartMenuUndoTest : public QorDnDCustomizeUndoTest {
 protected:
  QorDnDCustomizeStartMenuUndoTest() : QorDnDCustomizeUndoTest(StartMenuDefinition) {}
  void TearDown() override {
    QorDnDCustomizeUndoTest::TearDown();
    QorWorkbench::SetCurrentListOfForbiddenWkbs({});
    QorDlgBoxLog::Clear();
  }
  // The dialog opened on its first tab, the Start Menu page.
  QorDnDCustomize* OpenStartMenu() {
    auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", nullptr, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
};

// For each edit, as for the toolbars: undone, the next run reads the start menu as before it; redone, as
// after it.
TEST_F(QorDnDCustomizeStartMenuUndoTest, EachEditUndoneIsGoneAfterARestartAndRedoneIsBack) {
  const std::vector<Edit> edits = {{"a favourite added", AddAFavourite},
                                   {"a favourite removed", RemoveAFavourite},
                                   {"a workbench locked", LockAWorkbench},
                                   {"a favourite's accelerator", GiveAFavouriteAnAccelerator}};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    StartAfresh();
    const std::string before = StartMenuState();
    ASSERT_NE(OpenStartMenu(), nullptr);
    edit.make();
    const std::string edited = StartMenuState();
    ASSERT_NE(edited, before) << "the edit reached the registry";
    CloseAndRestart();
    const std::string editedNextRun = StartMenuState();

    StartAfresh();
    ASSERT_NE(OpenStartMenu(), nullptr);
    edit.make();
    EXPECT_TRUE(Usable("pbUndo"));
    Press("pbUndo");
    EXPECT_EQ(StartMenuState(), before);
    EXPECT_FALSE(Usable("pbUndo"));
    CloseAndRestart();
    EXPECT_EQ(StartMenuState(), before);

    ASSERT_NE(OpenStartMenu(), nullptr);
    edit.make();
    Press("pbUndo");
    Press("pbRedo");
    EXPECT_EQ(StartMenuState(), edited);
    EXPECT_FALSE(Usable("pbRedo"));
    CloseAndRestart();
    EXPECT_EQ(StartMenuState(), editedNextRun);
  }
}

// A lock set on the page and not yet handed over, or an accelerator being typed there, is taken back by the
// next Undo; the page shows what the registry holds again.
TEST_F(QorDnDCustomizeStartMenuUndoTest, UndoTakesBackWhatThePageHasNotHandedOverYetAndShowsTheRegistry) {
  ASSERT_NE(OpenStartMenu(), nullptr);
  const std::string opened = StartMenuState();
  const int line = LineOf("LeftList", "Drafting");
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("LeftList"), {line}));
  ASSERT_TRUE(QorDlgUser::RightClick(StartMenuWidget("LeftList"), line));
  ASSERT_TRUE(QorDlgUser::Click(StartMenuWidget("LeftMenu/lockUnlock")));
  QorDlgBoxLog::Clear();
  ASSERT_TRUE(QorDlgUser::SelectLines(StartMenuWidget("RightList"), {0}));
  QorDialog* editor = StartMenuWidget("AcceleratorText");
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ctrl+F9"));

  auto lockedOnThePage = [] {
    QorListValQorUnicodeString locked;
    auto* twoList = dynamic_cast<QorTwoListFrame*>(StartMenuWidget("TwoList"));
    EXPECT_NE(twoList, nullptr);
    if (twoList) {
      EXPECT_TRUE(SUCCEEDED(twoList->GetForbiddenItems(locked)));
    }
    return locked.Size();
  };
  auto lockedInTheFrame = [] {
    return QorWorkbench::GetCurrentListOfForbiddenWkbs().Locate(QorUnicodeString("Drafting")) != 0;
  };

  // The lock and the accelerator become two steps: the accelerator goes first.
  Press("pbUndo");
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Alt+P");
  EXPECT_EQ(dynamic_cast<QorDlgEditor*>(editor)->GetText().ConvertToUTF8().str(), "Alt+P");
  EXPECT_TRUE(lockedInTheFrame());
  EXPECT_EQ(lockedOnThePage(), 1);
  Press("pbUndo");
  EXPECT_EQ(StartMenuState(), opened);
  EXPECT_EQ(lockedOnThePage(), 0) << "the page no longer marks the lock";
  EXPECT_FALSE(Usable("pbUndo"));

  Press("pbRedo");
  EXPECT_TRUE(lockedInTheFrame());
  EXPECT_EQ(lockedOnThePage(), 1);
  Press("pbRedo");
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+F9");
  ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+F9");
  EXPECT_TRUE(lockedInTheFrame());
}

// --- The Options page ---

namespace {

// What the Options page decides of this run and the next: the values of "FrameGeneral" it writes, the
// tooltips shown and the toolbar lock.
std::string OptionsState() {
  std::string text = "balloons=" + std::to_string(l_QorApplicationFrame::GetFrame()->GetBalloons()) +
                     " locked=" + std::to_string(QorDlgToolBar::ToolBarsAreLocked()) + "\n";
  QorSettingRepository* settings = QorSettingRepository::GetRepository("FrameGeneral");
  for (const char* key : {"IconSize", "LongHelpIsDisplayedAutomatically", "ToolBarsAreLocked", "Balloons"}) {
    QorString value;
    text +=
        std::string(key) + "=" + (SUCCEEDED(settings->ReadSetting(key, value)) ? value.str() : "-") + "\n";
  }
  int language = 0;
  text += "language=" +
          (SUCCEEDED(settings->ReadSetting("UserInterfaceLanguage", language)) ? std::to_string(language)
                                                                               : std::string("-")) +
          "\n";
  return text;
}

QorDialog* OptionWidget(const char* name) {
  return QorDlgUser::Find((std::string("DragDropCustomize/") + name).c_str());
}

void ShowTheOptions() {
  ASSERT_TRUE(QorDlgUser::ChooseTab(OptionWidget("optionsPage")));
}

}  // namespace

// For each option, as for the toolbars: undone, this run and the next are as before the change; redone, as
// after it.
TEST_F(QorDnDCustomizeUndoTest, EachOptionChangedAndUndoneIsGoneAfterARestartAndRedoneIsBack) {
  const std::vector<Edit> edits = {
      {"the icon size", [] { ASSERT_TRUE(QorDlgUser::Click(OptionWidget("iconsChoice"))); }},
      {"the tooltips switched off", [] { ASSERT_TRUE(QorDlgUser::Click(OptionWidget("shelpChoice"))); }},
      {"the toolbars locked", [] { ASSERT_TRUE(QorDlgUser::SetCheck(OptionWidget("btnLockPos"), true)); }},
      {"the language", [] {
         auto* languages = dynamic_cast<QorDlgCombo*>(OptionWidget("comboLang"));
         ASSERT_NE(languages, nullptr);
         ASSERT_TRUE(QorDlgUser::SelectLine(languages, languages->LocateLine("Français")));
       }}};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    StartAfresh();
    const std::string before = OptionsState();
    ASSERT_NE(Open(), nullptr);
    ShowTheOptions();
    edit.make();
    const std::string edited = OptionsState();
    ASSERT_NE(edited, before) << "the option changed";
    CloseAndRestart();
    const std::string editedNextRun = OptionsState();

    StartAfresh();
    ASSERT_NE(Open(), nullptr);
    ShowTheOptions();
    edit.make();
    EXPECT_TRUE(Usable("pbUndo"));
    Press("pbUndo");
    EXPECT_EQ(OptionsState(), before);
    EXPECT_FALSE(Usable("pbUndo"));
    CloseAndRestart();
    EXPECT_EQ(OptionsState(), before);

    ASSERT_NE(Open(), nullptr);
    ShowTheOptions();
    edit.make();
    Press("pbUndo");
    Press("pbRedo");
    EXPECT_EQ(OptionsState(), edited);
    EXPECT_FALSE(Usable("pbRedo"));
    CloseAndRestart();
    EXPECT_EQ(OptionsState(), editedNextRun);
  }
  StartAfresh();
}

// The page shows the options put back, one step at a time, with an option under the administrator's lock.
TEST_F(QorDnDCustomizeUndoTest, TheOptionsPageShowsWhatUndoPutBackUnderAnAdministratorsLock) {
  QorTempDir administrator;
  QorWriteFile(administrator / "FrameGeneral.json",
               R"({"format": "QorSettings", "version": 1, "attributes": {"IconSize": {"locked": true}}})");
  QorFrameEnvironment::SetAdminDirectory(administrator.str());
  StartAfresh();
  const std::string before = OptionsState();
  ASSERT_NE(Open(), nullptr);
  ShowTheOptions();
  ASSERT_TRUE(QorDlgUser::Click(OptionWidget("shelpChoice")));
  ASSERT_TRUE(QorDlgUser::SetCheck(OptionWidget("btnLockPos"), true));
  Press("pbUndo");
  auto* lock = dynamic_cast<QorDlgCheckButton*>(OptionWidget("btnLockPos"));
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->GetState(), QorDlgUncheck);
  Press("pbUndo");
  auto* tooltips = dynamic_cast<QorDlgCheckButton*>(OptionWidget("shelpChoice"));
  ASSERT_NE(tooltips, nullptr);
  EXPECT_EQ(tooltips->GetState(), QorDlgCheck);
  EXPECT_EQ(OptionsState(), before);
  CloseAndRestart();
  EXPECT_EQ(OptionsState(), before);
  QorFrameEnvironment::SetAdminDirectory("");
  StartAfresh();
}

// --- User workbenches and custom filters ---

namespace {

// The toolbars' definition, with the custom filters' command and two selection commands a filter combines.
constexpr const char* WorkbenchesAndFiltersDefinition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open", "category": "File"}, {"id": "Save", "title": "Save", "category": "File"},
              {"id": "Print", "title": "Print", "category": "File"},
              {"id": "CustomFilters", "title": "Custom Filters...", "library": "QorAfrCustomize", "class": "QorAfrCustomFiltersCmd"},
              {"id": "Point", "title": "Vertices", "kind": "selectionType", "library": "QorTestFilters", "class": "QorTestStartCmd"},
              {"id": "Edge", "title": "Edges", "kind": "selectionType", "library": "QorTestFilters", "class": "QorTestStartCmd"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]},
    {"name": "Single", "title": "Single", "persistence": 0, "children": [{"name": "Print", "command": "Print"}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes",
    "sections": [{"name": "Tools", "title": "Tools", "children": [{"name": "Open", "command": "Open"}]}]}]}]
})";

std::string Text(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// What the next run reads of the user workbenches and the filters beyond the tree and the headers: the
// entries of "AfrCustomizeUserWorkbenches", the registry's user workbenches and the current workbench, and
// the filters with their commands.
std::string WorkbenchesAndFilters() {
  std::string text;
  QorSettingRepository* registry = QorSettingRepository::GetRepository("AfrCustomizeUserWorkbenches");
  int count = 0;
  registry->ReadSetting("nb_userWkb", count);
  for (int entry = 1; entry <= count; ++entry) {
    QorUnicodeString title;
    QorString name, father;
    const QorString number = QorString::FromInt(entry);
    registry->ReadSetting("userWorkTitle" + number, title);
    registry->ReadSetting("userWorkName" + number, name);
    registry->ReadSetting("userWorkFather" + number, father);
    text += "entry " + name.str() + " \"" + Text(title) + "\" in " + father.str() + "\n";
  }
  for (QorWorkbench* workbench : QorWorkbench::GetWorkbenches())
    if (workbench->IsUserWorkbench())
      text += "registered " + workbench->GetName().str() + " \"" + Text(workbench->GetTitle()) + "\"\n";
  QorCmdWorkshop* workshop = l_QorApplicationFrame::GetFrame()->GetCurrentWorkshop();
  text +=
      "current " + (workshop->GetCurrentWorkbench() ? workshop->GetCurrentWorkbench()->GetName().str() : "-");
  std::vector<QorAfrCustomFilter> filters;
  QorSettingRepository* store = QorAfrCustomFiltersStore::GetRepository();
  QorAfrCustomFiltersStore::ReadFilters(store, filters);
  for (const QorAfrCustomFilter& filter : filters) {
    text += "\nfilter \"" + Text(filter.title) + "\" key=" + Text(filter.accelerator) + ":";
    QorListValQorUnicodeString ids;
    QorAfrCustomFiltersStore::ReadCommands(store, filter.title, ids);
    for (int i = 1; i <= ids.Size(); ++i) text += " " + Text(ids[i]);
  }
  return text + "\n";
}

std::string Everything() {
  return State() + StartMenuState() + WorkbenchesAndFilters();
}

QorDialog* UserWorkWidget(const char* name) {
  return QorDlgUser::Find((std::string("DragDropCustomize/UserWorkPage/") + name).c_str());
}

void ShowUserWorkbenches() {
  ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find("DragDropCustomize/UserWorkPage")));
}

void SelectUserWorkbench(const char* title) {
  auto* list = dynamic_cast<QorDlgList*>(UserWorkWidget("sList"));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(list, list->LocateLine(title))) << title;
}

void MakeAUserWorkbench(const char* title = "Mine") {
  ShowUserWorkbenches();
  ASSERT_TRUE(QorDlgUser::Click(UserWorkWidget("newPb")));
  QorDialog* editor = QorDlgUser::Find("NewWorkbench/editorLabel");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, title));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("NewWorkbench")));
}

void RenameTheUserWorkbench() {
  ShowUserWorkbenches();
  SelectUserWorkbench("Mine");
  ASSERT_TRUE(QorDlgUser::Click(UserWorkWidget("renPb")));
  QorDialog* editor = QorDlgUser::Find("RenameWorkbench/NewName");
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ours"));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("RenameWorkbench")));
}

void DeleteTheUserWorkbench() {
  ShowUserWorkbenches();
  SelectUserWorkbench("Mine");
  ASSERT_TRUE(QorDlgUser::Click(UserWorkWidget("delPb")));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("DeleteWorkbench")));
}

QorDialog* FilterWidget(const char* path) {
  return QorDlgUser::Find(path);
}

void ShowTheCustomFilters() {
  ASSERT_EQ(QorCommandHeader::GetHeaderFromList("CustomFilters", 1)->StartCommand(), S_OK);
  QorDlgEventLoop::ProcessPending();
  ASSERT_NE(FilterWidget("Custom Filters"), nullptr);
}

void CloseTheCustomFilters() {
  ASSERT_TRUE(QorDlgUser::CloseWindow(FilterWidget("Custom Filters")));
}

void TypeOver(const char* path, const char* text) {
  QorDialog* editor = FilterWidget(path);
  ASSERT_NE(editor, nullptr) << path;
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, text));
}

void MakeAFilter() {
  ShowTheCustomFilters();
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Custom Filters/New")));
  TypeOver("Filter Customization/edTitle", "Corners");
  auto* offered = dynamic_cast<QorDlgList*>(FilterWidget("Filter Customization/LeftList"));
  ASSERT_NE(offered, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(offered, offered->LocateLine("Vertices")));
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Filter Customization/addPb")));
  TypeOver("Filter Customization/AcceleratorText", "Ctrl+K");
  ASSERT_TRUE(QorDlgUser::PressOK(FilterWidget("Filter Customization")));
  CloseTheCustomFilters();
}

void EditTheFilter() {
  ShowTheCustomFilters();
  ASSERT_TRUE(QorDlgUser::SelectLine(FilterWidget("Custom Filters/CustomFilters"), 0));
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Custom Filters/Edit")));
  TypeOver("Filter Customization/edTitle", "Edges and corners");
  auto* offered = dynamic_cast<QorDlgList*>(FilterWidget("Filter Customization/LeftList"));
  ASSERT_NE(offered, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(offered, offered->LocateLine("Edges")));
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Filter Customization/addPb")));
  TypeOver("Filter Customization/AcceleratorText", "Ctrl+J");
  ASSERT_TRUE(QorDlgUser::PressOK(FilterWidget("Filter Customization")));
  CloseTheCustomFilters();
}

void DeleteTheFilter() {
  ShowTheCustomFilters();
  ASSERT_TRUE(QorDlgUser::SelectLine(FilterWidget("Custom Filters/CustomFilters"), 0));
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Custom Filters/Delete")));
  CloseTheCustomFilters();
}

// An edit, and what an earlier run left for it to work on.
struct Step {
  const char* name;
  std::function<void()> prepare;
  std::function<void()> make;
};

}  // namespace

class QorDnDCustomizeWorkbenchUndoTest : public QorDnDCustomizeUndoTest {
 protected:
  QorDnDCustomizeWorkbenchUndoTest() : QorDnDCustomizeUndoTest(WorkbenchesAndFiltersDefinition) {}
  void SetUp() override {
    QorDnDCustomizeUndoTest::SetUp();
    QorApplication::MainApplication()->SetUIClass(3);
    setenv("QorAfrUserWorkbenchAllowed", "1", 1);
    // The workshop's transition workbench, which a user workbench is made from.
    QorRegisterExtension("Part_trans", IID_QorIWorkbenchTransition, [](QorBaseUnknown*) -> QorBaseUnknown* {
      return new QorCmdWorkbench("transition");
    });
    transitionRegistered = true;
  }
  void TearDown() override {
    QorDlgEventLoop::DestroyAll();
    QorDnDCustomizeUndoTest::TearDown();
  }

  // A user workbench of an earlier run, with a toolbar edited while it was current and an accelerator; then
  // the others, made after it.
  void LeaveUserWorkbenches(std::initializer_list<const char*> others = {}) {
    ASSERT_NE(Open(), nullptr);
    MakeAUserWorkbench();
    ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find("DragDropCustomize/toolbarPage")));
    SelectToolbar("Standard");
    AddThroughThePicker();
    QorCmdWorkbench* made = l_QorApplicationFrame::GetFrame()->GetCurrentWorkshop()->GetCurrentWorkbench();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(QorWorkbench::GetWorkbench(made->GetName())->SetAccelerator("Ctrl+F7", 1), S_OK);
    for (const char* title : others) MakeAUserWorkbench(title);
    CloseAndRestart();
  }
  void LeaveAFilter() {
    ASSERT_NE(Open(), nullptr);
    MakeAFilter();
    CloseAndRestart();
  }
};

// For each edit, as for the toolbars: the run after it (E) and the run without it (B); undone, this run and
// the next are B again, tree, headers and registry; undone and redone, they are E.
TEST_F(QorDnDCustomizeWorkbenchUndoTest, EachEditUndoneIsGoneAfterARestartAndRedoneIsBack) {
  const std::vector<Step> steps = {
      {"a user workbench made", nullptr, [] { MakeAUserWorkbench(); }},
      {"a user workbench renamed", [this] { LeaveUserWorkbenches(); }, RenameTheUserWorkbench},
      {"a user workbench deleted", [this] { LeaveUserWorkbenches(); }, DeleteTheUserWorkbench},
      // Made again, it takes its place before the other in the chain, the registry and the favourites.
      {"the first of two user workbenches deleted", [this] { LeaveUserWorkbenches({"Yours"}); },
       DeleteTheUserWorkbench},
      {"a filter made", nullptr, MakeAFilter},
      {"a filter edited", [this] { LeaveAFilter(); }, EditTheFilter},
      {"a filter deleted", [this] { LeaveAFilter(); }, DeleteTheFilter},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    auto startFromTheEarlierRun = [&] {
      StartAfresh();
      if (step.prepare) step.prepare();
    };
    startFromTheEarlierRun();
    const std::string before = Everything();
    ASSERT_NE(Open(), nullptr);
    step.make();
    const std::string edited = Everything();
    ASSERT_NE(edited, before) << "the edit changed something";
    CloseAndRestart();
    const std::string editedNextRun = Everything();

    startFromTheEarlierRun();
    ASSERT_EQ(Everything(), before);
    ASSERT_NE(Open(), nullptr);
    step.make();
    EXPECT_TRUE(Usable("pbUndo"));
    Press("pbUndo");
    EXPECT_EQ(Everything(), before) << "the screen, the tree and the registry follow at once";
    EXPECT_FALSE(Usable("pbUndo"));
    EXPECT_TRUE(Usable("pbRedo"));
    CloseAndRestart();
    EXPECT_EQ(Everything(), before);

    ASSERT_NE(Open(), nullptr);
    step.make();
    Press("pbUndo");
    Press("pbRedo");
    EXPECT_EQ(Everything(), edited);
    EXPECT_TRUE(Usable("pbUndo"));
    EXPECT_FALSE(Usable("pbRedo"));
    CloseAndRestart();
    EXPECT_EQ(Everything(), editedNextRun);
  }
  StartAfresh();
}

// A toolbar edit, a workbench made and deleted, a filter made and a command's title typed, each a step: taken
// back in turn, each gives back the state before it, the filter's header and the command's properties never
// taking each other's values; made again in turn, each comes back.
TEST_F(QorDnDCustomizeWorkbenchUndoTest, WorkbenchesFiltersAndPropertiesAreStepsTakenBackInTurn) {
  ASSERT_NE(Open(), nullptr);
  std::vector<std::string> states{Everything()};
  SelectToolbar("Standard");
  AddThroughThePicker();
  states.push_back(Everything());
  MakeAUserWorkbench();
  states.push_back(Everything());
  // The current workbench deleted: undone, it is current again.
  DeleteTheUserWorkbench();
  states.push_back(Everything());
  MakeAFilter();
  states.push_back(Everything());
  TypeATitle();
  states.push_back(Everything());
  for (std::size_t step = states.size() - 1; step > 0; --step) {
    Press("pbUndo");
    EXPECT_EQ(Everything(), states[step - 1]) << "undo of step " << step;
  }
  EXPECT_FALSE(Usable("pbUndo"));
  for (std::size_t step = 1; step < states.size(); ++step) {
    Press("pbRedo");
    EXPECT_EQ(Everything(), states[step]) << "redo of step " << step;
  }
}

// Undo closes a workbench dialog left open, which would otherwise act on a workbench taken away.
TEST_F(QorDnDCustomizeWorkbenchUndoTest, UndoClosesTheWorkbenchDialogsAndTheFiltersListFollows) {
  ASSERT_NE(Open(), nullptr);
  MakeAUserWorkbench();
  ShowTheCustomFilters();
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Custom Filters/New")));
  TypeOver("Filter Customization/edTitle", "Corners");
  auto* offered = dynamic_cast<QorDlgList*>(FilterWidget("Filter Customization/LeftList"));
  ASSERT_TRUE(QorDlgUser::SelectLine(offered, offered->LocateLine("Vertices")));
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Filter Customization/addPb")));
  ASSERT_TRUE(QorDlgUser::PressOK(FilterWidget("Filter Customization")));
  auto* filters = dynamic_cast<QorDlgMultiList*>(FilterWidget("Custom Filters/CustomFilters"));
  ASSERT_NE(filters, nullptr);
  ASSERT_EQ(filters->GetLineCount(), 1);
  SelectUserWorkbench("Mine");
  ASSERT_TRUE(QorDlgUser::Click(UserWorkWidget("delPb")));
  ASSERT_NE(QorDlgUser::Find("DeleteWorkbench"), nullptr);

  Press("pbUndo");
  EXPECT_EQ(filters->GetLineCount(), 0) << "the filter taken back is no longer listed";
  EXPECT_EQ(QorDlgUser::Find("DeleteWorkbench"), nullptr);
  Press("pbUndo");
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(QorWorkbench::GetWorkbench("NewConfig001PartShapes"), nullptr);
  EXPECT_EQ(dynamic_cast<QorDlgList*>(UserWorkWidget("sList"))->GetLineCount(), 0);
  CloseTheCustomFilters();
}

// The filter editor keeps the position of the filter it edits: an Undo that takes the filter back closes it
// as its close box would, so that its OK cannot store over another filter or make a step of its own.
TEST_F(QorDnDCustomizeWorkbenchUndoTest, UndoClosesTheFilterEditorOfAFilterItTakesBack) {
  ASSERT_NE(Open(), nullptr);
  MakeAFilter();
  ShowTheCustomFilters();
  ASSERT_TRUE(QorDlgUser::SelectLine(FilterWidget("Custom Filters/CustomFilters"), 0));
  ASSERT_TRUE(QorDlgUser::Click(FilterWidget("Custom Filters/Edit")));
  auto* editor = dynamic_cast<QorDlgWindow*>(FilterWidget("Filter Customization"));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->GetVisibility(), QorDlgShow);

  Press("pbUndo");
  QorDlgEventLoop::ProcessPending();
  editor = dynamic_cast<QorDlgWindow*>(FilterWidget("Filter Customization"));
  EXPECT_TRUE(!editor || editor->GetVisibility() != QorDlgShow);
  auto* filters = dynamic_cast<QorDlgMultiList*>(FilterWidget("Custom Filters/CustomFilters"));
  ASSERT_NE(filters, nullptr);
  EXPECT_EQ(filters->GetLineCount(), 0);
  Press("pbRedo");
  EXPECT_EQ(filters->GetLineCount(), 1) << "the filter made is back, as the editor left it";
  CloseTheCustomFilters();
}

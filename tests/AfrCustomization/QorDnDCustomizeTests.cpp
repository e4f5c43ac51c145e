/*
 * Checks the Customize dialog from opening to destruction, and its Toolbars page: the list of
 * toolbars, the selection in it and the buttons that follow the selection. The fixture opens the
 * dialog through a command header that carries a pointer to the page number; the tests then act on
 * widgets found by path and read the outcome from the dialog, the frame's containers and their
 * palettes. While open, the dialog is reachable through the global CustomizeCommand and keeps the
 * frame in customise mode, so a test closes one dialog before it opens the next. The last test
 * builds its own frame and runs only in the action-bar presentation.
 */
#include "QorDnDCustomize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgTextRenderer.h"
#include "QorIAfrCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Frame-level toolbars (one hidden, one refusing customisation, one of the user's), a section of the
// workshop named like a frame toolbar, and sections of the workshop and of its workbench that sort before and
// after it.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open"}, {"id": "Save", "title": "Save"}, {"id": "Pad", "title": "Pad"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]},
    {"name": "View", "title": "View", "visible": false, "children": [{"name": "Save", "command": "Save"}]},
    {"name": "Locked", "title": "Locked", "noCusto": true, "children": [{"name": "Open", "command": "Open"}]},
    {"name": "Mine", "title": "Mine", "persistence": 0, "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part", "sections": [
      {"name": "Zeta", "title": "Zeta", "children": [{"name": "ZetaGroup", "children": [
        {"name": "Save", "command": "Save"}]}]},
      {"name": "View", "title": "View", "children": [{"name": "ViewGroup", "children": [
        {"name": "Save", "command": "Save"}]}]}],
    "workbenches": [{"name": "PartShapes", "title": "Part Shapes", "sections": [
      {"name": "Alpha", "title": "Alpha", "children": [{"name": "AlphaGroup", "children": [
        {"name": "Pad", "command": "Pad"}]}]}]}]}]
})";

// A null list gives an empty vector, so a list that was not found shows up as a failed comparison
// and not as a crash.
std::vector<std::string> Lines(const QorDlgList* list) {
  std::vector<std::string> lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

// Empty when the list is null or has no selected line, which GetFirstSelect reports as a negative
// number.
std::string SelectedLine(const QorDlgList* list) {
  int line = list ? list->GetFirstSelect() : -1;
  return line < 0 ? "" : list->GetLine(line).ConvertToUTF8().str();
}

class QorDnDCustomizeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
  }
  void TearDown() override {
    // The replay test changes the main record, which is shared by the whole process.
    QorRecord::GetMain()->Reset();
    // This global may still point to a container of the frame that is about to go.
    QorCurrentContainer = nullptr;
  }

  // Opens the dialog on its Toolbars page, which most tests work on.
  QorDnDCustomize* Open() { return Open(&toolbarsPage); }
  // Opens the dialog the way the frame does: from a header whose class is the dialog's.
  QorDnDCustomize* Open(int* page) {
    // The page number is passed by address. Here it is either a fixture member or a local of the
    // test that outlives the dialog, or null for the default page.
    auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", page, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    // Kept so that a test can read the header's state after the dialog is gone.
    starter = header;
    // Null if the header produced no dialog of this class; callers assert on it.
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }

  static QorDialog* Widget(const char* path) { return QorDlgUser::Find(path); }
  static QorDlgSelectorList* BarList() {
    return dynamic_cast<QorDlgSelectorList*>(Widget("DragDropCustomize/barList"));
  }
  // Returns 0 when there is no such widget, instead of going through a null pointer.
  static int Sensitivity(const char* name) {
    QorDialog* widget = Widget((std::string("DragDropCustomize/") + name).c_str());
    return widget ? widget->GetSensitivity() : 0;
  }
  QorCmdContainer* Frame(const char* name) const { return Child(test.Frame(), name); }
  // The interface is asked of the frame, not of the dialog, which is the way other code reaches a
  // dialog it does not hold.
  static QorSmartPtr<QorIAfrCustomize> Interface() {
    return QorQuery<QorIAfrCustomize>(l_QorApplicationFrame::GetFrame(), IID_QorIAfrCustomize);
  }

  QorTestFrame test{Definition};
  QorCommandHeader* starter = nullptr;
  int toolbarsPage = 1;
};

}  // namespace

// --- Shell and lifecycle ---

TEST_F(QorDnDCustomizeTest, WhileOpenTheFrameIsInCustomiseModeAndClosingLeavesIt) {
  for (const char* close : {"OK", "close box"}) {
    SCOPED_TRACE(close);
    // Both globals are put to 0 in each round, so that the values 1 seen later can only come from
    // this round's dialog.
    QorApplication::MainApplication()->SetDragAvailability(0);
    CustomizeWasUsed = 0;
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QorFrmCustomizeMode, 1);
    EXPECT_EQ(_usingCustomize, 1);
    EXPECT_EQ(QorApplication::MainApplication()->GetDragAvailability(), 1);
    EXPECT_TRUE(dialog->IsOnScreen());
    // The header counts as active as long as its dialog lives, and falls back to 0 once the dialog
    // is destroyed.
    EXPECT_EQ(starter->GetCmdState(), 1);
    QorPalette* palette = QorGetPalette(Frame("Standard"));
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsInDragDropMode());
    EXPECT_EQ(Interface()->GetCustomizeCommand(), dialog);

    // OK and the close box must lead through the same clean-up, so the checks below are shared by
    // both.
    auto closed = std::string(close) == "OK" ? QorDlgUser::PressOK(dialog) : QorDlgUser::CloseWindow(dialog);
    ASSERT_TRUE(closed) << closed.message.str();
    EXPECT_EQ(CustomizeCommand, nullptr);
    EXPECT_EQ(QorDlgUser::Find("DragDropCustomize"), nullptr) << "the dialog is destroyed";
    EXPECT_EQ(starter->GetCmdState(), 0) << "the header let the dialog go";
    EXPECT_EQ(QorFrmCustomizeMode, 0);
    EXPECT_EQ(_usingCustomize, 0);
    EXPECT_EQ(CustomizeWasUsed, 1);
    // The palette is looked up again instead of reusing the pointer taken while the dialog was
    // open.
    EXPECT_FALSE(QorGetPalette(Frame("Standard"))->IsInDragDropMode());
    EXPECT_EQ(QorApplication::MainApplication()->GetDragAvailability(), 0) << "given back as it was";
  }
}

// The counterpart of the test above: there the availability was off before opening and went back
// to 0, here it is on beforehand and must stay 1.
TEST_F(QorDnDCustomizeTest, ClosingKeepsADragAvailabilityThatWasOnAndWritesTheFrameConfiguration) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // A change made while the dialog is open reaches the disk when it closes.
  ASSERT_EQ(QorAfrCustomizeServices::AddCommand(Frame("Standard"), "Save", nullptr, nullptr, 1.0f, ""), 0);
  // The command was added behind the dialog's back, through the services. Closing is what writes
  // it, so this has to precede the restart.
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(QorApplication::MainApplication()->GetDragAvailability(), 1);

  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(QorShapeOf(Frame("Standard")), "Standard*[Open* Save*]");
}

TEST_F(QorDnDCustomizeTest, ThePageSelectorChoosesTheFirstPageShown) {
  struct Case {
    int* page;
    int value;
    const char* shown;
  };
  int selector = 0;
  // Values 1 to 3 name pages by their position counted from 0. A null pointer and the value 4 both
  // give ConfigPage, although a fifth page, optionsPage, exists at position 4.
  for (Case c : {Case{nullptr, 0, "ConfigPage"}, Case{&selector, 1, "toolbarPage"},
                 Case{&selector, 2, "actionPadPage"}, Case{&selector, 3, "commandPage"},
                 Case{&selector, 4, "ConfigPage"}}) {
    // Written before opening, since some cases share this one variable through its address.
    selector = c.value;
    SCOPED_TRACE(c.value);
    QorDnDCustomize* dialog = Open(c.page);
    ASSERT_NE(dialog, nullptr);
    auto* tabs = dynamic_cast<QorDlgTabContainer*>(Widget("DragDropCustomize/tabCont"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSelectedPage()->GetName(), c.shown);
    std::vector<std::string> pages;
    for (QorDlgTabPage* page : tabs->GetPages()) pages.push_back(page->GetName().str());
    EXPECT_EQ(pages, (std::vector<std::string>{"ConfigPage", "toolbarPage", "actionPadPage", "commandPage",
                                               "optionsPage"}));
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  }
  // A header of the definition gives the page as its argument text.
  for (auto [text, shown] : {std::pair{"2", "actionPadPage"}, std::pair{"", "ConfigPage"}}) {
    // Text follows the same rule as the pointer: "2" opens actionPadPage like the value 2, and an
    // empty text acts like a null pointer. The text also goes into the header's name, so the two
    // headers are called "Customize2" and "Customize".
    auto* header = new QorCommandHeader(QorString("Customize") + text, "QorAfrCustomize", "QorDnDCustomize",
                                        QorString(text), 1);
    ASSERT_EQ(header->StartCommand(), S_OK);
    auto* tabs = dynamic_cast<QorDlgTabContainer*>(Widget("DragDropCustomize/tabCont"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSelectedPage()->GetName(), shown);
    ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
  }
}

TEST_F(QorDnDCustomizeTest, ADialogStillOpenWhenTheFrameGoesLeavesNoGlobalBehind) {
  ASSERT_NE(Open(), nullptr);
  l_QorApplicationFrame::DestroyFrame();
  // Runs the events still waiting, so that work put off during the destruction is done before the
  // globals are checked.
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(CustomizeCommand, nullptr);
  EXPECT_EQ(QorFrmCustomizeMode, 0);
  EXPECT_EQ(_usingCustomize, 0);
}

TEST_F(QorDnDCustomizeTest, TheInterfaceReachesTheOpenDialog) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto customize = Interface();

  // A toolbar made elsewhere appears once the pages are refreshed.
  test.Frame()->AddChild(new QorCmdContainer("Extra", 0));
  // The page does not watch the frame: the new container is counted only after UpdatePages.
  EXPECT_EQ(dialog->NbOccurToolBarName("Extra"), 0);
  customize->UpdatePages();
  EXPECT_EQ(dialog->NbOccurToolBarName("Extra"), 1);

  // A button of a toolbar selected on the screen selects that toolbar's line, with its button states.
  QorCmdAccess* open = Frame("Locked")->GetChild("Open");
  // Open sits on several toolbars, among them Standard and Locked, so the header alone would not
  // tell which line to select. The container passed with it decides.
  customize->ButtonSelected(*dynamic_cast<QorCmdStarter*>(open)->GetHeader(1), *Frame("Locked"));
  EXPECT_EQ(SelectedLine(BarList()), "Locked");
  // Locked is defined with noCusto, so adding commands is greyed as soon as its line is selected.
  EXPECT_EQ(Sensitivity("pbAddCmd"), QorDlgDisable);
  // On another page it changes nothing.
  ASSERT_TRUE(QorDlgUser::ChooseTab(Widget("DragDropCustomize/optionsPage")));
  // Standard is passed this time; the line staying on Locked shows that the call was ignored while
  // the Options page was up.
  customize->ButtonSelected(*dynamic_cast<QorCmdStarter*>(open)->GetHeader(1), *Frame("Standard"));
  EXPECT_EQ(SelectedLine(BarList()), "Locked");

  QorCmdContainer* alpha = Child(test.Workbench(), "Alpha");
  customize->SaveCustomization(alpha);
  EXPECT_NE(test.Frame()->GetPreferences(), nullptr) << "recorded through the open dialog";
  // Alpha was the one record, and deleting it leaves the frame with no preferences object at all.
  customize->DelSavedCustomization(alpha);
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
}

// --- The Toolbars page ---

TEST_F(QorDnDCustomizeTest, TheListShowsGlobalToolbarsFirstThenTheContextsSortedWithEachTitleOnce) {
  // Standard, Locked and Mine keep the order of the definition, not the alphabet. Alpha comes from
  // the workbench, View and Zeta from the workshop, and these three are sorted together by title.
  ASSERT_NE(Open(), nullptr);
  // "View" of the workshop is titled like the frame's "View": it is shown once, among the sorted titles.
  EXPECT_EQ(Lines(BarList()),
            (std::vector<std::string>{"Standard", "Locked", "Mine", "Alpha", "View", "Zeta"}));
  EXPECT_EQ(SelectedLine(BarList()), "Standard");
  auto* label = Widget("DragDropCustomize/tata");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetTitle().ConvertToUTF8(), "Toolbars of Part Shapes");
}

TEST_F(QorDnDCustomizeTest, TheSelectionSurvivesARebuildAndFollowsANewToolbar) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Lines count from 0: Standard, Locked, Mine, then Alpha at 3.
  ASSERT_TRUE(QorDlgUser::SelectLine(BarList(), 3));
  EXPECT_EQ(SelectedLine(BarList()), "Alpha");
  dialog->UpdatePages();
  EXPECT_EQ(SelectedLine(BarList()), "Alpha");

  // The toolbar a toolbar dialog made is selected and scrolled to the top, once.
  auto* made = new QorCmdContainer("Made", 0);
  test.Frame()->AddChild(made);
  // This global is how a toolbar dialog tells the page which toolbar it made. The next UpdatePages
  // selects that toolbar and clears the pointer, so later refreshes keep the user's own selection.
  QorCurrentContainer = made;
  dialog->UpdatePages();
  EXPECT_EQ(SelectedLine(BarList()), "Made");
  EXPECT_EQ(BarList()->GetFirstLine(), BarList()->GetFirstSelect());
  EXPECT_EQ(QorCurrentContainer, nullptr);

  // A selected toolbar that goes leaves the first line selected.
  test.Frame()->RemoveChild("Made");
  dialog->UpdatePages();
  EXPECT_EQ(SelectedLine(BarList()), "Standard");
}

TEST_F(QorDnDCustomizeTest, ButtonStatesFollowTheSelectedToolbar) {
  // A standard toolbar the user changed keeps its standard copy behind the user's, hidden by it.
  test.Frame()->AddChild(new QorCmdContainer("Kept", 0));
  // Two containers of one name: persistence 0 marks the user's copy, added first, and the other
  // value the standard one behind it. Both are added before the dialog opens, so that its list is
  // built with them.
  test.Frame()->AddChild(new QorCmdContainer("Kept", 1));
  ASSERT_NE(Open(), nullptr);
  struct Case {
    const char* toolbar;
    int remove, restore, commands;
  };
  // Removing is offered for Mine alone, a user's toolbar with no standard copy. Kept is the user's
  // as well, but has a standard state to go back to, so it offers restoring instead. View is a
  // standard toolbar and offers neither, yet its commands may be changed. Locked refuses
  // everything.
  for (Case c : {Case{"View", QorDlgDisable, QorDlgDisable, QorDlgEnable},
                 Case{"Mine", QorDlgEnable, QorDlgDisable, QorDlgEnable},
                 Case{"Kept", QorDlgDisable, QorDlgEnable, QorDlgEnable},
                 Case{"Locked", QorDlgDisable, QorDlgDisable, QorDlgDisable}}) {
    SCOPED_TRACE(c.toolbar);
    ASSERT_TRUE(QorDlgUser::SelectLine(BarList(), BarList()->LocateLine(c.toolbar)));
    EXPECT_EQ(Sensitivity("pb3"), c.remove);
    EXPECT_EQ(Sensitivity("pb4"), c.restore);
    EXPECT_EQ(Sensitivity("pbAddCmd"), c.commands);
    EXPECT_EQ(Sensitivity("pbRemCmd"), c.commands);
  }
}

TEST_F(QorDnDCustomizeTest, DoubleClickUndocksTheToolbar) {
  ASSERT_NE(Open(), nullptr);
  QorPalette* palette = QorGetPalette(Frame("Standard"));
  ASSERT_NE(palette, nullptr);
  // Makes sure the toolbar starts docked; otherwise the check after the double click would prove
  // nothing.
  ASSERT_NE(palette->GetPosition(), QorPalette::Undocked);
  ASSERT_TRUE(QorDlgUser::DoubleClick(BarList(), 0));
  EXPECT_EQ(palette->GetPosition(), QorPalette::Undocked);
  // A second double click does not dock it again: the gesture undocks and is no toggle.
  ASSERT_TRUE(QorDlgUser::DoubleClick(BarList(), 0));
  EXPECT_EQ(palette->GetPosition(), QorPalette::Undocked);
}

TEST_F(QorDnDCustomizeTest, TheShowHideButtonServesOnlyTheReplayOfARecording) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Widget("DragDropCustomize/pb5")->GetVisibility(), QorDlgHide);
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  QorRecord::GetMain()->SetReplay(true);
  // Replay by itself is not enough: with this record level at 1 the button remains hidden, and
  // only the level 0 set further down makes it usable.
  QorRecord::GetMain()->SetSoftwareRecordLevel("IADRecordLevel", 1);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Widget("DragDropCustomize/pb5")->GetVisibility(), QorDlgHide);
  ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));

  QorRecord::GetMain()->SetSoftwareRecordLevel("IADRecordLevel", 0);
  // Opened afresh after the change of level, as in the steps before, so that the dialog comes up
  // under the new recording state.
  ASSERT_NE(Open(), nullptr);
  QorDialog* pb5 = Widget("DragDropCustomize/pb5");
  ASSERT_TRUE(QorDlgUser::SelectLine(BarList(), 0));
  // The title names what the next click will do, not the present state: a toolbar on display gives
  // "Hide", and after the click "Show".
  EXPECT_EQ(pb5->GetTitle().ConvertToUTF8(), "Hide");
  ASSERT_TRUE(QorDlgUser::Click(pb5));
  EXPECT_FALSE(Frame("Standard")->IsDisplayed());
  EXPECT_EQ(pb5->GetTitle().ConvertToUTF8(), "Show");
  ASSERT_TRUE(QorDlgUser::Click(pb5));
  EXPECT_TRUE(Frame("Standard")->IsDisplayed());
  EXPECT_EQ(pb5->GetTitle().ConvertToUTF8(), "Hide");
}

TEST_F(QorDnDCustomizeTest, SelectToolBarActsOnlyOnTheToolbarsPage) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  QorUnicodeString zeta("Zeta");
  dialog->SelectToolBar(zeta);
  EXPECT_EQ(SelectedLine(BarList()), "Zeta");
  // Mine is in the list and could be selected; it is the page being out of view that makes the
  // second call do nothing.
  ASSERT_TRUE(QorDlgUser::ChooseTab(Widget("DragDropCustomize/commandPage")));
  QorUnicodeString mine("Mine");
  dialog->SelectToolBar(mine);
  EXPECT_EQ(SelectedLine(BarList()), "Zeta");
}

TEST_F(QorDnDCustomizeTest, RestoringPositionsIsGreyedWhileTheToolbarsAreLocked) {
  ASSERT_NE(Open(), nullptr);
  QorDialog* toolbars = Widget("DragDropCustomize/toolbarPage");
  QorDialog* options = Widget("DragDropCustomize/optionsPage");
  // The lock is set directly on the toolbar class and not through the dialog. Going to another
  // page and back gives the dialog the occasion to set the button again.
  QorDlgToolBar::LockToolBars(1);
  ASSERT_TRUE(QorDlgUser::ChooseTab(options));
  ASSERT_TRUE(QorDlgUser::ChooseTab(toolbars));
  EXPECT_EQ(Sensitivity("pbRestorePos"), QorDlgDisable);
  // Besides testing the way back, this leaves the process-wide lock off for later tests, which
  // this fixture's TearDown does not do.
  QorDlgToolBar::LockToolBars(0);
  ASSERT_TRUE(QorDlgUser::ChooseTab(options));
  ASSERT_TRUE(QorDlgUser::ChooseTab(toolbars));
  EXPECT_EQ(Sensitivity("pbRestorePos"), QorDlgEnable);
}

// --- The Toolbars page in the action-bar presentation ---

TEST(QorAfrToolLineDnDCustomize, TheListHoldsWhatTheActionBarShowsAndMayBeCustomised) {
  // The presentation is a matter of the whole run and cannot be switched on here, so in a classic
  // run the test is skipped and not failed.
  if (!QorToolLineRun()) GTEST_SKIP() << "runs with the tool-line presentation on";
  QorTestFrame test(QorTestFrame::DataDefinition("customization.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Frame()->OpenApplicationWindow();
  int page = 1;
  // Created directly, without a header. The test does not delete it, because the OK at the end
  // destroys it.
  auto* dialog = new QorDnDCustomize(&page);
  auto* list = dynamic_cast<QorDlgSelectorList*>(QorDlgUser::Find("DragDropCustomize/barList"));
  ASSERT_NE(list, nullptr);
  // "Locked" is shown but refuses customisation; the workbench's sections are there by their frame copies,
  // with no sorted part after them.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Standard", "Edit", "Spare", "Shared", "Features"}));

  // Lines are found back among the action-bar sections only: the old-style toolbar is listed, not found.
  ASSERT_TRUE(QorDlgUser::SelectLine(list, 1));
  // The selected title is turned back into the frame's own container, so the pointers can be
  // compared.
  EXPECT_EQ(dialog->GetSelectedBar(), Child(test.Frame(), "Edit"));
  ASSERT_TRUE(QorDlgUser::SelectLine(list, 0));
  // A null result with a line selected is a normal outcome in this presentation, which users of
  // GetSelectedBar have to expect.
  EXPECT_EQ(dialog->GetSelectedBar(), nullptr);
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
}

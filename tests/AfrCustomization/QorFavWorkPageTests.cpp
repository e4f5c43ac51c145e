#include "QorFavWorkPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrApp.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDlgTextRenderer.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorTestFrame.h"
#include "QorTwoListFrame.h"
#include "QorUserSimulation.h"
#include "QorWorkbench.h"

// The page's module-wide state as a new run has it, and the favourites model a run could be started with.
class QorFavWorkPageTestAccess {
 public:
  static void NewRun(int level = -1) {
    QorFavWorkPage::RecentlyUnlocked().RemoveAll();
    QorFavWorkPage::ModelLevelOverride() = level;
  }
  static void SetLevel(int level) { QorFavWorkPage::ModelLevelOverride() = level; }
  static QorTwoListFrame* TwoList(QorFavWorkPage& page) { return page._twoList; }
  static void LoseTwoList(QorFavWorkPage& page) { page._twoList = nullptr; }
};

namespace {

using Texts = std::vector<std::string>;

// Workbenches of the tree and of the registry only; one transient, one that no app starts; two apps of the
// same title and type, and apps titled unlike their workbenches.
constexpr const char* Definition = R"json({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "sections": [{"name": "Standard", "title": "Standard", "children": []}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [
    {"name": "PartShapes", "title": "Part Shapes"}, {"name": "Sketch", "title": "Sketcher"},
    {"name": "Assembly", "title": "Assembly"}]}],
  "workbenches": [
    {"name": "PartShapes", "title": "Part Shapes", "accelerator": "Alt+P"},
    {"name": "Measure", "title": "Measure", "father": "Part", "transient": true},
    {"name": "Drafting", "title": "Drafting", "father": "Part"},
    {"name": "Viewer", "title": "Viewer", "father": "Part"},
    {"name": "Viewer2", "title": "Viewer 2", "father": "Part"}],
  "apps": [
    {"name": "PartApp", "title": "Part Shapes", "workbench": "PartShapes"},
    {"name": "SketchApp", "title": "Sketch App", "workbench": "Sketch"},
    {"name": "AsmApp", "workbench": "Assembly"},
    {"name": "MeasureApp", "workbench": "Measure"},
    {"name": "ViewerOnline", "title": "Viewer", "workbench": "Viewer", "type": 1, "typeSuffix": " (Web)"
},
    {"name": "ViewerOnline2", "title": "Viewer", "workbench": "Viewer2", "type": 1, "typeSuffix": " (Web)"}],
  "favourites": ["PartShapes", "Sketch", "Viewer", "Viewer2"]
})json";

QorListOfQorUnicodeString ListOf(const Texts& texts) {
  QorListOfQorUnicodeString list;
  for (const std::string& text : texts) list.Append(QorUnicodeString(text.c_str()));
  return list;
}

Texts TextsOf(const QorListOfQorUnicodeString& list) {
  Texts texts;
  for (const QorUnicodeString& text : list) texts.push_back(text.ConvertToUTF8().str());
  return texts;
}

Texts LinesOf(const QorDialog* widget) {
  Texts lines;
  auto* list = dynamic_cast<const QorDlgList*>(widget);
  for (int line = 0; list && line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

Texts FavouriteNames() {
  Texts names;
  for (QorWorkbench* workbench : QorWorkbench::GetFavWorkbenches(1))
    names.push_back(workbench ? workbench->GetName().str() : "(null)");
  return names;
}

Texts FavouriteApps() {
  Texts names;
  for (QorAfrAbstractApps* app = l_QorAfrApp::GetFavoriteList()->GetFirstChild(); app; app = app->GetNext())
    names.push_back(app->GetName().str());
  return names;
}

// The Customize dialog opened the way the frame opens it, on its first tab: the Start Menu page.
class QorFavWorkPageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    QorFavWorkPageTestAccess::NewRun();
    QorDlgBoxLog::Clear();
  }
  void TearDown() override {
    if (CustomizeCommand) QorDlgUser::PressOK(CustomizeCommand);
    QorFavWorkPageTestAccess::NewRun();
    QorWorkbench::SetCurrentListOfForbiddenWkbs({});
    QorDlgBoxLog::Clear();
  }

  QorDnDCustomize* Open() {
    auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", nullptr, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  void Close() { ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand)); }

  static QorDialog* Widget(const char* name) {
    QorString problem;
    QorDialog* widget = QorDlgUser::Find(QorString("DragDropCustomize/ConfigPage/") + name, &problem);
    EXPECT_NE(widget, nullptr) << problem.str();
    return widget;
  }
  static Texts Left() { return LinesOf(Widget("LeftList")); }
  static Texts Right() { return LinesOf(Widget("RightList")); }
  static int LeftLine(const char* text) {
    Texts lines = Left();
    for (std::size_t line = 0; line < lines.size(); ++line)
      if (lines[line] == text) return static_cast<int>(line);
    ADD_FAILURE() << text << " is not offered";
    return -1;
  }
  static void SelectLeft(const char* text) {
    ASSERT_TRUE(QorDlgUser::SelectLines(Widget("LeftList"), {LeftLine(text)}));
  }
  static void SelectRight(const std::vector<int>& lines) {
    ASSERT_TRUE(QorDlgUser::SelectLines(Widget("RightList"), lines));
  }
  // The contextual menu's lock item on the one left line of that text.
  static void LockOrUnlock(const char* text) {
    SelectLeft(text);
    ASSERT_TRUE(QorDlgUser::RightClick(Widget("LeftList"), LeftLine(text)));
    ASSERT_TRUE(QorDlgUser::Click(Widget("LeftMenu/lockUnlock")));
  }
  static void ChooseTab(const char* page) {
    ASSERT_TRUE(QorDlgUser::ChooseTab(QorDlgUser::Find(QorString("DragDropCustomize/") + page)));
  }
  static QorDialog* AccelFrame() { return Widget("AcceleratorFrame"); }
  static std::string AccelText() {
    return dynamic_cast<QorDlgEditor*>(Widget("AcceleratorText"))->GetText().ConvertToUTF8().str();
  }
  static Texts Forbidden() { return TextsOf(QorWorkbench::GetCurrentListOfForbiddenWkbs()); }

  QorTestFrame test{Definition};
};

}  // namespace

// --- What the lists show ---

TEST_F(QorFavWorkPageTest, EachModelShowsItsFavouritesInOrderAndItsAvailableEntriesOnce) {
  QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf({"Drafting"}));
  struct Case {
    int level;
    Texts favourites, available;
  };
  for (const Case& c : {
           // Workbench titles: not the transient one, nor the one no app starts unless it is locked.
           Case{0,
                {"Part Shapes", "Sketcher", "Viewer", "Viewer 2"},
                {"Assembly", "Drafting", "Part Shapes", "Sketcher", "Viewer", "Viewer 2"}},
           // The titles of the workbenches' apps.
           Case{1,
                {"Part Shapes", "Sketch App", "Viewer", "Viewer"},
                {"Assembly", "Drafting", "Part Shapes", "Sketch App", "Viewer"}},
           // The favourite apps, a repeated title and type told apart by a star; every app is offered.
           Case{2,
                {"Part Shapes", "Sketch App", "Viewer (Web)", "Viewer (Web*)"},
                {"Assembly", "Measure", "Part Shapes", "Sketch App", "Viewer (Web)", "Viewer (Web*)"}},
       }) {
    SCOPED_TRACE(c.level);
    QorFavWorkPageTestAccess::SetLevel(c.level);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Right(), c.favourites);
    EXPECT_EQ(Left(), c.available);
    Close();
  }
}

TEST_F(QorFavWorkPageTest, FavouriteAppsOfOneTitleAndTypeGetOneMoreStarEachTimeTheTitleRepeats) {
  l_QorAfrApp::RegisterApp("ViewerOnline3", "Viewer", "Viewer", 1);
  l_QorAfrApp::RegisterApp("Plain", "Viewer", "Viewer2", 0);
  ASSERT_GT(QorAfrListAppsController::UpdateFavoriteList(
                ListOf({"Viewer (Web)", "Viewer (Web*)", "Viewer (Web**)", "Viewer"})),
            0);
  ASSERT_EQ(FavouriteApps(), (Texts{"ViewerOnline", "ViewerOnline2", "ViewerOnline3", "Plain"}));
  QorFavWorkPageTestAccess::SetLevel(2);
  ASSERT_NE(Open(), nullptr);
  // An app of type 0 shows no suffix and is not starred, even when its title repeats.
  EXPECT_EQ(Right(), (Texts{"Viewer (Web)", "Viewer (Web*)", "Viewer (Web**)", "Viewer"}));
}

TEST_F(QorFavWorkPageTest, WithFavouriteAppsTheListsStayEmptyUntilTheFirstRefresh) {
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    QorFavWorkPageTestAccess::SetLevel(level);
    auto* owner = new QorFrmDialog(nullptr, "Owner", 0xE01);
    auto* page = new QorFavWorkPage(new QorDlgTabContainer(owner, "tabs"), QorDlgGridLayout);
    QorTwoListFrame* twoList = QorFavWorkPageTestAccess::TwoList(*page);
    ASSERT_NE(twoList, nullptr);
    EXPECT_EQ(twoList->GetRightList().Size(), level == 2 ? 0 : 4);
    page->RefreshLists();
    EXPECT_EQ(twoList->GetRightList().Size(), 4);
    owner->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
  }
}

TEST_F(QorFavWorkPageTest, ThePageShowsItsWidgetsWithTheirTexts) {
  ASSERT_NE(Open(), nullptr);
  auto* page = dynamic_cast<QorFavWorkPage*>(QorDlgUser::Find("DragDropCustomize/ConfigPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetResourceFilename(0), "QorFavWorkPage");
  EXPECT_EQ(page->GetResourceFilename(1), "QorDlgTabPage");
  EXPECT_EQ(page->GetTitle().ConvertToUTF8(), "Start Menu");
  EXPECT_EQ(Widget("icoHelp")->GetIconName(), "I_HelpOnPanel");
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgDisable);
  const std::string drawn = QorDlgTextRenderer::Render(CustomizeCommand);
  for (const char* text : {"Start Menu", "Favorites", "Choose the favourite workbenches", "Lock a workbench"})
    EXPECT_NE(drawn.find(text), std::string::npos) << text << " in\n" << drawn;
}

TEST_F(QorFavWorkPageTest, AFrenchUserReadsTheFrenchTexts) {
  const QorString language = QorFrameEnvironment::GetLanguage();
  QorFrameEnvironment::SetLanguage("fr");
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(QorDlgUser::Find("DragDropCustomize/ConfigPage")->GetTitle().ConvertToUTF8(), "Menu Démarrer");
  EXPECT_EQ(Widget("frameHelp")->GetTitle().ConvertToUTF8(), "Aide");
  QorFrameEnvironment::SetLanguage(language);
}

// --- Changing the favourites ---

TEST_F(QorFavWorkPageTest, TheUsersFavouritesGoToTheRegistryAtOnce) {
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    QorWorkbench::SetFavWorkbenches(
        {QorWorkbench::GetWorkbench("PartShapes"), QorWorkbench::GetWorkbench("Sketch")});
    l_QorAfrApp::SynchronizeFavoriteApps(0, 1);
    QorFavWorkPageTestAccess::SetLevel(level);
    ASSERT_NE(Open(), nullptr);
    SelectLeft("Assembly");
    ASSERT_TRUE(QorDlgUser::Click(Widget("addPb")));
    EXPECT_EQ(FavouriteNames(), (Texts{"PartShapes", "Sketch", "Assembly"}));
    if (level == 2) {
      EXPECT_EQ(FavouriteApps(), (Texts{"PartApp", "SketchApp", "AsmApp"}));
    }
    SelectRight({0});
    ASSERT_TRUE(QorDlgUser::Click(Widget("remPb")));
    EXPECT_EQ(FavouriteNames(), (Texts{"Sketch", "Assembly"}));
    if (level == 2) {
      EXPECT_EQ(FavouriteApps(), (Texts{"SketchApp", "AsmApp"}));
    }
    Close();
  }
}

// --- The accelerator of a favourite ---

TEST_F(QorFavWorkPageTest, TheAcceleratorFrameServesOneFavouriteWhoseAppStartsAWorkbench) {
  ASSERT_NE(Open(), nullptr);
  // "Part Shapes" is the title of an app that starts PartShapes.
  SelectRight({0});
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgEnable);
  EXPECT_EQ(AccelText(), "Alt+P");

  // Two favourites: nothing to edit.
  SelectRight({0, 1});
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgDisable);
  EXPECT_EQ(AccelText(), "");

  // "Sketcher" is the title of the workbench Sketch, which has no accelerator yet.
  SelectRight({0});
  SelectRight({1});
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgEnable);
  EXPECT_EQ(AccelText(), "");
}

TEST_F(QorFavWorkPageTest, AnAcceptedAcceleratorGoesToTheWorkbenchTheAppStarts) {
  ASSERT_NE(Open(), nullptr);
  SelectRight({0});
  auto* editor = dynamic_cast<QorDlgEditor*>(Widget("AcceleratorText"));
  editor->SetText("Ctrl+Shift+");
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "D"));
  // Handed to the workbench once the user is done with it: here, when another favourite is chosen.
  SelectRight({1});
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+Shift+D");
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketch")->GetAccelerator(), "");

  // Kept for the next runs.
  Close();
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+Shift+D");
}

// Adding or removing favourites changes the selection: the accelerator frame follows it, so that what is
// typed next goes to the favourite the user sees selected.
TEST_F(QorFavWorkPageTest, TheAcceleratorFrameFollowsTheSelectionThatAddAndRemoveMake) {
  ASSERT_NE(Open(), nullptr);
  SelectRight({1});
  ASSERT_TRUE(QorDlgUser::Click(Widget("remPb")));
  SelectRight({0});
  ASSERT_EQ(AccelText(), "Alt+P");
  SelectLeft("Sketcher");
  ASSERT_TRUE(QorDlgUser::Click(Widget("addPb")));
  ASSERT_EQ(Right().back(), "Sketcher");
  EXPECT_EQ(AccelText(), "") << "Sketcher, just added and selected, has no accelerator";
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgEnable);
  auto* editor = Widget("AcceleratorText");
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ctrl+Alt+S"));
  Close();
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketch")->GetAccelerator(), "Ctrl+Alt+S");
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Alt+P");

  ASSERT_NE(Open(), nullptr);
  SelectRight({0});
  ASSERT_TRUE(QorDlgUser::Click(Widget("remPb")));
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgDisable) << "nothing is selected any more";
  EXPECT_EQ(AccelText(), "");
}

// Typed key by key, the text passes through accepted prefixes ("A", "Al") and incomplete ones ("Alt",
// "Alt+"): none of them is the favourite's, none clashes with the favourite's own accelerator, and what is
// stored at the end is what the user typed, or nothing when that is still incomplete.
TEST_F(QorFavWorkPageTest, AnAcceleratorTypedKeyByKeyIsStoredWhenTheUserIsDoneAndNeverClashesWithItself) {
  ASSERT_NE(Open(), nullptr);
  SelectRight({0});
  auto* editor = Widget("AcceleratorText");
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Alt+P"));
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().empty())
      << QorDlgBoxLog::GetRecords().front().text.ConvertToUTF8().str();
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ctrl+Alt+Q"));
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Alt+P") << "not while typing";
  ChooseTab("toolbarPage");
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+Alt+Q");

  ChooseTab("ConfigPage");
  SelectRight({0});
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ctrl"));
  Close();
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+Alt+Q")
      << "an accelerator still being typed is never stored";
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().empty());

  // Left for another tab while still being typed, then brought back to an accepted text: that is stored.
  ASSERT_NE(Open(), nullptr);
  SelectRight({0});
  editor = Widget("AcceleratorText");
  ASSERT_TRUE(QorDlgUser::PressBackspace(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "K+"));
  ChooseTab("toolbarPage");
  ChooseTab("ConfigPage");
  ASSERT_TRUE(QorDlgUser::PressBackspace(editor));
  Close();
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+Alt+K");
}

// Each keystroke of a clashing accelerator may warn again: the new warning takes the unanswered one's place.
TEST_F(QorFavWorkPageTest, AClashTypedAgainShowsOneBoxNamingTheOtherFavourite) {
  ASSERT_NE(Open(), nullptr);
  SelectRight({1});
  auto* editor = Widget("AcceleratorText");
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Alt+P"));
  ASSERT_TRUE(QorDlgUser::PressBackspace(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "P"));
  int open = 0;
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (window->GetName() == "NotifyMode" && window->IsOnScreen()) ++open;
  EXPECT_EQ(open, 1);
  ASSERT_FALSE(QorDlgBoxLog::GetRecords().empty());
  EXPECT_EQ(QorDlgBoxLog::GetRecords().back().text.ConvertToUTF8().str(),
            "The accelerator Alt+P is already used by the favourite workbench \"Part Shapes\"");
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("DragDropCustomize/NotifyMode")));
  EXPECT_EQ(QorDlgUser::Find("DragDropCustomize/NotifyMode"), nullptr);
}

// At level 0 a favourite shows its workbench's title, which need not be the title of the app that starts it.
TEST_F(QorFavWorkPageTest, AFavouriteTitledUnlikeItsAppGetsAnAccelerator) {
  ASSERT_NE(Open(), nullptr);
  SelectRight({0, 1});
  ASSERT_EQ(AccelFrame()->GetSensitivity(), QorDlgDisable);
  SelectRight({1});
  ASSERT_EQ(Right()[1], "Sketcher");
  EXPECT_EQ(AccelFrame()->GetSensitivity(), QorDlgEnable);
  ASSERT_TRUE(QorDlgUser::TypeText(Widget("AcceleratorText"), "Ctrl+F9"));
  Close();
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketch")->GetAccelerator(), "Ctrl+F9");
}

// --- Locks ---

TEST_F(QorFavWorkPageTest, LocksReachTheFrameAtEachTabChangeAndAtOK) {
  ASSERT_NE(Open(), nullptr);
  LockOrUnlock("Assembly");
  EXPECT_TRUE(Forbidden().empty()) << "not before the tab changes";
  ChooseTab("toolbarPage");
  EXPECT_EQ(Forbidden(), (Texts{"Assembly"}));
  // OK hands the unlock over as well.
  ChooseTab("ConfigPage");
  LockOrUnlock("Assembly");
  Close();
  EXPECT_TRUE(Forbidden().empty());
}

TEST_F(QorFavWorkPageTest, AWorkbenchUnlockedInTheRunStaysOfferedUntilAnotherIsUnlocked) {
  // Neither is offered but as a locked workbench: no app starts "Drafting", "Old" is not registered.
  QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf({"Drafting", "Old"}));
  ASSERT_NE(Open(), nullptr);
  LockOrUnlock("Drafting");
  ChooseTab("toolbarPage");
  EXPECT_EQ(Forbidden(), (Texts{"Old"}));
  Close();

  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Left(), (Texts{"Assembly", "Drafting", "Old", "Part Shapes", "Sketcher", "Viewer", "Viewer 2"}));
  // A tab change that unlocks nothing keeps the list.
  ChooseTab("toolbarPage");
  ChooseTab("ConfigPage");
  LockOrUnlock("Old");
  Close();
  EXPECT_TRUE(Forbidden().empty());

  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Left(), (Texts{"Assembly", "Old", "Part Shapes", "Sketcher", "Viewer", "Viewer 2"}));
}

TEST_F(QorFavWorkPageTest, WithoutItsTwoListFrameThePageReportsTheCheckAndChangesNothing) {
  QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf({"Drafting"}));
  auto* owner = new QorFrmDialog(nullptr, "Owner", 0xE01);
  auto* page = new QorFavWorkPage(new QorDlgTabContainer(owner, "tabs"), QorDlgGridLayout);
  QorFavWorkPageTestAccess::LoseTwoList(*page);
  {
    QorDiagnosticsCapture capture;
    page->RefreshLists();
    EXPECT_TRUE(capture.CheckFailures().empty());
    page->ApplyForbiddenWorkbenches();
    ASSERT_EQ(capture.CheckFailures().size(), 1u);
    EXPECT_EQ(capture.CheckFailures()[0].text, "ExpressionCheck:_twoList");
    EXPECT_EQ(capture.CheckFailures()[0].source, "AfrCustomization/QorAfrCustomize.m/src/QorFavWorkPage");
  }
  EXPECT_EQ(Forbidden(), (Texts{"Drafting"}));
  owner->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
}

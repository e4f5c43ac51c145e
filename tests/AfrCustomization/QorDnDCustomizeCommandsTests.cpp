// The Customize dialog's Commands page, driven as a user does, against a real frame.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QorAfrCommandLines.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDnDCustomize.h"
#include "QorIAfrCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorQuadraticCommandLines.h"
#include "QorRecord.h"
#include "QorScriptServices.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The headers differ on purpose. Open has an icon, a help, an accelerator and a toolbar button;
// Save has just a long help; Secret is hidden yet holds an accelerator; Ruler's helps repeat its
// title; Pad belongs to PartShapes through its origin and is in no section.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [
    {"id": "Open", "title": "Open", "category": "File", "icon": "I_Open", "help": "Opens a document",
     "accelerator": "Ctrl+O"},
    {"id": "Save", "title": "Save", "category": "File", "longHelp": "Saves the document"},
    {"id": "Secret", "title": "Secret", "category": "Hidden", "visible": false, "accelerator": "Ctrl+K"},
    {"id": "Ruler", "title": "Ruler", "category": "Tools", "help": "Ruler", "longHelp": "Ruler"},
    {"id": "Pad", "title": "Pad", "category": "Shapes", "origin": "PartShapes"},
    {"id": "ShowButtonMapping", "title": "Button Mapping", "category": "Tools"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part",
    "workbenches": [{"name": "PartShapes", "title": "Part Shapes"}]}]
})";

// A null list gives no lines, just as an empty list does, so tests check that the dialog opened
// before they compare.
std::vector<std::string> Lines(const QorDlgList* list) {
  std::vector<std::string> lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

// Gives an empty string for a null list and when nothing is selected; a selected line without
// title looks the same.
std::string SelectedLine(const QorDlgList* list) {
  int line = list ? list->GetFirstSelect() : -1;
  return line < 0 ? "" : list->GetLine(line).ConvertToUTF8().str();
}

// A header made while the frame runs; the frame's list holds it.
QorCommandHeader* MakeHeader(const char* id, const char* title, const char* category) {
  // Tests make their headers before the dialog opens. The one test that makes a header while the
  // dialog is shown calls UpdatePages afterwards, so that the page takes it in.
  auto* header = new QorCommandHeader(id, "", "", "", 1);
  header->SetTitle(title);
  header->SetCategory2(category);
  return header;
}

// Drives the page through its two lists: choosing a category in catList fills comList, and the
// line selected there decides what the icon and help area shows. Headers come from the definition,
// from MakeHeader, or from the macros and settings that a test prepares before it calls Open.
class QorCommandsPageTest : public testing::Test {
 protected:
  void SetUp() override {
    // A toolbar dialog of an earlier test may have left its toolbar there.
    QorCurrentContainer = nullptr;
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
  }
  // The recorder and the script container directory outlive the fixture, so they are put back here
  // for the tests that run later in the same process.
  void TearDown() override {
    QorRecord::GetMain()->Reset();
    QorSetScriptContainerDirectory("");
  }

  // Opens the dialog on its Commands page, as the frame does from a header.
  QorDnDCustomize* Open() {
    // The page to open is passed by address. A failed start is only noted here, as an ASSERT
    // cannot be used in a function that returns a value; callers see it as a null dialog.
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &commandsPage, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  // Both lists are direct children of the dialog, while the widgets that Widget finds lie one
  // level deeper, under commandPage.
  static QorDlgSelectorList* CatList() {
    return dynamic_cast<QorDlgSelectorList*>(QorDlgUser::Find("DragDropCustomize/catList"));
  }
  static QorDlgSelectorList* ComList() {
    return dynamic_cast<QorDlgSelectorList*>(QorDlgUser::Find("DragDropCustomize/comList"));
  }
  static QorDialog* Widget(const char* name) {
    return QorDlgUser::Find(QorString("DragDropCustomize/commandPage/") + name);
  }
  // The user chooses a category by its title.
  static void Choose(const char* category) {
    // LocateLine gives -1 for a title that is not there. The check names the category, which a
    // failed selection of line -1 would not.
    int line = CatList()->LocateLine(category);
    ASSERT_GE(line, 0) << category << " is no category";
    ASSERT_TRUE(QorDlgUser::SelectLine(CatList(), line));
  }
  // The identifier of the command each line stands for, as the dialog finds it.
  static std::vector<std::string> SelectedIds(QorDnDCustomize* dialog) {
    // Works by selecting one line after the other, so the selection the caller had is lost and the
    // last line stays selected. A line for which the dialog finds no header gives an empty string,
    // which keeps the result in step with the lines.
    std::vector<std::string> ids;
    for (int line = 0; line < ComList()->GetLineCount(); ++line) {
      EXPECT_TRUE(QorDlgUser::SelectLine(ComList(), line));
      QorCommandHeader* header = dialog->GetSelectedCommand();
      ids.push_back(header ? header->GetID().str() : "");
    }
    return ids;
  }

  QorTestFrame test{Definition};
  // A member rather than a constant, because the header in Open needs its address.
  int commandsPage = 3;
};

}  // namespace

// --- Categories and the command list ---

TEST_F(QorCommandsPageTest, CategoriesAreTheVisibleOnesSortedThenTheFixedOnes) {
  ASSERT_NE(Open(), nullptr);
  // File, Shapes and Tools come from the headers and are sorted; the last four are there whatever
  // the headers say. Hidden is missing because its one header is not visible.
  EXPECT_EQ(Lines(CatList()), (std::vector<std::string>{"File", "Shapes", "Tools", "Macros", "PRM Commands",
                                                        "All Commands", "Current App Commands"}));
  EXPECT_EQ(SelectedLine(CatList()), "File");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Open", "Save"}));
  EXPECT_EQ(SelectedLine(ComList()), "Open");
  Choose("Current App Commands");
  // Pad is the one header whose origin is the current workbench.
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Pad"})) << "the commands of Part Shapes";
}

TEST_F(QorCommandsPageTest, AHiddenHeaderIsNeverListedAndLosesItsAccelerator) {
  // The header is fetched before the dialog opens, to show that the accelerator is there until the
  // page has looked at it.
  QorCommandHeader* secret = QorCommandHeader::GetHeaderFromList("Secret", 1);
  ASSERT_NE(secret, nullptr);
  ASSERT_EQ(secret->GetAccelerator().ConvertToUTF8(), "Ctrl+K");
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(CatList()->LocateLine("Hidden"), -1);
  Choose("All Commands");
  EXPECT_EQ(ComList()->LocateLine("Secret"), -1);
  // The accelerator is not emptied but replaced by this marker text.
  EXPECT_EQ(secret->GetAccelerator().ConvertToUTF8(), "QorAfrNull");
  EXPECT_NE(ComList()->LocateLine("Open"), -1);
}

// Of two headers with one identifier, the later takes the line when it has an accelerator or is
// represented. When it has neither, the earlier one keeps it.
TEST_F(QorCommandsPageTest, HeadersOfOneIdentifierGiveOneLineTheKeepableOneWinning) {
  struct Case {
    const char* name;
    bool laterAccelerator;
    bool laterRepresented;
    const char* shown;
  };
  for (Case c :
       {Case{"later with accelerator", true, false, "Later"}, Case{"later represented", false, true, "Later"},
        Case{"later plain", false, false, "Earlier"}}) {
    SCOPED_TRACE(c.name);
    // The headers of one case stay in the frame's list during the next, so each case has a
    // category and an identifier of its own.
    const std::string category = std::string("Dup ") + c.name;
    const std::string id = std::string("Dup") + c.name;
    MakeHeader(id.c_str(), "Earlier", category.c_str());
    QorCommandHeader* later = MakeHeader(id.c_str(), "Later", category.c_str());
    if (c.laterAccelerator) later->SetAccelerator("Ctrl+Shift+D");
    if (c.laterRepresented) later->AddRep();
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Choose(category.c_str());
    EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{c.shown}));
    // Both headers have the same identifier, so the title is what tells them apart.
    EXPECT_EQ(dialog->GetSelectedCommand()->GetTitle().ConvertToUTF8(), c.shown)
        << "the line stands for the header it shows";
    // Closing the dialog here lets the next case open one that reads its new headers.
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  }
}

// Two commands of one title: one line when their dialog long helps are the same and one of them may be
// dropped; the earlier wins when it is keepable.
TEST_F(QorCommandsPageTest, SharedTitlesKeepOneLineUnlessTheCommandsDiffer) {
  struct Case {
    const char* name;
    const char* laterHelp;
    bool earlierRepresented, earlierAccelerator, laterRepresented;
    std::vector<std::string> shown;
  };
  // A is made before B and both are titled Mirror. In the first case A has neither representation
  // nor accelerator, so it gives way to the represented B. In the next two A is keepable and wins
  // over a B that is represented too. With neither keepable the earlier stays, and a different
  // help leaves two lines of the same title.
  const std::vector<Case> cases = {
      {"later represented", "Same", false, false, true, {"B"}},
      {"both represented", "Same", true, false, true, {"A"}},
      {"earlier accelerator", "Same", false, true, true, {"A"}},
      {"later plain", "Same", false, false, false, {"A"}},
      {"other help", "Other", false, false, false, {"A", "B"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number keeps the cases apart and also starts the identifiers, as in Shared1A and
    // Shared1B.
    const std::string category = "Shared" + std::to_string(++n);
    QorCommandHeader* a = MakeHeader((category + "A").c_str(), "Mirror", category.c_str());
    QorCommandHeader* b = MakeHeader((category + "B").c_str(), "Mirror", category.c_str());
    a->SetDialogLongHelp("Same");
    b->SetDialogLongHelp(c.laterHelp);
    if (c.earlierRepresented) a->AddRep();
    if (c.earlierAccelerator) a->SetAccelerator("Ctrl+M");
    if (c.laterRepresented) b->AddRep();
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Choose(category.c_str());
    std::vector<std::string> shown;
    // Cuts the category off the front of the identifier, so Shared1B becomes B and can be compared
    // with the table.
    for (const std::string& id : SelectedIds(dialog)) shown.push_back(id.substr(category.size()));
    EXPECT_EQ(shown, c.shown);
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  }
}

TEST_F(QorCommandsPageTest, LinesAreSortedByTitleAndAnEmptyCategoryHidesTheCommandArea) {
  for (const char* title : {"zoom", "Zoom", "Align", "Édition"}) MakeHeader(title, title, "Sorted");
  ASSERT_NE(Open(), nullptr);
  Choose("Sorted");
  // Capital Zoom comes before zoom, and the accented letter follows the ASCII ones. This is also
  // the order of the code points of the first letters: A, Z, z, É.
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Align", "Zoom", "zoom", "Édition"}));
  Choose("PRM Commands");
  // This test stores no PRM settings, so the category is there but has no commands; with nothing
  // to describe, the icon and the help are hidden.
  EXPECT_EQ(ComList()->GetLineCount(), 0);
  EXPECT_EQ(Widget("thePB")->GetVisibility(), QorDlgHide);
  EXPECT_EQ(Widget("theLab")->GetVisibility(), QorDlgHide);
}

TEST_F(QorCommandsPageTest, TheCommandAreaShowsTheIconAndTheHelpOfTheSelectedCommand) {
  ASSERT_NE(Open(), nullptr);
  // The two widgets are looked up once and read again after each change of category, so the page
  // has to update them in place.
  auto* icon = Widget("thePB");
  auto* help = dynamic_cast<QorDlgEditor*>(Widget("theLab"));
  ASSERT_NE(help, nullptr);
  struct Case {
    const char* category;
    const char* command;
    const char* icon;
    const char* help;  // null: hidden
  };
  // The cases cover the sources of the text in turn: the help for Open, the long help for Save,
  // which has no other, and a text equal to the title for Ruler. Button Mapping has none, so the
  // editor is hidden while the icon stays visible. A header without an icon shows I_Empty.
  for (Case c :
       {Case{"File", "Open", "I_Open", "Opens a document"},
        Case{"File", "Save", "I_Empty", "Saves the document"}, Case{"Tools", "Ruler", "I_Empty", "Ruler"},
        Case{"Tools", "Button Mapping", "I_Empty", nullptr}}) {
    SCOPED_TRACE(c.command);
    Choose(c.category);
    ASSERT_TRUE(QorDlgUser::SelectLine(ComList(), ComList()->LocateLine(c.command)));
    EXPECT_EQ(icon->GetIconName(), c.icon);
    EXPECT_EQ(icon->GetVisibility(), QorDlgShow);
    EXPECT_EQ(help->GetVisibility(), c.help ? QorDlgShow : QorDlgHide);
    if (c.help) {
      EXPECT_EQ(help->GetText().ConvertToUTF8(), c.help);
    }
  }
}

TEST_F(QorCommandsPageTest, IconSelectedGivesTheCommandItsThreeStateIcons) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose("Tools");
  ASSERT_TRUE(QorDlgUser::SelectLine(ComList(), ComList()->LocateLine("Ruler")));
  QorString name("I_Measure");
  // One name gives three: I_Measure is kept as icon 0, and the prefix is changed to IF_ for icon 4
  // and to IP_ for icon 2. The button on the page follows at once.
  dialog->IconSelected(name);
  QorCommandHeader* ruler = QorCommandHeader::GetHeaderFromList("Ruler", 1);
  EXPECT_EQ(ruler->GetIconName(0), "I_Measure");
  EXPECT_EQ(ruler->GetIconName(4), "IF_Measure");
  EXPECT_EQ(ruler->GetIconName(2), "IP_Measure");
  EXPECT_EQ(Widget("thePB")->GetIconName(), "I_Measure");
  // Without a selected command nothing changes.
  ComList()->ClearSelect();
  QorString other("I_Other");
  dialog->IconSelected(other);
  // The selection was cleared, so I_Other had no command to go to and Ruler keeps the icon set
  // before.
  EXPECT_EQ(ruler->GetIconName(0), "I_Measure");
}

TEST_F(QorCommandsPageTest, SelectingACommandChoosesItsCategoryAndItsLine) {
  // Thirty more commands make the list long enough to need scrolling. Adding 100 gives the titles
  // three digits each, M100 to M129, so that sorting them as text also sorts them by number, and
  // Many20 is found as M120.
  for (int i = 0; i < 30; ++i)
    MakeHeader(("Many" + std::to_string(i)).c_str(), ("M" + std::to_string(100 + i)).c_str(), "Tools");
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The dialog opened on File, so this call has to change the category first and then find the
  // line in the refilled list.
  dialog->SelectCommand(*QorCommandHeader::GetHeaderFromList("Many20", 1));
  EXPECT_EQ(SelectedLine(CatList()), "Tools");
  EXPECT_EQ(SelectedLine(ComList()), "M120");
  // The first visible line is the selected one, so the list was scrolled until the command stood
  // at its top.
  EXPECT_EQ(ComList()->GetFirstLine(), ComList()->GetFirstSelect()) << "scrolled to it";
  // A command without category is found among all commands; a toolbar button does the same through the
  // frame's interface while the page is shown.
  MakeHeader("Loose", "Loose", "");
  // Loose was made while the dialog was open, so the page has to be told to read the headers
  // again.
  dialog->UpdatePages();
  auto customize = QorQuery<QorIAfrCustomize>(test.Frame(), IID_QorIAfrCustomize);
  ASSERT_TRUE(customize);
  // Takes the way of a click on a toolbar button: the frame's interface passes the header on to
  // the page shown.
  customize->ButtonSelected(*QorCommandHeader::GetHeaderFromList("Loose", 1), *test.Frame());
  // Loose has no category to choose, so the page falls back on the one that lists it anyway.
  EXPECT_EQ(SelectedLine(CatList()), "All Commands");
  EXPECT_EQ(SelectedLine(ComList()), "Loose");
  EXPECT_EQ(customize->GetCommandsList(), ComList());
}

TEST_F(QorCommandsPageTest, TheButtonsShowOnlyWhereTheyServe) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_NE(Widget("properties"), nullptr);
  EXPECT_EQ(Widget("properties")->GetTitle().ConvertToUTF8(), "Show Properties...");
  EXPECT_NE(Widget("buttonCustomize"), nullptr) << "the frame has a ShowButtonMapping header";
  EXPECT_EQ(Widget("buttonCustomize")->GetTitle().ConvertToUTF8(), "Button Customize...");
  EXPECT_EQ(Widget("userCommand"), nullptr) << "not an advanced frame";
  EXPECT_EQ(CatList()->LocateLine("User"), -1);
}

// "User" is a fixed category of an advanced frame only (elsewhere it is the category of the commands that
// have it); the user command button needs, in addition, the development stage.
TEST(QorCommandsPageFrames, UserCategoryAndUserCommandButtonFollowTheFrameSwitches) {
  // The field user says whether "User" belongs to the fixed categories, and userCommand whether
  // the button exists.
  struct Case {
    const char* frame;
    const char* switches;
    bool user, userCommand;
  };
  // The first two frames differ in developmentStage alone: given, even as 0, it brings the button;
  // left out, it does not. The third gives a stage but is not advanced, so it has neither.
  for (Case c : {Case{R"({"advanced": true})", R"({"developmentStage": 0})", true, true},
                 Case{R"({"advanced": true})", R"({})", true, false},
                 Case{R"({"advanced": false})", R"({"developmentStage": 2})", false, false}}) {
    SCOPED_TRACE(std::string(c.frame) + c.switches);
    QorCurrentContainer = nullptr;
    // Frame and switches are put in as whole JSON objects, so a case can also leave a key out.
    QorTestFrame test(std::string(R"({"frame": )") + c.frame + R"(, "switches": )" + c.switches +
                      R"(, "headers": [{"id": "Open", "category": "File"}]})");
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    // A command the user made: its category is listed once, among the fixed ones where the frame has them.
    MakeHeader("MineID", "Mine", "User");
    int page = 3;
    auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &page, 1);
    ASSERT_EQ(header->StartCommand(), S_OK);
    auto* catList = dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/catList"));
    ASSERT_NE(catList, nullptr);
    const std::vector<std::string> lines = Lines(catList);
    // The category could come from the header just made and from the fixed list as well; it must
    // still appear once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "User"), 1);
    EXPECT_EQ(lines[c.user ? lines.size() - 5 : 1], "User") << "among the fixed categories, or sorted";
    QorDialog* userCommand = QorDlgUser::Find("DragDropCustomize/userCommand");
    EXPECT_EQ(userCommand != nullptr, c.userCommand);
    // Opening the maker also moves the page to the User category. The maker is cancelled first,
    // then the dialog beneath it is closed.
    if (userCommand) {
      ASSERT_TRUE(QorDlgUser::Click(userCommand));
      EXPECT_NE(QorDlgUser::Find("HeaderMaker"), nullptr) << "the user command maker opened";
      EXPECT_EQ(SelectedLine(catList), "User");
      ASSERT_TRUE(QorDlgUser::PressCancel(QorDlgUser::Find("HeaderMaker")));
    }
    // The dialog is closed before the frame of this pass is destroyed.
    ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
  }
}

TEST_F(QorCommandsPageTest, InATestRunCommandsWithoutTitleAreLeftOut) {
  MakeHeader("Untitled", "", "Tools");
  ASSERT_NE(Open(), nullptr);
  Choose("Tools");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"", "Button Mapping", "Ruler"}));
  // While a recording is captured the test run is not one yet.
  setenv("ZUK_RIV_REF", "1", 1);
  // With the variable set but the capture still on, the untitled command is listed and the count
  // stays at 3. It goes once the capture has ended and the list is built again.
  QorRecord::GetMain()->SetCapture(true);
  // Going to another category and back makes the page build the list of Tools again under the new
  // conditions.
  Choose("File");
  Choose("Tools");
  EXPECT_EQ(ComList()->GetLineCount(), 3);
  QorRecord::GetMain()->SetCapture(false);
  Choose("File");
  Choose("Tools");
  // The environment belongs to the process, so the variable is removed for the tests that follow.
  unsetenv("ZUK_RIV_REF");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Button Mapping", "Ruler"}));
}

// --- Dragging from the list ---

TEST_F(QorCommandsPageTest, DraggingACommandOffersItsIdentifierAndNothingSelectedStartsNoDrag) {
  ASSERT_NE(Open(), nullptr);
  QorInteractiveApplication* application = QorApplication::MainApplication();
  ComList()->ClearSelect();
  // Compared with the count after the attempt instead of with zero, so that earlier drags do not
  // matter.
  const int started = application->GetStartedDragCount();
  EXPECT_EQ(QorDlgUser::BeginDrag(ComList(), {}).code, QOR_E_DLG_NO_DRAG);
  EXPECT_EQ(application->GetStartedDragCount(), started);

  ASSERT_TRUE(QorDlgUser::BeginDrag(ComList(), {1}));
  EXPECT_EQ(application->GetStartedDragEffects(), QorDlgDropCopy | QorDlgDropMove);
  QorUnicodeString dragged;
  // What travels is the identifier, stored as text under the format of command drags; a receiver
  // looks the header up by it.
  ASSERT_EQ(QorGetSystemDrag()->GetText(CommandBindNativeFormat(), dragged), S_OK);
  EXPECT_EQ(dragged.ConvertToUTF8(), "Save");
  // Over the list itself a drop is a move: a toolbar button dropped there leaves its toolbar.
  ASSERT_TRUE(QorDlgUser::DragOver(ComList(), 0, 0, QorDlgDropCopy));
  EXPECT_EQ(application->GetDropEffect(), QorDlgDropMove);
  ASSERT_TRUE(QorDlgUser::CancelDrag());
  EXPECT_TRUE(QorGetSystemDrag()->IsEmpty()) << "the drag content is emptied at the end";
}

// --- Macros and PRM commands ---

TEST_F(QorCommandsPageTest, MacrosAreListedRecordedForTheNextRunAndForgottenWhenDeleted) {
  // The macro files can stay empty, because the test looks at how they are listed and never
  // replays one.
  QorTempDir macros;
  QorWriteFile(macros / "Align parts.macro", "");
  QorWriteFile(macros / "Bolt.macro", "");
  QorSetScriptContainerDirectory(QorString(macros.str()));
  const QorString path(std::filesystem::absolute(macros.path()).lexically_normal().string());
  // A macro's identifier is the container's path, a backslash, the file name without its
  // extension, and "ID", so Bolt.macro gives path\BoltID. The path is made absolute and normalised
  // first, because the identifiers are compared as text.
  const QorString align = path + "\\Align partsID", bolt = path + "\\BoltID";
  // Records of other containers, or of no container, are not the dialog's to remove.
  auto* other =
      new QorHeaderAttributes("/elsewhere\\GoneID", "QorAutoUI", "QorScriptReplayCmd2", "", "Macros", "Gone");
  // The records form a chain that is handed to the frame. One names a container elsewhere and the
  // other has no path at all.
  other->SetNext(new QorHeaderAttributes("PlainID", "Lib", "Cls", "", "User", "Plain"));
  test.Frame()->SetUserHeaders(other);

  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose("Macros");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Align parts", "Bolt"}));
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(bolt, 1);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetClass(), "QorScriptReplayCmd2");
  // Unlike the identifier, the argument is a path to open and uses a forward slash.
  EXPECT_EQ(header->GetArgument(), path + "/Bolt.macro");
  EXPECT_EQ(header->GetIconName(0), "I_VCRPlay");
  Choose("All Commands");
  EXPECT_NE(ComList()->LocateLine("Bolt"), -1) << "a macro of the current container";
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  QorSetScriptContainerDirectory(QorString(macros.str()));
  ASSERT_NE(QorCommandHeader::GetHeaderFromList(align, 1), nullptr) << "made again from its record";
  // Deleted while no dialog is open, so the next one has to find out by comparing its records with
  // the directory.
  std::filesystem::remove(macros / "Bolt.macro");
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose("Macros");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Align parts"}));
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(bolt, 1), nullptr);
  // The records are read in chain order. The two foreign ones are still in front, Align parts was
  // appended behind them, and the one of Bolt went together with its header.
  std::vector<std::string> records;
  for (QorHeaderAttributes* r = test.Frame()->GetUserHeaders(); r; r = r->GetNext())
    records.push_back(r->GetID().str());
  EXPECT_EQ(records, (std::vector<std::string>{"/elsewhere\\GoneID", "PlainID", align.str()}));
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
}

TEST_F(QorCommandsPageTest, PRMCommandsAreListedOnceAndMadeAgainInTheNextRun) {
  QorSettingRepository* prm = QorSettingRepository::GetRepository("SettingsPRMUserCommand", 0, 1, nullptr);
  ASSERT_NE(prm, nullptr);
  // The commands are numbered from 1, each with a path and a name under keys that end in its
  // number.
  prm->WriteSetting("PRMNumberOfCommands", 2);
  prm->WriteSetting("PRMUserCommand1", QorUnicodeString("/opt/prm/check.prm"));
  prm->WriteSetting("PRMUserCommandName1", QorUnicodeString("Check"));
  prm->WriteSetting("PRMUserCommand2", QorUnicodeString("/opt/prm/report.prm"));
  prm->WriteSetting("PRMUserCommandName2", QorUnicodeString("Report"));
  ASSERT_EQ(prm->SaveRepository(), S_OK);
  // Asks the test for its frame on each call, so it can be used again after the restart.
  auto records = [this] {
    int count = 0;
    for (QorHeaderAttributes* r = test.Frame()->GetUserHeaders(); r; r = r->GetNext()) ++count;
    return count;
  };

  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose("PRM Commands");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Check", "Report"}));
  // The identifier is the name with "ID" added, and the path serves both as argument and as long
  // help.
  QorCommandHeader* check = QorCommandHeader::GetHeaderFromList("CheckID", 1);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetArgument(), "/opt/prm/check.prm");
  EXPECT_EQ(check->GetDialogLongHelp().ConvertToUTF8(), "/opt/prm/check.prm");
  // One record for each command; these let the next run make the headers again.
  EXPECT_EQ(records(), 2);
  Choose("File");
  Choose("PRM Commands");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Check", "Report"})) << "listed by their category";
  EXPECT_EQ(records(), 2) << "nothing made twice";
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  // Looked up again, as the pointer belongs to the run before. The dialog is not open yet, so the
  // header was made from its record and not by the page.
  check = QorCommandHeader::GetHeaderFromList("CheckID", 1);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetCategory2().ConvertToUTF8(), "PRM Commands");
  ASSERT_NE(Open(), nullptr);
  Choose("PRM Commands");
  EXPECT_EQ(Lines(ComList()), (std::vector<std::string>{"Check", "Report"}));
  // Opening the page has read the settings again and met headers that already exist, so no record
  // is added.
  EXPECT_EQ(records(), 2);
}

TEST_F(QorCommandsPageTest, AnIncompletePRMListAddsNothing) {
  QorSettingRepository* prm = QorSettingRepository::GetRepository("SettingsPRMUserCommand", 0, 1, nullptr);
  // Three commands are announced. The first is whole, the second lacks its name and the third has
  // nothing at all, so the read fails with two paths and one name left in the lists.
  prm->WriteSetting("PRMNumberOfCommands", 3);
  prm->WriteSetting("PRMUserCommand1", QorUnicodeString("/opt/a.prm"));
  prm->WriteSetting("PRMUserCommandName1", QorUnicodeString("A"));
  prm->WriteSetting("PRMUserCommand2", QorUnicodeString("/opt/b.prm"));
  auto paths = std::make_unique<QorListValQorUnicodeString>();
  auto names = std::make_unique<QorListValQorUnicodeString>();
  // The unique_ptrs keep the ownership; the call works on plain pointers.
  QorListValQorUnicodeString* pathList = paths.get();
  QorListValQorUnicodeString* nameList = names.get();
  EXPECT_EQ(QorDnDCustomize::ReadAllPRMCommands(pathList, nameList), E_FAIL);
  EXPECT_EQ(paths->Size(), 2);
  EXPECT_EQ(names->Size(), 1);
  {
    // A missing list is a caller's error: it is reported by a failed check and also returned as
    // E_FAIL. The block ends the capture before the dialog opens.
    QorDiagnosticsCapture capture;
    QorListValQorUnicodeString* none = nullptr;
    EXPECT_EQ(QorDnDCustomize::ReadAllPRMCommands(none, nameList), E_FAIL);
    ASSERT_EQ(capture.CheckFailures().size(), 1u);
    EXPECT_EQ(capture.CheckFailures()[0].text, "ExpressionCheck:listPath");
  }
  ASSERT_NE(Open(), nullptr);
  Choose("PRM Commands");
  EXPECT_EQ(ComList()->GetLineCount(), 0);
  // Even the first command, which is complete, gets no header: the list is taken as a whole or not
  // at all.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("AID", 1), nullptr);
}

// --- The rebuild against the plain version ---

// Many headers sharing identifiers, titles and helps, some represented, some with accelerators, some hidden
// or without title: the fast rebuild gives the lines the plain one gives, in the same order. The titles
// differ in case, in letters beyond ASCII (of two, three and four bytes in UTF-8, and a value that is no
// code point), past their first 32 bytes, and "Help" + "0Title" is the signature of "Help0" + "Title". The
// same entries added one by one to an object that made other lines before give those lines too, with the
// titles of their headers.
TEST(QorCommandLines, TheRebuildGivesTheLinesOfThePlainVersion) {
  QorTestFrame test("{}");
  ASSERT_TRUE(test.Ok()) << test.Error();
  const std::u32string stems[] = {U"Title",
                                  U"title",
                                  U"T\u00eftle",
                                  U"\u0164itle",
                                  U"\U0001d4afitle",
                                  U"0Title",
                                  std::u32string{U'T', char32_t{0x110000}},
                                  U"A title longer than the 32 bytes compared at once "};
  const char* const helps[] = {"Help0", "Help1", "Help2", "Help3", "Help"};
  // The seed is fixed and the engine's sequence is laid down by the standard, so a failure can be
  // repeated on another platform. The remainder is used because the standard's distributions may
  // give different numbers in each library.
  std::mt19937 random(7);
  auto pick = [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int i = 0; i < 3000; ++i) {
    // With 3000 headers on 1200 identifiers, an identifier gets two or three headers on average,
    // so the case of the same identifier comes up often.
    auto* header = new QorCommandHeader("Id" + QorString::FromInt(pick(1200)), "Lib",
                                        "Cls" + QorString::FromInt(pick(3)), QorString(), 1);
    header->SetName("Name" + QorString::FromInt(pick(40)));
    const std::u32string title =
        stems[pick(static_cast<int>(std::size(stems)))] + QorUnicodeString::FromInt(pick(40)).chars();
    // About one title in fifty is empty, which gives the dropUntitled pass something to drop.
    header->SetTitle(pick(50) ? QorUnicodeString(title) : QorUnicodeString());
    header->SetDialogLongHelp(QorUnicodeString(helps[pick(static_cast<int>(std::size(helps)))]));
    // One header in five gets an accelerator text; about half of these are the marker QorAfrNull
    // instead of a key.
    if (pick(5) == 0)
      header->SetAccelerator(pick(2) ? QorUnicodeString("Ctrl+") + QorUnicodeString::FromInt(i)
                                     : QorUnicodeString("QorAfrNull"));
    // The start value runs from -2 to 1, so about a quarter of the headers get one representation
    // and the others none.
    for (int r = pick(4) - 2; r > 0; --r) header->AddRep();
  }
  // Lives across both passes, so the second one starts with what the first left inside; Start has
  // to clear that.
  QorAfrCommandLines reused;
  for (bool dropUntitled : {false, true}) {
    SCOPED_TRACE(dropUntitled);
    QorListValQorString ids;
    QorRawCollint positions;
    // Header positions count from 1. The two lists run in parallel: entry k of positions tells
    // which header entry k of ids means, which matters because identifiers repeat.
    for (int p = 1; p <= QorCommandHeader::GetHeaderCount(1); ++p) {
      ids.Append(QorCommandHeader::GetHeaderFromList(p)->GetID());
      positions.Append(p);
    }
    // Build shortens its lists in place, so the other two ways need copies taken before it runs.
    QorListValQorString plainIds = ids, addedIds = ids;
    QorRawCollint plainPositions = positions, addedPositions = positions;
    QorAfrCommandLines::Rules rules;
    rules.dropUntitled = dropUntitled;
    QorAfrCommandLines::Build(ids, positions, rules);
    QorQuadraticCommandLines(plainIds, plainPositions, rules);
    // These bounds keep the comparison from passing on empty lists or on lists that nothing was
    // dropped from.
    EXPECT_GT(ids.Size(), 200);
    EXPECT_LT(ids.Size(), 1200);
    EXPECT_TRUE(ids == plainIds);
    EXPECT_TRUE(positions == plainPositions);

    reused.Start(rules);
    // Added in the original order, since which of two equal entries wins depends on which came
    // earlier.
    for (int k = 1; k <= addedIds.Size(); ++k)
      reused.Add(addedIds[k], QorAfrCommandLines::HeaderOf(addedIds[k], addedPositions[k]));
    std::vector<const QorUnicodeString*> titles;
    // The lists serve as input up to here and are then overwritten with the result. The titles
    // come back as pointers, one for each line left.
    reused.Finish(addedIds, addedPositions, &titles);
    EXPECT_TRUE(addedIds == plainIds);
    EXPECT_TRUE(addedPositions == plainPositions);
    ASSERT_EQ(titles.size(), static_cast<std::size_t>(addedIds.Size()));
    for (int k = 1; k <= addedIds.Size(); ++k)
      EXPECT_EQ(*titles[static_cast<std::size_t>(k - 1)],
                QorCommandHeader::GetHeaderFromList(addedPositions[k])->GetTitle());
  }
}

TEST(QorCommandLines, ACommandLeftOutForItsEmptyTitleIsPrintedWhenAsked) {
  QorTestFrame test("{}");
  ASSERT_TRUE(test.Ok()) << test.Error();
  // Made before Named in a frame without headers of its own, so the two have the positions 1 and 2
  // used below.
  auto* untitled = new QorCommandHeader("Blank", "Lib", "QorBlankCmd", QorString(), 1);
  untitled->SetTitle(QorUnicodeString());
  untitled->SetName("BlankName");
  MakeHeader("Named", "Named", "Tools");
  for (bool print : {false, true}) {
    // Filled anew for each pass, because Build removes Blank from them.
    QorListValQorString ids{"Blank", "Named"};
    QorRawCollint positions{1, 2};
    QorAfrCommandLines::Rules rules;
    rules.dropUntitled = true;
    rules.printUntitled = print;
    testing::internal::CaptureStdout();
    QorAfrCommandLines::Build(ids, positions, rules);
    // The line names the class and the command's name, as there is no title to print. Asking for
    // it changes the output alone; the command is left out either way.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              print ? "Command Without title  [QorBlankCmd] \t BlankName\n" : "");
    EXPECT_TRUE(ids == QorListValQorString{"Named"});
  }
}

// The path users take: a command dragged from the list onto a toolbar is a button of it, in the next run too.
TEST_F(QorCommandsPageTest, ACommandDroppedOnAToolbarStaysThereInTheNextRun) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Choose("Tools");
  QorDialog* toolbar = QorDlgUser::Find("QorApplicationDocument/Standard");
  ASSERT_NE(toolbar, nullptr);
  // The line is looked up by title, and the drop asks for a copy, so the command stays in the
  // list.
  auto dropped =
      QorDlgUser::DragAndDrop(ComList(), {ComList()->LocateLine("Ruler")}, toolbar, 0, 0, QorDlgDropCopy);
  ASSERT_TRUE(dropped) << dropped.message.str();
  // Ruler is placed after Open, the one button the definition gives this toolbar.
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Standard")), "Standard*[Open* Ruler*]");
  EXPECT_TRUE(QorGetSystemDrag()->IsEmpty());
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  // The dialog was confirmed before this restart, and the test makes no save of its own, so the
  // button has to come back from what the dialog and the frame stored.
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Standard")), "Standard*[Open* Ruler*]");
}

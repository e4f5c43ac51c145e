// The User Workbenches page of the Customize dialog and the New, Rename and Delete workbench dialogs, driven
// as a person does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDeleteWorkbench.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorNewWorkbench.h"
#include "QorRecord.h"
#include "QorRenameWorkbench.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"
#include "QorUserWorkPage.h"
#include "QorUserWorkbenchUtils.h"
#include "QorWorkbench.h"

namespace {

// The workshop "Part" (current) with a standard workbench, and the workshop "Shape".
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Pad", "title": "Pad"}],
  "workshops": [
    {"name": "Part", "title": "Part", "sections": [{"name": "Beta", "title": "Beta", "children": [
      {"name": "Pad", "command": "Pad"}]}], "workbenches": [{"name": "PartShapes", "title": "Part Shapes", "sections": [
      {"name": "Alpha", "title": "Alpha", "children": [{"name": "Pad", "command": "Pad"}]}]}]},
    {"name": "Shape", "title": "Shape", "workbenches": [{"name": "Shaping", "title": "Shaping"}]}]
})";

// SetUp registers this function as the Part_trans extension. While it is registered the New button
// opens its dialog for the workshop Part. Each call makes a new object and ignores the argument.
QorBaseUnknown* CreateTransition(QorBaseUnknown*) {
  return new QorCmdWorkbench("transition");
}

// A null list yields no lines, so a page or list that was not found shows up as a mismatch in the
// comparison instead of a crash.
std::vector<std::string> Lines(const QorDlgList* list) {
  std::vector<std::string> lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

std::string Text(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// The workbench names of a workshop's chain, separated by blanks.
std::string Chain(const QorCmdWorkshop* workshop) {
  std::string names;
  // GetWorkbench without a name gives the head of the chain, and GetNext leads on, so the names
  // come out in chain order. "PartShapes NewConfig001PartShapes" therefore also proves that the
  // new workbench was put behind the standard one. A workshop without workbenches gives an empty
  // string.
  for (QorCmdAccess* node = workshop->GetWorkbench(); node; node = node->GetNext())
    names += (names.empty() ? "" : " ") + node->GetName().str();
  return names;
}

// The log keeps collecting until it is cleared. SetUp clears it, so a comparison with a single
// name also proves that no other box appeared since the start of the test.
std::vector<std::string> BoxNames() {
  std::vector<std::string> names;
  for (const QorDlgBoxRecord& box : QorDlgBoxLog::GetRecords()) names.push_back(box.windowName.str());
  return names;
}

// Each test runs on a fresh object of this fixture, and so on a fresh frame built from Definition.
// The environment variable, the extension, the reply policy, the box log and the main record are
// reached through global calls instead, so SetUp puts them into a known state and TearDown undoes
// what would reach the next test.
class QorUserWorkbenchesTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, though TearDown still
    // runs.
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    // Class 3 is one of the two classes, 2 and 3, under which the page is expected to exist. The
    // first test sets other values itself.
    QorApplication::MainApplication()->SetUIClass(3);
    // This has to be set before the Customize dialog opens, because without it the dialog comes up
    // without the User Workbenches page.
    setenv("QorAfrUserWorkbenchAllowed", "1", 1);
    QorRegisterExtension("Part_trans", IID_QorIWorkbenchTransition, &CreateTransition);
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
  }
  void TearDown() override {
    unsetenv("QorAfrUserWorkbenchAllowed");
    QorUnregisterExtension("Part_trans", IID_QorIWorkbenchTransition);
    // The replay test ends with the main record still switched to replay, so the record is reset
    // here for the tests that follow.
    QorRecord::GetMain()->Reset();
    QorDlgReplyPolicy::Reset();
  }

  // Starts the command through a header, as a menu entry would, and then reads the dialog from
  // CustomizeCommand, so the order of the two steps matters. The start is checked with EXPECT
  // because the fatal ASSERT forms work only in functions that return void. The result is null if
  // the dialog is not there.
  QorDnDCustomize* OpenCustomize() {
    header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", nullptr, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  // The Customize dialog open on the User Workbenches page.
  QorUserWorkPage* OpenPage() {
    // Null means that either the dialog or its page is missing. Callers assert on the result
    // before they touch a widget of the page.
    if (!OpenCustomize()) return nullptr;
    auto* page = dynamic_cast<QorUserWorkPage*>(QorDlgUser::Find("DragDropCustomize/UserWorkPage"));
    if (page) {
      EXPECT_TRUE(QorDlgUser::ChooseTab(page));
    }
    return page;
  }
  // The path begins with the window's name, followed by the names of the nested widgets. The
  // lookup is made anew on each call, so the tests use a null result as the sign that a dialog has
  // ended.
  static QorDialog* Widget(const std::string& path) { return QorDlgUser::Find(path.c_str()); }
  static QorDlgList* List() {
    return dynamic_cast<QorDlgList*>(Widget("DragDropCustomize/UserWorkPage/sList"));
  }
  // A button that is not found counts as not usable, just like one that is greyed out.
  static bool Usable(const char* button) {
    QorDialog* widget = Widget(std::string("DragDropCustomize/UserWorkPage/") + button);
    return widget && widget->GetSensitivity() == QorDlgEnable;
  }
  static std::string Selected() {
    QorDlgList* list = List();
    // Both a missing list and a list without selection end up as -1 and give an empty string.
    int line = list ? list->GetFirstSelect() : -1;
    return line < 0 ? "" : Text(list->GetLine(line));
  }
  // Opens the New dialog from the page and creates a workbench of that title.
  static void CreateFromPage(const char* title) {
    // The fatal checks in this helper leave the helper and not the calling test, so the tests go
    // on to check the selection, the title or the next dialog themselves.
    ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/newPb")));
    QorDialog* editor = Widget("NewWorkbench/editorLabel");
    ASSERT_NE(editor, nullptr);
    // The editor opens with a proposed title such as NewWorkbench004, so it is emptied before the
    // wanted title is typed.
    ASSERT_TRUE(QorDlgUser::ClearText(editor));
    ASSERT_TRUE(QorDlgUser::TypeText(editor, title));
    ASSERT_TRUE(QorDlgUser::PressOK(Widget("NewWorkbench")));
  }
  static QorSettingRepository* Registry() { return QorUserWorkbenchUtils::GetRegistry(); }
  // Entries count from 1: RegistryTitle(1) reads the first user workbench. The result of ReadTitle
  // is not looked at, the caller compares the text alone.
  static std::string RegistryTitle(int entry) {
    QorUnicodeString title;
    QorUserWorkbenchUtils::ReadTitle(entry, title);
    return Text(title);
  }

  QorTestFrame test{Definition};
  // The frame's header list holds the headers.
  QorCommandHeader* header = nullptr;
};

}  // namespace

// --- The page in the Customize dialog ---

TEST_F(QorUserWorkbenchesTest, ThePageExistsWhereUserWorkbenchesAreAllowedAndTheInterfaceCanShowThem) {
  // The first and last rows differ only in the permission, the second and last only in the class,
  // so each condition is shown to be needed on its own.
  struct Case {
    bool allowed;
    int uiClass;
    bool page;
  } cases[] = {{false, 3, false}, {true, 1, false}, {true, 2, true}, {true, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << ", class " << c.uiClass);
    if (!c.allowed) unsetenv("QorAfrUserWorkbenchAllowed");
    QorApplication::MainApplication()->SetUIClass(c.uiClass);
    QorDnDCustomize* dialog = OpenCustomize();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Widget("DragDropCustomize/UserWorkPage") != nullptr, c.page);
    if (c.page) {
      EXPECT_EQ(Text(Widget("DragDropCustomize/UserWorkPage")->GetTitle()), "User Workbenches");
    }
    // The dialog is closed before the next row so that the page is decided anew under that row's
    // settings.
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
    // Undoes the unsetenv of a row that is not allowed, so each row begins with the permission
    // given.
    setenv("QorAfrUserWorkbenchAllowed", "1", 1);
  }
}

// --- New workbench ---

TEST_F(QorUserWorkbenchesTest, NewMakesTheWorkbenchCurrentRegistersItAndTheListSelectsIt) {
  // The three entries belong to Shape, so they raise the number in the proposed title to 3 + 1 = 4
  // but leave the chain of Part alone. That separates the two counters: the title says 004 while
  // the generated name still starts at 001.
  for (const char* name : {"U1", "U2", "U3"})
    ASSERT_EQ(QorWorkbench::CreateUserWorkbench(name, QorUnicodeString(name), "Shape"), 0);
  ASSERT_NE(OpenPage(), nullptr);
  EXPECT_EQ(Lines(List()), (std::vector<std::string>{"U1", "U2", "U3"}));

  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/newPb")));
  auto* editor = dynamic_cast<QorDlgEditor*>(Widget("NewWorkbench/editorLabel"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Text(editor->GetText()), "NewWorkbench004") << "the fourth user workbench";
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("NewWorkbench")));

  EXPECT_EQ(Widget("NewWorkbench"), nullptr) << "the dialog ends after a creation";
  QorCmdWorkshop* part = test.Workshop();
  // The name is the prefix NewConfig, the number 001 and the name of the workbench that was
  // current, PartShapes.
  EXPECT_EQ(Chain(part), "PartShapes NewConfig001PartShapes");
  ASSERT_NE(part->GetCurrentWorkbench(), nullptr);
  EXPECT_EQ(part->GetCurrentWorkbench()->GetName(), "NewConfig001PartShapes");
  // Persistence 0 marks a workbench that may be deleted. The delete tests show that one with
  // persistence 1 is spared.
  EXPECT_EQ(part->GetCurrentWorkbench()->GetPersistence(), 0);
  QorWorkbench* registered = QorWorkbench::GetWorkbench("NewConfig001PartShapes");
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->GetFatherName(), "Part");
  EXPECT_EQ(Lines(List()), (std::vector<std::string>{"U1", "U2", "U3", "NewWorkbench004"}));
  EXPECT_EQ(Selected(), "NewWorkbench004") << "the new entry is selected";
  EXPECT_TRUE(Usable("renPb"));
  EXPECT_TRUE(Usable("delPb"));
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().empty());

  // Saved in the customisation: the workbench is there again in the next run.
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("DragDropCustomize")));
  ASSERT_EQ(test.Restart(), S_OK);
  // The workshop is asked for again because the pointer in part was obtained before the restart.
  EXPECT_EQ(Chain(test.Workshop()), "PartShapes NewConfig001PartShapes");
  ASSERT_NE(QorWorkbench::GetWorkbench("NewConfig001PartShapes"), nullptr);
}

TEST_F(QorUserWorkbenchesTest, GeneratedNamesKeepTheRemainderOfTheCurrentNameAndSkipTakenNumbers) {
  QorCmdWorkshop* part = test.Workshop();
  QorUnicodeString titles[] = {"First", "Second", "Third"};
  for (QorUnicodeString& title : titles) {
    auto* dialog = new QorNewWorkbench();
    // The callback is called directly with the title as its last argument, so neither the page nor
    // any typing is involved.
    dialog->OkCB(nullptr, nullptr, &title);
  }
  // Each new workbench is current when the next is made: its generated part gives way to the next number.
  EXPECT_EQ(Chain(part), "PartShapes NewConfig001PartShapes NewConfig002PartShapes NewConfig003PartShapes");
  // From the standard workbench again: the first free number with its own name as the remainder.
  part->SetCurrentWorkbench(part->GetWorkbench("PartShapes"));
  // The numbers 001 to 003 are taken with the remainder PartShapes, so 004 is the first free one.
  EXPECT_EQ(QorNewWorkbench::GenerateName(part, "NewConfig"), "NewConfig004PartShapes");
  // The names made in Part do not count for Shape: its numbering starts at 001 with the remainder
  // Shaping.
  EXPECT_EQ(QorNewWorkbench::GenerateName(test.Frame()->GetWorkshop("Shape"), "NewConfig"),
            "NewConfig001Shaping");
  EXPECT_EQ(QorNewWorkbench::GenerateName(nullptr, "NewConfig"), "");
  auto* empty = new QorCmdWorkshop("Empty");
  // A workshop without any workbench lends its own name as the remainder.
  EXPECT_EQ(QorNewWorkbench::GenerateName(empty, "NewConfig"), "NewConfig001Empty");
  // This workshop was never added to the frame, so the test gives it up itself.
  empty->Release();
}

TEST_F(QorUserWorkbenchesTest, NewRefusesAnEmptyOrTakenTitleAndStaysOpen) {
  // The entry belongs to Shape while Part is current, which shows that a title must be unique
  // across workshops.
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("Taken", "Taken", "Shape"), 0);
  ASSERT_NE(OpenPage(), nullptr);
  for (const char* title : {"", "Taken"}) {
    SCOPED_TRACE(title);
    // Clearing on each pass keeps the expected count at one box, whatever the pass before has
    // logged.
    QorDlgBoxLog::Clear();
    ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/newPb")));
    QorDialog* editor = Widget("NewWorkbench/editorLabel");
    ASSERT_TRUE(QorDlgUser::ClearText(editor));
    if (*title) {
      ASSERT_TRUE(QorDlgUser::TypeText(editor, title));
    }
    ASSERT_TRUE(QorDlgUser::PressOK(Widget("NewWorkbench")));
    ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
    const QorDlgBoxRecord& box = QorDlgBoxLog::GetRecords()[0];
    if (*title) {
      EXPECT_EQ(box.windowName, "warnExisting");
      EXPECT_EQ(Text(box.text),
                "The title Taken is already the title of a user workbench.\nChoose another title.");
    } else {
      EXPECT_EQ(box.windowName, "warnNoName");
      EXPECT_EQ(Text(box.text), "You must enter a workbench name");
      EXPECT_TRUE(box.style & QorDlgNfyWarning);
    }
    EXPECT_NE(Widget("NewWorkbench"), nullptr) << "the dialog stays for another try";
    EXPECT_EQ(Chain(test.Workshop()), "PartShapes");
    ASSERT_TRUE(QorDlgUser::PressCancel(Widget("NewWorkbench")));
    EXPECT_EQ(Widget("NewWorkbench"), nullptr);
  }
}

TEST_F(QorUserWorkbenchesTest, WithTheFavouritesFullTheWorkbenchIsMadeAfterAWarning) {
  // Fills the registry exactly to its limit with entries of Shape, so the workbench made next from
  // the page is the first one beyond it.
  for (int i = 1; i <= QorWorkbench::MaxFavorites; ++i) {
    QorString name = QorString("Fav") + QorString::FromInt(i);
    ASSERT_EQ(QorWorkbench::CreateUserWorkbench(name, QorUnicodeString(name), "Shape"), 0);
  }
  ASSERT_NE(OpenPage(), nullptr);
  CreateFromPage("Overflow");
  EXPECT_EQ(BoxNames(), std::vector<std::string>{"warnFav"});
  ASSERT_NE(test.Workbench(), nullptr);
  EXPECT_EQ(Text(test.Workbench()->GetTitle()), "Overflow") << "made and current all the same";
  EXPECT_EQ(Selected(), "Overflow");
}

TEST_F(QorUserWorkbenchesTest, NewIsRefusedInAWorkshopWithoutWorkbenchTransitions) {
  // The extension is removed before the page opens, yet the New button can still be clicked: the
  // refusal comes as a box in answer to the click, in place of the dialog.
  QorUnregisterExtension("Part_trans", IID_QorIWorkbenchTransition);
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/newPb")));
  EXPECT_EQ(BoxNames(), std::vector<std::string>{"warnCreation"});
  EXPECT_EQ(Widget("NewWorkbench"), nullptr);
}

// --- Rename workbench ---

TEST_F(QorUserWorkbenchesTest, RenameRetitlesTheTreeTheRegistryAndTheSettingsEntry) {
  ASSERT_NE(OpenPage(), nullptr);
  CreateFromPage("Draft");
  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/renPb")));
  QorDialog* dialog = Widget("RenameWorkbench");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->GetTitle()), "Rename Draft");
  auto* editor = dynamic_cast<QorDlgEditor*>(Widget("RenameWorkbench/NewName"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Text(editor->GetText()), "Draft");
  EXPECT_EQ(editor->GetVisibleTextWidth(), 12);

  // Its own present title is taken too.
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  // The title was left as it stood, so the check for taken titles finds the workbench's own entry
  // and the dialog stays open.
  EXPECT_EQ(BoxNames(), std::vector<std::string>{"warnExisting"});
  ASSERT_NE(Widget("RenameWorkbench"), nullptr);

  // The refusal kept the dialog alive, so the dialog and editor pointers found earlier are still
  // used here.
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Final"));
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(Widget("RenameWorkbench"), nullptr);
  // The new title has to arrive in three places: the workbench in the tree, the registered
  // workbench of the same name, and the settings entry, which is number 1 as the only one.
  EXPECT_EQ(Text(test.Workbench()->GetTitle()), "Final");
  EXPECT_EQ(Text(QorWorkbench::GetWorkbench(test.Workbench()->GetName())->GetTitle()), "Final");
  EXPECT_EQ(RegistryTitle(1), "Final");
  EXPECT_FALSE(Registry()->HasUnsavedChanges()) << "the entry is saved at once";
  EXPECT_EQ(Lines(List()), std::vector<std::string>{"Final"});
}

TEST_F(QorUserWorkbenchesTest, RenameIsTitledInTheUsersLanguage) {
  ASSERT_NE(OpenPage(), nullptr);
  CreateFromPage("Draft");
  // The language is global to the process, so the present one is kept and put back at the end.
  const QorString language = QorFrameEnvironment::GetLanguage();
  // The switch comes after the page was opened and the workbench made, so the French title shows
  // that the language is read when the Rename dialog opens.
  QorFrameEnvironment::SetLanguage("fr");
  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/renPb")));
  QorDialog* dialog = Widget("RenameWorkbench");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->GetTitle()), "Renommer Draft");
  QorFrameEnvironment::SetLanguage(language);
}

TEST_F(QorUserWorkbenchesTest, TheRenameFactoryTakesOnlyAWorkbenchOfTheTreeAndTheHeaderLetsTheDialogGo) {
  QorCmdWorkbench* design = test.Workshop()->GetWorkbench("PartShapes");
  // The workbench object itself is the header's argument here, unlike the string used further
  // down, and the dialog takes its title as the starting text.
  auto* started = new QorCommandHeader("RenameTest", "QorAfrCustomize", "QorRenameWorkbench", design, 1);
  ASSERT_EQ(started->StartCommand(), S_OK);
  auto* editor = dynamic_cast<QorDlgEditor*>(Widget("RenameWorkbench/NewName"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Text(editor->GetText()), "Part Shapes");
  // The command counts as running, state 1, as long as the dialog is open, and falls back to 0
  // once the dialog is cancelled or its window closed.
  EXPECT_EQ(started->GetCmdState(), 1);
  ASSERT_TRUE(QorDlgUser::PressCancel(Widget("RenameWorkbench")));
  EXPECT_EQ(Widget("RenameWorkbench"), nullptr);
  EXPECT_EQ(started->GetCmdState(), 0) << "the dialog ended its command";

  // A header of the definition hands its argument string: no workbench is taken from it.
  auto* fromText =
      new QorCommandHeader("RenameText", "QorAfrCustomize", "QorRenameWorkbench", QorString("PartShapes"), 1);
  ASSERT_EQ(fromText->StartCommand(), S_OK);
  editor = dynamic_cast<QorDlgEditor*>(Widget("RenameWorkbench/NewName"));
  ASSERT_NE(editor, nullptr);
  // The string names an existing workbench, yet the editor stays empty: the argument is not looked
  // up by name.
  EXPECT_EQ(Text(editor->GetText()), "");
  ASSERT_TRUE(QorDlgUser::CloseWindow(Widget("RenameWorkbench")));
  EXPECT_EQ(fromText->GetCmdState(), 0);
}

// --- Delete workbench ---

TEST_F(QorUserWorkbenchesTest, DeletingTheCurrentWorkbenchStartsTheInitialOneAndTheLineAboveIsSelected) {
  ASSERT_NE(OpenPage(), nullptr);
  CreateFromPage("One");
  // Two is made while NewConfig001PartShapes is current, so it becomes NewConfig002PartShapes, the
  // name checked below.
  CreateFromPage("Two");
  ASSERT_EQ(Selected(), "Two");
  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/delPb")));
  QorDialog* box = Widget("DeleteWorkbench");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Text(dynamic_cast<QorDlgNotify*>(box)->GetText()),
            "Do you really want to delete the workbench Two?");
  // Cancelling comes first to show that the question alone changes nothing: the chain still has
  // its three names.
  ASSERT_TRUE(QorDlgUser::PressCancel(box));
  EXPECT_EQ(Chain(test.Workshop()), "PartShapes NewConfig001PartShapes NewConfig002PartShapes");

  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/delPb")));
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("DeleteWorkbench")));
  EXPECT_EQ(Widget("DeleteWorkbench"), nullptr);
  EXPECT_EQ(Chain(test.Workshop()), "PartShapes NewConfig001PartShapes");
  ASSERT_NE(test.Workbench(), nullptr);
  EXPECT_EQ(test.Workbench()->GetName(), "PartShapes") << "the workshop's initial workbench";
  EXPECT_EQ(QorWorkbench::GetWorkbench("NewConfig002PartShapes"), nullptr);
  EXPECT_EQ(Lines(List()), std::vector<std::string>{"One"});
  EXPECT_EQ(Selected(), "One");

  // Gone from the saved customisation as well.
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("DragDropCustomize")));
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(Chain(test.Workshop()), "PartShapes NewConfig001PartShapes");
}

TEST_F(QorUserWorkbenchesTest, DeletingTheOnlyWorkbenchLeavesTheWorkshopWithoutCurrentWorkbench) {
  QorCmdWorkshop* part = test.Workshop();
  QorCmdWorkbench* design = part->GetWorkbench("PartShapes");
  // The standard workbench would be spared, so it is turned into a deletable one to empty the
  // chain.
  design->SetPersistence(0);
  // No pointer is kept because the box is found by its window name and ends itself once it is
  // answered.
  new QorDeleteWorkbench(design);
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("DeleteWorkbench")));
  EXPECT_EQ(part->GetWorkbench(), nullptr);
  EXPECT_EQ(part->GetCurrentWorkbench(), nullptr);
  EXPECT_NE(part->GetChild("Beta"), nullptr) << "the workshop's own sections stay";
}

TEST_F(QorUserWorkbenchesTest, DeleteSparesAStandardWorkbenchAndDropsTheEntryOfOneOutsideTheWorkshop) {
  new QorDeleteWorkbench(test.Workshop()->GetWorkbench("PartShapes"));
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("DeleteWorkbench")));
  EXPECT_EQ(Chain(test.Workshop()), "PartShapes") << "persistence 1: not deleted";

  QorCmdWorkshop* shape = test.Frame()->GetWorkshop("Shape");
  auto* outside = new QorCmdWorkbench("Outside", 0);
  outside->SetTitle("Outside", 0);
  // Hangs the workbench into the chain of Shape, behind Shaping, while Part stays the current
  // workshop. Deleting it may then drop its registry entry but must leave that chain as it is.
  shape->GetWorkbench()->SetNext(outside);
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("Outside", "Outside", "Shape"), 0);
  new QorDeleteWorkbench(outside);
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("DeleteWorkbench")));
  EXPECT_EQ(QorWorkbench::GetWorkbench("Outside"), nullptr);
  // Starts at -1 so that the 0 expected below can only come from ReadCount.
  int count = -1;
  ASSERT_TRUE(QorUserWorkbenchUtils::ReadCount(count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Chain(shape), "Shaping Outside") << "another workshop's chain is not touched";

  new QorDeleteWorkbench(nullptr);
  // The pending events are run before the lookup, which expects the box to be gone without anyone
  // answering it.
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(Widget("DeleteWorkbench"), nullptr) << "nothing to delete: the box ends at once";
}

// --- Button states and the registry ---

TEST_F(QorUserWorkbenchesTest, TheButtonsFollowTheSelectedUserWorkbench) {
  ASSERT_NE(OpenPage(), nullptr);
  // This one goes through the dialog and is in both the tree and the registry. The three that
  // follow are written to the registry alone.
  CreateFromPage("Loaded");
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("Elsewhere", "Elsewhere", "Shape"), 0);
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("NotLoaded", "Not loaded", "Part"), 0);
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("Locked", "Locked", "Part"), 0);
  QorListOfQorUnicodeString forbidden;
  forbidden.Append("Locked");
  QorWorkbench::SetCurrentListOfForbiddenWkbs(forbidden);
  // The entries and the forbidden list were changed without any dialog, so the page has to be told
  // to read them again.
  dynamic_cast<QorDnDCustomize*>(CustomizeCommand)->UpdatePages();
  ASSERT_EQ(Lines(List()), (std::vector<std::string>{"Loaded", "Elsewhere", "Not loaded", "Locked"}));

  struct Case {
    int line;
    bool rename, remove;
  } cases[] = {{0, true, true}, {1, false, false}, {2, false, true}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(QorDlgUser::SelectLine(List(), c.line));
    EXPECT_TRUE(Usable("newPb"));
    EXPECT_EQ(Usable("renPb"), c.rename);
    EXPECT_EQ(Usable("delPb"), c.remove);
  }

  // Registered here but not loaded: deleted at once, without asking.
  ASSERT_TRUE(QorDlgUser::SelectLine(List(), 2));
  ASSERT_TRUE(QorDlgUser::Click(Widget("DragDropCustomize/UserWorkPage/delPb")));
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().empty());
  EXPECT_EQ(QorWorkbench::GetWorkbench("NotLoaded"), nullptr);
  EXPECT_EQ(Lines(List()), (std::vector<std::string>{"Loaded", "Elsewhere", "Locked"}));
  EXPECT_EQ(Selected(), "Elsewhere") << "the line above the deleted one";
}

TEST_F(QorUserWorkbenchesTest, WithoutCurrentWorkshopNothingCanBeMadeRenamedOrDeleted) {
  // The entry belongs to Part and is not loaded, a case in which deletion is allowed while Part is
  // current. The missing current workshop is what disables the button here.
  ASSERT_EQ(QorWorkbench::CreateUserWorkbench("Mine", "Mine", "Part"), 0);
  ASSERT_EQ(test.Frame()->SetCurrentWorkshop(nullptr), S_OK);
  ASSERT_NE(OpenPage(), nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(List(), 0));
  EXPECT_FALSE(Usable("newPb"));
  EXPECT_FALSE(Usable("renPb"));
  EXPECT_FALSE(Usable("delPb"));
}

TEST_F(QorUserWorkbenchesTest, AnUnreadableTitleKeepsItsLineButIsNoTitle) {
  // The count decides how many entries are read, so it is written along with the three titles.
  Registry()->WriteSetting("nb_userWkb", 3);
  Registry()->WriteSetting("userWorkTitle1", QorUnicodeString("First"));
  // A number in place of a text makes the second title unreadable.
  Registry()->WriteSetting("userWorkTitle2", 42);
  Registry()->WriteSetting("userWorkTitle3", QorUnicodeString("Third"));
  QorListValQorUnicodeString titles;
  QorUserWorkbenchUtils::ReadUserWorkbenchTitles(&titles);
  // The unreadable title is left out, which leaves two. The list counts from 1, so titles[2] is
  // the last one and holds Third.
  ASSERT_EQ(titles.Size(), 2);
  EXPECT_EQ(Text(titles[2]), "Third");
  // A null list is accepted, the call just has to return.
  QorUserWorkbenchUtils::ReadUserWorkbenchTitles(nullptr);

  ASSERT_NE(OpenPage(), nullptr);
  // The page keeps an empty line for the second entry, so Third stays on the third line and line
  // numbers still match the entries.
  EXPECT_EQ(Lines(List()), (std::vector<std::string>{"First", "", "Third"}));
}

TEST_F(QorUserWorkbenchesTest, DuringAReplayAnAbsentAttributeIsReadFromTheFrameConfiguration) {
  QorSettingRepository* config = QorUserWorkbenchUtils::GetFrameConfig();
  ASSERT_NE(config, nullptr);
  // The frame configuration keeps the count under nb, whereas the registry uses nb_userWkb. The
  // title has the same key in both.
  config->WriteSetting("nb", 1);
  config->WriteSetting("userWorkTitle1", QorUnicodeString("Recorded"));
  for (bool replay : {false, true}) {
    SCOPED_TRACE(replay);
    QorRecord::GetMain()->SetReplay(replay);
    QorListValQorUnicodeString titles;
    QorUserWorkbenchUtils::ReadUserWorkbenchTitles(&titles);
    // The registry holds no count at this point. Without replay that means no titles, with replay
    // the recorded count of 1 is used and one title is read.
    EXPECT_EQ(titles.Size(), replay ? 1 : 0);
  }
  // An attribute the registry holds is read from it, replay or not.
  Registry()->WriteSetting("nb_userWkb", 0);
  QorListValQorUnicodeString titles;
  QorUserWorkbenchUtils::ReadUserWorkbenchTitles(&titles);
  EXPECT_EQ(titles.Size(), 0);
}

TEST_F(QorUserWorkbenchesTest, ClosingAnyWorkbenchDialogRefreshesTheCustomizeDialogsPages) {
  ASSERT_NE(OpenPage(), nullptr);
  CreateFromPage("Mine");
  // Each dialog is left without doing its work, so a longer list can come only from the refresh
  // and not from the dialog's own action.
  struct Case {
    const char* button;
    const char* window;
    bool closeBox;
  } cases[] = {{"newPb", "NewWorkbench", false},
               {"renPb", "RenameWorkbench", true},
               {"delPb", "DeleteWorkbench", false}};
  int added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(QorDlgUser::SelectLine(List(), 0));
    ASSERT_TRUE(QorDlgUser::Click(Widget(std::string("DragDropCustomize/UserWorkPage/") + c.button)));
    // The registry changes behind the page's back while the dialog is open.
    QorString name = QorString("Other") + QorString::FromInt(++added);
    ASSERT_EQ(QorWorkbench::CreateUserWorkbench(name, QorUnicodeString(name), "Shape"), 0);
    // On the first pass the registry already holds Mine and Other1, but the list still shows one
    // line. It grows to two only after the dialog closes, and each later pass adds one more in the
    // same way.
    ASSERT_EQ(List()->GetLineCount(), added);
    QorDialog* window = Widget(c.window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(c.closeBox ? QorDlgUser::CloseWindow(window) : QorDlgUser::PressCancel(window));
    EXPECT_EQ(Widget(c.window), nullptr);
    EXPECT_EQ(List()->GetLineCount(), added + 1) << "the page read the registry again";
  }
}

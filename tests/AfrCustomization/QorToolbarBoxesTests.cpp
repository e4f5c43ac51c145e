// The Rename, Delete, Restore toolbar and Restore all dialogs, driven from the Customize dialog's Toolbars
// page or opened on QorCurrentContainer as the page does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDeleteToolBar.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorRenameToolBar.h"
#include "QorRestoreAll.h"
#include "QorRestoreToolBar.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Old-style toolbars at frame level: one shown, one that starts hidden, one of the user's, and a menu bar of
// the user's (so that only the menu-bar rule keeps it from being restored away).
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open"}, {"id": "Save", "title": "Save"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]},
    {"name": "View", "title": "View", "visible": false, "children": [{"name": "Save", "command": "Save"}]},
    {"name": "Mine", "title": "Mine", "persistence": 0, "children": [{"name": "Open", "command": "Open"}]},
    {"name": "MenuBar", "title": "Menu", "persistence": 0, "menuBar": true,
     "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part"}]
})";

// A null list gives no lines, so callers can pass the result of a failed dynamic_cast straight in.
std::vector<std::string> Lines(const QorDlgList* list) {
  std::vector<std::string> lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// The text of the last box of that name the log kept; empty when none was shown.
std::string LastBoxText(const char* name) {
  const auto& records = QorDlgBoxLog::GetRecords();
  for (auto record = records.rbegin(); record != records.rend(); ++record)
    if (record->windowName == name) return Utf8(record->text);
  return "";
}

class QorToolbarBoxesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    // The log is shared by the tests, so without this LastBoxText could return a box shown by an
    // earlier one.
    QorDlgBoxLog::Clear();
  }
  void TearDown() override {
    // A Customize dialog that the test left open is closed while the frame still exists, since the
    // test member is destroyed only after TearDown.
    if (QorDialog* customize = QorDlgUser::Find("DragDropCustomize")) QorDlgUser::PressOK(customize);
    QorRecord::GetMain()->Reset();
    // This global would otherwise go on pointing at a container of the frame that is about to be
    // destroyed.
    QorCurrentContainer = nullptr;
  }

  // The Customize dialog on its Toolbars page, from a header as the frame opens it.
  void OpenCustomize() {
    // Static because its address is handed to the header as the command's argument and must stay
    // valid after this function returns.
    static int toolbarsPage = 1;
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &toolbarsPage, 1);
    ASSERT_EQ(header->StartCommand(), S_OK);
    ASSERT_NE(CustomizeCommand, nullptr);
  }
  // Selects the toolbar's line on the Toolbars page and presses the button.
  static void PressForToolbar(const char* title, const char* button) {
    // The ASSERTs in these helpers leave only the helper. The calling test carries on, so a wrong
    // title shows up here first and then in the checks that follow.
    auto* list = dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/barList"));
    ASSERT_NE(list, nullptr);
    int line = list->LocateLine(title);
    ASSERT_GE(line, 0) << title;
    ASSERT_TRUE(QorDlgUser::SelectLine(list, line));
    // The page's buttons work on the selected line, so the selection has to come before the press.
    Press(button);
  }
  static void Press(const char* button) {
    auto pressed = QorDlgUser::Click(QorDlgUser::Find((std::string("DragDropCustomize/") + button).c_str()));
    ASSERT_TRUE(pressed) << pressed.message.str();
  }
  static std::vector<std::string> BarLines() {
    return Lines(dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/barList")));
  }
  static QorDialog* Window(const char* name) { return QorDlgUser::Find(name); }
  static int Sensitivity(const char* button) {
    QorDialog* widget = QorDlgUser::Find((std::string("DragDropCustomize/") + button).c_str());
    return widget ? widget->GetSensitivity() : 0;
  }
  // Looks a toolbar up by its name, not its title. Renaming changes the title alone, so
  // Frame("Mine") still finds the toolbar that now reads "Ours". Where a user's copy and a
  // standard copy share a name, this returns the user's copy, and GetNext leads to the standard
  // one.
  QorCmdContainer* Frame(const char* name) const { return Child(test.Frame(), name); }
  // A standard toolbar the user changed: the user's copy comes first, the standard copy waits behind it.
  void Customise(const char* name) {
    // Adding Save makes the services create the user's copy. Persistence 0 marks that copy and 1
    // the standard one, which is what the check below relies on. With a current workshop the
    // services keep a further copy there.
    ASSERT_EQ(QorAfrCustomizeServices::AddCommand(Frame(name), "Save", nullptr, nullptr, 1.0f, ""), 0);
    ASSERT_EQ(Frame(name)->GetPersistence(), 0);
  }
  // Whether the application window shows a toolbar of that title.
  bool ToolbarShown(const char* title) const {
    for (QorCommand* child : test.Frame()->GetApplicationDocument()->GetChildren()) {
      // Matches the title on screen, not the name, so a renamed toolbar is found under its new
      // title only.
      auto* toolbar = dynamic_cast<QorDlgToolBar*>(child);
      if (toolbar && toolbar->IsOnScreen() && Utf8(toolbar->GetTitle()) == title) return true;
    }
    return false;
  }

  QorTestFrame test{Definition};
};

}  // namespace

// --- Rename ---

TEST_F(QorToolbarBoxesTest, RenameFromThePageRetitlesTheToolbarAndItsLine) {
  OpenCustomize();
  PressForToolbar("Mine", "pb2");
  auto* dialog = dynamic_cast<QorRenameToolBar*>(Window("RenameToolBar"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Rename Mine");
  auto* editor = dynamic_cast<QorDlgEditor*>(Window("RenameToolBar/NewName"));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(Utf8(editor->GetText()), "Mine");
  // "Mine" has four letters, yet the field is 12 wide: short titles get a minimum width.
  EXPECT_EQ(editor->GetVisibleTextWidth(), 12) << "a short title still leaves room";

  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Ours"));
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(Window("RenameToolBar"), nullptr);
  // The frame's tree and the page's list are separate, so both are checked: the new title must be
  // in each, and the old line must be gone rather than left beside the new one.
  EXPECT_EQ(Utf8(Frame("Mine")->GetTitle()), "Ours");
  EXPECT_TRUE(Has(BarLines(), "Ours"));
  EXPECT_FALSE(Has(BarLines(), "Mine"));
}

TEST_F(QorToolbarBoxesTest, RenameIsTitledInTheUsersLanguage) {
  // The language is set for the whole process, so the old one is kept and put back for the tests
  // that follow.
  const QorString language = QorFrameEnvironment::GetLanguage();
  QorFrameEnvironment::SetLanguage("fr");
  OpenCustomize();
  PressForToolbar("Mine", "pb2");
  QorDialog* dialog = Window("RenameToolBar");
  ASSERT_NE(dialog, nullptr);
  // Only the verb is translated; the toolbar's own title is inserted as it stands.
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Renommer Mine");
  QorFrameEnvironment::SetLanguage(language);
}

TEST_F(QorToolbarBoxesTest, RenameToATitleTheCustomizeDialogListsIsRefusedAndTheDialogStays) {
  OpenCustomize();
  // The toolbar's own unchanged title counts too: the page lists it already.
  for (const char* title : {"Mine", "Standard"}) {
    SCOPED_TRACE(title);
    // Clears the message of the previous round, so that the text compared below belongs to this
    // title.
    QorDlgBoxLog::Clear();
    PressForToolbar("Mine", "pb2");
    auto* editor = Window("RenameToolBar/NewName");
    ASSERT_TRUE(QorDlgUser::ClearText(editor));
    ASSERT_TRUE(QorDlgUser::TypeText(editor, title));
    ASSERT_TRUE(QorDlgUser::PressOK(Window("RenameToolBar")));
    EXPECT_EQ(LastBoxText("RenameError"),
              "The name \"" + std::string(title) + "\" is already used by a toolbar. Choose another name.");
    EXPECT_EQ(Utf8(Frame("Mine")->GetTitle()), "Mine");
    ASSERT_NE(Window("RenameToolBar"), nullptr) << "the user may correct the name";
    // The error box is a child of the rename dialog. It is dismissed first, and the dialog must
    // survive that and still accept Cancel.
    ASSERT_TRUE(QorDlgUser::PressOK(Window("RenameToolBar/RenameError")));
    EXPECT_EQ(Window("RenameToolBar/RenameError"), nullptr);
    ASSERT_TRUE(QorDlgUser::PressCancel(Window("RenameToolBar")));
    EXPECT_EQ(Window("RenameToolBar"), nullptr);
  }
}

TEST_F(QorToolbarBoxesTest, RenameWithoutTheCustomizeDialogNeverReportsAConflict) {
  // The box works on QorCurrentContainer, so that is set before the box is created. Names in use
  // are taken from the Customize dialog's list; with that dialog closed there is nothing to
  // compare with, and two toolbars may end up titled "Standard".
  QorCurrentContainer = Frame("Mine");
  new QorRenameToolBar;
  auto* editor = Window("RenameToolBar/NewName");
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Standard"));
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RenameToolBar")));
  EXPECT_EQ(LastBoxText("RenameError"), "");
  EXPECT_EQ(Window("RenameToolBar"), nullptr);
  EXPECT_EQ(Utf8(Frame("Mine")->GetTitle()), "Standard");
}

TEST_F(QorToolbarBoxesTest, RenamingAStandardToolbarShowsTheUsersCopyUnderTheNewTitle) {
  QorCurrentContainer = Frame("Standard");
  new QorRenameToolBar;
  auto* editor = Window("RenameToolBar/NewName");
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Main"));
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RenameToolBar")));
  // Looked up again because the rename has put a user's copy in front; a pointer taken earlier
  // would be the standard toolbar.
  QorCmdContainer* renamed = Frame("Standard");
  EXPECT_EQ(renamed->GetPersistence(), 0);
  EXPECT_EQ(Utf8(renamed->GetTitle()), "Main");
  EXPECT_EQ(Utf8(renamed->GetNext()->GetTitle()), "Standard") << "the standard copy keeps its title";
  EXPECT_TRUE(ToolbarShown("Main"));
  EXPECT_FALSE(ToolbarShown("Standard"));
}

// --- Delete ---

TEST_F(QorToolbarBoxesTest, DeleteFromThePageTakesTheUsersToolbarOutOfTheFrameAndOffTheScreen) {
  // Checked beforehand so that its absence from the screen at the end proves the delete did
  // something.
  ASSERT_TRUE(ToolbarShown("Mine"));
  OpenCustomize();
  PressForToolbar("Mine", "pb3");
  EXPECT_EQ(LastBoxText("WarningDelete"), "Delete the toolbar \"Mine\"?");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("WarningDelete")));
  EXPECT_EQ(Window("WarningDelete"), nullptr);
  // A deleted toolbar has to leave four places together: the frame's tree, QorCurrentContainer,
  // the page's list and the screen. Missing QorCurrentContainer would leave it pointing at a
  // toolbar that is no longer there.
  EXPECT_EQ(Frame("Mine"), nullptr);
  EXPECT_EQ(QorCurrentContainer, nullptr);
  EXPECT_FALSE(Has(BarLines(), "Mine"));
  EXPECT_FALSE(ToolbarShown("Mine"));
}

TEST_F(QorToolbarBoxesTest, DeleteLeavesAStandardToolbarAloneAndReportsAMissingOne) {
  // An unchanged standard toolbar cannot be deleted. OK then does nothing and keeps the box open,
  // so Cancel is needed to end it.
  QorCurrentContainer = Frame("Standard");
  new QorDeleteToolBar;
  ASSERT_TRUE(QorDlgUser::PressOK(Window("WarningDelete")));
  EXPECT_NE(Window("WarningDelete"), nullptr) << "the box stays open";
  EXPECT_EQ(QorShapeOf(Frame("Standard")), "Standard[Open]");
  ASSERT_TRUE(QorDlgUser::PressCancel(Window("WarningDelete")));
  EXPECT_EQ(Window("WarningDelete"), nullptr);

  QorCurrentContainer = nullptr;
  new QorDeleteToolBar;
  // The capture begins after the box is created, so the single failure it holds comes from
  // pressing OK. The box stays open in this case too.
  QorDiagnosticsCapture capture;
  ASSERT_TRUE(QorDlgUser::PressOK(Window("WarningDelete")));
  ASSERT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_EQ(capture.CheckFailures()[0].text.str(), "ExpressionCheck:QorCurrentContainer");
  EXPECT_EQ(capture.CheckFailures()[0].source.str(),
            "AfrCustomization/QorAfrCustomize.m/src/QorDeleteToolBar");
  ASSERT_TRUE(QorDlgUser::PressCancel(Window("WarningDelete")));
}

// --- Restore ---

TEST_F(QorToolbarBoxesTest, RestoreFromThePageShowsTheStandardCopyAgain) {
  // Without a workshop the page's line is the frame's copy, the one that can be restored.
  ASSERT_EQ(test.Frame()->SetCurrentWorkshop(nullptr), S_OK);
  // Comes after the workshop has been dropped, so the changed copy is made in the frame alone.
  Customise("Standard");
  OpenCustomize();
  PressForToolbar("Standard", "pb4");
  EXPECT_EQ(LastBoxText("RestoreWarning"), "Restore the standard contents of the toolbar \"Standard\"?");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreWarning")));
  EXPECT_EQ(Window("RestoreWarning"), nullptr);
  QorCmdContainer* standard = Frame("Standard");
  EXPECT_EQ(QorShapeOf(standard), "Standard[Open]");
  // View follows Standard in the definition. If it is the next sibling, no second Standard is left
  // between them.
  EXPECT_EQ(standard->GetNext(), Frame("View")) << "the user's copy is gone";
  EXPECT_TRUE(standard->IsDisplayed());
  // The palette keeps its own list of buttons, which must lose the added Save along with the tree.
  EXPECT_EQ(QorGetPalette(standard)->GetButtonCommands(), (QorListValQorString{"Open"}));
  // Once the standard contents are back there is nothing left to restore, so the button greys.
  EXPECT_EQ(Sensitivity("pb4"), QorDlgDisable);
}

TEST_F(QorToolbarBoxesTest, RestoreMakesTheStandardCopyTheCurrentToolbar) {
  Customise("Standard");
  // Taken before the restore to show that this very object moves to the front, rather than a newly
  // built toolbar with the same contents.
  QorCmdAccess* standardCopy = Frame("Standard")->GetNext();
  QorCurrentContainer = Frame("Standard");
  new QorRestoreToolBar;
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreWarning")));
  EXPECT_EQ(QorCurrentContainer, standardCopy);
  EXPECT_EQ(Frame("Standard"), standardCopy);
}

TEST_F(QorToolbarBoxesTest, RestoreOfAUsersToolbarWithoutStandardCopyMakesItVanish) {
  ASSERT_TRUE(ToolbarShown("Mine"));
  // Mine was never in the standard set, so there is no copy behind it: removing the user's copy
  // leaves nothing to show.
  QorCurrentContainer = Frame("Mine");
  new QorRestoreToolBar;
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreWarning")));
  EXPECT_EQ(Frame("Mine"), nullptr);
  EXPECT_FALSE(ToolbarShown("Mine"));
  EXPECT_EQ(Window("RestoreWarning"), nullptr);
}

TEST_F(QorToolbarBoxesTest, RestoreLeavesTheMenuBarAndABoxWithoutToolbarOnlyCloses) {
  for (const char* toolbar : {"MenuBar", ""}) {
    SCOPED_TRACE(toolbar);
    // The empty name stands for having no current toolbar. In both rounds OK closes the box,
    // unlike the delete box, which stays open.
    QorCurrentContainer = *toolbar ? Frame(toolbar) : nullptr;
    new QorRestoreToolBar;
    ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreWarning")));
    EXPECT_EQ(Window("RestoreWarning"), nullptr);
    EXPECT_EQ(QorShapeOf(Frame("MenuBar")), "MenuBar*[Open]");
  }
}

// A standard menu bar the user changed is recognised whichever copy the frame names: its own copy while the
// change is made, the standard copy behind it after a restart. Either way Restore toolbar is not offered and
// leaves it alone, and Restore all gives its standard menus back.
TEST_F(QorToolbarBoxesTest, AChangedMenuBarIsNeverRestoredByTheToolbarBoxInThisRunOrTheNext) {
  // Here the menu bar is a standard one, without persistence 0 and with a File menu, so a restore
  // would have something to bring back. The definition takes effect at the restart below.
  test.SetDefinition(R"({
    "frame": {"title": "Frame", "currentWorkshop": "Part"},
    "headers": [{"id": "Open", "title": "Open"}, {"id": "Save", "title": "Save"}],
    "sections": [{"name": "MenuBar", "title": "Menu", "menuBar": true, "children": [
      {"name": "File", "title": "File", "children": [{"name": "Open", "command": "Open"}]}]}],
    "workshops": [{"name": "Part", "title": "Part"}]})");
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  test.Frame()->OpenApplicationWindow();
  Customise("MenuBar");
  // Kept as text, because the containers are built anew by the restart and pointers to them could
  // not be compared.
  const std::string changed = QorShapeOf(Frame("MenuBar"));
  // Has to happen before the loop: the second round restarts, and the changed menu bar survives
  // only through the saved settings.
  ASSERT_EQ(QorAfrCustomizePrivateServices::SaveFrameSettings(), 0);
  for (const char* run : {"this run", "the next run"}) {
    SCOPED_TRACE(run);
    if (std::string(run) == "the next run") {
      ASSERT_EQ(test.Restart(), S_OK) << test.Error();
      test.Frame()->OpenApplicationWindow();
      ASSERT_NE(test.Frame()->GetFrameMenu(), Frame("MenuBar")) << "the frame names the standard copy";
    }
    ASSERT_EQ(QorShapeOf(Frame("MenuBar")), changed);
    OpenCustomize();
    // The line must be selected before the state of pb4 says anything about the menu bar. The
    // helper also presses a button, so the rename box it opens is cancelled and changes nothing.
    PressForToolbar("Menu", "pb2");
    ASSERT_TRUE(QorDlgUser::PressCancel(Window("RenameToolBar")));
    EXPECT_EQ(Sensitivity("pb4"), QorDlgDisable);
    // Opens the box directly, past the greyed button, since the box has to refuse the menu bar by
    // itself as well.
    QorCurrentContainer = Frame("MenuBar");
    new QorRestoreToolBar;
    ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreWarning")));
    EXPECT_EQ(QorShapeOf(Frame("MenuBar")), changed);
    // Closed in each round, as the next one may restart the frame and then opens the dialog again.
    ASSERT_TRUE(QorDlgUser::PressOK(Window("DragDropCustomize")));
  }
  OpenCustomize();
  Press("pb4plus");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreAll")));
  // Persistence 1 shows that the standard copy is in front again, and the frame's menu must be
  // that same object, not the dropped user's copy.
  EXPECT_EQ(Frame("MenuBar")->GetPersistence(), 1);
  EXPECT_EQ(test.Frame()->GetFrameMenu(), Frame("MenuBar"));
}

// The services keep a copy of a changed standard toolbar in the current workshop, with no standard copy
// behind it; the page still works on the toolbar the user sees.
TEST_F(QorToolbarBoxesTest, AChangedStandardToolbarOffersRestoreNotDeleteAndRestoreGivesItBack) {
  // The case depends on a current workshop, which the tests above that restore from the page
  // remove first.
  ASSERT_NE(test.Workshop(), nullptr);
  OpenCustomize();
  PressForToolbar("Standard", "pb2");
  auto* editor = Window("RenameToolBar/NewName");
  ASSERT_TRUE(QorDlgUser::ClearText(editor));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, "Main"));
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RenameToolBar")));
  ASSERT_NE(Child(test.Workshop(), "Standard"), nullptr) << "the workshop's copy of the changed toolbar";
  // The line now carries the new title, while the container is still named "Standard" in both the
  // frame and the workshop. The rename box is opened just to select the line and is cancelled at
  // once.
  PressForToolbar("Main", "pb2");
  ASSERT_TRUE(QorDlgUser::PressCancel(Window("RenameToolBar")));
  // pb3 deletes and pb4 restores. Although the toolbar in front is a user's copy, it stands for a
  // standard one, so deleting is not offered.
  EXPECT_EQ(Sensitivity("pb3"), QorDlgDisable);
  EXPECT_EQ(Sensitivity("pb4"), QorDlgEnable);

  PressForToolbar("Main", "pb4");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreWarning")));
  EXPECT_EQ(QorShapeOf(Frame("Standard")), "Standard[Open]");
  EXPECT_EQ(Frame("Standard")->GetPersistence(), 1);
  EXPECT_TRUE(ToolbarShown("Standard"));
  EXPECT_TRUE(Has(BarLines(), "Standard"));
  EXPECT_FALSE(Has(BarLines(), "Main"));
}

// Delete reached by whatever path (here the workshop's copy of a changed standard toolbar) either takes the
// toolbar away everywhere or leaves it everywhere; Restore all then gives the standard contents back.
TEST_F(QorToolbarBoxesTest, DeleteRefusedForAChangedStandardToolbarLeavesScreenListTreeAndSavedStateAlone) {
  Customise("Standard");
  QorCmdContainer* workshopCopy = Child(test.Workshop(), "Standard");
  ASSERT_NE(workshopCopy, nullptr);
  OpenCustomize();
  // Points at the workshop's copy instead of the frame's. This is a path the page does not offer,
  // as its delete button is greyed for such a toolbar.
  QorCurrentContainer = workshopCopy;
  new QorDeleteToolBar;
  ASSERT_TRUE(QorDlgUser::PressOK(Window("WarningDelete")));
  // For an unchanged standard toolbar the warning stays open; for a changed one it closes and a
  // second box gives the reason.
  EXPECT_EQ(Window("WarningDelete"), nullptr);
  EXPECT_EQ(LastBoxText("DeleteRefused"),
            "The toolbar \"Standard\" is a standard toolbar you changed: restore its contents instead of "
            "deleting it.");
  EXPECT_EQ(Utf8(Window("DeleteRefused")->GetTitle()), "Delete Toolbar");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("DeleteRefused")));
  // The refusal must leave no half-done delete, so each place that holds the toolbar is checked:
  // the frame's tree, the workshop, the screen, the page's list and the saved preferences.
  EXPECT_EQ(Frame("Standard")->GetPersistence(), 0);
  EXPECT_EQ(QorShapeOf(Frame("Standard")), "Standard*[Open* Save*]");
  EXPECT_EQ(Child(test.Workshop(), "Standard"), workshopCopy);
  EXPECT_TRUE(ToolbarShown("Standard"));
  EXPECT_TRUE(Has(BarLines(), "Standard"));
  QorCmdWorkshop* saved = test.Frame()->GetPreferences();
  ASSERT_NE(saved, nullptr);
  EXPECT_NE(Child(saved, "Standard"), nullptr) << "the customisation stays saved";

  Press("pb4plus");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreAll")));
  EXPECT_EQ(QorShapeOf(Frame("Standard")), "Standard[Open]");
  EXPECT_TRUE(ToolbarShown("Standard"));
  EXPECT_TRUE(Has(BarLines(), "Standard"));
  // The workshop's copy has to go too, or the changed contents would live on there after the
  // restore.
  EXPECT_EQ(Child(test.Workshop(), "Standard"), nullptr);
}

// --- Restore all ---

TEST_F(QorToolbarBoxesTest, RestoreAllContentsGivesBackEveryStandardToolbarAndDropsTheUsersOwn) {
  Customise("Standard");
  ASSERT_TRUE(ToolbarShown("Mine"));
  OpenCustomize();
  Press("pb4plus");
  EXPECT_EQ(LastBoxText("RestoreAll"), "Restore contents of all toolbars ?");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreAll")));
  EXPECT_EQ(Window("RestoreAll"), nullptr);
  EXPECT_EQ(QorShapeOf(Frame("Standard")), "Standard[Open]");
  EXPECT_TRUE(Frame("Standard")->IsDisplayed());
  // Mine has no standard contents to return to, so restoring everything removes it.
  EXPECT_EQ(Frame("Mine"), nullptr);
  EXPECT_FALSE(ToolbarShown("Mine"));
  EXPECT_FALSE(Has(BarLines(), "Mine"));
}

TEST_F(QorToolbarBoxesTest, RestoreAllPositionsPutsOldStyleToolbarsBackAsTheyStarted) {
  QorCmdContainer* standard = Frame("Standard");
  QorCmdContainer* view = Frame("View");
  // View starts hidden but already has a palette, so its position can be handled without showing
  // it first.
  ASSERT_NE(QorGetPalette(view), nullptr);
  // Both toolbars are moved away from their starting state in opposite directions: Standard, shown
  // at the top, is undocked and hidden, while View, defined as not visible, is shown. Restoring
  // has to undo both.
  QorGetPalette(standard)->SetPosition(QorPalette::Undocked);
  standard->Hide(1);
  view->Show(test.Frame()->GetApplicationDocument());
  ASSERT_TRUE(view->IsDisplayed());
  OpenCustomize();
  Press("pbRestorePos");
  EXPECT_EQ(LastBoxText("RestoreAll"), "Restore position of all toolbars ?");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("RestoreAll")));
  EXPECT_EQ(Window("RestoreAll"), nullptr);
  // The pointers taken at the start are still used here: restoring positions keeps the toolbars
  // and changes only where and whether they show.
  EXPECT_TRUE(standard->IsDisplayed());
  EXPECT_EQ(QorGetPalette(standard)->GetPosition(), QorPalette::Top);
  EXPECT_FALSE(view->IsDisplayed());
}

TEST_F(QorToolbarBoxesTest, CancelEndsEachBoxAndChangesNothing) {
  Customise("Standard");
  // The shape of the whole tree as text, so that any container added, removed or changed by a
  // cancelled box would show up.
  const std::string before = QorShape(test.Frame()->GetChild());
  struct Case {
    const char* window;
    void (*open)();
  } cases[] = {
      {"WarningDelete", [] { new QorDeleteToolBar; }},
      {"RestoreWarning", [] { new QorRestoreToolBar; }},
      {"RestoreAll", [] { new QorRestoreAll("contents"); }},
      {"RestoreAll", [] { new QorRestoreAll("position"); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.window);
    // Set anew each round. Mine is a toolbar that deleting or restoring would remove, so a Cancel
    // that acted like OK would change the shape.
    QorCurrentContainer = Frame("Mine");
    each.open();
    ASSERT_TRUE(QorDlgUser::PressCancel(Window(each.window)));
    EXPECT_EQ(Window(each.window), nullptr);
    EXPECT_EQ(QorShape(test.Frame()->GetChild()), before);
  }
}

// --- Factories ---

TEST_F(QorToolbarBoxesTest, FactoriesOpenTheDialogsThatEndTheirCommandWhenClosed) {
  struct Case {
    const char* className;
    const char* window;
    // How the user ends the dialog. Each way has to release the command, not just OK.
    QorDlgActResult (*close)(QorDialog*);
  } cases[] = {
      {"QorRenameToolBar", "RenameToolBar", &QorDlgUser::PressCancel},
      {"QorRenameToolBar", "RenameToolBar", &QorDlgUser::CloseWindow},
      {"QorRenameToolBar", "RenameToolBar", &QorDlgUser::PressOK},
      {"QorRestoreToolBar", "RestoreWarning", &QorDlgUser::PressCancel},
      {"QorRestoreToolBar", "RestoreWarning", &QorDlgUser::PressOK},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.className);
    // With no current toolbar, OK on these two dialogs has nothing to work on and simply closes
    // them. The delete box would report a failed check and stay open.
    QorCurrentContainer = nullptr;
    auto* header = new QorCommandHeader("BoxTest", "QorAfrCustomize", each.className, QorString(), 1);
    ASSERT_EQ(header->StartCommand(), S_OK);
    ASSERT_NE(Window(each.window), nullptr);
    // The state is 1 while the dialog is open and drops to 0 once it has closed.
    EXPECT_EQ(header->GetCmdState(), 1);
    ASSERT_TRUE(each.close(Window(each.window)));
    EXPECT_EQ(Window(each.window), nullptr);
    EXPECT_EQ(header->GetCmdState(), 0) << "the header let the dialog go";
  }
}

// --- Started twice ---

// Starting a dialog's command while the dialog is open brings it forward: there is never a second copy that
// the user could not tell from the first, nor close.
TEST_F(QorToolbarBoxesTest, ASecondStartBringsTheOpenDialogForward) {
  // Without a workshop the page's line is the frame's copy, the one that can be restored.
  ASSERT_EQ(test.Frame()->SetCurrentWorkshop(nullptr), S_OK);
  Customise("Standard");
  OpenCustomize();
  auto* customize = dynamic_cast<QorDlgWindow*>(CustomizeCommand);
  ASSERT_NE(customize, nullptr);
  unsigned long long before = customize->GetStackingOrder();
  // Creates a second header and starts it. CustomizeCommand must still be the first dialog, now
  // with a higher stacking order.
  OpenCustomize();
  EXPECT_EQ(CustomizeCommand, customize);
  EXPECT_GT(customize->GetStackingOrder(), before);
  // Counts visible windows only, so one that is closed but not yet destroyed is not mistaken for a
  // second copy.
  auto count = [](const char* name) {
    int windows = 0;
    for (QorDlgWindow* window : QorDlgUser::GetWindows())
      if (window->GetName() == name && window->GetVisibility() == QorDlgShow) ++windows;
    return windows;
  };
  EXPECT_EQ(count("DragDropCustomize"), 1);

  struct Case {
    const char* toolbar;
    const char* button;
    const char* window;
  };
  // Standard is used for pb4 because it was changed above and so has something to restore. The
  // boxes are closed without being confirmed, which keeps Mine and Standard in place for the
  // rounds after.
  for (const Case& c :
       {Case{"Mine", "pb1", "NewToolbar"}, Case{"Mine", "pb2", "RenameToolBar"},
        Case{"Mine", "pb3", "WarningDelete"}, Case{"Standard", "pb4", "RestoreWarning"},
        Case{"Standard", "pb4plus", "RestoreAll"}, Case{"Standard", "pbRestorePos", "RestoreAll"}}) {
    SCOPED_TRACE(c.window);
    PressForToolbar(c.toolbar, c.button);
    auto* dialog = dynamic_cast<QorDlgWindow*>(Window(c.window));
    ASSERT_NE(dialog, nullptr);
    before = dialog->GetStackingOrder();
    // Presses the same button again without selecting the line anew, while the first window is
    // still open.
    Press(c.button);
    EXPECT_EQ(count(c.window), 1);
    EXPECT_GT(dialog->GetStackingOrder(), before) << "brought forward";
    ASSERT_TRUE(QorDlgUser::CloseWindow(dialog));
    // A count of 0 after closing one window also shows that no second one was hiding behind it.
    EXPECT_EQ(count(c.window), 0);
  }
}

// The two Restore all boxes ask different questions: each comes forward on its own button, neither stands in
// for the other.
TEST_F(QorToolbarBoxesTest, EachRestoreAllBoxComesForwardOnItsOwnButton) {
  // Both boxes are named "RestoreAll" and can be told apart only by their text. Pressing the
  // buttons alternately, twice each, would give four windows if each press opened one, and a
  // single window if the name alone decided which box comes forward.
  OpenCustomize();
  Press("pb4plus");
  Press("pbRestorePos");
  Press("pb4plus");
  Press("pbRestorePos");
  std::vector<std::string> texts;
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (window->GetName() == "RestoreAll" && window->GetVisibility() == QorDlgShow)
      texts.push_back(Utf8(dynamic_cast<QorDlgNotify*>(window)->GetText()));
  EXPECT_EQ(texts, (std::vector<std::string>{"Restore contents of all toolbars ?",
                                             "Restore position of all toolbars ?"}));
}

// The remove-commands dialog, opened on the sections of a real frame as the Customize dialog opens it, and
// driven through the user simulation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotification.h"
#include "QorDlgTextRenderer.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorTestFrame.h"
#include "QorToolbarCommandsList.h"
#include "QorUserSimulation.h"

namespace {

// An old-style toolbar with a sub-container, a hidden starter and a starter whose header is missing between
// its commands; a user's toolbar; an action-bar section of the workbench with groups, a hidden starter, a
// placeholder and a missing header.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [
    {"id": "Open", "title": "Open", "help": "Opens a document"},
    {"id": "Save", "title": "Save"},
    {"id": "Close", "title": "Close", "help": "Closes the document"},
    {"id": "Pad", "title": "Pad", "help": "Extrudes a profile"},
    {"id": "Pocket", "title": "Pocket"},
    {"id": "Hole", "title": "Hole"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [
      {"name": "Open", "command": "Open"},
      {"name": "More", "children": [{"name": "Close", "command": "Close"}]},
      {"name": "Gone", "command": "Missing"},
      {"name": "Secret", "command": "Close", "displayed": false},
      {"name": "Save", "command": "Save"}]},
    {"name": "Mine", "title": "Mine", "persistence": 0, "representation": "AfrDialogRepType",
     "children": [{"name": "Close", "command": "Close"}, {"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part", "initialWorkbench": "PartShapes", "workbenches": [
    {"name": "PartShapes", "title": "Part Shapes", "sections": [
      {"name": "Features", "representation": "AfrActionBarSection", "children": [
        {"name": "PadGroup", "children": [
          {"name": "Pad", "command": "Pad"}, {"name": "Gone", "command": "Missing"},
          {"name": "Hole", "command": "Hole", "displayed": false}]},
        {"name": "EmptyGroup", "children": [{"name": "NoCmd", "command": "NoCmd"}]},
        {"name": "Pocket", "command": "Pocket"}]}]}]}]
})";

// QorUnicodeString goes through UTF-8, so accented French titles compare equal to the literals of
// the tests.
std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// A null list gives no lines, so a dialog whose list wasn't found fails the comparison instead of
// crashing the test.
std::vector<std::string> Lines(const QorDlgList* list) {
  std::vector<std::string> lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line) lines.push_back(Utf8(list->GetLine(line)));
  return lines;
}

// Join puts a space between the identifiers, so two selected lines read as "Close Open" and an
// empty selection as "".
std::string Selected(const QorToolbarCommandsList& dialog) {
  return Join(*dialog.GetSelectedCommands());
}

// Builds a new frame from Definition for each test, since GoogleTest constructs the fixture anew
// every time. The helpers find the widgets by window path, so they work on whichever dialog is
// open; a test ends one dialog before it opens the next.
class QorToolbarCommandsListTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a frame that
    // could not be built from Definition.
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
  }

  // The dialog on the frame-level toolbar or the workbench's section of that name; the main window owns it.
  QorToolbarCommandsList* Open(const char* name) {
    // The frame is searched before the workbench: "Standard" and "Mine" are found at once,
    // "Features" on the second search.
    QorCmdContainer* toolbar = Child(test.Frame(), name);
    if (!toolbar) toolbar = Child(test.Workbench(), name);
    // EXPECT rather than ASSERT, as a function that returns a value can't use the fatal form. A
    // wrong name is reported and the dialog is then built on null.
    EXPECT_NE(toolbar, nullptr) << name;
    return new QorToolbarCommandsList(toolbar);
  }
  // Gives null when the window doesn't exist or is no QorDlgList; one test relies on this to show
  // that no list was built.
  static QorDlgList* List() {
    return dynamic_cast<QorDlgList*>(QorDlgUser::Find("Toolbar_list_of_commands/ToolbarListOfCommands"));
  }
  static std::string HelpText() {
    // The fallback text keeps a missing label apart from a label that is there but empty, which
    // several tests expect.
    QorDialog* label = QorDlgUser::Find("Toolbar_list_of_commands/HelpText");
    return label ? Utf8(label->GetTitle()) : "(no label)";
  }

  QorTestFrame test{Definition};
};

}  // namespace

TEST_F(QorToolbarCommandsListTest, ListsTheShownCommandsOfEachKindOfToolbarByTitle) {
  struct Case {
    const char* toolbar;
    std::vector<std::string> titles;
  };
  // Old-style toolbars: all their own starters, the hidden one too, not a sub-container's. Action-bar
  // sections: every shown starter of their groups, placeholders having no header to show.
  const Case cases[] = {
      {"Standard", {"Open", "Close", "Save"}},
      {"Mine", {"Close", "Open"}},
      {"Features", {"Pocket", "Pad"}},
  };
  for (const Case& c : cases) {
    QorToolbarCommandsList* dialog = Open(c.toolbar);
    EXPECT_TRUE(dialog->IsOnScreen()) << c.toolbar;
    // For "Features", Pocket comes before Pad although PadGroup is defined first: the section's
    // own starter precedes those inside groups. Gone and NoCmd have no header and Hole is hidden,
    // so none of them gets a line.
    EXPECT_EQ(Lines(List()), c.titles) << c.toolbar;
    // Lines and identifiers stay parallel past a command without header.
    std::vector<int> all;
    // Selecting every line makes GetSelectedCommands return the whole identifier list. If the
    // missing command of "Standard" were skipped in the lines but not in the identifiers, Close
    // and Save would come out shifted.
    for (int line = 0; line < static_cast<int>(c.titles.size()); ++line) all.push_back(line);
    ASSERT_TRUE(QorDlgUser::SelectLines(List(), all));
    std::string ids;
    // The titles can stand for the identifiers because each listed header has the same text for
    // both; "Standard" expects "Open Close Save". A header with a different title would need its
    // own expected identifiers.
    for (const std::string& title : c.titles) ids += (ids.empty() ? "" : " ") + title;
    EXPECT_EQ(Selected(*dialog), ids) << c.toolbar;
    // Ends this round's dialog, so that the next List() finds the new one under the same path.
    ASSERT_TRUE(QorDlgUser::PressCancel(dialog));
  }
}

TEST_F(QorToolbarCommandsListTest, OpensWithOKGreyedAndNoHelp) {
  QorToolbarCommandsList* dialog = Open("Standard");
  EXPECT_EQ(dialog->GetOKButton()->GetSensitivity(), QorDlgDisable);
  // The simulation refuses the press with a code of its own, so a greyed button can be told from a
  // press that merely had no effect.
  EXPECT_EQ(QorDlgUser::PressOK(dialog).code, QOR_E_DLG_GREYED);
  EXPECT_EQ(HelpText(), "");
  EXPECT_EQ(Selected(*dialog), "");
  const std::string drawn = QorDlgTextRenderer::Render(dialog);
  EXPECT_NE(drawn.find("Remove Commands"), std::string::npos) << drawn;
  // The OK button carries the title Remove; the renderer draws it between tildes in this greyed
  // state.
  EXPECT_NE(drawn.find("~Remove~"), std::string::npos) << drawn;
}

TEST_F(QorToolbarCommandsListTest, SelectingShowsTheHelpOfTheFirstSelectedCommandAndMakesOKUsable) {
  QorToolbarCommandsList* dialog = Open("Mine");
  ASSERT_TRUE(QorDlgUser::SelectLines(List(), {1, 0}));
  EXPECT_EQ(dialog->GetOKButton()->GetSensitivity(), QorDlgEnable);
  EXPECT_EQ(HelpText(), "Closes the document");
  EXPECT_EQ(Selected(*dialog), "Close Open");

  ASSERT_TRUE(QorDlgUser::SelectLine(List(), 1));
  EXPECT_EQ(HelpText(), "Opens a document");
  EXPECT_EQ(Selected(*dialog), "Open");

  // A command without help empties the label rather than leave the previous one's help.
  ASSERT_TRUE(QorDlgUser::PressCancel(dialog));
  QorToolbarCommandsList* standard = Open("Standard");
  // Open is selected first to fill the label; only then does the empty text for Save, which has no
  // help in Definition, prove that the label was cleared.
  ASSERT_TRUE(QorDlgUser::SelectLine(List(), 0));
  EXPECT_EQ(HelpText(), "Opens a document");
  ASSERT_TRUE(QorDlgUser::SelectLine(List(), 2));
  EXPECT_EQ(HelpText(), "");
  EXPECT_EQ(Selected(*standard), "Save");
}

TEST_F(QorToolbarCommandsListTest, OKAndDoubleClickReachTheFatherAsAnOK) {
  struct Case {
    const char* gesture;
    bool doubleClick;
  };
  const Case cases[] = {{"OK", false}, {"double click", true}};
  for (const Case& c : cases) {
    QorToolbarCommandsList* dialog = Open("Standard");
    // A plain command stands in for the Customize dialog. It needs nothing but the callback below,
    // which reads the selection while the dialog is still open.
    auto father = QorAdopt(new QorCommand(nullptr, "Customize"));
    std::string confirmed;
    father->AddAnalyseNotificationCB(
        dialog, dialog->GetDiaOKNotification(),
        [&](QorCommand* sender, QorNotification*, QorCallbackData) {
          // The cast checks that the notification comes from the dialog itself and not from its
          // button or list.
          auto* list = dynamic_cast<QorToolbarCommandsList*>(sender);
          confirmed = list ? Selected(*list) : "(another sender)";
        },
        nullptr);
    dialog->SetFather(father.get());
    if (c.doubleClick) {
      ASSERT_TRUE(QorDlgUser::DoubleClick(List(), 2));
    } else {
      ASSERT_TRUE(QorDlgUser::SelectLine(List(), 2));
      ASSERT_TRUE(QorDlgUser::PressOK(dialog));
    }
    EXPECT_EQ(confirmed, "Save") << c.gesture;
    // The father ends the dialog once it has read the selection.
    EXPECT_TRUE(dialog->IsOnScreen()) << c.gesture;
    // The link is cut before father goes out of scope at the end of the round, so the dialog isn't
    // left pointing at a released command while it closes.
    dialog->SetFather(nullptr);
    ASSERT_TRUE(QorDlgUser::CloseWindow(dialog));
    EXPECT_EQ(QorDlgUser::Find("Toolbar_list_of_commands"), nullptr) << c.gesture;
  }
}

TEST_F(QorToolbarCommandsListTest, CancelAndTheCloseBoxEndTheDialog) {
  ASSERT_TRUE(QorDlgUser::PressCancel(Open("Standard")));
  EXPECT_EQ(QorDlgUser::Find("Toolbar_list_of_commands"), nullptr);
  ASSERT_TRUE(QorDlgUser::CloseWindow(Open("Features")));
  EXPECT_EQ(QorDlgUser::Find("Toolbar_list_of_commands"), nullptr);
}

TEST_F(QorToolbarCommandsListTest, WithoutAToolbarTheDialogStaysEmptyAndHidden) {
  auto* dialog = new QorToolbarCommandsList(nullptr);
  EXPECT_FALSE(dialog->IsOnScreen());
  EXPECT_EQ(List(), nullptr);
  EXPECT_EQ(Selected(*dialog), "");
  // The capture starts after construction, so the single failure counted below is the one SelectCB
  // reports for having no toolbar.
  QorDiagnosticsCapture capture;
  dialog->SelectCB(nullptr, nullptr, nullptr);
  ASSERT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_EQ(capture.CheckFailures()[0].source,
            QorString("AfrCustomization/QorAfrCustomize.m/src/QorToolbarCommandsList"));
  dialog->CancelCB(nullptr, nullptr, nullptr);
}

TEST_F(QorToolbarCommandsListTest, AFrenchUserReadsTheFrenchTitleAndButton) {
  // The language is shared by the whole process, so it is saved here and put back at the end. It
  // is changed before Open, so that the dialog is built in French.
  const QorString language = QorFrameEnvironment::GetLanguage();
  QorFrameEnvironment::SetLanguage("fr");
  QorToolbarCommandsList* dialog = Open("Standard");
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Supprimer des commandes");
  EXPECT_EQ(Utf8(dialog->GetOKButton()->GetTitle()), "Supprimer");
  QorFrameEnvironment::SetLanguage(language);
}

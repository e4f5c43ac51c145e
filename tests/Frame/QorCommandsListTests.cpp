/*
 * Checks the commands picker the way a user meets it: simulated gestures select lines, type and
 * press buttons, and the tests compare the lines shown, the names returned and the notifications
 * its father hears. The fixture builds a frame from the JSON definition, and Open then puts a
 * picker on it. Widgets are looked up by name under "CommandsList". Category and search both
 * change what the command list shows, so a line number counts in the list as it stands at that
 * moment.
 */
#include "QorCommandsList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgList.h"
#include "QorDlgNotification.h"
#include "QorDlgTextRenderer.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Two categories, a command without one, an invisible one, two commands sharing a title and a header that
// repeats an identifier.
constexpr const char* Definition = R"({
  "headers": [
    {"id": "Open", "title": "Open", "category": "File", "help": "Opens a document"},
    {"id": "Save", "title": "Save", "category": "File"},
    {"id": "Pad", "title": "Pad", "category": "Part Design", "help": "Extrudes a sketch"},
    {"id": "Pocket", "title": "Pocket", "category": "Part Design"},
    {"id": "Measure", "title": "Measure"},
    {"id": "Secret", "title": "Secret", "visible": false},
    {"id": "MirrorPart", "title": "Mirror", "category": "Part Design"},
    {"id": "MirrorSketch", "title": "Mirror", "category": "Sketch"}]
})";

// A null list gives no lines, so a widget that was not found shows up as a failed comparison
// instead of a crash.
std::vector<std::string> Lines(const QorDlgList* list) {
  std::vector<std::string> lines;
  for (int line = 0; list && line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

std::vector<std::string> Names(const QorListValQorString& names) {
  std::vector<std::string> text;
  for (const QorString& name : names) text.push_back(name.str());
  return text;
}

class QorCommandsListTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes the test body be skipped, so no picker is opened on a frame
  // that was not built.
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  // The language and the cached catalogs outlive the fixture; without this, the French of the last
  // test could leak into a test run after it.
  void TearDown() override {
    QorFrameEnvironment::SetLanguage(QorString());
    QorMsgCatalog::ResetCache();
  }

  // Mode 1 lets several commands be picked and mode 0 just one. The member is overwritten without
  // a release, so a test that opens a second picker must first see to the end of the previous one.
  QorCommandsList* Open(int mode = 1) {
    picker = new QorCommandsList(mode);
    return picker;
  }
  static QorDlgList* List(const char* name) {
    // Gives null when the widget is missing and also when it is not a list.
    return dynamic_cast<QorDlgList*>(QorDlgUser::Find(QorString("CommandsList/") + name));
  }
  static QorDialog* Widget(const char* name) { return QorDlgUser::Find(QorString("CommandsList/") + name); }
  std::vector<std::string> Picked() const { return Names(*picker->ReturnSelectedNames()); }

  QorTestFrame test{Definition};
  QorCommandsList* picker = nullptr;
};

}  // namespace

TEST_F(QorCommandsListTest, OffersTheVisibleCommandsByTitleUnderTheirCategories) {
  Open();
  EXPECT_TRUE(picker->IsOnScreen());
  // "All commands" stands first, followed by the categories in alphabetical order. Measure has no
  // category and adds no line.
  EXPECT_EQ(Lines(List("categoryList")),
            (std::vector<std::string>{"All commands", "File", "Part Design", "Sketch"}));
  EXPECT_EQ(List("categoryList")->GetFirstSelect(), 0);
  // Equal titles show their identifiers, so that the user can tell the commands apart.
  EXPECT_EQ(Lines(List("commandList")),
            (std::vector<std::string>{"Measure", "Mirror (MirrorPart)", "Mirror (MirrorSketch)", "Open",
                                      "Pad", "Pocket", "Save"}));
  ASSERT_TRUE(QorDlgUser::SelectLine(List("categoryList"), 2));
  EXPECT_EQ(Lines(List("commandList")), (std::vector<std::string>{"Mirror", "Pad", "Pocket"}));
  EXPECT_EQ(Widget("OK")->GetSensitivity(), QorDlgDisable) << "nothing picked yet";
  EXPECT_TRUE(picker->ReturnSelectedNames()->IsEmpty());
}

TEST_F(QorCommandsListTest, SearchingNarrowsTheListByTitleOrIdentifierInAnyCase) {
  Open();
  // "o" is found in Mirror, Open and Pocket. "MIRRORS" matches no title, only the identifier
  // MirrorSketch, and with the other Mirror hidden the plain title is enough.
  struct Case {
    const char* typed;
    std::vector<std::string> lines;
  } cases[] = {
      {"o", {"Mirror (MirrorPart)", "Mirror (MirrorSketch)", "Open", "Pocket"}},
      {"MIRRORS", {"Mirror"}},
      {"nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Typing adds to what the editor holds, so the text of the previous case is cleared first.
    ASSERT_TRUE(QorDlgUser::ClearText(Widget("searchEditor")));
    ASSERT_TRUE(QorDlgUser::TypeText(Widget("searchEditor"), c.typed));
    EXPECT_EQ(Lines(List("commandList")), c.lines);
  }
  ASSERT_TRUE(QorDlgUser::ClearText(Widget("searchEditor")));
  // The seven visible commands are back; Secret is not among them.
  EXPECT_EQ(List("commandList")->GetLineCount(), 7);
}

TEST_F(QorCommandsListTest, PickedCommandsStayPickedWhileTheCategoryOrSearchHidesThem) {
  Open();
  ASSERT_TRUE(QorDlgUser::SelectLines(List("commandList"), {3, 6}));  // Open, Save
  EXPECT_EQ(Widget("OK")->GetSensitivity(), QorDlgEnable);
  // Of the two picked commands only Open has a help text.
  EXPECT_EQ(Widget("helpText")->GetTitle(), QorUnicodeString("Opens a document"));
  ASSERT_TRUE(QorDlgUser::SelectLine(List("categoryList"), 2));
  ASSERT_TRUE(QorDlgUser::SelectLines(List("commandList"), {1}));  // Pad
  EXPECT_EQ(Widget("helpText")->GetTitle(), QorUnicodeString("Extrudes a sketch"));
  ASSERT_TRUE(QorDlgUser::SelectLine(List("categoryList"), 0));
  EXPECT_EQ(List("commandList")->GetSelect(), (std::vector<int>{3, 4, 6}));
  // In the order of the list, whatever the order of picking.
  EXPECT_EQ(Picked(), (std::vector<std::string>{"Open", "Pad", "Save"}));
  ASSERT_TRUE(QorDlgUser::DeselectLines(List("commandList"), {3}));
  EXPECT_EQ(Picked(), (std::vector<std::string>{"Pad", "Save"}));
}

TEST_F(QorCommandsListTest, InSingleModeOnlyOneCommandIsPicked) {
  Open(0);
  // Selecting two lines at once is not possible in this mode, so the simulated gesture reports
  // failure.
  EXPECT_FALSE(QorDlgUser::SelectLines(List("commandList"), {3, 6}));
  ASSERT_TRUE(QorDlgUser::SelectLine(List("commandList"), 3));
  ASSERT_TRUE(QorDlgUser::SelectLine(List("categoryList"), 2));
  // Picking Pad replaces Open even though the category hides Open at that moment; in the other
  // mode both would stay picked.
  ASSERT_TRUE(QorDlgUser::SelectLine(List("commandList"), 1));
  EXPECT_EQ(Picked(), (std::vector<std::string>{"Pad"}));
}

TEST_F(QorCommandsListTest, OKAndDoubleClickReachTheFatherCancelAndCloseEndThePicker) {
  for (const char* gesture : {"OK", "double click", "Cancel", "close box"}) {
    SCOPED_TRACE(gesture);
    Open();
    auto father = QorAdopt(new QorCommand(nullptr, "Customize"));
    picker->SetFather(father.get());
    std::vector<std::string> heard;
    // Subscribes to the common base kind, so that whichever notification the gesture sends is
    // heard, and records its actual class name.
    father->AddAnalyseNotificationCB(
        picker, "QorDlgNotification",
        [&](QorCommand*, QorNotification* notification, QorCallbackData) {
          heard.push_back(notification->GetMetaObject()->GetName());
        },
        nullptr);
    std::string g = gesture;
    if (g == "OK") {
      ASSERT_TRUE(QorDlgUser::SelectLine(List("commandList"), 3));
      // Whatever the father heard from the selection is dropped, so the comparison below sees just
      // the press of OK.
      heard.clear();
      ASSERT_TRUE(QorDlgUser::PressOK(picker));
    } else if (g == "double click") {
      ASSERT_TRUE(QorDlgUser::DoubleClick(List("commandList"), 4));
    } else if (g == "Cancel") {
      ASSERT_TRUE(QorDlgUser::PressCancel(picker));
    } else {
      ASSERT_TRUE(QorDlgUser::CloseWindow(picker));
    }
    bool confirms = g == "OK" || g == "double click";
    std::string expected = confirms        ? "QorDlgDiaOKNotification"
                           : g == "Cancel" ? "QorDlgDiaCANCELNotification"
                                           : "QorDlgWindCloseNotification";
    EXPECT_EQ(heard, std::vector<std::string>{expected});
    // The picker waits for its father after a confirmation, and ends itself otherwise.
    EXPECT_EQ(QorDlgUser::Find("CommandsList") != nullptr, confirms);
    if (confirms) {
      EXPECT_EQ(Picked().size(), 1u);
      // The father is released at the end of this pass, so the picker is detached from it first.
      // The destruction is only requested, and ProcessPending carries it out before the next pass
      // opens another picker.
      picker->SetFather(nullptr);
      picker->RequestDelayedDestruction();
      QorDlgEventLoop::ProcessPending();
    }
  }
}

TEST_F(QorCommandsListTest, IsDrawnByTheTextRendererInTheUsersLanguage) {
  Open();
  std::string drawing = QorDlgTextRenderer::Render(picker);
  for (const char* piece : {"Add Commands", "Categories", "Search:", "All commands", "Pocket", "[ ~Add~ ]"})
    EXPECT_NE(drawing.find(piece), std::string::npos) << piece << "\n" << drawing;
  // The English picker has to be gone before the next one opens, as both go by the same name.
  picker->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();

  QorFrameEnvironment::SetLanguage("fr");
  // The cached catalog is dropped after the language changes and before the picker is opened, so
  // that its texts are looked up again in French.
  QorMsgCatalog::ResetCache();
  Open();
  drawing = QorDlgTextRenderer::Render(picker);
  for (const char* piece : {"Ajouter des commandes", "Catégories", "Toutes les commandes", "[ Annuler ]"})
    EXPECT_NE(drawing.find(piece), std::string::npos) << piece << "\n" << drawing;
}

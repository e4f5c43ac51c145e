/*
 * Plays the user against dialogs built in memory: QorDlgUser types, clicks, chooses lines and
 * finds widgets by path, and the tests check both the answer and the notifications that follow. An
 * accepted act changes the widget and tells its fathers, up to the dialog; a refused one comes
 * back as a QorDlgActResult with a code and a message. The fixture gives each test a shown dialog
 * named "HeaderMaker". Tests call RecordNotifications after their setup, so that heard holds what
 * the user's acts caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorDlg.h"
#include "QorUserSimulation.h"

namespace {

class QorDlgUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = new QorFrmDialog(nullptr, "HeaderMaker", 0x1001E00);
    dialog->SetVisibility(QorDlgShow);
  }
  void TearDown() override { QorDlgEventLoop::DestroyAll(); }

  // Every notification that reaches the dialog, as "<sender name> <notification class>".
  void RecordNotifications() {
    // The null sender and the base class name let through notifications of different kinds from
    // anywhere below the dialog; IsA then gives the actual class, not the base asked for.
    dialog->AddAnalyseNotificationCB(
        nullptr, "QorDlgNotification",
        [this](QorCommand* sender, QorNotification* notification, QorCallbackData) {
          heard.push_back(sender->GetName().str() + " " + notification->IsA());
        },
        nullptr);
  }

  QorFrmDialog* dialog = nullptr;
  std::vector<std::string> heard;
};

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

}  // namespace

TEST_F(QorDlgUserTest, TypingAbcRaisesThreeModificationsAndTextSetByCodeNone) {
  auto* editor = new QorDlgEditor(dialog, "ed1");
  std::vector<std::string> texts;
  // The text is read inside the callback, after each key, so "a" and "ab" are seen too. The three
  // setters called later raise nothing and add no entry.
  dialog->AddAnalyseNotificationCB(
      editor, editor->GetEditModifyNotification(),
      [&](QorCommand*, QorNotification*, QorCallbackData) { texts.push_back(Utf8(editor->GetText())); },
      nullptr);

  ASSERT_TRUE(QorDlgUser::TypeText(editor, "abc"));
  editor->SetText("UserCommand001");
  editor->SetLine("UserCommand002");
  editor->ClearText();

  EXPECT_EQ(texts, (std::vector<std::string>{"a", "ab", "abc"}));
}

TEST_F(QorDlgUserTest, KeysReplaceTheSelectionAndBackspaceErasesBeforeTheCaret) {
  auto* editor = new QorDlgEditor(dialog, "AcceleratorText");
  editor->SetText("Ctrl+A");
  int modifications = 0;
  dialog->AddAnalyseNotificationCB(
      editor, editor->GetEditModifyNotification(),
      [&](QorCommand*, QorNotification*, QorCallbackData) { ++modifications; }, nullptr);

  // Caret 5 lies between the plus and the A of "Ctrl+A". Typing six characters there counts six
  // modifications.
  QorDlgUser::SetCaret(editor, 5, 5);
  QorDlgUser::TypeText(editor, "Shift+");
  EXPECT_EQ(Utf8(editor->GetText()), "Ctrl+Shift+A");
  // With characters 0 to 5 selected, one backspace erases the whole of "Ctrl+" and counts once.
  // With nothing selected, each backspace takes one character, so two turn "Shift+A" into "Shift".
  QorDlgUser::SetCaret(editor, 0, 5);
  QorDlgUser::PressBackspace(editor, 1);
  EXPECT_EQ(Utf8(editor->GetText()), "Shift+A");
  QorDlgUser::SetCaret(editor, 7, 7);
  QorDlgUser::PressBackspace(editor, 2);
  EXPECT_EQ(Utf8(editor->GetText()), "Shift");
  QorDlgUser::ClearText(editor);
  EXPECT_TRUE(editor->GetText().IsEmpty());
  EXPECT_EQ(modifications, 6 + 1 + 2 + 1);
  // Clearing an empty editor changes nothing, so the total stays at 10.
  QorDlgUser::ClearText(editor);
  EXPECT_EQ(modifications, 10);
}

TEST_F(QorDlgUserTest, AnInputCallbackCanRefuseAKey) {
  auto* editor = new QorDlgEditor(dialog, "search");
  std::vector<std::string> offered;
  // The callback sees the whole text as it would be with the new key, not the key alone; 1 accepts
  // it and 0 refuses it. SearchSubString answers below 0 when nothing is found.
  editor->SetInputCallback(
      [&offered](const QorUnicodeString& text, void*) {
        offered.push_back(Utf8(text));
        return text.SearchSubString("!") < 0 ? 1 : 0;
      },
      nullptr);

  // A refused key is dropped and typing goes on: "I_!" is turned down, so x is tried on "I_" and
  // "I_x" is offered next.
  QorDlgUser::TypeText(editor, "I_!x");

  EXPECT_EQ(Utf8(editor->GetText()), "I_x");
  EXPECT_EQ(offered, (std::vector<std::string>{"I", "I_", "I_!", "I_x"}));
}

TEST_F(QorDlgUserTest, ActsTheWidgetDoesNotTakeAreRefusedWithAReason) {
  auto* readOnly = new QorDlgEditor(dialog, "theLab", 0x4080000);
  auto* single = new QorDlgEditor(dialog, "ed2");
  auto* label = new QorDlgLabel(dialog, "la1");
  auto* list = new QorDlgSelectorList(dialog, "barList");
  list->SetLine("Standard");
  struct Case {
    const char* what;
    // The acts run while the table is being filled, so the widgets must be complete before it; the
    // loop only compares the answers.
    QorDlgActResult result;
    HRESULT expected;
    const char* says;
  } cases[] = {
      {"typing in a read-only editor", QorDlgUser::TypeText(readOnly, "x"), QOR_E_DLG_REFUSED, "read-only"},
      {"a new line in a one-line editor", QorDlgUser::TypeText(single, "a\nb"), QOR_E_DLG_REFUSED,
       "one line"},
      {"clicking a label", QorDlgUser::Click(label), QOR_E_DLG_KIND, "cannot be clicked"},
      {"typing in a label", QorDlgUser::TypeText(label, "x"), QOR_E_DLG_KIND, "not an editor"},
      {"a line the list lacks", QorDlgUser::DoubleClick(list, 3), QOR_E_DLG_REFUSED, "no line 3"},
      {"no widget", QorDlgUser::Click(nullptr), QOR_E_DLG_NOT_FOUND, "no widget"},
      {"Apply the dialog lacks", QorDlgUser::PressApply(dialog), QOR_E_DLG_KIND, "no Apply button"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.code, c.expected) << c.what;
    EXPECT_NE(c.result.message.SearchSubString(c.says), -1) << c.what << ": " << c.result.message.str();
  }
  // Text with a line break is refused as a whole: not even the "a" in front of it was typed.
  EXPECT_TRUE(single->GetText().IsEmpty());
}

TEST_F(QorDlgUserTest, AWidgetIsFoundByAsMuchOfItsPathAsMakesItUnique) {
  auto* tabs = new QorDlgTabContainer(dialog, "tabCont");
  QorDialog* lists[2];
  int i = 0;
  for (const char* name : {"toolbarPage", "actionPadPage"}) {
    auto* page = new QorDlgTabPage(tabs, name);
    auto* frame = new QorDlgFrame(page, "framePrinc");
    lists[i++] = new QorDlgSelectorList(frame, "theList");
  }
  QorString problem;

  EXPECT_EQ(QorDlgUser::Find("HeaderMaker"), dialog);
  // Levels can be left out of a path, here tabCont and framePrinc, as long as one widget matches.
  // "HeaderMaker/theList" fits two, so the answer is null and problem names full paths.
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker/toolbarPage/theList"), lists[0]);
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker/tabCont/actionPadPage/framePrinc/theList"), lists[1]);
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker/theList", &problem), nullptr);
  EXPECT_NE(problem.SearchSubString("HeaderMaker/tabCont/toolbarPage/framePrinc/theList"), -1)
      << problem.str();
  // The names must follow the tree downwards: framePrinc lies below toolbarPage, so this order
  // matches nothing.
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker/framePrinc/toolbarPage/theList", &problem), nullptr);
  EXPECT_NE(problem.SearchSubString("nothing"), -1);
  EXPECT_EQ(QorDlgUser::Find("Nowhere/theList"), nullptr);
}

// Two windows of one name are told apart by their position: "HeaderMaker#2" is the second.
TEST_F(QorDlgUserTest, WindowsSharingANameAreNamedByTheirPosition) {
  auto* twin = new QorFrmDialog(nullptr, "HeaderMaker", 0x1001E00);
  twin->SetVisibility(QorDlgShow);
  auto* editor = new QorDlgEditor(twin, "ed1");
  new QorDlgEditor(dialog, "ed1");
  QorString problem;

  EXPECT_EQ(QorDlgUser::GetWindowPath(dialog), "HeaderMaker#1");
  EXPECT_EQ(QorDlgUser::GetWindowPath(twin), "HeaderMaker#2");
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker#1"), dialog);
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker#2"), twin);
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker#2/ed1"), editor);
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker/ed1", &problem), nullptr);
  EXPECT_NE(problem.SearchSubString("HeaderMaker#1/ed1 HeaderMaker#2/ed1"), -1) << problem.str();
  EXPECT_EQ(QorDlgUser::Find("HeaderMaker#3", &problem), nullptr);
  EXPECT_NE(problem.SearchSubString("no window \"HeaderMaker#3\""), -1) << problem.str();
  EXPECT_NE(problem.SearchSubString("HeaderMaker#1, HeaderMaker#2"), -1) << problem.str();

  // The number depends on the windows that exist: once the twin is destroyed, the remaining window
  // needs none. The first call only queues the destruction, the second carries it out.
  twin->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(QorDlgUser::GetWindowPath(dialog), "HeaderMaker") << "alone again, the plain name";
}

TEST_F(QorDlgUserTest, ARightClickOpensTheMenuOnTheContextualLineWithoutSelecting) {
  auto* list = new QorDlgMultiList(dialog, "LeftList", QorDlgLstMultiSelect);
  for (const char* text : {"Assembly", "Drafting", "Part"}) list->SetLine(text);
  auto* menu = new QorDlgContextualMenu(list, "LeftMenu");
  auto* item = new QorDlgPushItem(menu, "addWkb");
  list->SetSelect({0, 1});
  std::vector<int> shown;
  dialog->AddAnalyseNotificationCB(
      menu, menu->GetVisibilityNotification(),
      [&](QorCommand*, QorNotification* notification, QorCallbackData) {
        shown.push_back(static_cast<QorDlgVisibilityNotification*>(notification)->GetVisibility());
      },
      nullptr);
  RecordNotifications();

  EXPECT_EQ(QorDlgUser::Click(item).code, QOR_E_DLG_HIDDEN);
  ASSERT_TRUE(QorDlgUser::RightClick(list, 2));
  EXPECT_EQ(list->GetContextualLine(), 2);
  EXPECT_EQ(list->GetSelect(), (std::vector<int>{0, 1}));
  ASSERT_TRUE(QorDlgUser::Click(item));

  EXPECT_EQ(shown, (std::vector<int>{QorDlgShow, QorDlgHide}));
  EXPECT_EQ(heard, (std::vector<std::string>{"LeftMenu QorDlgVisibilityNotification",
                                             "LeftMenu QorDlgVisibilityNotification",
                                             "addWkb QorDlgMenuIActivateNotification"}));
}

TEST_F(QorDlgUserTest, ADoubleClickSelectsTheLineThenActivatesIt) {
  auto* list = new QorDlgSelectorList(dialog, "KeyList");
  for (const char* text : {"F1", "F2"}) list->SetLine(text);
  RecordNotifications();

  ASSERT_TRUE(QorDlgUser::DoubleClick(list, 1));
  ASSERT_TRUE(QorDlgUser::DoubleClick(list, 1));

  EXPECT_EQ(heard, (std::vector<std::string>{"KeyList QorDlgListSelectNotification",
                                             "KeyList QorDlgListActivateNotification",
                                             "KeyList QorDlgListActivateNotification"}));
}

TEST_F(QorDlgUserTest, WindowButtonsAndTheCloseBoxSendTheWindowsNotifications) {
  auto* keys = new QorFrmDialog(dialog, "SelectKey", 0xE00);
  keys->SetVisibility(QorDlgShow);
  // A new title does not change the button's role: PressOK still finds it, while Cancel is looked
  // up by name.
  keys->GetOKButton()->SetTitle("Add");
  RecordNotifications();

  ASSERT_TRUE(QorDlgUser::PressOK(keys));
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("SelectKey/Cancel")));
  // Closing only sends the notification; the window stays, since pressing its OK afterwards is
  // answered with greyed. That refused press adds nothing to heard.
  ASSERT_TRUE(QorDlgUser::CloseWindow(keys));
  keys->GetOKButton()->SetSensitivity(QorDlgDisable);
  EXPECT_EQ(QorDlgUser::PressOK(keys).code, QOR_E_DLG_GREYED);

  EXPECT_EQ(heard, (std::vector<std::string>{"SelectKey QorDlgDiaOKNotification",
                                             "SelectKey QorDlgDiaCANCELNotification",
                                             "SelectKey QorDlgWindCloseNotification"}));
}

TEST_F(QorDlgUserTest, FilesAreChosenAsTheFiltersAllow) {
  auto* files = new QorDlgStdFile(dialog, "fileBrowser", 512);
  QorUnicodeString labels[] = {"Bitmaps"};
  QorString patterns[] = {"*.bmp"};
  files->SetFilterStrings(labels, patterns, 1);
  files->SetDirectory("/icons");
  RecordNotifications();

  EXPECT_EQ(QorDlgUser::ChooseFiles(files, {"I_MyIcon.png"}).code, QOR_E_DLG_HIDDEN);
  files->SetVisibility(QorDlgShow);
  EXPECT_EQ(QorDlgUser::ChooseFiles(files, {"I_MyIcon.png"}).code, QOR_E_DLG_REFUSED);
  // Two files are refused here although both match "*.bmp". Letter case and further dots do not
  // disturb the pattern, so "I_My.Icon.BMP" is accepted.
  EXPECT_EQ(QorDlgUser::ChooseFiles(files, {"a.bmp", "b.bmp"}).code, QOR_E_DLG_REFUSED);
  ASSERT_TRUE(QorDlgUser::ChooseFiles(files, {"I_My.Icon.BMP"}));

  EXPECT_EQ(Utf8(files->GetSelection()), "/icons/I_My.Icon.BMP");
  EXPECT_EQ(Utf8(files->GetFileName()), "I_My.Icon.BMP");
  EXPECT_EQ(heard, std::vector<std::string>{"fileBrowser QorDlgDiaOKNotification"});
}

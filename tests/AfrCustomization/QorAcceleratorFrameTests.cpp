/*
 * Checks the accelerator editor inside a host dialog, driven by a simulated user. The fixture puts
 * the editor on the command Open, and the host stores each accelerator it is notified of in that
 * header and notes it in a list. The tests then compare the editor's text, the logged warning
 * boxes, that list and the headers' accelerators. A refused text opens a box that has to be
 * confirmed before the next text is tried: confirming brings the last accepted accelerator back,
 * and the helper clears the log. The key buttons and the key list write into the editor without
 * any check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAcceleratorFrame.h"
#include "QorCommandHeader.h"
#include "QorDlg.h"
#include "QorDlgTextRenderer.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Open has a second header of the same title (the same command started from elsewhere); Hidden and Ghost are
// commands the user cannot see; the favourite workbench has an accelerator of its own.
const char* const Definition = R"({
  "workbenches": [{"name": "PartShapes", "title": "Part Shapes", "accelerator": "Ctrl+Shift+P"}],
  "favourites": ["PartShapes"],
  "headers": [
    {"id": "Open", "title": "Open", "accelerator": "Ctrl+O", "longHelp": "Opens a document"},
    {"id": "OpenRecent", "title": "Open", "accelerator": "Ctrl+Alt+O"},
    {"id": "Save", "title": "Save", "accelerator": "Ctrl+S"},
    {"id": "Hidden", "title": "Hidden", "accelerator": "Ctrl+H", "visible": false},
    {"id": "Ghost", "title": "Ghost", "accelerator": "Ctrl+Q", "visible": false},
    {"id": "Quit", "title": "Quit", "accelerator": "Ctrl+Q"}
  ]
})";

// A dialog of the kind that embeds the editor: it applies every accepted accelerator to its command, as the
// command properties panel does.
class QorAcceleratorFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    // The box log and the reply policy are shared by all tests of the process, so each test starts
    // by clearing them.
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
    host = new QorFrmDialog(nullptr, "Host", 0xE00);
    frame = new QorAcceleratorFrame(host, Header("Open"));
    // Gives the editor its last accepted accelerator, Ctrl+O, which comes back after a refusal.
    // Setting it this way notifies no one.
    frame->SetAcceleratorText(Header("Open")->GetAccelerator());
    // The host learns only that something was accepted and asks the editor for the text. Storing
    // it at once matters: the next clash check compares with the headers as they are by then.
    host->AddAnalyseNotificationCB(
        frame, frame->GetAccelModifNotification(),
        [this](QorCommand*, QorNotification* notification, QorCallbackData) {
          EXPECT_EQ(notification, frame->GetAccelModifNotification());
          QorUnicodeString text;
          frame->GetAcceleratorText(text);
          sent.push_back(text.ConvertToUTF8().str());
          Header("Open")->SetAccelerator(text);
        },
        nullptr);
    host->SetVisibility(QorDlgShow);
  }
  // Only the host goes: the frame's own application window must outlive it.
  void TearDown() override {
    // The host is null when SetUp stopped early. Destruction is only requested here; processing
    // the pending events carries it out while the test frame still exists.
    if (host) host->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
    QorDlgBoxLog::Clear();
  }

  static QorCommandHeader* Header(const char* id) { return QorCommandHeader::GetHeaderFromList(id, 0); }
  // The identifier must be one of the definition's, as the header found is used without a test for
  // null.
  static std::string Accelerator(const char* id) {
    return Header(id)->GetAccelerator().ConvertToUTF8().str();
  }
  // A missing widget fails the test with the reason, but null is still returned; a caller that
  // uses the result directly relies on the widget being there.
  QorDialog* Widget(const char* path) const {
    QorString problem;
    QorDialog* widget = QorDlgUser::Find(path, &problem);
    EXPECT_NE(widget, nullptr) << problem.str();
    return widget;
  }
  QorDlgEditor* Editor() const { return dynamic_cast<QorDlgEditor*>(Widget("Host/AcceleratorText")); }
  std::string EditorText() const { return Editor()->GetText().ConvertToUTF8().str(); }

  // The user pastes all but the last key, then types it: the check runs once, on the whole text.
  void Enter(const std::string& text) {
    // Setting the text runs no check, while typing does. Alt+F6 is thus set as "Alt+F" and checked
    // once, when the 6 is typed. The text must not be empty: size() - 1 would wrap round and the
    // second substr would throw.
    Editor()->SetText(QorUnicodeString(text.substr(0, text.size() - 1).c_str()));
    ASSERT_TRUE(QorDlgUser::TypeText(Editor(), QorUnicodeString(text.substr(text.size() - 1).c_str())));
  }
  // The text of the one warning box shown since the log was last cleared; empty when none.
  static std::string Warning() {
    const auto& records = QorDlgBoxLog::GetRecords();
    // Several boxes give a text that equals no message, so the comparison in the test fails
    // instead of looking at the first box only.
    if (records.size() != 1) return records.empty() ? "" : "several boxes";
    EXPECT_EQ(records[0].windowName, "NotifyMode");
    EXPECT_EQ(records[0].style, 0x8100200u);
    return records[0].text.ConvertToUTF8().str();
  }
  static std::string Message(const char* key, const char* defaultText,
                             std::vector<QorUnicodeString> parameters = {}) {
    // Built from the same catalogue, key and default text as the editor's own warning, so the
    // comparison does not depend on whether the catalogue is found.
    return QorMsgCatalog::BuildMessage("QorDnDCustomize", key, parameters.data(),
                                       static_cast<int>(parameters.size()), defaultText)
        .ConvertToUTF8()
        .str();
  }
  // Closes the box and clears the log, so that the next Warning() counts from zero. Without it a
  // second refusal would read as "several boxes".
  void ConfirmWarning() {
    ASSERT_TRUE(QorDlgUser::PressOK(Widget("NotifyMode")));
    EXPECT_EQ(QorDlgUser::Find("NotifyMode"), nullptr);
    QorDlgBoxLog::Clear();
  }

  // Declared first, hence destroyed last: the frame and its headers outlive everything the test
  // made from them.
  QorTestFrame test{Definition};
  // Both pointers are plain: the host is destroyed through TearDown, and the editor, its child,
  // goes with it.
  QorFrmDialog* host = nullptr;
  QorAcceleratorFrame* frame = nullptr;
  std::vector<std::string> sent;
};

}  // namespace

TEST_F(QorAcceleratorFrameTest, ShowsTheEditorAndTheKeyButtonsWithTheirTexts) {
  // The renderer draws the dialog as text, with push buttons between square brackets.
  const std::string drawn = QorDlgTextRenderer::Render(host);
  for (const char* text :
       {"Keyboard Accelerator", "Accelerator:", "[ Ctrl ]", "[ Shift ]", "[ Alt ]", "[ Other... ]"})
    EXPECT_NE(drawn.find(text), std::string::npos) << text << " in\n" << drawn;
  EXPECT_EQ(EditorText(), "Ctrl+O");
  // Level 0 names the editor's own resource file, level 1 that of QorDlgFrame.
  EXPECT_EQ(frame->GetResourceFilename(0), "QorAcceleratorFrame");
  EXPECT_EQ(frame->GetResourceFilename(1), "QorDlgFrame");
  const QorMetaObject* meta = QorMetaObject::Find("AccelModifNotification");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetFramework(), "AfrCustomization");
}

TEST_F(QorAcceleratorFrameTest, SyntaxRulesRefuseTheTextEmptyTheEditorAndSendNothing) {
  struct Case {
    const char* text;
    const char* key;
    const char* defaultText;
  };
  // The letter case of the reserved Alt+F6 does not matter, hence its three rows. The other rows
  // give one or two examples for each rule.
  const Case cases[] = {
      {"alt+f6", "AltF6Warning.Title", "ALT+F6 is a reserved accelerator, please select another one"},
      {"Alt+F6", "AltF6Warning.Title", "ALT+F6 is a reserved accelerator, please select another one"},
      {"ALT+F6", "AltF6Warning.Title", "ALT+F6 is a reserved accelerator, please select another one"},
      {"Ctrl+Home", "HomeWarning.Title",
       "Home touch cannot be used in any accelerator combination, please select another one"},
      {"Shift_L", "SLWarning.Title",
       "Left and right touches are not differenciated for touches like Shift_L or Alt_R. These touches "
       "cannot be used as accelerator, please select another one"},
      {"Ctrl+Alt_R", "SLWarning.Title",
       "Left and right touches are not differenciated for touches like Shift_L or Alt_R. These touches "
       "cannot be used as accelerator, please select another one"},
      {"A+Ctrl", "KeyFirstWarning.Title",
       "Accelerator string cannot begin with a simple key, please select another one"},
      {"+A+B", "KeyCombinationWarning.Title",
       "Simple key combination cannot be used in any accelerator, please select another one"},
      {"Ctrl+A+A", "SameKeyWarning.Title",
       "Same key cannot be used more than once in any accelerator, please select another one"},
      {"Ctrl+A+Alt", "SameKeyWarning.Title",
       "Same key cannot be used more than once in any accelerator, please select another one"},
  };
  for (const Case& row : cases) {
    Enter(row.text);
    EXPECT_EQ(Warning(), Message(row.key, row.defaultText)) << row.text;
    // These rules empty the editor as soon as the box appears; the accepted text returns only when
    // the box is confirmed.
    EXPECT_EQ(EditorText(), "") << row.text;
    ConfirmWarning();
    EXPECT_EQ(EditorText(), "Ctrl+O") << row.text << ": the last accepted accelerator is back";
  }
  // No row may have reached the host, not even for a moment: the list would have kept it.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Accelerator("Open"), "Ctrl+O");
}

// Texts the character rules let through but no one could type: a key named twice, two keys, a modifier after
// the key. They are refused with the warnings of the rules they come nearest to, and never reach the host.
TEST_F(QorAcceleratorFrameTest, TextsThatCannotBeTypedAreRefusedAndNeverStored) {
  const char* const same =
      "Same key cannot be used more than once in any accelerator, please select another one";
  const char* const combination =
      "Simple key combination cannot be used in any accelerator, please select another one";
  const char* const keyFirst = "Accelerator string cannot begin with a simple key, please select another one";
  struct Case {
    const char* text;
    const char* key;
    const char* defaultText;
  };
  // Names are compared by meaning, not by spelling: control is another name for Ctrl, and f9 is
  // F9, so both rows count as a repeated key. Ctrl+F1+Shift is refused for its order alone, as the
  // modifier follows the key.
  const Case cases[] = {
      {"Ctrl+Shift+K+Ctrl+F9", "SameKeyWarning.Title", same},
      {"Ctrl+Ctrl+F1", "SameKeyWarning.Title", same},
      {"control+Ctrl+F1", "SameKeyWarning.Title", same},
      {"Ctrl+F9+f9", "SameKeyWarning.Title", same},
      {"Ctrl+K+F9", "KeyCombinationWarning.Title", combination},
      {"Ctrl+F1+Shift", "KeyCombinationWarning.Title", combination},
      {"F1+Ctrl", "KeyFirstWarning.Title", keyFirst},
  };
  for (const Case& row : cases) {
    Enter(row.text);
    EXPECT_EQ(Warning(), Message(row.key, row.defaultText)) << row.text;
    EXPECT_EQ(EditorText(), "") << row.text;
    ConfirmWarning();
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Accelerator("Open"), "Ctrl+O");
  // Typed key by key, the first key too many is refused as it comes: what was accepted before it stays.
  ASSERT_TRUE(QorDlgUser::ClearText(Editor()));
  // Checked after every character. Alt+Shift+K is accepted and stored when K arrives, the next "+"
  // leaves the text unfinished, and C makes a second simple key, which is refused. Confirming
  // therefore goes back to Alt+Shift+K and not to Ctrl+O.
  ASSERT_TRUE(QorDlgUser::TypeText(Editor(), "Alt+Shift+K+C"));
  EXPECT_EQ(Warning(), Message("KeyCombinationWarning.Title", combination));
  ConfirmWarning();
  EXPECT_EQ(Accelerator("Open"), "Alt+Shift+K");
  EXPECT_EQ(EditorText(), "Alt+Shift+K");
}

TEST_F(QorAcceleratorFrameTest, AcceptedTextsAreSentToTheHost) {
  // Each text lies just inside a rule: Home is refused only in a combination, Shift alone may go
  // with F1 though not with a letter, and in Ctrl++ the second plus is the key itself.
  for (const char* text : {"Home", "Shift+F1", "Ctrl+Shift+A", "Ctrl++", "Control+Shift++", "Ctrl+Alt+F5"}) {
    Enter(text);
    EXPECT_EQ(Warning(), "") << text;
    // The text stays as it was typed: Control is not rewritten to Ctrl.
    EXPECT_EQ(EditorText(), text);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"Home", "Shift+F1", "Ctrl+Shift+A", "Ctrl++", "Control+Shift++",
                                            "Ctrl+Alt+F5"}));
  EXPECT_EQ(Accelerator("Open"), "Ctrl+Alt+F5");
}

TEST_F(QorAcceleratorFrameTest, BlanksGoAtOnceAndTheAcceptedTextIsNotSentAgain) {
  ASSERT_TRUE(QorDlgUser::ClearText(Editor()));
  // Clearing the editor has itself sent an empty text, which is not part of what is checked here.
  sent.clear();
  // C, Ct and Ctr are not yet the name of a modifier, so each is sent as it is typed. Ctrl and
  // Ctrl+ are passed over, and J completes the fourth text.
  ASSERT_TRUE(QorDlgUser::TypeText(Editor(), "Ctrl + J"));
  EXPECT_EQ(EditorText(), "Ctrl+J");
  // Modifiers alone and a trailing "+" are an accelerator still being typed: neither accepted nor refused.
  EXPECT_EQ(sent, (std::vector<std::string>{"C", "Ct", "Ctr", "Ctrl+J"}));
  EXPECT_EQ(Warning(), "");
  // Once the blank is taken out the text equals the accepted one, so the count of sent texts stays
  // at four.
  ASSERT_TRUE(QorDlgUser::TypeText(Editor(), " "));
  EXPECT_EQ(EditorText(), "Ctrl+J");
  EXPECT_EQ(sent.size(), 4u);
}

TEST_F(QorAcceleratorFrameTest, EscAndShiftAloneAreRefusedButStayUntilTheBoxIsConfirmed) {
  struct Case {
    const char* text;
    const char* key;
    const char* defaultText;
  };
  // Shift needs another modifier only before a letter or a digit; Shift+F1 is accepted in the test
  // above.
  const Case cases[] = {
      {"esc", "EscWarning.Title", "Esc is already used"},
      {"ESC", "EscWarning.Title", "Esc is already used"},
      {"Shift+A", "ShiftWarning.Title", "Shift cannot be only combined with either a letter or a figure"},
      {"Shift+1", "ShiftWarning.Title", "Shift cannot be only combined with either a letter or a figure"},
  };
  for (const Case& row : cases) {
    Enter(row.text);
    EXPECT_EQ(Warning(), Message(row.key, row.defaultText)) << row.text;
    // Unlike after the syntax rules, the refused text can still be read behind the box, and is
    // replaced only on confirmation.
    EXPECT_EQ(EditorText(), row.text);
    ConfirmWarning();
    EXPECT_EQ(EditorText(), "Ctrl+O");
  }
  EXPECT_TRUE(sent.empty());
}

TEST_F(QorAcceleratorFrameTest, EmptyingTheEditorTakesTheAcceleratorFromEveryHeaderOfTheCommand) {
  ASSERT_TRUE(QorDlgUser::ClearText(Editor()));
  EXPECT_EQ(Warning(), "");
  // An empty text is accepted like any other and sent once.
  EXPECT_EQ(sent, (std::vector<std::string>{""}));
  // The two values have different sources: the host's callback stores the empty text in Open,
  // while the editor itself marks OpenRecent, the header of the same title, with QorAfrNull. Save
  // and Hidden have other titles and keep theirs.
  EXPECT_EQ(Accelerator("Open"), "");
  EXPECT_EQ(Accelerator("OpenRecent"), "QorAfrNull");
  EXPECT_EQ(Accelerator("Save"), "Ctrl+S");
  EXPECT_EQ(Accelerator("Hidden"), "Ctrl+H");
}

TEST_F(QorAcceleratorFrameTest, ClashesWithCommands) {
  // The command's other header and an invisible command give the accelerator up silently.
  Enter("Ctrl+Alt+O");
  // Ctrl+H belongs to another command, but an invisible one: the user could not find out who holds
  // it, so it is taken over without a box.
  Enter("Ctrl+H");
  EXPECT_EQ(Warning(), "");
  // Both texts were sent, so Open now holds Ctrl+H, and that is what a later refusal brings back.
  EXPECT_EQ(sent, (std::vector<std::string>{"Ctrl+Alt+O", "Ctrl+H"}));
  EXPECT_EQ(Accelerator("OpenRecent"), "QorAfrNull");
  EXPECT_EQ(Accelerator("Hidden"), "QorAfrNull");

  // A visible command keeps it and is named; the invisible one before it in the list has lost it already.
  Enter("ctrl+q");
  // Accelerators are compared without regard to case, so ctrl+q meets Ctrl+Q. The message is given
  // the text as typed and the title of the command that keeps it.
  EXPECT_EQ(Warning(),
            Message("AcceleratorWarning.Title", "This accelerator is already used", {"ctrl+q", "Quit"}));
  EXPECT_EQ(EditorText(), "ctrl+q");
  // Ghost stands before Quit in the definition and gives its accelerator up on the way, even
  // though the text is refused in the end.
  EXPECT_EQ(Accelerator("Ghost"), "QorAfrNull");
  EXPECT_EQ(Accelerator("Quit"), "Ctrl+Q");
  ConfirmWarning();
  EXPECT_EQ(EditorText(), "Ctrl+H");
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(QorAcceleratorFrameTest, ClashWithAFavouriteWorkbenchIsRefusedNamingIt) {
  // The order of the modifiers does not count: this is the workbench's Ctrl+Shift+P. The warning
  // names the workbench by its title, not by its identifier.
  Enter("Shift+Ctrl+P");
  EXPECT_EQ(Warning(), Message("FavAcceleratorWarning.Title", "This accelerator is already used",
                               {"Shift+Ctrl+P", "Part Shapes"}));
  EXPECT_EQ(EditorText(), "Shift+Ctrl+P");
  ConfirmWarning();
  EXPECT_TRUE(sent.empty());
}

TEST_F(QorAcceleratorFrameTest, KeyButtonsInsertAtTheCaretWithoutChecking) {
  ASSERT_TRUE(QorDlgUser::ClearText(Editor()));
  sent.clear();
  // Into an empty editor the button writes the bare key name; the second click adds the "+" that
  // joins the two.
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Accelerators/Ctrl")));
  EXPECT_EQ(EditorText(), "Ctrl");
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Accelerators/Shift")));
  EXPECT_EQ(EditorText(), "Ctrl+Shift");

  Editor()->SetText("Ctrl+A");
  // Position 4 is just behind "Ctrl", so the button inserts "+Shift" there and the rest of the
  // text, "+A", moves on.
  ASSERT_TRUE(QorDlgUser::SetCaret(Editor(), 4, 4));
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Accelerators/Shift")));
  EXPECT_EQ(EditorText(), "Ctrl+Shift+A");
  // The caret goes to the end of the whole text, 12 characters, and not behind the inserted key,
  // which ends at 10.
  EXPECT_EQ(Editor()->GetCaretPosition(), 12);

  // A key pressed with the caret at the start goes to the end.
  ASSERT_TRUE(QorDlgUser::SetCaret(Editor(), 0, 0));
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Accelerators/Alt")));
  EXPECT_EQ(EditorText(), "Ctrl+Shift+A+Alt");
  // Ctrl+Shift+A+Alt would be refused if typed; pressing buttons neither warns nor sends.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Warning(), "");
}

TEST_F(QorAcceleratorFrameTest, OtherOpensAKeyListThatAddsKeysUntilClosed) {
  // Replaces the fixture's Ctrl+O without a check, so that the added keys have a plain text to
  // follow.
  Editor()->SetText("Ctrl");
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Other")));
  auto* dialog = dynamic_cast<QorFrmDialog*>(Widget("SelectKey"));
  auto* list = dynamic_cast<QorDlgList*>(Widget("SelectKey/KeyList"));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(dialog->IsOnScreen());
  EXPECT_EQ(dialog->GetOKButton()->GetTitle(), QorUnicodeString("Add"));
  EXPECT_EQ(dialog->GetCancelButton()->GetTitle(), QorUnicodeString("Close"));
  EXPECT_EQ(list->GetLine(0), QorUnicodeString("Ctrl"));
  EXPECT_EQ(list->LocateLine("F5") >= 0, true);
  // The list leaves out the left and right variants, which the editor refuses when they are typed.
  // LocateLine answers -1 for a line that is not there.
  for (const char* variant : {"Ctrl_L", "Ctrl_R", "Shift_L", "Shift_R", "Alt_L", "Alt_R"})
    EXPECT_EQ(list->LocateLine(variant), -1) << variant;

  // A double click adds the key at once and leaves the list open for the next one.
  ASSERT_TRUE(QorDlgUser::DoubleClick(list, list->LocateLine("F5")));
  EXPECT_EQ(EditorText(), "Ctrl+F5");
  ASSERT_TRUE(QorDlgUser::SelectLine(list, list->LocateLine("Shift")));
  // OK carries the title "Add" and does not close the dialog; only Cancel, titled "Close", does.
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(EditorText(), "Ctrl+F5+Shift");
  ASSERT_TRUE(QorDlgUser::PressCancel(dialog));
  EXPECT_EQ(QorDlgUser::Find("SelectKey"), nullptr);
  EXPECT_TRUE(sent.empty());
}

// The key list's buttons come from the texts of the language, as its title does.
TEST_F(QorAcceleratorFrameTest, AFrenchUserReadsTheKeyListButtonsInFrench) {
  // The language is a setting of the whole process, so it is kept here and put back at the end for
  // the tests that follow.
  const QorString language = QorFrameEnvironment::GetLanguage();
  QorFrameEnvironment::SetLanguage("fr");
  // The key list is opened after the change of language, so its texts are looked up in French; the
  // host dialog was already built before.
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Other")));
  auto* dialog = dynamic_cast<QorFrmDialog*>(Widget("SelectKey"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetOKButton()->GetTitle(), QorUnicodeString("Ajouter"));
  EXPECT_EQ(dialog->GetCancelButton()->GetTitle(), QorUnicodeString("Fermer"));
  EXPECT_EQ(dialog->GetTitle(), QorUnicodeString("Touches"));
  ASSERT_TRUE(QorDlgUser::PressCancel(dialog));
  QorFrameEnvironment::SetLanguage(language);
}

// A second press of Other brings the open key list forward rather than open a copy nobody could name.
TEST_F(QorAcceleratorFrameTest, OtherBringsTheOpenKeyListForwardAndItClosesOnItsOwn) {
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Other")));
  auto* list = dynamic_cast<QorDlgWindow*>(QorDlgUser::Find("SelectKey"));
  ASSERT_NE(list, nullptr);
  // Read before the second click, as a window brought forward gets a higher order than it had.
  const unsigned long long shown = list->GetStackingOrder();
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Other")));
  int lists = 0;
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (window->GetName() == "SelectKey") ++lists;
  // Counting the windows by name would reveal a second list, which a lookup by path could not tell
  // from the first.
  EXPECT_EQ(lists, 1);
  EXPECT_GT(list->GetStackingOrder(), shown) << "brought forward";
  ASSERT_TRUE(QorDlgUser::DoubleClick(Widget("SelectKey/KeyList"), 0));
  EXPECT_EQ(EditorText(), "Ctrl+O+Ctrl");
  // Closed through the window itself this time, not by its Close button; the editor must notice
  // that too, or the next press of Other would open nothing.
  ASSERT_TRUE(QorDlgUser::CloseWindow(list));
  EXPECT_EQ(QorDlgUser::Find("SelectKey"), nullptr);
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/Other")));
  EXPECT_NE(QorDlgUser::Find("SelectKey"), nullptr) << "a closed list opens again";
}

TEST_F(QorAcceleratorFrameTest, TextsSetByTheHostAreTakenAsAccepted) {
  // QorAfrNull marks a header whose accelerator was taken away; the editor shows it as an empty
  // text and never as that word.
  frame->SetAcceleratorText("QorAfrNull");
  EXPECT_EQ(EditorText(), "");
  frame->SetAcceleratorText("Ctrl+K");
  QorUnicodeString text;
  frame->GetAcceleratorText(text);
  EXPECT_EQ(text, QorUnicodeString("Ctrl+K"));
  // Typing what the host has just set is no change, so nothing is sent. Had the set text not been
  // taken as accepted, Ctrl+K would appear in the list.
  Enter("Ctrl+K");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(Warning(), "");
}

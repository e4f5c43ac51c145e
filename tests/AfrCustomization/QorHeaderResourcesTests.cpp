/*
 * Drives the panel that edits a command's title, alias, accelerator and icon the way a user does,
 * then compares the command header with what the screen shows. One fixture puts the panel into a
 * bare window, the other opens the Customize dialog and reaches the panel through the Commands
 * page. Typed text passes from an editor through the checks into the header; a refused text leaves
 * the former value there and a warning in the box log. Each test gets a fresh frame from a JSON
 * definition, but the box log and the script container directory are static state and are reset
 * around each test. Windows are destroyed with a delay, so pending events must be processed before
 * a window of the same name is opened again.
 */
#include "QorHeaderResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAcceleratorFrame.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlg.h"
#include "QorDlgList.h"
#include "QorDlgTextRenderer.h"
#include "QorDnDCustomize.h"
#include "QorIconBrowse.h"
#include "QorMsgCatalog.h"
#include "QorScriptServices.h"
#include "QorTestFrame.h"
#include "QorTwoListFrame.h"
#include "QorUserSimulation.h"

namespace {

// Line has no pressed or focused icon of its own, Save has both; Circle's alias is taken.
const char* const Definition = R"({
  "headers": [
    {"id": "Line", "title": "Line", "category": "Sketch", "alias": "ln", "accelerator": "Ctrl+L",
     "icon": "I_Line"},
    {"id": "Save", "title": "Save", "category": "File", "accelerator": "Ctrl+S", "icon": "I_Save",
     "icons": {"2": "IP_Disk", "4": "IF_Disk"}},
    {"id": "Circle", "title": "Circle", "category": "Sketch", "alias": "ci"},
    {"id": "Mirror", "title": "Mirror", "category": "Sketch"}
  ]
})";

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// The panel in a window of its own, as the filter customisation dialog holds it, or with a command.
class QorHeaderResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    // Box log, reply policy and container directory are not part of the test frame, so an earlier
    // test could have left something in them.
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
    QorSetScriptContainerDirectory("");
  }
  void TearDown() override {
    // The host is null when a test never opened it or has destroyed it itself. Destruction is only
    // requested here; the event loop below carries it out while the frame still exists, as the
    // members are destroyed after TearDown.
    if (host) host->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
    QorDlgBoxLog::Clear();
    QorSetScriptContainerDirectory("");
  }

  // The host gets its title before the panel is made, because the title decides whether the panel
  // works in filter mode. A null identifier opens the panel without a command.
  QorHeaderResources* Open(const char* id, const QorUnicodeString& hostTitle = QorUnicodeString("Host")) {
    host = new QorFrmDialog(nullptr, "Host", 0xE00);
    host->SetTitle(hostTitle);
    panel = new QorHeaderResources(host, id ? Header(id) : nullptr, nullptr);
    host->SetVisibility(QorDlgShow);
    return panel;
  }

  static QorCommandHeader* Header(const char* id) { return QorCommandHeader::GetHeaderFromList(id, 0); }
  // Reports a missing widget as a failure, with the reason Find gives. Where a widget is expected
  // to be absent, the tests call QorDlgUser::Find directly.
  static QorDialog* Widget(const char* path) {
    QorString problem;
    QorDialog* widget = QorDlgUser::Find(path, &problem);
    EXPECT_NE(widget, nullptr) << problem.str();
    return widget;
  }
  static QorDlgEditor* Editor(const char* name) {
    return dynamic_cast<QorDlgEditor*>(Widget((std::string("Host/") + name).c_str()));
  }
  static std::string Text(const char* editor) { return Utf8(Editor(editor)->GetText()); }
  // Selects the editor's text and types over it, key by key.
  static void TypeOver(const char* editor, const char* text) {
    // The whole text is selected rather than cleared: a cleared title or alias editor gets the
    // current value back at once, and the new keys would be added to that. With a selection the
    // first key replaces everything.
    QorDlgEditor* edit = Editor(editor);
    ASSERT_TRUE(QorDlgUser::SetCaret(edit, 0, edit->GetText().GetLengthInChar()));
    ASSERT_TRUE(QorDlgUser::TypeText(edit, QorUnicodeString(text)));
  }
  // The user pastes all but the last key of an accelerator, then types it: the editor checks the whole text.
  static void EnterAccelerator(const char* text) {
    // For "Ctrl+Shift+L" the editor is set to "Ctrl+Shift+" and only the L is typed. SetText alone
    // does not put the text into the command, the typed key does. The text needs at least one
    // character.
    const std::string keys(text);
    Editor("AcceleratorText")->SetText(QorUnicodeString(keys.substr(0, keys.size() - 1).c_str()));
    ASSERT_TRUE(QorDlgUser::TypeText(Editor("AcceleratorText"),
                                     QorUnicodeString(keys.substr(keys.size() - 1).c_str())));
  }
  // Reading does not empty the log, so the result grows with each box until ConfirmWarning clears
  // it. A box of another window or style fails the test but is still listed.
  static std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const QorDlgBoxRecord& box : QorDlgBoxLog::GetRecords()) {
      EXPECT_EQ(box.windowName, "NotifyMode");
      EXPECT_EQ(box.style, 0x8100200u);
      texts.push_back(Utf8(box.text));
    }
    return texts;
  }
  // The expected text is built from the same catalogue and key that the panel's message comes
  // from, so the tests do not depend on its wording. The parameters must be in the order the
  // message takes them.
  static std::string Message(const char* key, std::vector<QorUnicodeString> parameters) {
    return Utf8(QorMsgCatalog::BuildMessage("QorDnDCustomize", key, parameters.data(),
                                            static_cast<int>(parameters.size()), QorUnicodeString()));
  }
  // Closes the message as the user does and clears the log, so that a later Warnings() lists only
  // what came afterwards.
  static void ConfirmWarning() {
    ASSERT_TRUE(QorDlgUser::PressOK(Widget("NotifyMode")));
    QorDlgBoxLog::Clear();
  }
  // A macro of the current script container, titled title, as the Commands page makes them.
  QorCommandHeader* Macro(const char* name, const char* title) {
    // The macro's file and its header belong together: for Bolt the file is Bolt.macro in the
    // container directory, and the identifier is that directory, a backslash and BoltID.
    QorWriteFile(macros / (std::string(name) + ".macro"), "");
    QorSetScriptContainerDirectory(QorString(macros.str()));
    const QorString id(macros.str() + "\\" + name + "ID");
    auto* header = new QorRuntimeHeader(id, "", "", QorString(), 1);
    header->SetTitle(QorUnicodeString(title));
    header->SetCategory2(QorUnicodeString("Macros"));
    return header;
  }

  // Declared first and therefore destroyed last, after the temporary directory. The two pointers
  // below own nothing: both are set by Open, and the panel may be used only while its host lives.
  QorTestFrame test{Definition};
  QorTempDir macros;
  QorFrmDialog* host = nullptr;
  QorHeaderResources* panel = nullptr;
};

}  // namespace

TEST_F(QorHeaderResourcesTest, ShowsTheCommandsTitleAliasAcceleratorAndIcon) {
  Open("Line");
  EXPECT_EQ(Text("edTitle"), "Line");
  EXPECT_EQ(Text("AliasText"), "ln");
  EXPECT_EQ(Text("AcceleratorText"), "Ctrl+L");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Line");
  // The labels are looked for in the drawn text of the whole window, so a label that exists but is
  // not drawn fails as well.
  const std::string drawn = QorDlgTextRenderer::Render(host);
  for (const char* text : {"Command Properties", "Name:", "User alias:", "Icon:", "Browse...", "Reset..."})
    EXPECT_NE(drawn.find(text), std::string::npos) << text << "\n" << drawn;

  // Circle has neither accelerator nor icon. Values of Line must not linger: the accelerator
  // editor becomes empty and the picture falls back to I_Empty.
  panel->SetHeader(Header("Circle"));
  EXPECT_EQ(Text("edTitle"), "Circle");
  EXPECT_EQ(Text("AcceleratorText"), "");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Empty");
}

TEST_F(QorHeaderResourcesTest, AnnouncesTheShownCommandsAcceleratorToItsSubscribers) {
  // Zero means that no callback came, -1 that it came with another kind of notification.
  int type = 0;
  void* announced = nullptr;
  // The subscription is on Save alone and is made before the panel opens with Line, so only the
  // switch to Save can set the two variables.
  Header("Save")->GetCallbackManager()->AddCallback(
      QorCommandHeader::SetAcceleratorEvent(),
      [&](QorCallbackManager*, const QorString&, QorNotification* notification, void* client, void*) {
        auto* dnd = dynamic_cast<QorFrameDnDNotification*>(notification);
        type = dnd ? dnd->GetType() : -1;
        announced = client;
      });
  Open("Line")->SetHeader(Header("Save"));
  EXPECT_EQ(type, 14);
  // The client data of the announcement is the header itself.
  EXPECT_EQ(announced, Header("Save"));
}

TEST_F(QorHeaderResourcesTest, EveryKeyOfTheTitleGoesIntoTheCommand) {
  Open("Line");
  TypeOver("edTitle", "Polyline");
  // No confirming key is needed: P, Po and so on have each gone into the header, and the last key
  // completes it.
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Polyline");
  // An ordinary command may share a title, in any case.
  TypeOver("edTitle", "MIRROR");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "MIRROR");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(QorHeaderResourcesTest, AMacrosTitleIsRefusedAtTheKeyThatCompletesIt) {
  // The macro's title differs from the typed text in case only, so this also shows that the
  // comparison ignores case.
  Macro("Bolt", "Make Bolt");
  Open("Line");
  TypeOver("edTitle", "make bol");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "make bol");
  EXPECT_TRUE(Warnings().empty());

  ASSERT_TRUE(QorDlgUser::TypeText(Editor("edTitle"), QorUnicodeString("t")));
  // The warning quotes the text as typed, "make bolt", not the macro's own spelling "Make Bolt".
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{Message("TitleWarning.Title", {QorUnicodeString("make bolt")})});
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "make bol");
  ConfirmWarning();
  // Once the message is confirmed, the editor is back at the last accepted text, so screen and
  // command agree again.
  EXPECT_EQ(Text("edTitle"), "make bol");
}

// An ordinary command listed before the macro does not let its title through.
TEST_F(QorHeaderResourcesTest, AMacroBehindAnOrdinaryCommandOfTheSameTitleStillRefusesIt) {
  // The macro shares its title with the definition's Mirror, which exists already. A search that
  // stopped at the first header of that title would find the ordinary command and let the text
  // pass.
  Macro("Flip", "Mirror");
  Open("Line");
  TypeOver("edTitle", "Mirror");
  // Five keys up to "Mirro" are free; only the sixth completes the title, hence a single warning.
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Mirro");
}

TEST_F(QorHeaderResourcesTest, AnAliasOfAnotherCommandIsRefusedWithBothTexts) {
  Open("Line");
  TypeOver("AliasText", "CI");
  // "CI" clashes with Circle's "ci", as case does not count. The parameters are the alias as typed
  // and the title of the command that holds it.
  EXPECT_EQ(Warnings(), std::vector<std::string>{Message(
                            "AliasWarning.Title", {QorUnicodeString("CI"), QorUnicodeString("Circle")})});
  EXPECT_NE(Warnings()[0].find("\"CI\""), std::string::npos);
  EXPECT_NE(Warnings()[0].find("\"Circle\""), std::string::npos);
  // The alias stays what the key before made it.
  EXPECT_EQ(Utf8(Header("Line")->GetUserAlias()), "C");
  ConfirmWarning();
  EXPECT_EQ(Text("AliasText"), "C");

  // Its own alias typed again changes nothing and warns of nothing; a free one is taken.
  TypeOver("AliasText", "C");
  // Both steps, "p" and "pl", are free, so each is taken without a warning.
  TypeOver("AliasText", "pl");
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(Utf8(Header("Line")->GetUserAlias()), "pl");
}

TEST_F(QorHeaderResourcesTest, AClearedEditorGetsTheCurrentValueBack) {
  for (const char* editor : {"edTitle", "AliasText"}) {
    SCOPED_TRACE(editor);
    Open("Line");
    const std::string before = Text(editor);
    ASSERT_TRUE(QorDlgUser::ClearText(Editor(editor)));
    // The empty text does not reach the command: the editor shows the former value again and the
    // header is unchanged, without any message.
    EXPECT_EQ(Text(editor), before);
    EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Line");
    EXPECT_EQ(Utf8(Header("Line")->GetUserAlias()), "ln");
    EXPECT_TRUE(Warnings().empty());
    // The old window has to be gone before the next round opens another one called Host, or its
    // path could lead to the old editors.
    host->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
    // Keeps TearDown from asking a destroyed window to destroy itself.
    host = nullptr;
  }
}

TEST_F(QorHeaderResourcesTest, AnAcceptedAcceleratorGoesIntoTheCommandUnlessTheEditorIsGreyed) {
  Open("Line");
  EnterAccelerator("Ctrl+Shift+L");
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "Ctrl+Shift+L");
  // Unlike title and alias, an accelerator may be taken away: the empty text is stored.
  ASSERT_TRUE(QorDlgUser::ClearText(Editor("AcceleratorText")));
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "");

  // 16 greys the editor and 8 makes it usable again. The user's keys are refused while it is grey,
  // so the test checks the error code and not just a failure.
  panel->SetAcceleratorSensitivity(16);
  EXPECT_EQ(QorDlgUser::TypeText(Editor("AcceleratorText"), QorUnicodeString("C")).code, QOR_E_DLG_GREYED);
  panel->SetAcceleratorSensitivity(8);
  EXPECT_TRUE(QorDlgUser::TypeText(Editor("AcceleratorText"), QorUnicodeString("C")));
}

TEST_F(QorHeaderResourcesTest, TheIconButtonPressedTwiceClosesTheBrowserItOpened) {
  Open("Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/edIconNormal")));
  QorIconBrowse* browser = panel->GetIconBrowser();
  ASSERT_NE(browser, nullptr);
  // The button is a toggle: with a browser open, a press closes it, and the panel drops its
  // pointer along with the window.
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/edIconNormal")));
  EXPECT_EQ(panel->GetIconBrowser(), nullptr);
  EXPECT_EQ(QorDlgUser::Find("IconBrowser"), nullptr);
  // A third press opens a new one.
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/edIconNormal")));
  EXPECT_NE(panel->GetIconBrowser(), nullptr);
  panel->GetIconBrowser()->Cancel(nullptr, nullptr);
  // Lets anything the cancelled browser has put off finish before TearDown takes the host away.
  QorDlgEventLoop::ProcessPending();
}

TEST_F(QorHeaderResourcesTest, ResetOfTheCommandPutsBackItsDefaultsAndDerivesMissingIconVariants) {
  Open("Line");
  QorCommandHeader* line = Header("Line");
  TypeOver("edTitle", "Polyline");
  TypeOver("AliasText", "pl");
  EnterAccelerator("Ctrl+Shift+L");
  // Changed directly in the header, so all four values the reset has to restore now differ from
  // their defaults.
  line->SetIconName("I_Circle", 0);
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
  // The dialog opens with the choice that resets only the command shown, which is why OK alone is
  // enough here.
  EXPECT_EQ(dynamic_cast<QorDlgRadioButton*>(Widget("ResetDialog/RadioButton1"))->GetState(), QorDlgCheck);
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("ResetDialog")));
  EXPECT_EQ(QorDlgUser::Find("ResetDialog"), nullptr);

  EXPECT_EQ(Utf8(line->GetTitle()), "Line");
  EXPECT_EQ(Utf8(line->GetUserAlias()), "ln");
  EXPECT_EQ(Utf8(line->GetAccelerator()), "Ctrl+L");
  EXPECT_EQ(line->GetIconName(0), "I_Line");
  // Line defines no variants, so they are derived from its normal icon by changing the prefix:
  // I_Line gives IP_Line at index 2 and IF_Line at index 4.
  EXPECT_EQ(line->GetIconName(2), "IP_Line");
  EXPECT_EQ(line->GetIconName(4), "IF_Line");
  // The panel must show the restored values at once, without the command being set again.
  EXPECT_EQ(Text("edTitle"), "Line");
  EXPECT_EQ(Text("AliasText"), "ln");
  EXPECT_EQ(Text("AcceleratorText"), "Ctrl+L");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Line");

  // A command with variants of its own gets them back.
  QorCommandHeader* save = Header("Save");
  // Save brings variants of its own, so index 2 has to return to IP_Disk and not to a name derived
  // from I_Save.
  save->SetIconName("IP_Other", 2);
  panel->SetHeader(save);
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("ResetDialog")));
  EXPECT_EQ(save->GetIconName(2), "IP_Disk");
  EXPECT_EQ(save->GetIconName(4), "IF_Disk");
}

TEST_F(QorHeaderResourcesTest, TheResetDialogCancelledOrClosedChangesNothing) {
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "close box" : "Cancel");
    // The host stays open for the second round, whose title is already "Polyline" and is typed
    // over with the same text.
    if (!host) Open("Line");
    TypeOver("edTitle", "Polyline");
    ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
    // Pressed again, the button brings the open dialog back rather than a second one.
    ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
    QorDialog* dialog = Widget("ResetDialog");
    ASSERT_TRUE(close ? QorDlgUser::CloseWindow(dialog) : QorDlgUser::PressCancel(dialog));
    EXPECT_EQ(QorDlgUser::Find("ResetDialog"), nullptr);
    // The title typed before the dialog opened is still there; a reset would have brought back
    // "Line".
    EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Polyline");
  }
}

TEST_F(QorHeaderResourcesTest, InAFilterDialogThePanelHasNoAliasIconsOrResetAndIsFilledByValues) {
  // The host carries the title of the filter customisation dialog, taken from the message
  // catalogue, and that is what puts the panel into filter mode.
  Open(nullptr, GetCustomFiltersText("QorAfrCustomFiltersDialog.FilterCustomization.Title",
                                     QorUnicodeString("NOT_FOUND")));
  EXPECT_TRUE(panel->IsFilterMode());
  // Alias label and editor do not exist at all in filter mode, whereas the icon widgets and the
  // reset button exist but are not shown. That is why the two groups are checked differently.
  EXPECT_EQ(QorDlgUser::Find("Host/AliasText"), nullptr);
  EXPECT_EQ(QorDlgUser::Find("Host/Alias"), nullptr);
  for (const char* hidden : {"Host/Icons", "Host/laIconNormal", "Host/ResetButtons"})
    EXPECT_FALSE(Widget(hidden)->IsOnScreen()) << hidden;

  // Without a command there is no header to read or write, so the values go in and come out
  // through SetValues and GetValues.
  panel->SetValues(QorUnicodeString("Points only"), QorUnicodeString("Ctrl+Alt+P"), "I_Point");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Point");
  TypeOver("edTitle", "Vertices");
  // The alias starts with a text of its own to prove that GetValues empties it rather than leaving
  // it untouched.
  QorUnicodeString title, accelerator, alias("left alone");
  panel->GetValues(title, accelerator, alias);
  EXPECT_EQ(Utf8(title), "Vertices");
  EXPECT_EQ(Utf8(accelerator), "Ctrl+Alt+P");
  EXPECT_EQ(Utf8(alias), "");

  // Any other host title keeps the whole panel.
  host->RequestDelayedDestruction();
  // The filter window must really be gone before Open makes a second window with the name Host.
  QorDlgEventLoop::ProcessPending();
  Open(nullptr);
  EXPECT_FALSE(panel->IsFilterMode());
  EXPECT_TRUE(Widget("Host/ResetButtons")->IsOnScreen());
}

// --- In the Customize dialog ---

namespace {

// Sketch holds Line, Arc, Circle and a hidden command; Save is of another category.
const char* const CustomizeDefinition = R"({
  "headers": [
    {"id": "Line", "title": "Line", "category": "Sketch", "alias": "ln", "accelerator": "Ctrl+L",
     "icon": "I_Line"},
    {"id": "Arc", "title": "Arc", "category": "Sketch", "icon": "I_Arc"},
    {"id": "Circle", "title": "Circle", "category": "Sketch", "alias": "ci", "icon": "I_Circle"},
    {"id": "Hidden", "title": "Hidden", "category": "Sketch", "visible": false},
    {"id": "Save", "title": "Save", "category": "File", "accelerator": "Ctrl+S", "icon": "I_Save"}
  ]
})";

// Runs the panel inside the real Customize dialog, so that category list, command list and panel
// work on the same selected command. The dialog is started by a command header and then found
// through the global CustomizeCommand.
class QorHeaderResourcesInCustomizeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorDlgBoxLog::Clear();
    QorSetScriptContainerDirectory("");
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &commandsPage, 1);
    ASSERT_EQ(header->StartCommand(), S_OK);
    dialog = dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    // The pointer is null when the test has closed the dialog itself. OK still puts pending editor
    // texts through the checks and may raise a message, so the log is cleared only afterwards.
    if (CustomizeCommand) QorDlgUser::PressOK(CustomizeCommand);
    QorDlgBoxLog::Clear();
    QorSetScriptContainerDirectory("");
  }

  // Takes a path below the Customize dialog, such as "comList" or "HeaderResources/Ctrl", and
  // reports a missing widget as a failure with the reason.
  static QorDialog* Widget(const char* name) {
    QorString problem;
    QorDialog* widget = QorDlgUser::Find((std::string("DragDropCustomize/") + name).c_str(), &problem);
    EXPECT_NE(widget, nullptr) << problem.str();
    return widget;
  }
  static QorDlgSelectorList* List(const char* name) {
    return dynamic_cast<QorDlgSelectorList*>(Widget(name));
  }
  static QorCommandHeader* Header(const char* id) { return QorCommandHeader::GetHeaderFromList(id, 0); }
  static std::vector<std::string> Lines(const char* name) {
    std::vector<std::string> lines;
    QorDlgSelectorList* list = List(name);
    // A missing list has already been reported by Widget; here it just gives no lines.
    for (int line = 0; list && line < list->GetLineCount(); ++line)
      lines.push_back(Utf8(list->GetLine(line)));
    return lines;
  }
  // Chooses the category, then the command, as the user does.
  static void Choose(const char* category, const char* title) {
    ASSERT_TRUE(
        QorDlgUser::SelectLine(List("catList"), List("catList")->LocateLine(QorUnicodeString(category))));
    // The command list is looked up only after the category was chosen, because that choice
    // decides which commands it holds.
    ASSERT_TRUE(
        QorDlgUser::SelectLine(List("comList"), List("comList")->LocateLine(QorUnicodeString(title))));
  }
  QorHeaderResources* Panel() const { return dialog->GetResourcesPanel(); }
  static void TypeOver(const char* editor, const char* text) {
    auto* edit = dynamic_cast<QorDlgEditor*>(Widget(editor));
    ASSERT_TRUE(QorDlgUser::SetCaret(edit, 0, edit->GetText().GetLengthInChar()));
    ASSERT_TRUE(QorDlgUser::TypeText(edit, QorUnicodeString(text)));
  }
  // RadioButton1 resets the selected command, RadioButton2 the commands of the list. The helper
  // goes through the button, the dialog and OK like the user.
  static void Reset(const char* choice) {
    ASSERT_TRUE(QorDlgUser::Click(Widget("ResetButtons")));
    ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find((std::string("ResetDialog/") + choice).c_str())));
    ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("ResetDialog")));
  }

  QorTestFrame test{CustomizeDefinition};
  // A member rather than a local of SetUp: the command gets its address, and the dialog lives on
  // until the test or TearDown closes it.
  int commandsPage = 3;
  QorDnDCustomize* dialog = nullptr;
};

}  // namespace

TEST_F(QorHeaderResourcesInCustomizeTest, PropertiesAndADoubleClickShowTheSelectedCommandAndHideItAgain) {
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->IsOnScreen());
  // Nothing is selected in a category without commands: the button does nothing.
  ASSERT_TRUE(
      QorDlgUser::SelectLine(List("catList"), List("catList")->LocateLine(QorUnicodeString("Macros"))));
  // The press itself succeeds, as the button is not greyed; it merely has no command to show.
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  EXPECT_FALSE(Panel()->IsOnScreen());

  Choose("Sketch", "Circle");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  EXPECT_TRUE(Panel()->IsOnScreen());
  EXPECT_EQ(Panel()->GetHeader(), Header("Circle"));
  EXPECT_EQ(Utf8(Widget("properties")->GetTitle()), "Hide Properties");
  // With the panel open, a new selection is enough to switch it to the other command.
  ASSERT_TRUE(QorDlgUser::SelectLine(List("comList"), List("comList")->LocateLine(QorUnicodeString("Line"))));
  EXPECT_EQ(Utf8(dynamic_cast<QorDlgEditor*>(Widget("edTitle"))->GetText()), "Line");

  // Another page hides it, the Commands page shows it again; a double click hides it.
  ASSERT_TRUE(QorDlgUser::ChooseTab(Widget("toolbarPage")));
  EXPECT_FALSE(Panel()->IsOnScreen());
  ASSERT_TRUE(QorDlgUser::ChooseTab(Widget("commandPage")));
  EXPECT_TRUE(Panel()->IsOnScreen());
  ASSERT_TRUE(QorDlgUser::DoubleClick(List("comList"), 0));
  EXPECT_FALSE(Panel()->IsOnScreen());
  EXPECT_EQ(Utf8(Widget("properties")->GetTitle()), "Show Properties...");
  ASSERT_TRUE(QorDlgUser::DoubleClick(List("comList"), 0));
  EXPECT_TRUE(Panel()->IsOnScreen());
}

TEST_F(QorHeaderResourcesInCustomizeTest, ANewTitleRenamesTheSelectedLineInPlace) {
  Choose("Sketch", "Circle");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  TypeOver("edTitle", "Disc");
  // Circle stood at index 1 between Arc and Line. The line is renamed as the keys arrive, and it
  // must keep both its place and the selection, or the following keys would go to no command.
  EXPECT_EQ(Lines("comList"), (std::vector<std::string>{"Arc", "Disc", "Line"}));
  EXPECT_EQ(List("comList")->GetSelect(), std::vector<int>{1});
  EXPECT_EQ(Utf8(Header("Circle")->GetTitle()), "Disc");
}

// Without a selected command the panel edits none: it is greyed until a command is selected again.
TEST_F(QorHeaderResourcesInCustomizeTest, WithNoCommandSelectedThePanelChangesNothing) {
  Choose("Sketch", "Circle");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  ASSERT_TRUE(QorDlgUser::DeselectLines(List("comList"), {List("comList")->LocateLine("Circle")}));
  auto* title = dynamic_cast<QorDlgEditor*>(Widget("edTitle"));
  // The keys must be refused: with nothing selected they would otherwise still rename Circle, the
  // command last shown.
  EXPECT_FALSE(QorDlgUser::TypeText(title, "Zed"));
  EXPECT_EQ(Utf8(Header("Circle")->GetTitle()), "Circle");
  EXPECT_EQ(Lines("comList"), (std::vector<std::string>{"Arc", "Circle", "Line"}));

  // Selecting a command makes the panel usable again, and the text goes to the new command, not to
  // Circle.
  Choose("Sketch", "Line");
  TypeOver("edTitle", "Segment");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Segment");
}

TEST_F(QorHeaderResourcesInCustomizeTest, IconsChosenInTheBrowserOrAsAFileGoToTheSelectedCommand) {
  Choose("Sketch", "Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  // Pairs the chosen path with the icon name expected from it.
  struct Case {
    const char* file;
    const char* icon;
  };
  // Directory and last extension are cut off: "/tmp/I_My.Icon.png" gives "I_My.Icon". Only the
  // last dot separates, so a dot inside the name stays.
  for (const Case& c :
       {Case{"/anywhere/at/all/I_MyIcon.bmp", "I_MyIcon"}, Case{"/tmp/I_My.Icon.png", "I_My.Icon"}}) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(QorDlgUser::Click(Widget("iconFileBrowser")));
    ASSERT_TRUE(QorDlgUser::ChooseFiles(QorDlgUser::Find("DragDropCustomize/fileBrowser"),
                                        {QorUnicodeString(c.file)}));
    EXPECT_EQ(QorDlgUser::Find("DragDropCustomize/fileBrowser"), nullptr);
    // The choice must arrive in three places: the header, the panel's picture and the button on
    // the Commands page.
    EXPECT_EQ(Header("Line")->GetIconName(0), c.icon);
    EXPECT_EQ(Widget("IconPict")->GetIconName(), c.icon);
    EXPECT_EQ(Widget("thePB")->GetIconName(), c.icon);
  }
  // The variants follow the chosen icon too: I_My.Icon gives IP_My.Icon and IF_My.Icon.
  EXPECT_EQ(Header("Line")->GetIconName(2), "IP_My.Icon");
  EXPECT_EQ(Header("Line")->GetIconName(4), "IF_My.Icon");

  // A file that names no icon is refused with a message; another kind of file is not offered.
  ASSERT_TRUE(QorDlgUser::Click(Widget("iconFileBrowser")));
  ASSERT_TRUE(QorDlgUser::ChooseFiles(QorDlgUser::Find("DragDropCustomize/fileBrowser"),
                                      {QorUnicodeString("/tmp/.bmp")}));
  // Without directory and extension nothing is left of ".bmp", so there is no icon name. The
  // message quotes the file, and the icon chosen before stays.
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_NE(Utf8(QorDlgBoxLog::GetRecords()[0].text).find(".bmp"), std::string::npos);
  EXPECT_EQ(Header("Line")->GetIconName(0), "I_My.Icon");
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("NotifyMode")));
  ASSERT_TRUE(QorDlgUser::Click(Widget("iconFileBrowser")));
  // Pressed again, the button brings the open dialog back rather than a second one.
  ASSERT_TRUE(QorDlgUser::Click(Widget("iconFileBrowser")));
  // The dialog itself refuses the .txt file and stays open, which is why it has to be cancelled
  // below.
  EXPECT_EQ(QorDlgUser::ChooseFiles(QorDlgUser::Find("DragDropCustomize/fileBrowser"),
                                    {QorUnicodeString("/tmp/I_A.txt")})
                .code,
            QOR_E_DLG_REFUSED);
  ASSERT_TRUE(QorDlgUser::PressCancel(QorDlgUser::Find("DragDropCustomize/fileBrowser")));
  EXPECT_EQ(QorDlgUser::Find("DragDropCustomize/fileBrowser"), nullptr);
}

TEST_F(QorHeaderResourcesInCustomizeTest, ABrowserClosedOnItsOwnOrWithTheDialogIsForgotten) {
  Choose("Sketch", "Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  ASSERT_TRUE(QorDlgUser::Click(Widget("edIconNormal")));
  QorIconBrowse* browser = Panel()->GetIconBrowser();
  ASSERT_NE(browser, nullptr);
  browser->Cancel(nullptr, nullptr);
  // Checked before the pending events are processed: the panel must forget the browser as soon as
  // it is cancelled, not when the window is finally destroyed.
  EXPECT_EQ(Panel()->GetIconBrowser(), nullptr);
  QorDlgEventLoop::ProcessPending();

  ASSERT_TRUE(QorDlgUser::Click(Widget("edIconNormal")));
  ASSERT_NE(Panel()->GetIconBrowser(), nullptr);
  // The browser is still open at this point and has to go together with the dialog.
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(QorDlgUser::Find("IconBrowser"), nullptr);
}

TEST_F(QorHeaderResourcesInCustomizeTest, AResetOfAMacroWhoseDefaultTitleIsItsIdentifierKeepsItsTitle) {
  QorTempDir macros;
  QorWriteFile(macros / "Bolt.macro", "");
  QorSetScriptContainerDirectory(QorString(macros.str()));
  // Made before the Commands page made one: its default title is its identifier.
  auto* macro = new QorRuntimeHeader(QorString(macros.str() + "\\BoltID"), "", "", QorString(), 1);
  macro->SetTitle(QorUnicodeString("Make Bolt"));
  // The category text comes from the dialog itself, so the macro falls into the category its list
  // shows as Macros.
  macro->SetCategory2(dialog->GetMacCmdsStr());
  macro->SetIconName("I_Script", 0);
  // The header was made after the dialog opened, so the pages must be rebuilt before the macro can
  // be chosen in the list.
  dialog->UpdatePages();
  Choose("Macros", "Make Bolt");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  ASSERT_EQ(Panel()->GetHeader(), macro);
  Reset("RadioButton1");
  // The default title would be the identifier, a path ending in BoltID. A reset keeps the given
  // title instead of showing that to the user.
  EXPECT_EQ(Utf8(macro->GetTitle()), "Make Bolt");
  // The icon is treated differently: the macro has no default icon, so I_Script is dropped and the
  // name becomes empty.
  EXPECT_EQ(macro->GetIconName(0), "");
  EXPECT_EQ(Lines("comList"), std::vector<std::string>{"Make Bolt"});
}

TEST_F(QorHeaderResourcesInCustomizeTest,
       AResetOfAllTouchesTheVisibleCommandsOfTheListOnlyAndDerivesNoIcons) {
  // Each command is changed in some way, so that the checks can tell which ones the reset reached.
  // Hidden is not in the list, and Save belongs to another category.
  Header("Line")->SetTitle(QorUnicodeString("My Line"));
  Header("Circle")->SetUserAlias(QorUnicodeString("round"));
  Header("Circle")->SetIconName("I_Star", 0);
  Header("Hidden")->SetTitle(QorUnicodeString("My Hidden"));
  Header("Save")->SetTitle(QorUnicodeString("My Save"));
  // Gives the list the line "My Line", which Choose needs just below.
  dialog->UpdatePages();
  Choose("Sketch", "My Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  // Changed once the list was made, Arc's title is no line of it.
  Header("Arc")->SetTitle(QorUnicodeString("Arc 2"));

  // The reset goes by the lines of the list. Arc is now titled "Arc 2" while its line still reads
  // "Arc", so it is passed over.
  Reset("RadioButton2");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Line");
  EXPECT_EQ(Utf8(Header("Circle")->GetUserAlias()), "ci");
  EXPECT_EQ(Header("Circle")->GetIconName(0), "I_Circle");
  // Resetting all restores the normal icon but leaves the variants empty, whereas resetting one
  // command fills them with derived names.
  EXPECT_EQ(Header("Circle")->GetIconName(2), "");
  EXPECT_EQ(Header("Circle")->GetIconName(4), "");
  EXPECT_EQ(Utf8(Header("Arc")->GetTitle()), "Arc 2");
  EXPECT_EQ(Utf8(Header("Hidden")->GetTitle()), "My Hidden");
  EXPECT_EQ(Utf8(Header("Save")->GetTitle()), "My Save");
  // "My Line" has become "Line" in the list, while Arc's line is still the old one. The selection
  // stays on index 2, and the panel shows the restored title.
  EXPECT_EQ(Lines("comList"), (std::vector<std::string>{"Arc", "Circle", "Line"}));
  EXPECT_EQ(List("comList")->GetSelect(), std::vector<int>{2});
  EXPECT_EQ(Utf8(dynamic_cast<QorDlgEditor*>(Widget("edTitle"))->GetText()), "Line");
}

TEST_F(QorHeaderResourcesInCustomizeTest, OKPutsWhatTheEditorsStillHoldThroughTheChecks) {
  Choose("Sketch", "Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  // Keys inserted with the editor's buttons are not checked until the dialog closes.
  ASSERT_TRUE(QorDlgUser::ClearText(dynamic_cast<QorDlgEditor*>(Widget("HeaderResources/AcceleratorText"))));
  // Ctrl, Shift and a key from the SelectKey window are put into the editor by buttons, so the
  // text is built up without a key being typed.
  ASSERT_TRUE(QorDlgUser::Click(Widget("HeaderResources/Ctrl")));
  ASSERT_TRUE(QorDlgUser::Click(Widget("HeaderResources/Shift")));
  ASSERT_TRUE(QorDlgUser::Click(Widget("HeaderResources/Other")));
  auto* keys = dynamic_cast<QorDlgSelectorList*>(QorDlgUser::Find("SelectKey/KeyList"));
  ASSERT_NE(keys, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(keys, keys->LocateLine(QorUnicodeString("F5"))));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("SelectKey")));
  // OK in this window only inserts the chosen key; the window stays open until it is cancelled.
  ASSERT_TRUE(QorDlgUser::PressCancel(QorDlgUser::Find("SelectKey")));
  // Empty because the clearing above went into the command at once, while the inserted
  // "Ctrl+Shift+F5" is so far only in the editor.
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "");
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "Ctrl+Shift+F5");
}

TEST_F(QorHeaderResourcesInCustomizeTest, TheCloseBoxKeepsAPendingTitleAsOKDoes) {
  Choose("Sketch", "Arc");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  // A text the editor holds without the user's keys having reached the checks.
  dynamic_cast<QorDlgEditor*>(Widget("edTitle"))->SetText(QorUnicodeString("Arc of Circle"));
  // The close box must not work as a cancel: the pending title takes the same way into the command
  // as with OK.
  ASSERT_TRUE(QorDlgUser::CloseWindow(dialog));
  EXPECT_EQ(CustomizeCommand, nullptr);
  EXPECT_EQ(Utf8(Header("Arc")->GetTitle()), "Arc of Circle");
}

TEST_F(QorHeaderResourcesInCustomizeTest, OKLeavesARefusedAcceleratorOut) {
  Choose("Sketch", "Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  auto* editor = dynamic_cast<QorDlgEditor*>(Widget("HeaderResources/AcceleratorText"));
  // Set directly up to the plus sign, so that the typed S completes "Ctrl+S", which belongs to
  // Save, and triggers the check once.
  editor->SetText(QorUnicodeString("Ctrl+"));
  ASSERT_TRUE(QorDlgUser::TypeText(editor, QorUnicodeString("S")));
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  // The dialog is closed right after the refusal, without confirming the message. The refused text
  // must not slip into Line now, nor may Save lose its accelerator.
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "Ctrl+L");
  EXPECT_EQ(Utf8(Header("Save")->GetAccelerator()), "Ctrl+S");
}

TEST_F(QorHeaderResourcesInCustomizeTest, TheFramesHooksGreyTheAcceleratorOfACommandShownOnce) {
  Choose("Sketch", "Line");
  ASSERT_TRUE(QorDlgUser::Click(Widget("properties")));
  QorCommandHeader* line = Header("Line");
  // The request to grey has no effect yet: Line is the command shown, but AddRep has not been
  // called on it.
  dialog->UpdateAcceleratorEditor(line, 16);
  EXPECT_EQ(Widget("HeaderResources/AcceleratorFrame")->GetSensitivity(), 8);
  line->AddRep();
  // Circle is not the command in the panel, so a request for it leaves the editor as it is.
  dialog->UpdateAcceleratorEditor(Header("Circle"), 16);
  EXPECT_EQ(Widget("HeaderResources/AcceleratorFrame")->GetSensitivity(), 8);
  // Now both conditions hold, Line is shown and has a rep, and the accelerator frame goes from 8
  // to 16.
  dialog->UpdateAcceleratorEditor(line, 16);
  EXPECT_EQ(Widget("HeaderResources/AcceleratorFrame")->GetSensitivity(), 16);
  // Makes the editor usable again without naming a command, although Line still has its rep.
  dialog->EnableAcceleratorEditor();
  EXPECT_EQ(Widget("HeaderResources/AcceleratorFrame")->GetSensitivity(), 8);
}

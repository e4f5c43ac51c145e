#include "QorHeaderResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAcceleratorFrame.h"
#include "QorCommandHeader.h"
#include "QorDlg.h"
#include "QorDlgTextRenderer.h"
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
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
    QorSetScriptContainerDirectory("");
  }
  void TearDown() override {
    if (host) host->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
    QorDlgBoxLog::Clear();
    QorSetScriptContainerDirectory("");
  }

  QorHeaderResources* Open(const char* id, const QorUnicodeString& hostTitle = QorUnicodeString("Host")) {
    host = new QorFrmDialog(nullptr, "Host", 0xE00);
    host->SetTitle(hostTitle);
    panel = new QorHeaderResources(host, id ? Header(id) : nullptr, nullptr);
    host->SetVisibility(QorDlgShow);
    return panel;
  }

  static QorCommandHeader* Header(const char* id) { return QorCommandHeader::GetHeaderFromList(id, 0); }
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
    QorDlgEditor* edit = Editor(editor);
    ASSERT_TRUE(QorDlgUser::SetCaret(edit, 0, edit->GetText().GetLengthInChar()));
    ASSERT_TRUE(QorDlgUser::TypeText(edit, QorUnicodeString(text)));
  }
  // The user pastes all but the last key of an accelerator, then types it: the editor checks the whole text.
  static void EnterAccelerator(const char* text) {
    const std::string keys(text);
    Editor("AcceleratorText")->SetText(QorUnicodeString(keys.substr(0, keys.size() - 1).c_str()));
    ASSERT_TRUE(QorDlgUser::TypeText(Editor("AcceleratorText"), QorUnicodeString(keys.substr(keys.size() - 1).c_str())));
  }
  static std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const QorDlgBoxRecord& box : QorDlgBoxLog::GetRecords()) {
      EXPECT_EQ(box.windowName, "NotifyMode");
      EXPECT_EQ(box.style, 0x8100200u);
      texts.push_back(Utf8(box.text));
    }
    return texts;
  }
  static std::string Message(const char* key, std::vector<QorUnicodeString> parameters) {
    return Utf8(QorMsgCatalog::BuildMessage("QorDnDCustomize", key, parameters.data(),
                                            static_cast<int>(parameters.size()), QorUnicodeString()));
  }
  static void ConfirmWarning() {
    ASSERT_TRUE(QorDlgUser::PressOK(Widget("NotifyMode")));
    QorDlgBoxLog::Clear();
  }
  // A macro of the current script container, titled title, as the Commands page makes them.
  QorCommandHeader* Macro(const char* name, const char* title) {
    QorWriteFile(macros / (std::string(name) + ".macro"), "");
    QorSetScriptContainerDirectory(QorString(macros.str()));
    const QorString id(macros.str() + "\\" + name + "ID");
    auto* header = new QorRuntimeHeader(id, "", "", QorString(), 1);
    header->SetTitle(QorUnicodeString(title));
    header->SetCategory2(QorUnicodeString("Macros"));
    return header;
  }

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
  const std::string drawn = QorDlgTextRenderer::Render(host);
  for (const char* text : {"Command Properties", "Name:", "User alias:", "Icon:", "Browse...", "Reset..."})
    EXPECT_NE(drawn.find(text), std::string::npos) << text << "\n" << drawn;

  panel->SetHeader(Header("Circle"));
  EXPECT_EQ(Text("edTitle"), "Circle");
  EXPECT_EQ(Text("AcceleratorText"), "");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Empty");
}

TEST_F(QorHeaderResourcesTest, AnnouncesTheShownCommandsAcceleratorToItsSubscribers) {
  int type = 0;
  void* announced = nullptr;
  Header("Save")->GetCallbackManager()->AddCallback(
      QorCommandHeader::SetAcceleratorEvent(),
      [&](QorCallbackManager*, const QorString&, QorNotification* notification, void* client, void*) {
        auto* dnd = dynamic_cast<QorFrameDnDNotification*>(notification);
        type = dnd ? dnd->GetType() : -1;
        announced = client;
      });
  Open("Line")->SetHeader(Header("Save"));
  EXPECT_EQ(type, 14);
  EXPECT_EQ(announced, Header("Save"));
}

TEST_F(QorHeaderResourcesTest, EveryKeyOfTheTitleGoesIntoTheCommand) {
  Open("Line");
  TypeOver("edTitle", "Polyline");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Polyline");
  // An ordinary command may share a title, in any case.
  TypeOver("edTitle", "MIRROR");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "MIRROR");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(QorHeaderResourcesTest, AMacrosTitleIsRefusedAtTheKeyThatCompletesIt) {
  Macro("Bolt", "Make Bolt");
  Open("Line");
  TypeOver("edTitle", "make bol");
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "make bol");
  EXPECT_TRUE(Warnings().empty());

  ASSERT_TRUE(QorDlgUser::TypeText(Editor("edTitle"), QorUnicodeString("t")));
  EXPECT_EQ(Warnings(), std::vector<std::string>{Message("TitleWarning.Title", {QorUnicodeString("make bolt")})});
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "make bol");
  ConfirmWarning();
  EXPECT_EQ(Text("edTitle"), "make bol");
}

// An ordinary command listed before the macro does not let its title through.
TEST_F(QorHeaderResourcesTest, AMacroBehindAnOrdinaryCommandOfTheSameTitleStillRefusesIt) {
  Macro("Flip", "Mirror");
  Open("Line");
  TypeOver("edTitle", "Mirror");
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Mirro");
}

TEST_F(QorHeaderResourcesTest, AnAliasOfAnotherCommandIsRefusedWithBothTexts) {
  Open("Line");
  TypeOver("AliasText", "CI");
  EXPECT_EQ(Warnings(), std::vector<std::string>{
                            Message("AliasWarning.Title", {QorUnicodeString("CI"), QorUnicodeString("Circle")})});
  EXPECT_NE(Warnings()[0].find("\"CI\""), std::string::npos);
  EXPECT_NE(Warnings()[0].find("\"Circle\""), std::string::npos);
  // The alias stays what the key before made it.
  EXPECT_EQ(Utf8(Header("Line")->GetUserAlias()), "C");
  ConfirmWarning();
  EXPECT_EQ(Text("AliasText"), "C");

  // Its own alias typed again changes nothing and warns of nothing; a free one is taken.
  TypeOver("AliasText", "C");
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
    EXPECT_EQ(Text(editor), before);
    EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Line");
    EXPECT_EQ(Utf8(Header("Line")->GetUserAlias()), "ln");
    EXPECT_TRUE(Warnings().empty());
    host->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
    host = nullptr;
  }
}

TEST_F(QorHeaderResourcesTest, AnAcceptedAcceleratorGoesIntoTheCommandUnlessTheEditorIsGreyed) {
  Open("Line");
  EnterAccelerator("Ctrl+Shift+L");
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "Ctrl+Shift+L");
  ASSERT_TRUE(QorDlgUser::ClearText(Editor("AcceleratorText")));
  EXPECT_EQ(Utf8(Header("Line")->GetAccelerator()), "");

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
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/edIconNormal")));
  EXPECT_EQ(panel->GetIconBrowser(), nullptr);
  EXPECT_EQ(QorDlgUser::Find("IconBrowser"), nullptr);
  // A third press opens a new one.
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/edIconNormal")));
  EXPECT_NE(panel->GetIconBrowser(), nullptr);
  panel->GetIconBrowser()->Cancel(nullptr, nullptr);
  QorDlgEventLoop::ProcessPending();
}

TEST_F(QorHeaderResourcesTest, ResetOfTheCommandPutsBackItsDefaultsAndDerivesMissingIconVariants) {
  Open("Line");
  QorCommandHeader* line = Header("Line");
  TypeOver("edTitle", "Polyline");
  TypeOver("AliasText", "pl");
  EnterAccelerator("Ctrl+Shift+L");
  line->SetIconName("I_Circle", 0);
  ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
  EXPECT_EQ(dynamic_cast<QorDlgRadioButton*>(Widget("ResetDialog/RadioButton1"))->GetState(), QorDlgCheck);
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("ResetDialog")));
  EXPECT_EQ(QorDlgUser::Find("ResetDialog"), nullptr);

  EXPECT_EQ(Utf8(line->GetTitle()), "Line");
  EXPECT_EQ(Utf8(line->GetUserAlias()), "ln");
  EXPECT_EQ(Utf8(line->GetAccelerator()), "Ctrl+L");
  EXPECT_EQ(line->GetIconName(0), "I_Line");
  EXPECT_EQ(line->GetIconName(2), "IP_Line");
  EXPECT_EQ(line->GetIconName(4), "IF_Line");
  EXPECT_EQ(Text("edTitle"), "Line");
  EXPECT_EQ(Text("AliasText"), "ln");
  EXPECT_EQ(Text("AcceleratorText"), "Ctrl+L");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Line");

  // A command with variants of its own gets them back.
  QorCommandHeader* save = Header("Save");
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
    if (!host) Open("Line");
    TypeOver("edTitle", "Polyline");
    ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
    // Pressed again, the button brings the open dialog back rather than a second one.
    ASSERT_TRUE(QorDlgUser::Click(Widget("Host/ResetButtons")));
    QorDialog* dialog = Widget("ResetDialog");
    ASSERT_TRUE(close ? QorDlgUser::CloseWindow(dialog) : QorDlgUser::PressCancel(dialog));
    EXPECT_EQ(QorDlgUser::Find("ResetDialog"), nullptr);
    EXPECT_EQ(Utf8(Header("Line")->GetTitle()), "Polyline");
  }
}

TEST_F(QorHeaderResourcesTest, InAFilterDialogThePanelHasNoAliasIconsOrResetAndIsFilledByValues) {
  Open(nullptr, GetCustomFiltersText("QorAfrCustomFiltersDialog.FilterCustomization.Title",
                                     QorUnicodeString("NOT_FOUND")));
  EXPECT_TRUE(panel->IsFilterMode());
  EXPECT_EQ(QorDlgUser::Find("Host/AliasText"), nullptr);
  EXPECT_EQ(QorDlgUser::Find("Host/Alias"), nullptr);
  for (const char* hidden : {"Host/Icons", "Host/laIconNormal", "Host/ResetButtons"})
    EXPECT_FALSE(Widget(hidden)->IsOnScreen()) << hidden;

  panel->SetValues(QorUnicodeString("Points only"), QorUnicodeString("Ctrl+Alt+P"), "I_Point");
  EXPECT_EQ(Widget("Host/IconPict")->GetIconName(), "I_Point");
  TypeOver("edTitle", "Vertices");
  QorUnicodeString title, accelerator, alias("left alone");
  panel->GetValues(title, accelerator, alias);
  EXPECT_EQ(Utf8(title), "Vertices");
  EXPECT_EQ(Utf8(accelerator), "Ctrl+Alt+P");
  EXPECT_EQ(Utf8(alias), "");

  // Any other host title keeps the whole panel.
  host->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  Open(nullptr);
  EXPECT_FALSE(panel->IsFilterMode());
  EXPECT_TRUE(Widget("Host/ResetButtons")->IsOnScreen());
}

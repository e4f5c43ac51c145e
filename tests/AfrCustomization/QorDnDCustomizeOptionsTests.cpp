/*
 * Drives the Options page of the Customize dialog through simulated user actions and checks what
 * an option writes to the FrameGeneral settings, what changes at once and what waits for the next
 * run. Open() starts a command header, takes the dialog from the global CustomizeCommand and turns
 * to the Options page; the widget helpers then look things up by path, so they need that dialog to
 * be open. Closing the dialog with OK and calling Restart() shows what was really kept. The
 * toolbar lock, the message-box log and the application state belong to the process rather than to
 * a frame, which is why the fixture resets them between tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorFrameLanguages.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The release name differs from the title on purpose of the checks: the restart message has to
// read "Restart Frame 3.1 to take...", not "Restart Frame to take...".
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "releaseName": "Frame 3.1"},
  "headers": [{"id": "Open", "title": "Open"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]}]
})";

class QorDnDCustomizeOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so the tests use the frame without
    // checking it again.
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    // RestartMessages() counts from this point on, since the log outlives a single test.
    QorDlgBoxLog::Clear();
    // A toolbar dialog of an earlier test may have left the Toolbars page a toolbar of a frame now gone.
    QorCurrentContainer = nullptr;
  }
  void TearDown() override {
    // The lock is static state of the toolbar class and survives a restart of the frame, so a test
    // that leaves it on would lock the toolbars of the tests after it.
    QorDlgToolBar::LockToolBars(0);
    QorApplication::MainApplication()->ResetState();
  }

  // The dialog as the frame opens it, on its Options page.
  QorDnDCustomize* Open() {
    // The page argument is null, so the dialog comes up on its default page and the tab has to be
    // chosen afterwards.
    auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", nullptr, 1);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void. Callers therefore test the returned pointer themselves.
    EXPECT_EQ(header->StartCommand(), S_OK);
    auto* dialog = dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
    if (dialog) {
      EXPECT_TRUE(QorDlgUser::ChooseTab(Widget("optionsPage")));
    }
    return dialog;
  }
  // A second run of the application on the same settings, with an administrator's folder when given.
  void Restart(const QorTempDir* administrator = nullptr) {
    // Set before the restart so that the new run starts with the folder in place. It stays set for
    // later restarts until a test puts back the empty path.
    if (administrator) QorFrameEnvironment::SetAdminDirectory(administrator->str());
    // A failure leaves this helper only; the calling test goes on.
    ASSERT_EQ(test.Restart(), S_OK);
    test.Frame()->OpenApplicationWindow();
  }

  static QorDialog* Widget(const char* name) {
    return QorDlgUser::Find((std::string("DragDropCustomize/") + name).c_str());
  }
  static QorDlgCheckButton* Check(const char* name) { return dynamic_cast<QorDlgCheckButton*>(Widget(name)); }
  // False also covers a widget that is missing or is no check button.
  static bool IsOn(const char* name) { return Check(name) && Check(name)->GetState() == QorDlgCheck; }
  static QorSettingRepository* General() { return QorSettingRepository::GetRepository("FrameGeneral"); }
  // Reads the repository, not the file on disk. "(none)" means that reading failed, which keeps a
  // setting without a value apart from one stored as an empty string.
  static std::string Stored(const char* key) {
    QorString value;
    return SUCCEEDED(General()->ReadSetting(key, value)) ? value.str() : "(none)";
  }
  // Counts the boxes logged since SetUp, whether or not they have been closed, so the expected
  // numbers add up over a test. The comparison adds 1 for a match and 0 otherwise.
  static int RestartMessages() {
    int count = 0;
    for (const QorDlgBoxRecord& box : QorDlgBoxLog::GetRecords()) count += box.windowName == "NotifyMode";
    return count;
  }

  QorTestFrame test{Definition};
};

}  // namespace

TEST_F(QorDnDCustomizeOptionsTest, SwitchingTooltipsOffTakesTheLongHelpWithThem) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(IsOn("shelpChoice"));
  ASSERT_TRUE(IsOn("longHelpChoice"));

  // One click changes two settings: the tooltips go off and the dependent long help is switched
  // off, stored as FALSE and greyed.
  ASSERT_TRUE(QorDlgUser::SetCheck(Widget("shelpChoice"), false));
  EXPECT_EQ(test.Frame()->GetBalloons(), 0);
  EXPECT_FALSE(IsOn("longHelpChoice"));
  EXPECT_EQ(Widget("longHelpChoice")->GetSensitivity(), QorDlgDisable);
  EXPECT_EQ(Stored("LongHelpIsDisplayedAutomatically"), "FALSE");
  EXPECT_EQ(Stored("Balloons"), "FALSE");
  EXPECT_EQ(QorDlgToolBar::AreTooltipsShown(), 0) << "the toolbars lose their tooltips at once";

  // Back on, the long help may be chosen again but stays off until it is.
  ASSERT_TRUE(QorDlgUser::SetCheck(Widget("shelpChoice"), true));
  EXPECT_EQ(test.Frame()->GetBalloons(), 1);
  EXPECT_EQ(Widget("longHelpChoice")->GetSensitivity(), QorDlgEnable);
  EXPECT_FALSE(IsOn("longHelpChoice"));
  // One message for each of the two clicks. The long help that went off with the tooltips adds
  // none of its own.
  EXPECT_EQ(RestartMessages(), 2);
}

TEST_F(QorDnDCustomizeOptionsTest, TheOptionsShowWhatIsStored) {
  struct Case {
    const char* iconSize;
    const char* longHelp;
    int balloons;
    bool largeIcons, longHelpOn, longHelpGreyed;
  };
  // Only the exact text "small" gives small icons: an empty value, "SMALL" and "normal" all leave
  // the large-icon box ticked. The long help is read more loosely, as "true" counts like "TRUE".
  // In the last case TRUE is stored but balloons are 0, so the box shows off and greyed.
  for (Case c :
       {Case{"small", "TRUE", 1, false, true, false}, Case{"", "true", 1, true, true, false},
        Case{"SMALL", "FALSE", 1, true, false, false}, Case{"normal", "TRUE", 0, true, false, true}}) {
    SCOPED_TRACE(std::string(c.iconSize) + " " + c.longHelp + " " + std::to_string(c.balloons));
    General()->WriteSetting("IconSize", c.iconSize);
    General()->WriteSetting("LongHelpIsDisplayedAutomatically", c.longHelp);
    test.Frame()->SetBalloons(c.balloons);
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsOn("iconsChoice"), c.largeIcons);
    EXPECT_EQ(IsOn("longHelpChoice"), c.longHelpOn);
    EXPECT_EQ(Widget("longHelpChoice")->GetSensitivity() == QorDlgDisable, c.longHelpGreyed);
    // Closing ends this round's dialog, so the next round opens a new one that reads the values
    // written for it.
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  }
}

TEST_F(QorDnDCustomizeOptionsTest, EveryChangeButTheToolbarLockAsksForARestart) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QorDlgUser::SetCheck(Widget("iconsChoice"), false));
  EXPECT_EQ(Stored("IconSize"), "small");
  // Has to come before the tooltips are switched off below, because that greys this box.
  ASSERT_TRUE(QorDlgUser::SetCheck(Widget("longHelpChoice"), false));
  EXPECT_EQ(Stored("LongHelpIsDisplayedAutomatically"), "FALSE");
  auto* languages = dynamic_cast<QorDlgCombo*>(Widget("comboLang"));
  ASSERT_NE(languages, nullptr);
  ASSERT_TRUE(QorDlgUser::SelectLine(languages, languages->LocateLine("Français")));
  ASSERT_TRUE(QorDlgUser::SetCheck(Widget("shelpChoice"), false));
  // Icon size, long help, language and tooltips: four changes, four messages.
  ASSERT_EQ(RestartMessages(), 4);
  const QorDlgBoxRecord& box = QorDlgBoxLog::GetRecords().back();
  EXPECT_EQ(box.text, QorUnicodeString("Restart Frame 3.1 to take the new settings into account."));
  // The boxes do not block, so they pile up beside the dialog while the test carries on, and are
  // dismissed together further down.
  EXPECT_FALSE(box.blocking);

  QorString heard;
  // Subscribed before the click, so that the event raised by the lock is caught; the lambda writes
  // into the local string.
  test.Frame()->GetCallbackManager()->AddCallback(
      l_QorApplicationFrame::LockTlbEvent(), [&heard](QorCallbackManager*, const QorString& event,
                                                      QorNotification*, void*, void*) { heard = event; });
  ASSERT_TRUE(QorDlgUser::SetCheck(Widget("btnLockPos"), true));
  EXPECT_EQ(RestartMessages(), 4) << "the lock takes effect at once";
  EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 1);
  EXPECT_EQ(Stored("ToolBarsAreLocked"), "TRUE");
  EXPECT_EQ(heard, l_QorApplicationFrame::LockTlbEvent());
  QorPalette* palette = QorGetPalette(test.Frame()->GetChild());
  ASSERT_NE(palette, nullptr);
  // The lock is tested by its effect: the request to undock is ignored and the palette keeps its
  // place at the top.
  palette->SetPosition(QorPalette::Undocked);
  EXPECT_EQ(palette->GetPosition(), QorPalette::Top) << "a locked toolbar stays docked";

  // The message boxes go with their OK; what was chosen reaches the disk as the dialog closes.
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (window->GetName() == "NotifyMode" && window->GetVisibility() == QorDlgShow) {
      ASSERT_TRUE(QorDlgUser::PressOK(window));
    }
  EXPECT_EQ(QorDlgUser::Find("NotifyMode"), nullptr);
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  Restart();
  EXPECT_EQ(test.Frame()->GetBalloons(), 0);
  EXPECT_TRUE(test.Frame()->HasSmallIcons());
  EXPECT_FALSE(test.Frame()->IsLongHelpShownAutomatically());
  EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 1);
  EXPECT_EQ(QorDlgToolBar::HasSmallIcons(), 1);
}

// For each setting an administrator can lock, the widgets that would change it must refuse the
// user, and a whole open-and-close cycle must leave the user's file byte for byte as it was.
TEST_F(QorDnDCustomizeOptionsTest, AnAdministratorsLockGreysTheOptionAndNothingIsWritten) {
  struct Case {
    const char* attribute;
    std::vector<const char*> widgets;
  };
  // Balloons and the long help grey the same two boxes, whichever of them is locked, since
  // switching the tooltips off also writes the long help setting.
  for (const Case& c :
       {Case{"IconSize", {"iconsChoice"}}, Case{"Balloons", {"shelpChoice", "longHelpChoice"}},
        Case{"LongHelpIsDisplayedAutomatically", {"shelpChoice", "longHelpChoice"}},
        Case{"UserInterfaceLanguage", {"lblLang", "comboLang"}}, Case{"ToolBarsAreLocked", {"btnLockPos"}}}) {
    SCOPED_TRACE(c.attribute);
    QorTempDir administrator;
    QorWriteFile(administrator / "FrameGeneral.json",
                 std::string(R"({"format": "QorSettings", "version": 1, "attributes": {")") + c.attribute +
                     R"(": {"locked": true}}})");
    const std::filesystem::path userFile = test.Settings() / "FrameGeneral.json";
    // Rewritten in each round, so that the comparison starts from known content and not from what
    // an earlier round left.
    QorWriteFile(userFile, R"({"format": "QorSettings", "version": 1, "attributes": {
      "IconSize": {"type": "QorString", "value": "normal"}}})");
    const std::string before = QorReadFile(userFile);
    Restart(&administrator);
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const char* name : c.widgets) {
      EXPECT_EQ(Widget(name)->GetSensitivity(), QorDlgDisable) << name;
      // A combo is tried by selecting a line, and the other widgets, the label included, by a
      // click. Both must come back with the greyed code.
      QorDlgActResult act = dynamic_cast<QorDlgCombo*>(Widget(name)) ? QorDlgUser::SelectLine(Widget(name), 0)
                                                                     : QorDlgUser::Click(Widget(name));
      EXPECT_EQ(act.code, QOR_E_DLG_GREYED) << name;
    }
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
    EXPECT_EQ(RestartMessages(), 0);
    EXPECT_EQ(QorReadFile(userFile), before) << "nothing was written";
    EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 0);
  }
  // The folder is a process-wide setting and would otherwise reach the tests that follow.
  QorFrameEnvironment::SetAdminDirectory("");
}

TEST_F(QorDnDCustomizeOptionsTest, InterfacesOfClassThreeHaveNoIconSizeOption) {
  // Set before the dialog is opened, as the checks look at the state it comes up in.
  QorApplication::MainApplication()->SetUIClass(3);
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Widget("iconsChoice")->GetVisibility(), QorDlgHide);
  EXPECT_EQ(Widget("lkIconsChoice")->GetVisibility(), QorDlgHide);
  EXPECT_EQ(Widget("shelpChoice")->GetVisibility(), QorDlgShow);
}

TEST_F(QorDnDCustomizeOptionsTest, TheLanguageChosenIsTheLanguageOfTheNextRun) {
  QorDnDCustomize* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* languages = dynamic_cast<QorDlgCombo*>(Widget("comboLang"));
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(languages->GetSelectedText(), QorUnicodeString("English"))
      << "the language in use, none chosen yet";
  EXPECT_EQ(Stored("UserInterfaceLanguage"), "(none)") << "showing it chooses nothing";
  int french = languages->LocateLine("Français");
  ASSERT_GE(french, 0);
  EXPECT_GE(languages->LocateLine("English"), 0);
  ASSERT_TRUE(QorDlgUser::SelectLine(languages, french));
  int stored = 0;
  // The language is stored as a number, not as a name or code, hence the integer read and the
  // conversion to "fr".
  ASSERT_EQ(General()->ReadSetting("UserInterfaceLanguage", stored), S_OK);
  EXPECT_EQ(QorLanguageCodeOfIdentifier(stored), "fr");
  EXPECT_EQ(QorFrameEnvironment::GetLanguage(), "en") << "the texts change at the next start";
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  Restart();
  EXPECT_EQ(QorFrameEnvironment::GetLanguage(), "fr");
  // The restart followed the closing of the first dialog, so both the dialog and the combo
  // pointers have to be fetched anew.
  dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), QorUnicodeString("Personnaliser"));
  languages = dynamic_cast<QorDlgCombo*>(Widget("comboLang"));
  EXPECT_EQ(languages->GetSelectedText(), QorUnicodeString("Français"));
  ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  l_QorApplicationFrame::DestroyFrame();
  EXPECT_EQ(QorFrameEnvironment::GetToldLanguage(), "") << "the process's language comes back with the frame";
}

TEST_F(QorDnDCustomizeOptionsTest, WithoutAChoiceTheComboShowsTheLanguageOfTheLocale) {
  struct Case {
    const char* locale;
    const char* shown;
  };
  const char* before = std::getenv("LC_ALL");
  // Copied at once, because setenv may invalidate the text getenv returned. Afterwards the pointer
  // only tells whether the variable existed.
  const std::string saved = before ? before : "";
  // A French locale selects French, while a German one and the plain "C" locale both end at
  // English.
  for (const Case& c :
       {Case{"fr_FR.UTF-8", "Français"}, Case{"de_DE.UTF-8", "English"}, Case{"C", "English"}}) {
    // LC_ALL overrides LANG and the other LC_ variables, so the result does not depend on the
    // machine's own locale.
    setenv("LC_ALL", c.locale, 1);
    QorDnDCustomize* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    auto* languages = dynamic_cast<QorDlgCombo*>(Widget("comboLang"));
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->GetSelectedText(), QorUnicodeString(c.shown)) << c.locale;
    EXPECT_EQ(RestartMessages(), 0) << c.locale;
    ASSERT_TRUE(QorDlgUser::PressOK(dialog));
  }
  // An unset variable is removed again rather than set to an empty string, which is a different
  // state.
  if (before)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
  // Three dialogs were opened and closed with OK, and the language shown was still not taken for a
  // choice.
  EXPECT_EQ(Stored("UserInterfaceLanguage"), "(none)");
}

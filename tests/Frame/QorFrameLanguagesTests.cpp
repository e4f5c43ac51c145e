/*
 * Checks which interface languages are offered, and the language and toolbar look a frame starts
 * with. The fixture registers one temporary folder as resource directory and another as catalogue
 * search directory, and the offered list has to draw on both. The start-up tests write to the
 * FrameGeneral repository, save it and restart the frame to see the stored values applied.
 * Environment and search directories outlive a test, so they are put back afterwards.
 */
#include "QorFrameLanguages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "QorDlgContainer.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorTestFrame.h"

namespace {

// Message roots with texts in English, French and German (the German only in the second root); a folder
// without texts, and folders that are no language.
class QorFrameLanguagesTest : public testing::Test {
 protected:
  // The folders notes and EN hold texts, so their names alone rule them out; it has a proper code
  // but stays empty.
  void SetUp() override {
    for (const char* folder : {"en", "fr", "it", "notes", "EN"})
      std::filesystem::create_directories(main / folder);
    std::filesystem::create_directories(added / "de");
    QorWriteFile(main / "en" / "QorTest.msg", "Hello = Hello\n");
    QorWriteFile(main / "fr" / "QorTest.rsc", "Hello = Bonjour\n");
    QorWriteFile(main / "notes" / "QorTest.msg", "Hello = x\n");
    QorWriteFile(main / "EN" / "QorTest.msg", "Hello = x\n");
    QorWriteFile(added / "de" / "QorTest.msg", "Hello = Hallo\n");
    QorFrameEnvironment::SetResourceDirectory(main.str());
    previousRoots = QorMsgCatalog::GetSearchDirectories();
    QorMsgCatalog::ClearSearchDirectories();
    QorMsgCatalog::AddSearchDirectory(added.str());
  }
  void TearDown() override {
    // Cleared first, so that the temporary root does not stay registered once its folder is gone;
    // the saved roots then return in their former order.
    QorMsgCatalog::ClearSearchDirectories();
    for (const QorString& root : previousRoots) QorMsgCatalog::AddSearchDirectory(root);
    QorFrameEnvironment::Reset();
  }

  static std::vector<std::string> OfferedCodes() {
    QorRawCollint identifiers;
    GetToolsOptionsUILanguageSettingsIdentifierList(identifiers);
    std::vector<std::string> codes;
    for (int identifier : identifiers) codes.push_back(QorLanguageCodeOfIdentifier(identifier).str());
    return codes;
  }

  QorTempDir main;
  QorTempDir added;
  std::vector<QorString> previousRoots;
};

}  // namespace

TEST_F(QorFrameLanguagesTest, TheLanguagesOfferedAreThoseWithTexts) {
  // de comes first though it is found in the second root: the order is by code, not by root.
  EXPECT_EQ(OfferedCodes(), (std::vector<std::string>{"de", "en", "fr"}));
}

TEST_F(QorFrameLanguagesTest, EachLanguageIsNamedInItself) {
  struct Case {
    const char* code;
    const char* name;
  };
  for (Case c : {Case{"en", "English"}, Case{"fr", "Français"}, Case{"de", "Deutsch"}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GetToolsOptionsUILanguageDialogIdentifier(QorLanguageIdentifierOfCode(c.code)),
              QorUnicodeString(c.name));
  }
  EXPECT_EQ(GetToolsOptionsUILanguageDialogIdentifier(0), QorUnicodeString());
}

TEST_F(QorFrameLanguagesTest, IdentifiersAreTheCodesLetters) {
  // One byte for each letter, the first letter highest: e is 0x65 and n is 0x6E, giving 0x656E.
  EXPECT_EQ(QorLanguageIdentifierOfCode("en"), 0x656E);
  EXPECT_EQ(QorLanguageIdentifierOfCode("fr"), 0x6672);
  EXPECT_EQ(QorLanguageCodeOfIdentifier(0x6672), "fr");
  EXPECT_EQ(QorLanguageCodeOfIdentifier(QorLanguageIdentifierOfCode("haw")), "haw");
  for (const char* bad : {"", "e", "EN", "fr_FR", "../", "engl"})
    EXPECT_EQ(QorLanguageIdentifierOfCode(bad), 0) << bad;
  // 1036 is 0x040C, whose bytes are no lower-case letters; 0x65 holds a single letter, and
  // 0x01656E has a 1 above the letters of en.
  for (int bad : {0, 1036, 0x65, -1, 0x01656E}) EXPECT_EQ(QorLanguageCodeOfIdentifier(bad), "") << bad;
}

TEST_F(QorFrameLanguagesTest, TheFrameStartsInTheLanguageChosenInAnEarlierRun) {
  const char* locale = std::getenv("LC_ALL");
  // Copied to a string, because the setenv below may invalidate the pointer getenv returned.
  const std::string previous = locale ? locale : "";
  setenv("LC_ALL", "C", 1);
  QorTestFrame test("{}");
  ASSERT_TRUE(test.Ok()) << test.Error();
  struct Case {
    int stored;
    const char* language;
  };
  // A language without texts, or no language at all, leaves the locale's (here English).
  for (Case c : {Case{QorLanguageIdentifierOfCode("fr"), "fr"}, Case{QorLanguageIdentifierOfCode("it"), "en"},
                 Case{12345, "en"}, Case{0, "en"}}) {
    SCOPED_TRACE(c.stored);
    QorSettingRepository* general = QorSettingRepository::GetRepository("FrameGeneral");
    ASSERT_EQ(general->WriteSetting("UserInterfaceLanguage", c.stored), S_OK);
    ASSERT_EQ(general->SaveRepository(), S_OK);
    ASSERT_EQ(test.Restart(), S_OK);
    EXPECT_EQ(QorFrameEnvironment::GetLanguage(), c.language);
  }
  // An unset variable differs from an empty one, so it is removed again rather than set to "".
  if (locale)
    setenv("LC_ALL", previous.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

TEST_F(QorFrameLanguagesTest, TheFrameStartsWithTheToolbarsLookStored) {
  QorTestFrame test(R"({"frame": {"balloons": true}})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  EXPECT_EQ(test.Frame()->GetBalloons(), 1);
  EXPECT_FALSE(test.Frame()->HasSmallIcons());
  QorSettingRepository* general = QorSettingRepository::GetRepository("FrameGeneral");
  general->WriteSetting("IconSize", "small");
  general->WriteSetting("LongHelpIsDisplayedAutomatically", "false");
  general->WriteSetting("ToolBarsAreLocked", "TRUE");
  ASSERT_EQ(general->SaveRepository(), S_OK);
  // The definition asks for balloons, but the choice saved here outranks it at the next start.
  test.Frame()->SetBalloons(0);
  ASSERT_EQ(general->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(test.Frame()->GetBalloons(), 0);
  EXPECT_TRUE(test.Frame()->HasSmallIcons());
  EXPECT_FALSE(test.Frame()->IsLongHelpShownAutomatically());
  EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 1);
  EXPECT_EQ(QorDlgToolBar::AreTooltipsShown(), 0);
  // The toolbar look is read through static calls, so it would outlive the frame unless
  // destruction put it back.
  l_QorApplicationFrame::DestroyFrame();
  EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 0) << "the toolbars look as by default without a frame";
  EXPECT_EQ(QorDlgToolBar::HasSmallIcons(), 0);
  EXPECT_EQ(QorDlgToolBar::AreTooltipsShown(), 1);
}

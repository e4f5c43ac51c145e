/*
 * Checks how QorResourceTexts looks up the texts of a dialog in the message catalogues, level by
 * level from its own class to its base. The fixture holds a derived dialog, whose class is level 0
 * and overrides some texts of the base, and the catalogues come from the test data. Language and
 * cache are shared by the process, so they are set before a test and reset after it.
 */
#include <gtest/gtest.h>

#include "QorBaseUnknown.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorResourceTexts.h"

namespace {

class QorTestBaseDialog : public QorBaseUnknown {
  QOR_DECLARE_CLASS
};
class QorTestDerivedDialog : public QorTestBaseDialog {
  QOR_DECLARE_CLASS
};
// A class whose resource file names never run out.
class QorTestEndlessNames : public QorBaseUnknown {
 public:
  // Gives a name for any level asked for, such as "Endless0" and "Endless1", so a search can end
  // just by a limit of its own.
  QorString GetResourceFilename(int level) const override { return "Endless" + QorString::FromInt(level); }
};

}  // namespace

QOR_IMPLEMENT_CLASS(QorTestBaseDialog, QorBaseUnknown, "QorFrameTests")
QOR_IMPLEMENT_CLASS(QorTestDerivedDialog, QorTestBaseDialog, "QorFrameTests")

namespace {

class QorResourceTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { UseLanguage("en"); }
  void TearDown() override {
    QorFrameEnvironment::Reset();
    QorMsgCatalog::ResetCache();
  }
  static void UseLanguage(const char* language) {
    QorFrameEnvironment::SetResourceDirectory(QOR_TEST_DATA_DIR "/catalogs");
    QorFrameEnvironment::SetLanguage(language);
    // Drops what was read for the former language, since tests switch it after SetUp.
    QorMsgCatalog::ResetCache();
  }
  QorUnicodeString Text(const char* widget, const char* attribute) const {
    return QorResourceTexts::Get(*dialog, widget, attribute, "default");
  }
  // The smart pointer takes over the reference that the new object starts with.
  QorSmartPtr<QorTestDerivedDialog> dialog = QorAdopt(new QorTestDerivedDialog);
};

}  // namespace

TEST_F(QorResourceTextsTest, TextsAreLookedUpLevelByLevel) {
  struct Case {
    const char* widget;
    const char* attribute;
    const char* expected;
  } cases[] = {
      {"barList", "Title", "My toolbars"},                            // level 0 overrides the base
      {"barList", "ShortHelp", "Toolbars of the current workbench"},  // only the base has it
      {"", "Title", "Base dialog"},                                   // the owner's own title
      {"warnNoName", "Text", "You must enter a toolbar name"},
      {"warnNoName", "Help", "default"},
      {"OK", "LongHelp", "default"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(c.widget, c.attribute), QorUnicodeString(c.expected)) << c.widget << "." << c.attribute;

  // Find, unlike Get, has no default: it returns false and must leave the caller's text as it was.
  QorUnicodeString text("unchanged");
  EXPECT_FALSE(QorResourceTexts::Find(*dialog, "warnNoName", "Help", text));
  EXPECT_EQ(text, QorUnicodeString("unchanged"));
}

TEST_F(QorResourceTextsTest, EachLevelTriesItsLanguageThenEnglish) {
  UseLanguage("fr");
  // Level 0 has the key in English only: it still comes before the base's translation.
  EXPECT_EQ(Text("barList", "Title"), QorUnicodeString("My toolbars"));
  // Level 0 has this key in neither language, so the search goes on to the base, where the French
  // text comes before the English one.
  EXPECT_EQ(Text("barList", "ShortHelp"), QorUnicodeString("Barres d’outils de l’atelier courant"));
  EXPECT_EQ(Text("", "Title"), QorUnicodeString("Base dialog"));
}

// The test passes by returning at all: a search without a level limit would loop here.
TEST_F(QorResourceTextsTest, AClassWithEndlessNamesStopsAtTheLevelLimit) {
  auto endless = QorAdopt(new QorTestEndlessNames);
  EXPECT_EQ(QorResourceTexts::Get(*endless, "any", "Title", "default"), QorUnicodeString("default"));
}

/*
 * Tests the helpers that reach the system: file names, paths, folder listings, environment
 * settings and record levels. A value told to QorFrameEnvironment comes before the environment
 * variables, and the language ends at English if neither gives one. Told values, variables and
 * record levels belong to the whole process, so the tests that change them put them back, or a
 * later test would read what an earlier one left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "QorFrameEnvironment.h"
#include "QorRecord.h"
#include "QorSystem.h"
#include "QorTempDir.h"

TEST(QorIsSafeFileName, RefusesAnythingThatLeavesItsFolder) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"FrameGeneral", true},     {"Atelier 3D — étude", true}, {"QorAfrCustomize", true},
               {"", false},                {".", false},                 {"..", false},
               {"../x", false},            {"a/b", false},               {"/etc/passwd", false},
               {"a\\b", false},            {".hidden", false},           {"tab\there", false},
               {"bad\xFFutf8", false},     {"nul", true}};
  // Windows reserves nul, but the check knows no device names and lets it pass.
  for (const Case& c : cases) EXPECT_EQ(QorIsSafeFileName(c.name), c.safe) << c.name;
  // The length 3 is given because a plain literal would end at the NUL and leave just "a".
  EXPECT_FALSE(QorIsSafeFileName(QorString(std::string("a\0b", 3))));
  EXPECT_FALSE(QorIsSafeFileName(QorString(std::string(256, 'a'))));
}

TEST(QorPaths, SplitAndMakeAreInverse) {
  struct Case {
    const char* path;
    const char* directory;
    const char* file;
  } cases[] = {{"icons/large/Open.png", "icons/large", "Open.png"}, {"Open.png", "", "Open.png"},
               {"/Open.png", "/", "Open.png"}, {"icons/", "icons", ""}};
  for (const Case& c : cases) {
    QorString directory, file;
    // The separating slash goes to neither part, except for the root, where dropping it would
    // leave an empty directory.
    QorSplitPath(c.path, directory, file);
    EXPECT_EQ(directory, QorString(c.directory)) << c.path;
    EXPECT_EQ(file, QorString(c.file)) << c.path;
  }
  EXPECT_EQ(QorMakePath("icons/large", "Open.png"), QorString("icons/large/Open.png"));
  // A slash is added only where it is needed. An empty directory gets none, or Open.png would land
  // in the root.
  EXPECT_EQ(QorMakePath("icons/", "Open.png"), QorString("icons/Open.png"));
  EXPECT_EQ(QorMakePath("", "Open.png"), QorString("Open.png"));
}

TEST(QorDirectoryListing, ListsFilesAndFoldersWithoutDots) {
  QorTempDir dir;
  std::filesystem::create_directory(dir / "small");
  QorWriteFile(dir / "Open.png", "x");
  // A set, because a directory gives its entries in no fixed order.
  std::set<std::pair<std::string, bool>> seen;
  QorDirectory* listing = QorOpenDirectory(dir.str().c_str());
  ASSERT_NE(listing, nullptr);
  for (QorDirEntry entry; QorReadDirectory(listing, entry);) seen.insert({entry.name.str(), entry.isDirectory});
  QorCloseDirectory(listing);
  EXPECT_EQ(seen, (std::set<std::pair<std::string, bool>>{{"Open.png", false}, {"small", true}}));
  EXPECT_EQ(QorOpenDirectory((dir.str() + "/missing").c_str()), nullptr);
}

TEST(QorFrameEnvironment, WhatTheFrameWasToldWinsOverTheEnvironment) {
  setenv("QOR_SETTINGS_DIR", "/from/env", 1);
  EXPECT_EQ(QorFrameEnvironment::GetSettingsDirectory(), QorString("/from/env"));
  QorFrameEnvironment::SetSettingsDirectory("/told");
  EXPECT_EQ(QorFrameEnvironment::GetSettingsDirectory(), QorString("/told"));
  QorFrameEnvironment::Reset();
  // With nothing told and this variable gone, the folder is built below XDG_CONFIG_HOME.
  unsetenv("QOR_SETTINGS_DIR");
  setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(QorFrameEnvironment::GetSettingsDirectory(), QorString("/xdg/qorframe/settings"));
  unsetenv("XDG_CONFIG_HOME");
}

TEST(QorFrameEnvironment, LanguageComesFromTheLocaleWithEnglishAsFallback) {
  struct Case {
    const char* lang;
    const char* language;
  } cases[] = {{"fr_FR.UTF-8", "fr"}, {"de", "de"}, {"C", "en"}, {"C.UTF-8", "en"}, {"POSIX", "en"}};
  // LC_ALL and LC_MESSAGES outrank LANG in POSIX locales, so a value set on the machine could hide
  // the one under test.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    // fr_FR.UTF-8 is cut to fr, while C and POSIX name no language and give en.
    EXPECT_EQ(QorFrameEnvironment::GetLanguage(), QorString(c.language)) << c.lang;
  }
  QorFrameEnvironment::SetLanguage("ja");
  EXPECT_EQ(QorFrameEnvironment::GetLanguage(), QorString("ja"));
  QorFrameEnvironment::Reset();
  unsetenv("LANG");
  EXPECT_EQ(QorFrameEnvironment::GetLanguage(), QorString("en"));
}

TEST(QorRecordLevels, ABehaviourIsOnAtItsLevelAndAbove) {
  QorClearRecordLevels();
  EXPECT_FALSE(IsNewRecordVersion("AFR_NEW_MYAPPLIST_VERSION", 1));
  QorSetRecordLevel("AFR_NEW_MYAPPLIST_VERSION", 1);
  EXPECT_TRUE(IsNewRecordVersion("AFR_NEW_MYAPPLIST_VERSION", 1));
  // The level is 1, so asking for version 2 answers 0.
  EXPECT_EQ(GetAfrVersionningRecordLevel("AFR_NEW_MYAPPLIST_VERSION", 2), 0);
  QorClearRecordLevels();

  QorRecord* record = QorRecord::GetMain();
  EXPECT_FALSE(record->IsReplay());
  EXPECT_FALSE(record->IsCapture());
  EXPECT_EQ(record->GetSoftwareRecordLevel("IADRecordLevel"), 0);
}

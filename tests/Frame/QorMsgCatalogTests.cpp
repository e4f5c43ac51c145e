/*
 * Checks how QorMsgCatalog finds, parses and caches message files and fills parameters into their
 * texts. The fixture tests go through real files: a root holds a folder for the language, which
 * holds the .msg files, and Build asks for one key with a default text that shows when nothing was
 * found. Root, language, search directories and cache are static state shared by the whole
 * process, so the fixture sets them before a test and resets them after it. The format tests parse
 * text in memory and need no root.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorTempDir.h"

namespace {

const QorString kCatalogRoot = QOR_TEST_DATA_DIR "/catalogs";

// Every test starts from the test catalogues in English, with nothing read yet and no extra roots.
class QorMsgCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override { UseRoot(kCatalogRoot, "en"); }
  void TearDown() override {
    QorFrameEnvironment::Reset();
    QorMsgCatalog::ClearSearchDirectories();
    QorMsgCatalog::ResetCache();
  }
  // Extra roots and cached files are dropped as well, so a test that calls this halfway through
  // goes on with this single root and reads its files anew.
  static void UseRoot(const QorString& root, const char* language) {
    QorFrameEnvironment::SetResourceDirectory(root);
    QorFrameEnvironment::SetLanguage(language);
    QorMsgCatalog::ClearSearchDirectories();
    QorMsgCatalog::ResetCache();
  }
  // The text "default" in a result means that neither the language nor the English fallback
  // supplied the key.
  static QorUnicodeString Build(const char* catalog, const char* key, const char* defaultText = "default") {
    return QorMsgCatalog::BuildMessage(catalog, key, nullptr, 0, defaultText);
  }
  // The test catalogue's broken line is reported whenever the file is read; tests that look at reports
  // open their own capture.
  QorDiagnosticsCapture quiet;
};

// Writing the same name again replaces the file, which the cache test relies on.
void WriteCatalog(const std::filesystem::path& root, const char* language, const char* name,
                  const std::string& text) {
  std::filesystem::create_directories(root / language);
  QorWriteFile(root / language / (std::string(name) + ".msg"), text);
}

// The name "test.msg" touches no file; it is the prefix of the reports, as in "test.msg:2: no
// '='". The number of entries left out comes back through skipped.
QorMsgTable Parse(const std::string& text, int& skipped) {
  QorMsgTable messages;
  skipped = QorMsgCatalog::ParseCatalogText(text, "test.msg", messages);
  return messages;
}

// "<missing>" tells an absent key from one whose text is empty.
QorUnicodeString TextOf(const QorMsgTable& messages, const char* key) {
  auto found = messages.find(key);
  return found == messages.end() ? QorUnicodeString("<missing>") : found->second.BuildMessage();
}

}  // namespace

TEST_F(QorMsgCatalogTest, BrokenLineIsReportedAndTheRestOfTheFileLoads) {
  QorDiagnosticsCapture capture;
  QorMsgCatalog catalog;
  ASSERT_EQ(catalog.LoadMsgCatalog("QorTestCatalog"), S_OK);

  EXPECT_EQ(catalog.GetCatalogMsg("Restore.Title").BuildMessage(), QorUnicodeString("Restore toolbar"));
  EXPECT_EQ(catalog.GetCatalogMsg("All.Category.Title").BuildMessage(), QorUnicodeString("All commands"));
  EXPECT_EQ(catalog.GetCatalogMsg("Warning.Text").BuildMessage(),
            QorUnicodeString("First line\nsecond line, continued"));
  // One broken line gives one report, and the texts checked above still load from the same file.
  ASSERT_EQ(capture.Errors().size(), 1u);
  EXPECT_TRUE(capture.HasError({"en/QorTestCatalog.msg:7:", "no '='"})) << capture.Errors()[0].str();
}

TEST_F(QorMsgCatalogTest, ParametersAreInsertedAsTheyStand) {
  // The parameters look like a format string and a placeholder on purpose: neither may be
  // interpreted once inserted.
  const QorUnicodeString parameters[] = {"%s%n", "{2}"};
  EXPECT_EQ(QorMsgCatalog::BuildMessage("QorTestCatalog", "PageLabel", parameters, 2, "unused"),
            QorUnicodeString("Page %s%n of {2}"));

  // With two parameters {1} becomes "%s%n" and {2} becomes the text "{2}", which stays as it is.
  // {3} and {1000} have no parameter, {0}, {01} and {x} are no placeholders, and the lone brace at
  // the end is plain text.
  QorMsg message(QorUnicodeString("{2}-{1}-{2} {3} {0} {01} {1000} {x} {"));
  EXPECT_EQ(message.BuildMessage(parameters, 2), QorUnicodeString("{2}-%s%n-{2} {3} {0} {01} {1000} {x} {"));
  // A null array counts as no parameters even when the count says 2, so the text comes back
  // unchanged.
  EXPECT_EQ(message.BuildMessage(nullptr, 2), QorUnicodeString("{2}-{1}-{2} {3} {0} {01} {1000} {x} {"));
}

TEST_F(QorMsgCatalogTest, MissingCatalogOrKeyGivesTheDefaultWithItsParameters) {
  const QorUnicodeString parameters[] = {"Toolbar 1"};
  EXPECT_EQ(QorMsgCatalog::BuildMessage("NoSuchCatalog", "Any", parameters, 1, "Delete {1} ?"),
            QorUnicodeString("Delete Toolbar 1 ?"));
  EXPECT_EQ(QorMsgCatalog::BuildMessage("QorTestCatalog", "NoSuchKey", parameters, 1, "Delete {1} ?"),
            QorUnicodeString("Delete Toolbar 1 ?"));
  // An empty text in the file counts as missing.
  EXPECT_EQ(Build("QorTestCatalog", "Empty.Title"), QorUnicodeString("default"));

  // A catalogue that failed to load can still be asked for messages; it answers with an empty one.
  QorMsgCatalog missing;
  EXPECT_EQ(missing.LoadMsgCatalog("NoSuchCatalog"), E_FAIL);
  EXPECT_TRUE(missing.GetCatalogMsg("Restore.Title").IsEmpty());
}

TEST_F(QorMsgCatalogTest, UnsafeCatalogNamesAreRefusedOnce) {
  // A catalogue just outside the language folder, which "../x" would reach.
  QorTempDir root;
  WriteCatalog(root.path(), "en", "Inside", "Key = inside\n");
  // From the folder "en" the name "../x" leads to this existing file, so a lookup that followed it
  // would return "escaped" and not the default.
  QorWriteFile(root / "x.msg", "Key = escaped\n");
  UseRoot(root.str(), "en");

  QorDiagnosticsCapture capture;
  for (const char* name : {"../x", "en/../../x", "/etc/passwd", ".hidden", ""}) {
    EXPECT_EQ(Build(name, "Key"), QorUnicodeString("default")) << name;
    EXPECT_EQ(Build(name, "Key"), QorUnicodeString("default")) << name;
  }
  // Five names were built twice each, so five reports and not ten show that a refusal is reported
  // once for each name.
  EXPECT_EQ(capture.Errors().size(), 5u);
  EXPECT_TRUE(capture.HasError({"\"../x\"", "cannot name a file"}));
  // An ordinary name in the same root still works, so the defaults above come from the names and
  // not from the root.
  EXPECT_EQ(Build("Inside", "Key"), QorUnicodeString("inside"));
}

TEST_F(QorMsgCatalogTest, LanguageFallsBackToEnglishKeyByKey) {
  UseRoot(kCatalogRoot, "fr");
  EXPECT_EQ(Build("QorTestCatalog", "Restore.Title"), QorUnicodeString("Restaurer la barre d’outils"));
  // The French lookup has no text for this key, so the English one is used, although another key
  // of the same catalogue came back in French just before.
  EXPECT_EQ(Build("QorTestCatalog", "EnglishOnly.Title"), QorUnicodeString("Only in English"));
  EXPECT_EQ(Build("QorTestCatalog", "NoSuchKey"), QorUnicodeString("default"));

  UseRoot(kCatalogRoot, "de");
  EXPECT_EQ(Build("QorTestCatalog", "Restore.Title"), QorUnicodeString("Restore toolbar"));
}

TEST_F(QorMsgCatalogTest, RootsAreSearchedInOrderAndTheFirstFileWins) {
  QorTempDir main, module, other;
  WriteCatalog(main.path(), "en", "Shared", "Key = from the main root\n");
  WriteCatalog(module.path(), "en", "Shared", "Key = from the module\nOther = only in the module file\n");
  WriteCatalog(module.path(), "en", "ModuleOnly", "Key = module text\n");
  WriteCatalog(other.path(), "en", "ModuleOnly", "Key = later root\n");
  // UseRoot clears the search directories, so it has to come before the calls that add them.
  UseRoot(main.str(), "en");
  QorMsgCatalog::AddSearchDirectory(module.str());
  QorMsgCatalog::AddSearchDirectory(other.str());
  // Adding a directory a second time neither repeats it nor moves it: module stays ahead of other
  // in the list below.
  QorMsgCatalog::AddSearchDirectory(module.str());

  EXPECT_EQ(QorMsgCatalog::GetSearchDirectories(),
            (std::vector<QorString>{main.str(), module.str(), other.str()}));
  EXPECT_EQ(Build("Shared", "Key"), QorUnicodeString("from the main root"));
  // The main root has a file of this name, and that file alone is the catalogue. Files of the same
  // name are not merged, so a key found just in the module's file gives the default.
  EXPECT_EQ(Build("Shared", "Other"), QorUnicodeString("default"));
  EXPECT_EQ(Build("ModuleOnly", "Key"), QorUnicodeString("module text"));
}

TEST_F(QorMsgCatalogTest, FilesAreReadOnceUntilTheCacheIsDroppedOrTheRootsChange) {
  QorTempDir first, second;
  WriteCatalog(first.path(), "en", "Cached", "Key = first text\n");
  WriteCatalog(second.path(), "en", "Cached", "Key = second root\n");
  UseRoot(first.str(), "en");
  EXPECT_EQ(Build("Cached", "Key"), QorUnicodeString("first text"));

  WriteCatalog(first.path(), "en", "Cached", "Key = changed text\n");
  // The file on disk has changed already, but the text read earlier is served until the cache is
  // reset.
  EXPECT_EQ(Build("Cached", "Key"), QorUnicodeString("first text"));
  QorMsgCatalog::ResetCache();
  EXPECT_EQ(Build("Cached", "Key"), QorUnicodeString("changed text"));

  // No ResetCache here: changing the resource directory must be enough to make the next lookup
  // read from the new root.
  QorFrameEnvironment::SetResourceDirectory(second.str());
  EXPECT_EQ(Build("Cached", "Key"), QorUnicodeString("second root"));
}

TEST_F(QorMsgCatalogTest, OversizedOrUnreadableFilesAreRefused) {
  QorTempDir root;
  // The first line takes 11 bytes, so the file is 11 bytes over the limit. Its key is well formed,
  // which leaves the size as the reason for refusal.
  WriteCatalog(root.path(), "en", "Huge", "Key = text\n" + std::string(QorMsgCatalog::MaximumFileSize, '#'));
  // Exactly at the limit: 11 bytes for the first line, 1 for the comment sign and MaximumFileSize
  // - 12 for the filling.
  WriteCatalog(root.path(), "en", "AtTheLimit",
               "Key = text\n#" + std::string(QorMsgCatalog::MaximumFileSize - 12, '#'));
  // A folder with the name of a catalogue file, so the path exists but cannot be read as a file.
  std::filesystem::create_directories(root / "en" / "Folder.msg");
  UseRoot(root.str(), "en");

  QorDiagnosticsCapture capture;
  EXPECT_EQ(Build("Huge", "Key"), QorUnicodeString("default"));
  EXPECT_TRUE(capture.HasError({"en/Huge.msg", "larger than 4194304 bytes"}));
  EXPECT_EQ(Build("Folder", "Key"), QorUnicodeString("default"));
  EXPECT_TRUE(capture.HasError({"en/Folder.msg", "not a regular file"}));
  EXPECT_EQ(Build("AtTheLimit", "Key"), QorUnicodeString("text"));
  // The two reports are those of Huge and Folder; the file at the limit adds none.
  EXPECT_EQ(capture.Errors().size(), 2u);
}

// Blanks around key and value are dropped, so \s is the way to keep one at an end. A backslash at
// the end of a line joins the next line without its leading blanks: "one \", "   two \" and a tab
// with "three" give "one two three". A # starts a comment just at the beginning of an entry, not
// inside a value or on a continued line.
TEST(QorMsgCatalogFormat, WellFormedEntries) {
  struct Case {
    const char* text;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Key = value", "Key", "value"},
      {"  Key\t=\t value  \t", "Key", "value"},
      {"\xEF\xBB\xBFKey = after a byte-order mark", "Key", "after a byte-order mark"},
      {"Key = windows line\r\nOther = x", "Key", "windows line"},
      {"Available Filters.Title = keys may hold blanks", "Available Filters.Title", "keys may hold blanks"},
      {"Key = a = b", "Key", "a = b"},
      {"Key = \\sblank ends\\s", "Key", " blank ends "},
      {"Key = tab\\there\\\\back\\\\", "Key", "tab\there\\back\\"},
      {"Key = \\{1} is literal", "Key", "{1} is literal"},
      {"Key = \\u{48}\\u{e9}\\u{1F600}", "Key", "Hé😀"},
      {"Key = one \\\n   two \\\n\tthree", "Key", "one two three"},
      {"Key = kept # not a comment", "Key", "kept # not a comment"},
      {"# Key = comment\n  # indented comment\n\nKey = after", "Key", "after"},
      {"Key = continued into a comment-like line \\\n# still text", "Key",
       "continued into a comment-like line # still text"},
      {"Key = Größe 日本語", "Key", "Größe 日本語"},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the 0 expected below must have been written by the parser.
    int skipped = -1;
    QorMsgTable messages = Parse(c.text, skipped);
    EXPECT_EQ(skipped, 0) << c.text;
    EXPECT_EQ(TextOf(messages, c.key), QorUnicodeString(c.expected)) << c.text;
  }
}

TEST(QorMsgCatalogFormat, MalformedEntriesAreReportedWithTheirLineAndSkipped) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"Good = yes\nno equals sign", "test.msg:2: no '='"},
      {"Good = yes\n = no key", "test.msg:2: empty key"},
      {"Good = yes\nBad = \\q", "test.msg:2: unknown escape"},
      {"Good = yes\nBad = \\u{D800}", "test.msg:2: \\u must be followed"},
      {"Good = yes\nBad = \\u{110000}", "test.msg:2: \\u must be followed"},
      {"Good = yes\nBad = \\u{0}", "test.msg:2: \\u must be followed"},
      {"Good = yes\nBad = \\u41", "test.msg:2: \\u must be followed"},
      {"Good = yes\nBad = \xC3\x28", "test.msg:2: not valid UTF-8"},
      {"Good = yes\nBad = \xC0\xAF overlong", "test.msg:2: not valid UTF-8"},
      {"Good = yes\nBad = bell\x07", "test.msg:2: control character"},
      {"Good = yes\nBa\\d = x", "test.msg:2: backslash in key"},
      {"Good = yes\n\nGood = again", "test.msg:3: key \"Good\" already given on line 1"},
      {"Good = yes\nBad = one \\\n two \\", "test.msg:2: the last line ends with '\\'"},
      {"Good = yes\nBad = one \\\n two \\q", "test.msg:2: unknown escape"},
  };
  for (const Case& c : cases) {
    QorDiagnosticsCapture capture;
    int skipped = -1;
    QorMsgTable messages = Parse(c.text, skipped);
    EXPECT_EQ(skipped, 1) << c.text;
    EXPECT_TRUE(capture.HasError({c.problem}))
        << c.text << " gave " << (capture.Errors().empty() ? "" : capture.Errors()[0].str());
    EXPECT_EQ(TextOf(messages, "Good"), QorUnicodeString("yes")) << c.text;
    EXPECT_EQ(messages.count("Bad"), 0u) << c.text;
  }
  // The length is given because a plain C string would end before the zero byte: 11 bytes for the
  // first line, 6 for "Bad = " and 1 for the zero make 18.
  std::string text(std::string_view("Good = yes\nBad = \0", 18));
  int skipped = -1;
  QorDiagnosticsCapture capture;
  EXPECT_EQ(TextOf(Parse(text, skipped), "Good"), QorUnicodeString("yes"));
  EXPECT_EQ(skipped, 1);
}

// Just the first 20 lines are reported one by one and a last report sums up the other 980, which
// makes 21. The skipped count still covers all 1000.
TEST(QorMsgCatalogFormat, AFileOfGarbageGivesABoundedReport) {
  std::string garbage;
  for (int i = 0; i < 1000; ++i) garbage += "no equals sign here\n";
  QorDiagnosticsCapture capture;
  int skipped = 0;
  Parse(garbage, skipped);
  EXPECT_EQ(skipped, 1000);
  EXPECT_EQ(capture.Errors().size(), 21u);
  EXPECT_TRUE(capture.HasError({"test.msg: 980 more malformed lines skipped"}));
}

// The Customize dialog's Export and Import buttons: the file chosen in a file dialog, the preview in a
// dialog of its own, conflicts refused then accepted, the result after a restart, and a damaged file refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The starting point each test's frame is built from. Save holds Ctrl+S and Open has no
// accelerator, so giving Open the same keys is enough for a conflict, and an empty accelerator on
// Open later means nothing was imported.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open", "category": "File"},
              {"id": "Save", "title": "Save", "category": "File", "accelerator": "Ctrl+S"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Part Shapes",
    "sections": [{"name": "Tools", "title": "Tools", "children": [{"name": "Save", "command": "Save"}]}]}]}]
})";

// Open gets Save's keys: a conflict. The icon size shows only from the next start.
constexpr const char* Clashing = R"({"format": "QorCustomization", "version": 1,
  "commands": {"Open": {"accelerator": "Ctrl+S", "title": "Open a file"}},
  "settings": {"FrameGeneral": {"IconSize": {"type": "QorString", "values": ["small"]}}}})";

// Binary mode hands back the bytes as they are on disk. A file that can't be opened gives an empty
// string rather than an exception, so a failed export shows up as text not found.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary that is destroyed at the end of the statement, so the text is flushed
// and the file closed before the caller lets the dialog read it.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Looks the header up afresh on every call, so it also works after a restart. The result is
// dereferenced unchecked: the id has to be one of those in Definition.
QorString Title(const char* id) {
  return QorCommandHeader::GetHeaderFromList(id, 0)->GetTitle().ConvertToUTF8();
}

class QorDnDCustomizeFilesTest : public testing::Test {
 protected:
  // Application state, the box log and the reply policy are reached through statics, so they are
  // reset here to keep one test from seeing another's. If the frame fails to build, the fatal
  // assertion ends the set-up and gtest skips the test body, though TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
  }
  void TearDown() override { QorApplication::MainApplication()->ResetState(); }

  // Gives null when the running command isn't a QorDnDCustomize, which is why callers assert on
  // the result before pressing anything. The check inside is an EXPECT because gtest's ASSERT
  // macros need a function returning void.
  QorDnDCustomize* Open() {
    auto* header =
        new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &toolbarsPage, 1);
    EXPECT_EQ(header->StartCommand(), S_OK);
    return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the path in the message
  // tells which press went wrong.
  static void Press(const char* path) {
    auto pressed = QorDlgUser::Click(QorDlgUser::Find(path));
    ASSERT_TRUE(pressed) << path << ": " << pressed.message.str();
  }
  // Presses the button, then chooses the file in the file dialog it opens.
  static void ChooseThrough(const char* button, const char* dialog, const std::filesystem::path& file) {
    Press(button);
    auto chosen = QorDlgUser::ChooseFiles(QorDlgUser::Find(dialog), {QorUnicodeString(file.string())});
    ASSERT_TRUE(chosen) << chosen.message.str();
  }
  // Only the newest box counts, so call it right after the step under test. With no box logged it
  // gives an empty string, and the searches then fail instead of reading past the log.
  static std::string LastBox() {
    const auto& boxes = QorDlgBoxLog::GetRecords();
    return boxes.empty() ? std::string() : boxes.back().text.ConvertToUTF8().str();
  }
  // Joins the preview's lines, each ended by a newline, so tests can search them or compare them
  // whole. Without an open preview the null list ends the loop at once and the text is empty.
  static std::string PreviewLines() {
    auto* list = dynamic_cast<QorDlgList*>(QorDlgUser::Find("ImportCustomization/changeList"));
    std::string text;
    for (int line = 0; list && line < list->GetLineCount(); ++line)
      text += list->GetLine(line).ConvertToUTF8().str() + "\n";
    return text;
  }
  // OK comes first so that the Customize dialog is closed the normal way before the frame
  // restarts. The window has to be opened again afterwards, as in SetUp.
  void CloseAndRestart() {
    ASSERT_TRUE(QorDlgUser::PressOK(CustomizeCommand));
    ASSERT_EQ(test.Restart(), S_OK);
    test.Frame()->OpenApplicationWindow();
  }

  QorTestFrame test{Definition};
  QorTempDir files;
  // A member rather than a local of Open(), because the header is given its address and the
  // variable must outlive that call.
  int toolbarsPage = 1;
};

}  // namespace

TEST_F(QorDnDCustomizeFilesTest, ExportWritesTheChosenFileAndSaysWhere) {
  // Changes a title away from Definition's "Save", so finding "Save all" in the file proves that
  // the export carries the customization.
  QorCommandHeader::GetHeaderFromList("Save", 0)->SetTitle("Save all");
  ASSERT_NE(Open(), nullptr);
  const std::filesystem::path target = files.path() / "mine.json";
  ChooseThrough("DragDropCustomize/pbExport", "DragDropCustomize/exportFile", target);
  EXPECT_NE(Read(target).find("\"Save all\""), std::string::npos) << Read(target);
  EXPECT_NE(LastBox().find(target.string()), std::string::npos) << LastBox();
  EXPECT_EQ(QorDlgUser::Find("DragDropCustomize/exportFile"), nullptr);
}

TEST_F(QorDnDCustomizeFilesTest, ImportShowsThePreviewRefusesConflictsUntilAcceptedAndLastsAfterARestart) {
  const std::filesystem::path file = files.path() / "theirs.json";
  Write(file, Clashing);
  ASSERT_NE(Open(), nullptr);
  ChooseThrough("DragDropCustomize/pbImport", "DragDropCustomize/importFile", file);
  const std::string preview = PreviewLines();
  EXPECT_NE(preview.find("options: IconSize \"small\""), std::string::npos) << preview;
  EXPECT_NE(preview.find("conflict: commands: the accelerator \"Ctrl+S\" of Open clashes with Save"),
            std::string::npos)
      << preview;

  // OK without accepting the conflicts: a warning, the dialog stays, nothing changed.
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("ImportCustomization")));
  EXPECT_NE(LastBox().find("Accept the conflicts"), std::string::npos) << LastBox();
  ASSERT_NE(QorDlgUser::Find("ImportCustomization"), nullptr);
  EXPECT_EQ(Title("Open"), "Open");

  // Ticking this box is the only difference from the refused OK above, so the import going through
  // now is due to it.
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("ImportCustomization/acceptCheck")));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("ImportCustomization")));
  EXPECT_EQ(QorDlgUser::Find("ImportCustomization"), nullptr);
  EXPECT_NE(LastBox().find("Imported from"), std::string::npos) << LastBox();
  EXPECT_EQ(Title("Open"), "Open a file");
  // The import is no step of the history: Undo goes no further back than it.
  EXPECT_NE(QorDlgUser::Find("DragDropCustomize/pbUndo")->GetSensitivity(), QorDlgEnable);

  // The restarted frame begins again from Definition, where Open is titled "Open" and has no keys,
  // so the values checked below must have outlasted the session.
  CloseAndRestart();
  EXPECT_EQ(Title("Open"), "Open a file");
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 0)->GetAccelerator().ConvertToUTF8(), "Ctrl+S");
  QorString iconSize;
  QorSettingRepository::GetRepository("FrameGeneral")->ReadSetting("IconSize", iconSize);
  EXPECT_EQ(iconSize, "small");
}

// Replacing shows what goes back to the definition besides what the file gives; cancelling applies neither.
TEST_F(QorDnDCustomizeFilesTest, ReplacingPreviewsWhatGoesBackAndCancellingChangesNothing) {
  // Clashing names only Open, so this changed title is something that replacing would undo and a
  // plain import would leave alone.
  QorCommandHeader::GetHeaderFromList("Save", 0)->SetTitle("Save all");
  const std::filesystem::path file = files.path() / "theirs.json";
  Write(file, Clashing);
  ASSERT_NE(Open(), nullptr);
  ChooseThrough("DragDropCustomize/pbImport", "DragDropCustomize/importFile", file);
  const char* reset = "commands: Save goes back to the definition's presentation";
  EXPECT_EQ(PreviewLines().find(reset), std::string::npos) << PreviewLines();
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("ImportCustomization/replaceCheck")));
  EXPECT_NE(PreviewLines().find(reset), std::string::npos) << PreviewLines();
  // With the conflicts accepted, OK would be free to import; Cancel alone is what keeps the titles
  // as they were.
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("ImportCustomization/acceptCheck")));
  ASSERT_TRUE(QorDlgUser::PressCancel(QorDlgUser::Find("ImportCustomization")));
  EXPECT_EQ(QorDlgUser::Find("ImportCustomization"), nullptr);
  EXPECT_EQ(Title("Open"), "Open");
  EXPECT_EQ(Title("Save"), "Save all");
}

TEST_F(QorDnDCustomizeFilesTest, ADamagedFileIsRefusedWithItsPlaceAndChangesNothing) {
  const std::filesystem::path file = files.path() / "damaged.json";
  const std::string clashing = Clashing;
  // Cuts the text just before the first "title", inside Open's still unclosed object. One newline
  // comes before the cut, so the input ends on its second line, the line the message must name.
  Write(file, clashing.substr(0, clashing.find("\"title\"")));
  ASSERT_NE(Open(), nullptr);
  ChooseThrough("DragDropCustomize/pbImport", "DragDropCustomize/importFile", file);
  EXPECT_EQ(QorDlgUser::Find("ImportCustomization"), nullptr);
  EXPECT_NE(LastBox().find("damaged.json: parse error at line 2"), std::string::npos) << LastBox();
  // The restart shows that nothing from the damaged file was kept for the next session either.
  CloseAndRestart();
  EXPECT_EQ(Title("Open"), "Open");
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 0)->GetAccelerator().ConvertToUTF8(), "");
}

// The preview made again for replacing reads the file again: one gone meanwhile is told, the list and the
// check stay as they were, and OK then applies nothing.
TEST_F(QorDnDCustomizeFilesTest, AFileGoneBeforeReplacingIsToldAndNothingChanges) {
  const std::filesystem::path file = files.path() / "theirs.json";
  Write(file, Clashing);
  ASSERT_NE(Open(), nullptr);
  ChooseThrough("DragDropCustomize/pbImport", "DragDropCustomize/importFile", file);
  const std::string before = PreviewLines();
  // Must come after the first preview, which needs the file, and before the click that reads it
  // again.
  std::filesystem::remove(file);
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("ImportCustomization/replaceCheck")));
  EXPECT_NE(LastBox().find("theirs.json"), std::string::npos) << LastBox();
  EXPECT_EQ(
      dynamic_cast<QorDlgCheckButton*>(QorDlgUser::Find("ImportCustomization/replaceCheck"))->GetState(),
      QorDlgUncheck);
  EXPECT_EQ(PreviewLines(), before);
  // Accepting the conflicts rules them out as the reason for OK being refused; the dialog still
  // stays open because the file is gone.
  ASSERT_TRUE(QorDlgUser::Click(QorDlgUser::Find("ImportCustomization/acceptCheck")));
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("ImportCustomization")));
  EXPECT_NE(QorDlgUser::Find("ImportCustomization"), nullptr);
  EXPECT_EQ(Title("Open"), "Open");
}

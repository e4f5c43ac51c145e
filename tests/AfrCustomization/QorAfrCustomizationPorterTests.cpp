/*
 * Drives the export and import of a user's customisation as text against real frames built from
 * one small definition. A test customises a frame through the services, command headers and
 * setting repositories, takes the text with Export(), feeds a text to Porter::ImportText or
 * PreviewText, and reads the same headers and repositories back. Three results are told apart:
 * S_OK when the file was applied, S_FALSE when conflicts were found and not accepted, E_FAIL when
 * the file was refused or could not be saved. Export() also serves as the measure of "nothing
 * changed", by comparing the text before and after. Where a test restarts the frame, it checks
 * what reached the settings folder and not just what is in memory. The last part plants clashes
 * and differences and checks the conflict and diff reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QorAfrCustomizationPorter.h"
#include "QorAfrCustomizationReport.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorWorkbench.h"

namespace {

using Porter = QorAfrCustomizationPorter;

// The tests lean on what is taken here and what is free: Ctrl+O belongs to Open, Ctrl+S to Save
// and Alt+K to the workbench Sketcher, while Pad, Pocket, Line and Circle have no accelerator. Pad
// has no title either, and its title then reads "Pad". Giving one of these a new value changes the
// expected conflicts, diffs and restored values below.
constexpr const char* Definition = R"({
  "frame": {"currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open...", "accelerator": "Ctrl+O"}, {"id": "Save", "accelerator": "Ctrl+S"},
              {"id": "Pad"}, {"id": "Pocket"}, {"id": "Line"}, {"id": "Circle"}],
  "sections": [{"name": "Standard", "children": [{"name": "Open", "command": "Open"}, {"name": "Save", "command": "Save"}]}],
  "workshops": [{"name": "Part", "workbenches": [
    {"name": "PartShapes", "sections": [{"name": "Features", "children": [{"name": "FeatureGroup", "children": [
      {"name": "Pad", "command": "Pad"}, {"name": "Pocket", "command": "Pocket"}]}]}]},
    {"name": "Sketcher", "sections": [{"name": "Sketch", "children": [{"name": "Line", "command": "Line"},
      {"name": "Circle", "command": "Circle"}]}]}]}],
  "workbenches": [{"name": "Sketcher", "accelerator": "Alt+K"}],
  "favourites": ["PartShapes"]})";

// The casts are unchecked, so the name must be that of a container directly below the frame, such
// as Standard; the name of a starter would give a wrongly typed pointer and not null.
QorCmdContainer* Section(const char* name) {
  return static_cast<QorCmdContainer*>(
      static_cast<QorCmdContainer*>(static_cast<QorCmdAccess*>(l_QorApplicationFrame::GetFrame()))
          ->GetChild(name));
}

// Uses EXPECT and not ASSERT because gtest's ASSERT macros can only return from a void function.
// After a failed export the caller still gets whatever text was filled in.
std::string Export() {
  std::string text;
  QorString problem;
  EXPECT_EQ(Porter::ExportText(text, problem), S_OK) << problem.str();
  return text;
}

// Each line ends with a line break, the last one too, so exact comparisons must expect a closing
// "\n"; an empty list gives "".
std::string Lines(const std::vector<QorString>& lines) {
  std::string text;
  for (const QorString& line : lines) text += line.str() + "\n";
  return text;
}

// The user's customisation of every kind, made the way the dialogs make it, and saved.
void Customise(QorTestFrame& test) {
  // The workbench is chosen before the command is added because the toolbar change is recorded for
  // the current workbench: the diff test expects it under "toolbars of workbench PartShapes".
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("PartShapes"));
  // A failing ASSERT only leaves Customise, not the test that called it, so the caller goes on
  // with a half-made customisation and shows further failures.
  ASSERT_EQ(QorAfrCustomizeServices::AddCommand(Section("Standard"), "Pad", nullptr, nullptr, 1.0f, ""), 0);
  QorCommandHeader* open = QorCommandHeader::GetHeaderFromList("Open", 0);
  open->SetAccelerator("Ctrl+Shift+O");
  open->SetTitle("Open a file");
  QorCommandHeader::GetHeaderFromList("Line", 0)->SetUserAlias("ln");
  QorWorkbench::SetCurrentListOfForbiddenWkbs(QorListOfQorUnicodeString{QorUnicodeString("Sketcher")});
  QorSettingRepository::GetRepository("FrameGeneral")->WriteSetting("IconSize", "small");
  QorSettingRepository* filters = QorSettingRepository::GetRepository("CustomFiltersConfig");
  // One filter needs entries that agree: the count 1, a list of one name, and a key that begins
  // with that name, Edges_Count.
  filters->WriteSetting("NbFilters", 1);
  filters->WriteSetting("FilterNamesList", QorListValQorUnicodeString{QorUnicodeString("Edges")});
  filters->WriteSetting("Edges_Count", 0);
  ASSERT_EQ(QorAfrCustomizePrivateServices::SaveFrameSettings(), 0);
  // Callers restart the frame after this, or compare exports from it, so the changes written to
  // these repositories have to be on disk and not only in memory.
  for (const char* name :
       {"FrameGeneral", "CustomFiltersConfig", "AfrCommandsAccelerators", "AfrCommandsPresentation"})
    ASSERT_EQ(QorSettingRepository::GetRepository(name)->SaveRepository(), S_OK);
}

// What a fresh frame on another settings folder shows once the text is imported and the frame restarted.
std::string ImportIntoFreshFrame(const std::string& text, const char* check) {
  QorTestFrame fresh(Definition);
  EXPECT_TRUE(fresh.Ok()) << fresh.Error();
  QorAfrImportPreview preview;
  QorString problem;
  // Conflicts are not accepted here, so S_OK also proves that the exported text clashes with
  // nothing in an untouched frame of the same definition.
  EXPECT_EQ(Porter::ImportText(text, "mine.json", Porter::Merge, false, preview, problem), S_OK)
      << problem.str();
  // The checks that follow read the state after a restart, so they cover what the import saved and
  // not just what it set in memory.
  EXPECT_EQ(fresh.Restart(), S_OK);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(check, 0)->GetAccelerator().ConvertToUTF8(), "Ctrl+Shift+O");
  // "PartShapes[Standard*" is exactly 20 characters: 10 for the workbench, 1 for the bracket, 8
  // for Standard and 1 for the "*" that marks a node of the user's. The rest of the subtree is
  // left out of the comparison.
  EXPECT_EQ(QorShapeOf(fresh.Frame()->GetPreferences()->GetWorkbench("PartShapes")).substr(0, 20),
            "PartShapes[Standard*");
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketcher")->IsForbidden(), 1);
  // The text is built before fresh is destroyed, so it still describes the frame that took the
  // import.
  return Export();
}

// A file an import refuses: its text, and what the problem must name.
struct RefusedFile {
  std::string text;
  // Searched for as a part of the problem text, so it may be just the telling piece of a longer
  // message.
  const char* place;
};

// Each file is refused with its place named, and the customisation exported after it is still good.
template <std::size_t N>
void ExpectRefused(const RefusedFile (&cases)[N], const std::string& good) {
  for (const RefusedFile& c : cases) {
    QorDiagnosticsCapture capture;
    QorAfrImportPreview preview;
    QorString problem;
    // Replace with conflicts accepted is the most permissive call there is, so E_FAIL can only
    // come from the file itself and never from a conflict the caller had declined.
    EXPECT_EQ(Porter::ImportText(c.text, "bad.json", Porter::Replace, true, preview, problem), E_FAIL)
        << c.place;
    EXPECT_NE(problem.str().find(c.place), std::string::npos) << c.place << "\n" << problem.str();
    // Compared after each file and not once at the end, so a refusal that left something behind is
    // reported under its own place.
    EXPECT_EQ(Export(), good) << c.place;
  }
}

}  // namespace

TEST(QorAfrCustomizationPorter,
     ExportThenImportIntoAFreshSettingsFolderGivesTheSameCustomisationAfterARestart) {
  // Declared outside the block so that the text outlives the first frame, which is gone before
  // ImportIntoFreshFrame builds its own.
  std::string exported;
  {
    QorTestFrame test(Definition);
    ASSERT_TRUE(test.Ok()) << test.Error();
    Customise(test);
    // Restarting before the export makes the text come from saved settings; a change that was only
    // in memory would be missing from it.
    ASSERT_EQ(test.Restart(), S_OK);
    exported = Export();
  }
  // One telling piece for each kind of change made in Customise: accelerator, title, alias,
  // forbidden workbench, option, filter and toolbar command.
  for (const char* part : {"\"Ctrl+Shift+O\"", "\"Open a file\"", "\"ln\"", "\"Sketcher\"", "\"small\"",
                           "\"Edges_Count\"", "\"command\": \"Pad\""})
    EXPECT_NE(exported.find(part), std::string::npos) << part << "\n" << exported;
  // The definition's own values are not the user's.
  EXPECT_EQ(exported.find("Ctrl+S\""), std::string::npos) << exported;
  // Comparing the whole text also catches anything the import adds or drops that the single checks
  // do not look at.
  EXPECT_EQ(ImportIntoFreshFrame(exported, "Open"), exported);
}

TEST(QorAfrCustomizationPorter, AnImportWhoseConflictsAreNotAcceptedChangesNothing) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  std::string before = Export();
  // Ctrl+S is Save's; Alt+K the Sketcher workbench's; Nowhere is no command here.
  const std::string file = R"({"format": "QorCustomization", "version": 1, "commands": {
    "Open": {"accelerator": "ctrl+s"}, "Pad": {"accelerator": "Alt+K", "title": "Extrude"},
    "Nowhere": {"title": "Lost"}}, "settings": {"FrameGeneral": {"IconSize": {"type": "QorString", "values": ["small"]}}}})";
  QorAfrImportPreview preview;
  QorString problem;
  // S_FALSE is neither a refusal nor a success: the file is well formed and the preview is filled,
  // but nothing is applied while the conflicts stand unaccepted.
  ASSERT_EQ(Porter::ImportText(file, "theirs.json", Porter::Merge, false, preview, problem), S_FALSE);
  std::string conflicts = Lines(preview.conflicts);
  for (const char* expected :
       {"\"ctrl+s\" of Open clashes with Save", "\"Alt+K\" of Pad clashes with the workbench Sketcher",
        "Nowhere is not a command of this definition"})
    EXPECT_NE(conflicts.find(expected), std::string::npos) << expected << "\n" << conflicts;
  // A change line gives the new value first and the current one in brackets; IconSize has never
  // been written here, hence "now not set".
  EXPECT_NE(Lines(preview.changes).find("options: IconSize \"small\" (now not set)"), std::string::npos)
      << Lines(preview.changes);
  EXPECT_EQ(Export(), before);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Pad", 0)->GetTitle().ConvertToUTF8(), "Pad");

  // The same file with conflicts accepted is applied, the clashing accelerators included. Nowhere,
  // which no header answers to, does not stop the rest.
  ASSERT_EQ(Porter::ImportText(file, "theirs.json", Porter::Merge, true, preview, problem), S_OK)
      << problem.str();
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Pad", 0)->GetTitle().ConvertToUTF8(), "Extrude");
  ASSERT_EQ(test.Restart(), S_OK);
  // The accelerator keeps the spelling of the file, "ctrl+s", although the clash with Save's
  // "Ctrl+S" was found regardless of case.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 0)->GetAccelerator().ConvertToUTF8(), "ctrl+s");
  QorString iconSize;
  QorSettingRepository::GetRepository("FrameGeneral")->ReadSetting("IconSize", iconSize);
  EXPECT_EQ(iconSize.str(), "small");
}

TEST(QorAfrCustomizationPorter, ADamagedOrUnknownFileIsRefusedWithItsPlaceAndChangesNothing) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  // Gives the export something of the user's to lose, so that an import which wiped the
  // customisation before refusing would be noticed.
  QorCommandHeader::GetHeaderFromList("Line", 0)->SetUserAlias("ln");
  std::string good = Export();
  // The first case cuts a good export in half, which leaves its outer object unclosed. The last
  // one opens 200 brackets and closes none, yet the depth is what gets named: the limit is met
  // before the end of the text. The cases between are well-formed JSON, or nearly so, with one
  // wrong value, name or repeated key each, and expect the dotted path to it.
  const RefusedFile cases[] = {
      {good.substr(0, good.size() / 2), "bad.json: parse error at line"},
      {"", "bad.json: the file is empty"},
      {R"({"format": "QorCustomization", "version": 2})", "bad.json: version: 2 is not a version"},
      {R"({"format": "Other", "version": 1})", "bad.json: format: is not"},
      {R"({"format": "QorCustomization", "version": 1, "commands": {"Open": {"title": 3}}})",
       "bad.json: commands.Open.title: is not a text"},
      {R"({"format": "QorCustomization", "version": 1, "commands": {"Open": {"title": "a", "title": "b"}}})",
       "appears twice"},
      {R"({"format": "QorCustomization", "version": 1, "settings": {"../../etc/passwd": {}}})",
       "settings.../../etc/passwd: is not a repository"},
      {R"({"format": "QorCustomization", "version": 1, "settings": {"FrameGeneral": {"Other": {"type": "int", "values": [1]}}}})",
       "settings.FrameGeneral.Other: is not an attribute"},
      {R"({"format": "QorCustomization", "version": 1, "toolbars": {"class": "QorCmdWorkshop", "data": 7}})",
       "bad.json: toolbars: the saved toolbars cannot be rebuilt"},
      {R"({"format": "QorCustomization", "version": 1, "commands": {"Open": {"title": "a\u0007"}}})",
       "control character"},
      {std::string(R"({"format": "QorCustomization", "version": 1, "x": )") + std::string(200, '['),
       "nested deeper"},
  };
  ExpectRefused(cases, good);
}

// The saved toolbars and user commands move out of the parsed file once checked: what is wrong with them
// is still named, and a file refused after them (a bad command) changes nothing either.
TEST(QorAfrCustomizationPorter, TheSavedObjectsOfAFileAreCheckedWhereverTheyFail) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  // Without a toolbar change the export might hold no saved toolbars to cut out below.
  ASSERT_EQ(QorAfrCustomizeServices::AddCommand(Section("Standard"), "Pad", nullptr, nullptr, 1.0f, ""), 0);
  const std::string good = Export();
  const std::string head = R"({"format": "QorCustomization", "version": 1, )";
  std::string toolbars = good.substr(good.find("\"toolbars\""));
  // Cuts the text before the next top-level key, which the export indents by two blanks; deeper
  // keys have more blanks and do not match. The comma before the line break stays, so "toolbars":
  // {...}, can be followed directly by another key.
  toolbars = toolbars.substr(0, toolbars.find("\n  \"", 1));
  // Each piece closes the object that head opens. The last case puts good toolbars before a
  // command entry that is empty, so the refusal comes when the toolbars have already been
  // accepted.
  const RefusedFile cases[] = {
      {head + R"("toolbars": {"class": "QorCmdContainer", "data": {}}})", "bad.json: toolbars.class: is not"},
      {head + R"("toolbars": {"class": "QorCmdWorkshop"}})", "bad.json: toolbars: the saved toolbars"},
      {head + R"("toolbars": {"class": "QorCmdWorkshop", "data": {}, "x": 1}})", "bad.json: toolbars.x: is"},
      {head + R"("userCommands": [1]})", "bad.json: userCommands: is not an object"},
      {head + R"("userCommands": {"class": "QorHeaderAttributes", "data": 7}})",
       "bad.json: userCommands: the user commands cannot be rebuilt"},
      {head + toolbars + R"("commands": {"Open": {}}})", "bad.json: commands.Open: changes nothing"},
  };
  ExpectRefused(cases, good);
}

TEST(QorAfrCustomizationPorter, ReplaceTakesBackWhatTheFileDoesNotHold) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCommandHeader::GetHeaderFromList("Line", 0)->SetUserAlias("ln");
  const std::string file =
      R"({"format": "QorCustomization", "version": 1, "commands": {"Circle": {"alias": "ci"}}})";
  QorAfrImportPreview preview;
  QorString problem;
  // A preview reports what Replace would take back without doing it: the alias of Line is still
  // "ln" just below.
  ASSERT_EQ(Porter::PreviewText(file, "f.json", Porter::Replace, preview, problem), S_OK);
  EXPECT_NE(Lines(preview.changes).find("Line goes back to the definition's presentation"),
            std::string::npos);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Line", 0)->GetUserAlias().ConvertToUTF8(), "ln");
  QorSettingRepository* users = QorSettingRepository::GetRepository("AfrCustomizeUserWorkbenches");
  // A count and the numbered keys that belong to it, written straight into the repository. The
  // file does not mention them, so Replace has to remove the count as well as the numbered keys.
  users->WriteSetting("nb_userWkb", 2);
  for (const char* key : {"userWorkTitle2", "userWorkName2", "userWorkFather2"})
    users->WriteSetting(key, "x");
  // Taking back the user's own changes is not a conflict, so S_OK is expected without accepting
  // any.
  ASSERT_EQ(Porter::ImportText(file, "f.json", Porter::Replace, false, preview, problem), S_OK)
      << problem.str();
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Line", 0)->GetUserAlias().ConvertToUTF8(), "");
  EXPECT_FALSE(users->IsPresent("nb_userWkb"));
  EXPECT_FALSE(users->IsPresent("userWorkName2"));
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Circle", 0)->GetUserAlias().ConvertToUTF8(), "ci");
}

TEST(QorAfrCustomizationReport, FindsAPlantedClashInAWorkbenchThatIsNotTheCurrentOne) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("PartShapes"));
  // The definition alone is free of clashes, so whatever is reported later comes from the three
  // accelerators set below.
  EXPECT_EQ(Lines(QorAfrCustomizationReport::GetConflicts()), "");
  // The modifiers stand in another order than in Open's "Ctrl+Shift+O", and "alt+k" differs from
  // the definition's "Alt+K" in case; the report has to treat both pairs as the same keys.
  QorCommandHeader::GetHeaderFromList("Circle", 0)->SetAccelerator("Shift+Ctrl+O");
  QorCommandHeader::GetHeaderFromList("Open", 0)->SetAccelerator("Ctrl+Shift+O");
  QorCommandHeader::GetHeaderFromList("Line", 0)->SetAccelerator("alt+k");
  std::string report = Lines(QorAfrCustomizationReport::GetConflicts());
  // Circle and Line are found although PartShapes is the current workbench. Their workbench is
  // named, while Open, which sits in the frame's own toolbar Standard, is listed without one.
  EXPECT_NE(report.find("is given to Open, Circle (on workbench Sketcher)"), std::string::npos) << report;
  EXPECT_NE(report.find("Line (on workbench Sketcher), the workbench Sketcher"), std::string::npos) << report;
}

TEST(QorAfrCustomizationReport, TheDiffTellsPerContextWhatDiffersFromTheDefinition) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  // No restart follows: the diff is taken from the running frame, and the pieces are searched for
  // one by one, so other lines may stand between them.
  Customise(test);
  std::string diff = Lines(QorAfrCustomizationReport::GetDiff());
  for (const char* expected :
       {"toolbars of workbench PartShapes: Standard: + Pad",
        "commands: Open accelerator \"Ctrl+Shift+O\" (standard \"Ctrl+O\")",
        "commands: Open title \"Open a file\" (standard \"Open...\")", "options: IconSize \"small\""})
    EXPECT_NE(diff.find(expected), std::string::npos) << expected << "\n" << diff;
}

TEST(QorAfrCustomizationPorter, WhatTheAdministratorLockedIsAConflictAndKeepsTheAdministratorsValue) {
  QorTempDir administrator;
  QorWriteFile(
      administrator / "FrameGeneral.json",
      R"({"version": 1, "attributes": {"IconSize": {"type": "QorString", "value": "normal", "locked": true}}})");
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorFrameEnvironment::SetAdminDirectory(administrator.str());
  // The frame was started without the administrator's folder, so it is restarted to read the
  // locked value.
  ASSERT_EQ(test.Restart(), S_OK);
  const std::string file = R"({"format": "QorCustomization", "version": 1, "settings": {"FrameGeneral": {
    "IconSize": {"type": "QorString", "values": ["small"]}, "Balloons": {"type": "QorString", "values": ["FALSE"]}}}})";
  QorAfrImportPreview preview;
  QorString problem;
  EXPECT_EQ(Porter::ImportText(file, "f.json", Porter::Merge, false, preview, problem), S_FALSE);
  // Compared as a whole: IconSize is the only conflict, and Balloons, which is in the same
  // repository but not locked, raises none.
  EXPECT_EQ(Lines(preview.conflicts),
            "options: the administrator locked IconSize; it keeps the administrator's value\n");
  // Accepting the conflicts does not override the lock. The import succeeds, leaves IconSize at
  // "normal" and still applies Balloons, which gives "normal FALSE".
  EXPECT_EQ(Porter::ImportText(file, "f.json", Porter::Merge, true, preview, problem), S_OK) << problem.str();
  QorString iconSize, balloons;
  QorSettingRepository::GetRepository("FrameGeneral")->ReadSetting("IconSize", iconSize);
  QorSettingRepository::GetRepository("FrameGeneral")->ReadSetting("Balloons", balloons);
  EXPECT_EQ(iconSize.str() + " " + balloons.str(), "normal FALSE");
  QorFrameEnvironment::SetAdminDirectory("");
}

TEST(QorAfrCustomizationPorter, AnImportWhoseSaveFailsPutsEverythingBack) {
  std::string file;
  {
    QorTestFrame source(Definition);
    ASSERT_TRUE(source.Ok()) << source.Error();
    Customise(source);
    file = Export();
  }
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCommandHeader::GetHeaderFromList("Circle", 0)->SetUserAlias("ci");
  // Saved because the last check compares the export after a restart with the one taken here; an
  // alias held only in memory would be gone by then.
  ASSERT_EQ(QorSettingRepository::GetRepository("AfrCommandsPresentation")->SaveRepository(), S_OK);
  const std::string before = Export();
  // The options are saved last: their lock file cannot be opened, so their save fails after the others.
  QorSettingRepository::GetRepository("FrameGeneral");
  // The file has to go first, since a directory cannot be made while a file of that name is there.
  std::filesystem::remove(test.Settings() / "FrameGeneral.json.lock");
  std::filesystem::create_directory(test.Settings() / "FrameGeneral.json.lock");
  QorAfrImportPreview preview;
  QorString problem;
  {
    QorDiagnosticsCapture capture;
    // Conflicts are accepted, so the only thing left to stop this import is the failing save.
    EXPECT_EQ(Porter::ImportText(file, "f.json", Porter::Replace, true, preview, problem), E_FAIL);
  }
  EXPECT_NE(problem.str().find("\"FrameGeneral\" could not be saved; nothing was changed"), std::string::npos)
      << problem.str();
  // Checks the state in memory: what the import had already set and saved before the failure must
  // have been undone.
  EXPECT_EQ(Export(), before);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 0)->GetAccelerator().ConvertToUTF8(), "Ctrl+O");
  // With the directory gone the frame can start normally, and the comparison after the restart
  // shows that the files on disk were put back too, not only the running frame.
  std::filesystem::remove(test.Settings() / "FrameGeneral.json.lock");
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(Export(), before);
}

TEST(QorAfrCustomizationPorter, MergingKeepsWhatTheFileDoesNotGiveACommand) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  // The pointer is read again after both imports, so the test relies on them changing this header
  // and not replacing it.
  QorCommandHeader* line = QorCommandHeader::GetHeaderFromList("Line", 0);
  line->SetAccelerator("Alt+L");
  const std::string file =
      R"({"format": "QorCustomization", "version": 1, "commands": {"Line": {"alias": "ln"}}})";
  QorAfrImportPreview preview;
  QorString problem;
  ASSERT_EQ(Porter::ImportText(file, "f.json", Porter::Merge, false, preview, problem), S_OK)
      << problem.str();
  // The accelerator is not in the preview at all: a merge touches only the properties that the
  // file gives for a command.
  EXPECT_EQ(Lines(preview.changes), "commands: Line alias \"ln\" (now the definition's)\n");
  EXPECT_EQ(line->GetAccelerator().ConvertToUTF8() + " " + line->GetUserAlias().ConvertToUTF8(), "Alt+L ln");
  ASSERT_EQ(Porter::ImportText(file, "f.json", Porter::Replace, false, preview, problem), S_OK)
      << problem.str();
  // Replace takes the accelerator back to the definition, which gives Line none. The leading blank
  // in " ln" is the separator after that empty text.
  EXPECT_EQ(line->GetAccelerator().ConvertToUTF8() + " " + line->GetUserAlias().ConvertToUTF8(), " ln");
}

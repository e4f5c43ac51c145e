/*
 * Runs a customised frame against a later definition and checks which of the user's edits carry
 * over, which are reported and which are merely kept. The fixture builds a frame from
 * FirstRelease, makes edits in two workbenches and saves them. A test then swaps the definition
 * through RunWith, whose restart reads the saved settings back against the new names. Where a test
 * edits again, SaveSession writes the edits before the next restart. The state shared between the
 * runs is the one QorTestFrame and its settings directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorWorkbench.h"

namespace {

using Services = QorAfrCustomizeServices;
using Private = QorAfrCustomizePrivateServices;

// The release the user customised.
constexpr const char* FirstRelease = R"({
  "frame": {"currentWorkshop": "Part"},
  "workshops": [{"name": "Part", "initialWorkbench": "PartShapes", "workbenches": [
    {"name": "PartShapes", "sections": [
      {"name": "Tools", "children": [{"name": "Measure", "command": "Measure"}]},
      {"name": "Features", "children": [{"name": "Pad", "command": "Pad"}]}]},
    {"name": "Sheet", "sections": [{"name": "Bends", "children": [{"name": "Bend", "command": "Bend"}]}]}]}],
  "headers": [{"id": "Measure"}, {"id": "Pad"}, {"id": "Chamfer", "title": "Chamfer"}, {"id": "Drill"},
              {"id": "Bend"}, {"id": "Fold"}]})";

// The next release: Chamfer is now Bevel, Drill is gone, Tools is now Utilities, the Sheet workbench is gone.
constexpr const char* NextRelease = R"({
  "frame": {"currentWorkshop": "Part"},
  "workshops": [{"name": "Part", "workbenches": [
    {"name": "PartShapes", "sections": [
      {"name": "Utilities", "formerNames": ["Tools"], "children": [{"name": "Measure", "command": "Measure"}]},
      {"name": "Features", "children": [{"name": "Pad", "command": "Pad"}]}]}]}],
  "headers": [{"id": "Measure"}, {"id": "Pad"}, {"id": "Bevel", "title": "Bevel", "formerIds": ["Chamfer"]},
              {"id": "Bend"}, {"id": "Fold"}]})";

// Everything a run keeps, saved as the end of a session saves it.
void SaveSession() {
  // A failed ASSERT leaves this helper but not its caller: the test is marked as failed and still
  // goes on. The same holds for RunWith.
  ASSERT_EQ(Private::SaveFrameSettings(), 0);
  for (const char* name : {"AfrCommandsAccelerators", "AfrCommandsPresentation"})
    ASSERT_EQ(QorSettingRepository::GetRepository(name)->SaveRepository(), S_OK);
}

// The definition changes between runs while the settings stay, which is what a user sees after
// installing a new release.
class QorAfrUpgrade : public testing::Test {
 protected:
  // The edits are picked to meet what NextRelease changes: Chamfer gets a new identifier, Drill
  // loses its header, Tools gets a new name and Sheet disappears.
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    QorCmdContainer* features = Child(test.Frame(), "Features");
    ASSERT_EQ(Services::AddCommand(features, "Chamfer", nullptr, nullptr, 1.0f, ""), 0);
    ASSERT_EQ(Services::AddCommand(features, "Drill", nullptr, nullptr, 1.0f, ""), 0);
    // Pad is a standard command of Features already; here it becomes the user's own command in
    // Tools, the section that is renamed later.
    ASSERT_EQ(Services::AddCommand(Child(test.Frame(), "Tools"), "Pad", nullptr, nullptr, 1.0f, ""), 0);
    QorCommandHeader* chamfer = QorCommandHeader::GetHeaderFromList("Chamfer", 1);
    chamfer->SetAccelerator("Ctrl+K");
    chamfer->SetTitle("My chamfer");
    // Bends is a section of Sheet, so Sheet is made the current workbench before Child looks for
    // it.
    test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sheet"));
    ASSERT_EQ(Services::AddCommand(Child(test.Frame(), "Bends"), "Fold", nullptr, nullptr, 1.0f, ""), 0);
    QorWorkbench::SetFavWorkbenches(
        {QorWorkbench::GetWorkbench("Sheet"), QorWorkbench::GetWorkbench("PartShapes")});
    SaveSession();
  }

  // The next run, with the definition given.
  void RunWith(const char* definition) {
    // The definition has to be set before the restart, because the restart builds the frame from
    // it.
    test.SetDefinition(definition);
    ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  }

  // Reads the text on disk, so it shows the state of the last save. A search in it also finds
  // edits that the running frame could not apply.
  std::string SavedFile() const {
    return QorReadFile(std::filesystem::path(test.Settings().str()) / "FrameConfig.json");
  }

  QorTestFrame test{FirstRelease};
};

}  // namespace

TEST_F(QorAfrUpgrade, ARenamedCommandKeepsItsPlaceAcceleratorAndTitleAndARemovedOneIsReported) {
  // Made before the restart, so that it catches the errors raised while the saved settings are
  // read.
  QorDiagnosticsCapture capture;
  RunWith(NextRelease);

  // Pad comes from the definition. Bevel stands where the user had put Chamfer, and Drill, added
  // after it, has no header in this release and so gives no starter.
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Features")), "Features*[Pad* UserCustoGroup*[Bevel*]]");
  QorCommandHeader* bevel = QorCommandHeader::GetHeaderFromList("Bevel", 0);
  ASSERT_NE(bevel, nullptr);
  EXPECT_EQ(bevel->GetAccelerator(), QorUnicodeString("Ctrl+K"));
  EXPECT_EQ(bevel->GetTitle(), QorUnicodeString("My chamfer"));
  // The records moved to the new identifier: a reset to the default later leaves nothing of the old one.
  EXPECT_FALSE(QorSettingRepository::GetRepository("AfrCommandsAccelerators")->IsPresent("Chamfer"));
  EXPECT_FALSE(QorSettingRepository::GetRepository("AfrCommandsPresentation")->IsPresent("Title:Chamfer"));

  EXPECT_TRUE(capture.HasError({"FrameConfig", "\"Drill\"", "Part/PartShapes/Features/UserCustoGroup/Drill",
                                "no longer in the definition", "kept"}));
  EXPECT_TRUE(capture.HasError({"FrameConfig", "workbench \"Part/Sheet\"", "no longer in the definition"}));
  EXPECT_TRUE(capture.HasError({"AfrCustomizeStartMenu", "favourite workbench \"Sheet\"", "kept"}));
  // Three in all: Drill, the Sheet workbench and the favourite. Fold gets no error of its own,
  // since it went with its workbench, and the renamed Chamfer and Tools raise none.
  EXPECT_EQ(capture.Errors().size(), 3u);
}

TEST_F(QorAfrUpgrade, ARenamedSectionKeepsTheUsersEdits) {
  RunWith(NextRelease);
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Utilities")), "Utilities*[Measure* UserCustoGroup*[Pad*]]");
  EXPECT_EQ(Child(test.Frame(), "Tools"), nullptr);

  // The saved customisation now names the section as this release does, so a later edit replaces it.
  ASSERT_EQ(Services::AddCommand(Child(test.Frame(), "Utilities"), "Fold", nullptr, nullptr, 1.0f, ""), 0);
  SaveSession();
  test.Restart();
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Utilities")), "Utilities*[Measure* UserCustoGroup*[Pad* Fold*]]");
  EXPECT_EQ(Child(test.Frame(), "Tools"), nullptr);
}

TEST_F(QorAfrUpgrade, WhatCannotBeAppliedSurvivesSavesAndComesBackWithTheDefinitionThatHasIt) {
  RunWith(NextRelease);
  // An edit of the section that held the removed command, then a save: the starter stays in the file.
  ASSERT_EQ(Services::AddCommand(Child(test.Frame(), "Features"), "Measure", nullptr, nullptr, 1.0f, ""), 0);
  // The user's new choice leaves Sheet out, which is gone in this run anyway.
  QorWorkbench::SetFavWorkbenches({QorWorkbench::GetWorkbench("PartShapes")});
  SaveSession();
  std::string file = SavedFile();
  EXPECT_NE(file.find("\"Drill\""), std::string::npos);
  EXPECT_NE(file.find("\"Sheet\""), std::string::npos);
  EXPECT_NE(file.find("\"Fold\""), std::string::npos);

  // Back to a definition that has them: the workbench's and the section's edits are all there.
  RunWith(FirstRelease);
  // Drill comes back ahead of Measure, in the place it had before the later edit. Chamfer does
  // not: the run in between knew it as Bevel, an identifier that FirstRelease lacks.
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Features")), "Features*[Pad* UserCustoGroup*[Drill* Measure*]]");
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sheet"));
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Bends")), "Bends*[Bend* UserCustoGroup*[Fold*]]");
  QorListOfQorWorkbench favourites = QorWorkbench::GetFavWorkbenches(0);
  ASSERT_EQ(favourites.Size(), 2);
  // The list counts from 1. PartShapes leads because the later run chose it alone; the kept Sheet
  // follows, although the first run had them the other way round.
  EXPECT_EQ(favourites[1]->GetName(), "PartShapes");
  EXPECT_EQ(favourites[2]->GetName(), "Sheet");
}

TEST_F(QorAfrUpgrade, AWorkshopThatIsGoneIsReportedAndKept) {
  std::string renamed = FirstRelease;
  // Each call replaces the first "Part" still there: the frame's currentWorkshop, then the
  // workshop's name. The six characters include both quotes, which keeps "PartShapes" from
  // matching.
  renamed.replace(renamed.find("\"Part\""), 6, "\"Model\"");
  renamed.replace(renamed.find("\"Part\""), 6, "\"Model\"");
  QorDiagnosticsCapture capture;
  RunWith(renamed.c_str());
  EXPECT_TRUE(capture.HasError({"FrameConfig", "workshop \"Part\"", "no longer in the definition", "kept"}));
  ASSERT_EQ(Private::SaveFrameSettings(), 0);
  EXPECT_NE(SavedFile().find("\"Drill\""), std::string::npos);
}

TEST_F(QorAfrUpgrade, ASectionMovedToAnotherWorkbenchTakesTheUsersEditsAlong) {
  std::string moved = NextRelease;
  // A length of 0 makes this an insertion just before the Features section. The former name is a
  // whole path because the section comes from another workbench, while Utilities could give the
  // bare "Tools".
  moved.replace(
      moved.find(R"({"name": "Features")"), 0,
      R"({"name": "Folds", "formerNames": ["Part/Sheet/Bends"], "children": [{"name": "Bend", "command": "Bend"}]},
      )");
  QorDiagnosticsCapture capture;
  RunWith(moved.c_str());
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Folds")), "Folds*[Bend* UserCustoGroup*[Fold*]]");
  // Bends held the only edit made in Sheet, and it found its new place, so nothing of that
  // workbench is left to report.
  EXPECT_FALSE(capture.HasError({"workbench \"Part/Sheet\""}));

  // From then on the edits are saved at the new place.
  ASSERT_EQ(Services::AddCommand(Child(test.Frame(), "Folds"), "Pad", nullptr, nullptr, 1.0f, ""), 0);
  SaveSession();
  test.Restart();
  EXPECT_EQ(QorShapeOf(Child(test.Frame(), "Folds")), "Folds*[Bend* UserCustoGroup*[Fold* Pad*]]");
}

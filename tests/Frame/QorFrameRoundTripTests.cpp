#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorFrameEnvironment.h"
#include "QorPalette.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorWorkbench.h"

namespace {

// The edits below are those the customisation services make (docs/command-model.md): the frame's part is to
// keep what they record and to show it again in the next run.

void MakeWholeTreeTheUsers(QorCmdAccess* node) {
  node->SetPersistence(0);
  for (QorCmdAccess* child = node->GetChild(); child; child = child->GetNext()) MakeWholeTreeTheUsers(child);
}

// Section and its first container child made local to the workbench.
void MakeLocalToWorkbench(QorCmdAccess* section) {
  section->MakeLocal(QorCmdAccess::LocalToWorkbench, 0);
  if (auto* first = dynamic_cast<QorCmdContainer*>(section->GetChild()))
    first->MakeLocal(QorCmdAccess::LocalToWorkbench, 1);
}

// Records a section of the current workbench, or the workbench itself, in the preference tree.
void SaveCustomization(l_QorApplicationFrame& frame, QorCmdAccess& access) {
  QorCmdWorkshop* workshop = frame.GetCurrentWorkshop();
  auto* skeleton = new QorCmdWorkshop(*workshop);
  skeleton->SetPersistence(1);
  if (auto* workbench = dynamic_cast<QorCmdWorkbench*>(&access)) {
    auto* copy = static_cast<QorCmdWorkbench*>(workbench->Clone(1, nullptr));
    copy->SetPersistence(0);
    skeleton->SetWorkbench(copy);
  } else {
    auto* bench = new QorCmdWorkbench(*workshop->GetCurrentWorkbench());
    skeleton->SetWorkbench(bench);
    QorCmdAccess* copy = access.Clone(1, nullptr);
    copy->SetPersistence(0);
    bench->SetChild(copy);
  }
  QorCmdWorkshop* preferences = frame.GetPreferences();
  if (!preferences) {
    frame.SetPreferences(skeleton);
    return;
  }
  preferences->Merge(skeleton, 1);
  skeleton->Release();
}

// A new section of the user's, at frame level and in the current workbench.
void AddUserSection(l_QorApplicationFrame& frame) {
  auto* section = new QorCmdContainer("MyTools", 0);
  section->SetTitle("My tools");
  auto* open = new QorCmdStarter("Open", 0);
  open->SetCommand("Open", 0);
  section->AddChild(open);
  auto* local = section->Clone(1, nullptr);
  MakeLocalToWorkbench(local);
  frame.GetCurrentWorkshop()->GetCurrentWorkbench()->AddChild(local);
  MakeLocalToWorkbench(section);
  frame.AddChild(section);
  SaveCustomization(frame, *local);
}

// Removes a standard command of a global section in the current workbench: the user's copy of the section
// gets a ghost in the command's place, the standard copy stays behind it, and the workbench gets a copy.
void RemoveStandardCommand(l_QorApplicationFrame& frame, const char* sectionName, const char* command) {
  auto* global = static_cast<QorCmdContainer*>(frame.GetChild(sectionName));
  frame.AddChild(global->Clone(1, nullptr), global->GetNext());
  MakeWholeTreeTheUsers(global);
  MakeLocalToWorkbench(global);
  QorCmdAccess* starter = global->GetChild(command);
  auto* ghost = new QorCmdGhostStarter(starter->GetName(), 0);
  ghost->SetStarterCommandHeaderName(static_cast<QorCmdStarter*>(starter)->GetCommand());
  ghost->SetStarterPersistence(1);
  ghost->MakeLocal(QorCmdAccess::LocalToWorkbench, 1);
  global->AddChild(ghost, starter);
  global->RemoveChild(starter);
  QorCmdAccess* local = global->Clone(1, nullptr);
  frame.GetCurrentWorkshop()->GetCurrentWorkbench()->AddChild(local);
  SaveCustomization(frame, *local);
}

void AddUserWorkbench(l_QorApplicationFrame& frame) {
  QorCmdWorkshop* workshop = frame.GetCurrentWorkshop();
  auto* bench = new QorCmdWorkbench("NewConfig001Part", 0);
  bench->SetTitle("My bench");
  auto* section = new QorCmdContainer("BenchTools", 0);
  bench->AddChild(section);
  QorCmdAccess* last = workshop->GetWorkbench();
  while (last->GetNext()) last = last->GetNext();
  last->SetNext(bench);
  ASSERT_EQ(QorApplicationFrame::CreateUserWorkbench("NewConfig001Part", "My bench"), 0);
  SaveCustomization(frame, *bench);
}

void AddUserHeader(l_QorApplicationFrame& frame) {
  auto* argument = new QorString("print('hello')");
  frame.AddUserHeaderArg(argument);
  new QorRuntimeHeader("UserCmd", "QorUserLib", "QorUserCommand", argument, 1);
  QorCommandHeader::GetHeaderFromList("UserCmd", 1)->SetTitle("Hello");
  frame.SetUserHeaders(
      new QorHeaderAttributes("UserCmd", "QorUserLib", "QorUserCommand", *argument, "User", "Hello"));
}

// What a person sees of the tree: the frame's sections, the workshops with their workbenches, the saved tree.
std::string Snapshot(l_QorApplicationFrame& frame) {
  std::string text = frame.GetFlatDump(3).str();
  for (QorCmdAccess* workshop = frame.GetNext(); workshop; workshop = workshop->GetNext())
    text += workshop->GetFlatDump(3).str();
  text += "preferences:\n";
  for (QorCmdAccess* saved = frame.GetPreferences(); saved; saved = saved->GetNext())
    text += saved->GetFlatDump(3).str();
  return text;
}

}  // namespace

TEST(QorFrameRoundTrip, ANewRunShowsTheTreeTheLastRunSaved) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  const std::string standard = Snapshot(*test.Frame());
  AddUserSection(*test.Frame());
  RemoveStandardCommand(*test.Frame(), "Standard", "Undo");
  AddUserWorkbench(*test.Frame());
  AddUserHeader(*test.Frame());
  const std::string customised = Snapshot(*test.Frame());
  ASSERT_NE(customised, standard);
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  EXPECT_TRUE(QorFrmCfgSettings->IsPresent("FrameConfiguration", "QorCmdWorkshop"));

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  l_QorApplicationFrame* frame = test.Frame();
  EXPECT_EQ(Snapshot(*frame), customised);
  // In the workbench, the user's Standard without Undo in front of the standard copy.
  auto* mine = static_cast<QorCmdContainer*>(frame->GetChild("Standard"));
  EXPECT_EQ(mine->GetPersistence(), 0);
  EXPECT_TRUE(mine->GetChild("Undo")->IsAKindOf("QorCmdGhostStarter"));
  EXPECT_EQ(mine->GetNext()->GetName(), "Standard");
  EXPECT_NE(static_cast<QorCmdContainer*>(mine->GetNext())->GetChild("Undo")->IsAKindOf("QorCmdGhostStarter"),
            true);
  // In another workbench, the standard Standard only.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
  EXPECT_EQ(frame->GetChild("Standard")->GetPersistence(), 1);
  EXPECT_EQ(frame->GetChild("MyTools"), nullptr);
  // The user workbench and the user header are back.
  EXPECT_NE(test.Workshop()->GetWorkbench("NewConfig001Part"), nullptr);
  EXPECT_NE(QorWorkbench::GetWorkbench("NewConfig001Part"), nullptr);
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("UserCmd", 1);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetTitle(), QorUnicodeString("Hello"));
  ASSERT_NE(frame->GetUserHeaders(), nullptr);
  EXPECT_EQ(frame->GetUserHeaders()->GetID(), "UserCmd");
}

TEST(QorFrameRoundTrip, AnEmptyPreferenceTreeDeletesTheSavedOne) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  AddUserSection(*test.Frame());
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  test.Frame()->SetPreferences(nullptr);
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr);
  EXPECT_EQ(test.Frame()->GetChild("MyTools"), nullptr);
  int version = 0;
  EXPECT_EQ(QorFrmCfgSettings->ReadSetting("Version", version), S_OK);
  EXPECT_EQ(version, maximalVersion);
}

// What an older release finds after a newer one ran: a file it can parse but not apply. It is set aside byte
// for byte, the frame starts from the last copy this release could use, and no save overwrites the user's
// file.
TEST(QorFrameRoundTrip, AConfigurationThisReleaseCannotApplyIsSetAsideWhole) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  AddUserSection(*test.Frame());
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  const std::string customised = Snapshot(*test.Frame());
  const std::filesystem::path file = test.Settings() / "FrameConfig.json";
  const std::string good = QorReadFile(file);
  ASSERT_EQ(QorReadFile(test.Settings() / "FrameConfig.json.bak"), good);

  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* reason;
  };
  const Case cases[] = {
      {"newer version", R"("Version": {
      "type": "int",
      "value": 1)",
       R"("Version": {
      "type": "int",
      "value": 2)",
       "version 2, newer than the version 1"},
      {"unknown node kind", R"("kind": "container")", R"("kind": "ribbon")", "\"ribbon\" is no kind of node"},
      {"unknown class", R"("class": "QorCmdWorkshop")", R"("class": "QorCmdWorkshopV2")",
       "class \"QorCmdWorkshopV2\""},
  };
  for (const Case& c : cases) {
    std::string newer = good;
    std::size_t at = newer.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << good;
    newer.replace(at, std::string(c.from).size(), c.to);
    QorWriteFile(file, newer);
    {
      QorDiagnosticsCapture capture;
      ASSERT_EQ(test.Restart(), S_OK) << c.what;
      EXPECT_TRUE(capture.HasError({"FrameConfig.json", c.reason, "set aside", "last good copy"})) << c.what;
    }
    EXPECT_EQ(Snapshot(*test.Frame()), customised) << c.what;
    ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK) << c.what;
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(test.Settings().path()))
      if (entry.path().filename().string().starts_with("FrameConfig.json.corrupt-"))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << c.what;
    EXPECT_EQ(QorReadFile(aside[0]), newer) << c.what;
    EXPECT_EQ(QorReadFile(test.Settings() / "FrameConfig.json.bak"), good) << c.what;
    std::filesystem::remove(aside[0]);
  }
}

TEST(QorFrameRoundTrip, AConfigurationWithoutAnyUsableCopyStartsFromTheStandardTree) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  const std::string standard = Snapshot(*test.Frame());
  AddUserSection(*test.Frame());
  QorFrmCfgSettings->WriteSetting("FrameConfiguration", "not a tree");
  ASSERT_EQ(QorFrmCfgSettings->SaveRepository(), S_OK);
  {
    QorDiagnosticsCapture capture;
    ASSERT_EQ(test.Restart(), S_OK);
    EXPECT_TRUE(capture.HasError({"FrameConfig.json.bak", "holds no saved customisation", "set aside"}));
  }
  EXPECT_EQ(Snapshot(*test.Frame()), standard);
}

// Another session changed the saved tree since this one read it: saving this session's unchanged tree again
// keeps the other's change instead of undoing it.
TEST(QorFrameRoundTrip, ASaveKeepsWhatAnotherSessionSavedMeanwhile) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  AddUserSection(*test.Frame());
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  const std::filesystem::path file = test.Settings() / "FrameConfig.json";
  std::string theirs = QorReadFile(file);
  for (std::size_t at = theirs.find("\"My tools\""); at != std::string::npos;
       at = theirs.find("\"My tools\""))
    theirs.replace(at, 10, "\"Their tools\"");
  QorWriteFile(file, theirs);

  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK);
  ASSERT_NE(test.Frame()->GetChild("MyTools"), nullptr);
  EXPECT_EQ(test.Frame()->GetChild("MyTools")->GetTitle(), QorUnicodeString("Their tools"));
}

// A saved tree the administrator locks is the one the next start applies, not the user's own, which the
// start-up check of the user's file built first.
TEST(QorFrameRoundTrip, StartUpAppliesTheLockedTreeOfTheAdministrator) {
  QorTempDir admin;
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  AddUserSection(*test.Frame());
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  std::string locked = QorReadFile(test.Settings() / "FrameConfig.json");
  const std::size_t key = locked.find("\"FrameConfiguration\": {");
  ASSERT_NE(key, std::string::npos) << locked;
  locked.insert(key + 23, "\"locked\": true, ");
  for (std::size_t at = locked.find("\"My tools\""); at != std::string::npos; at = locked.find("\"My tools\""))
    locked.replace(at, 10, "\"Their tools\"");
  QorWriteFile(admin / "FrameConfig.json", locked);
  QorFrameEnvironment::SetAdminDirectory(QorString(admin.str()));

  ASSERT_EQ(test.Restart(), S_OK);
  ASSERT_NE(test.Frame()->GetChild("MyTools"), nullptr);
  EXPECT_EQ(test.Frame()->GetChild("MyTools")->GetTitle(), QorUnicodeString("Their tools"));
  QorFrameEnvironment::SetAdminDirectory(QorString());
}

// A key the administrator locks does not keep the others from being saved, and each refused one is named.
TEST(QorFrameRoundTrip, ALockedKeyLeavesTheOthersSaved) {
  QorTempDir admin;
  QorWriteFile(admin / "FrameConfig.json",
               R"({"version": 1, "attributes": {"Version": {"type": "int", "value": 0, "locked": true}}})");
  QorFrameEnvironment::SetAdminDirectory(QorString(admin.str()));
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  EXPECT_TRUE(test.Frame()->IsCustomizationLocked());
  EXPECT_TRUE(QorString(test.Frame()->GetCustomizationLock()).SearchSubString("\"Version\"") >= 0);
  // Changes made past the services, which refuse them while the lock holds.
  AddUserSection(*test.Frame());
  AddUserHeader(*test.Frame());
  {
    QorDiagnosticsCapture capture;
    EXPECT_EQ(test.Frame()->SaveFrameConfiguration(), E_FAIL);
    EXPECT_TRUE(capture.HasError({"FrameConfig", "Version"}));
  }
  ASSERT_EQ(test.Frame()->GetUnsavedSettings().Size(), 1);
  EXPECT_EQ(test.Frame()->GetUnsavedSettings()[1], "Version");

  ASSERT_EQ(test.Restart(), S_OK);
  ASSERT_NE(test.Frame()->GetUserHeaders(), nullptr);
  EXPECT_EQ(test.Frame()->GetUserHeaders()->GetID(), "UserCmd");
  EXPECT_NE(test.Frame()->GetChild("MyTools"), nullptr);

  // A locked key that holds what would be written loses nothing: the save succeeds.
  QorWriteFile(admin / "FrameConfig.json",
               R"({"version": 1, "attributes": {"Version": {"type": "int", "value": 1, "locked": true}}})");
  ASSERT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  EXPECT_EQ(test.Frame()->GetUnsavedSettings().Size(), 0);
}

// Where the user put toolbars survives a change of context and a restart; the standard place forgets it.
TEST(QorFrameRoundTrip, ToolbarsComeBackWhereTheUserPutThem) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Frame()->OpenApplicationWindow();
  auto palette = [&](const char* name) {
    auto* container = dynamic_cast<QorCmdContainer*>(test.Frame()->GetChild(name));
    return container ? QorGetPalette(container) : nullptr;
  };
  ASSERT_NE(palette("Standard"), nullptr);
  ASSERT_NE(palette("Features"), nullptr);
  palette("Standard")->SetPosition(QorPalette::Undocked);
  palette("Features")->SetPosition(QorPalette::Left);
  // A change of context builds the palettes again.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("Sketcher"));
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("PartShapes"));
  EXPECT_EQ(palette("Standard")->GetPosition(), QorPalette::Undocked);
  EXPECT_EQ(palette("Features")->GetPosition(), QorPalette::Left);
  ASSERT_EQ(QorSettingRepository::GetRepository("FrameGeneral")->SaveRepository(), S_OK);

  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  EXPECT_EQ(palette("Standard")->GetPosition(), QorPalette::Undocked);
  EXPECT_EQ(palette("Standard")->GetDlgToolBar()->GetDockPosition(), QorPalette::Undocked);
  EXPECT_EQ(palette("Features")->GetPosition(), QorPalette::Left);
  // Restore positions puts a toolbar back at its standard place, for good.
  palette("Standard")->CleanDialogSettings();
  ASSERT_EQ(QorSettingRepository::GetRepository("FrameGeneral")->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  EXPECT_EQ(palette("Standard")->GetPosition(), QorPalette::Top);
  EXPECT_EQ(palette("Features")->GetPosition(), QorPalette::Left);
  // Restore positions forgets every place, those of toolbars not on the screen too.
  QorPalette::ForgetUserPlaces();
  ASSERT_EQ(QorSettingRepository::GetRepository("FrameGeneral")->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  EXPECT_EQ(palette("Features")->GetPosition(), QorPalette::Top);
}

TEST(QorFrameRoundTrip, NodesKeepEveryAttributeThroughSettings) {
  QorTestFrame test("{}");
  auto* section = new QorCmdContainer("Section", 0);
  section->SetTitle("Titled");
  section->SetCustomerName("Customer");
  section->SetRepresentationType("AfrActionBarSection");
  section->SetWeight(0.25f);
  section->SetNoCusto(1);
  section->SetShownOnScreen(false);
  section->MakeLocal(QorCmdAccess::LocalToWorkshop, 1);
  section->SetPathHolder(true);
  auto* hidden = new QorCmdStarter("Hidden");
  hidden->SetCommand("Open", 0);
  hidden->SetDisplayWithCustomizationFlag(0);
  hidden->SetActive(0);
  section->AddChild(hidden);
  auto* ghost = new QorCmdGhostStarter("Ghost");
  ghost->SetStarterCommandHeaderName("Save");
  ghost->SetStarterPersistence(3);
  ghost->MakeLocal(QorCmdAccess::LocalToWorkbench, 1);
  section->AddChild(ghost);
  section->AddChild(new QorAfrBottomToolbar("Bottom"));
  auto* menu = new QorCmdContainer("Menu");
  menu->AddChild(new QorCmdContainer("File"));
  section->SetMenu(menu);
  QorSmartPtr<QorCmdContainer> hold = QorAdopt(section);

  QorSettingRepository* repository = QorSettingRepository::GetRepository("TreeValues");
  ASSERT_EQ(repository->WriteSetting("Section", section), S_OK);
  EXPECT_TRUE(repository->IsPresent("Section", "QorCmdContainer"));
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  QorSettingRepository::ResetAll();
  QorBaseUnknown* read = nullptr;
  ASSERT_EQ(QorSettingRepository::GetRepository("TreeValues")->ReadSetting("Section", read), S_OK);
  QorSmartPtr<QorBaseUnknown> readBack = QorAdopt(read);
  auto* copy = dynamic_cast<QorCmdContainer*>(read);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetFlatDump(3), section->GetFlatDump(3));
  EXPECT_EQ(copy->GetCustomerName(), "Customer");
  EXPECT_TRUE(copy->GetChild("Bottom")->IsAKindOf("QorAfrBottomToolbar"));
}

// A save writes the preference tree straight from the command tree, with no settings tree built in between:
// what the file holds must be, once parsed, exactly the tree the classes' writers build of it, after every
// kind of change between saves and after a restart.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QorAfrCustomizeServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorJsonTree.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorTestFrame.h"

namespace {

using Services = QorAfrCustomizeServices;
using Private = QorAfrCustomizePrivateServices;

// Builds a detached section with one group, named after the section, and in it one starter whose
// name and command are the same: NewSection("Mine", "Open") gives Mine[MineGroup[Open]].
QorCmdContainer* NewSection(const char* name, const char* command) {
  auto* section = new QorCmdContainer(name, 0);
  auto* group = new QorCmdContainer(QorString(name) + "Group", 0);
  auto* starter = new QorCmdStarter(command, 0);
  starter->SetCommand(command);
  group->AddChild(starter);
  section->AddChild(group);
  return section;
}

// The preference tree as the writer of its class builds it: the form every save wrote before.
QorSettingTree RebuiltTree(QorCmdWorkshop* preferences) {
  // The look-up fills className, which is checked below even when no writer is found, so a
  // preference object registered under another class cannot pass unnoticed.
  QorString className;
  QorSettingObjectWriter writer = QorSettingObjectEntry::FindWriter(preferences, className);
  QorSettingTree tree;
  if (writer) {
    EXPECT_EQ(writer(preferences, tree), S_OK);
  }
  EXPECT_EQ(className, "QorCmdWorkshop");
  return tree;
}

// The saved customisation as the file holds it, parsed; null when the file has none.
QorSettingTree SavedTree(const std::string& bytes) {
  // Walks attributes, FrameConfiguration, value and data; a level that is absent ends the walk and
  // gives a null tree instead of a failure. A parse error is only an EXPECT, so the walk then goes
  // on over whatever was read.
  QorSettingTree file;
  QorString problem;
  EXPECT_TRUE(QorJsonTree::Parse(bytes, file, problem)) << problem.str();
  const QorSettingTree* attributes = file.Find("attributes");
  const QorSettingTree* saved = attributes ? attributes->Find("FrameConfiguration") : nullptr;
  const QorSettingTree* value = saved ? saved->Find("value") : nullptr;
  const QorSettingTree* data = value ? value->Find("data") : nullptr;
  return data ? *data : QorSettingTree();
}

class QorAfrSavedForm : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  // The services put the sections they take out into this list and leave the release to the
  // caller. TearDown runs before the members are destroyed, so the frame still exists here.
  void TearDown() override {
    for (QorBaseUnknown* object : removed) object->Release();
  }
  l_QorApplicationFrame* Frame() const { return test.Frame(); }
  // Looked up at each call and never kept, so it can still be used after a restart.
  QorCmdWorkbench* Design() const { return test.Workshop()->GetWorkbench("PartShapes"); }
  std::string File() const { return QorReadFile(QorFrmCfgSettings->GetPath().str()); }

  // Saves and checks the file against the tree the writer builds of the preference tree now.
  void ExpectSavedAsRebuilt(const std::string& step) {
    SCOPED_TRACE(step);
    // A failed save ends only this helper, not the test that called it; the trace names the step.
    ASSERT_EQ(Private::SaveFrameSettings(), 0);
    QorCmdWorkshop* preferences = Frame()->GetPreferences();
    const QorSettingTree saved = SavedTree(File());
    // With nothing customised the frame has no preferences, and the file must then hold no tree at
    // all. Restoring every toolbar leads here.
    if (!preferences) {
      EXPECT_TRUE(saved.IsNull());
      return;
    }
    EXPECT_EQ(saved, RebuiltTree(preferences));
  }

  QorTestFrame test{QorTestFrame::DataDefinition("customization.json")};
  QorListPtrQorBaseUnknown removed;
};

}  // namespace

TEST_F(QorAfrSavedForm, EverySaveHoldsTheRebuiltTreeAfterEditsDeletesAndRestores) {
  // The steps run in order on one frame, each starting from what the earlier ones left: "Mine" can
  // only be removed after the step that adds it. The look-ups stand inside the lambdas because
  // they must be made when the step runs, not when the table is built.
  struct Step {
    const char* what;
    std::function<int()> change;
  };
  const Step steps[] = {
      {"a standard command removed in a workbench, leaving a ghost",
       [&] {
         QorCmdContainer* standard = Child(Frame(), "Standard");
         return Services::RemoveCommand(standard, Starter(standard, "Save"));
       }},
      {"a command added to a standard toolbar",
       [&] { return Services::AddCommand(Child(Frame(), "Standard"), "Undo", nullptr, nullptr, 1.0f, {}); }},
      {"a toolbar renamed with quotes, a tab and letters past ASCII",
       [&] {
         // Quotes and tabs must be escaped in a JSON string and é takes more than one byte in
         // UTF-8, so this title fails the comparison if the writing and the parsing disagree on
         // either.
         return Services::RenameSection(Child(Frame(), "Edit"), QorUnicodeString("Mes \"outils\"\tété"));
       }},
      {"a priority changed",
       [&] {
         QorCmdContainer* features = Child(Frame(), "Features");
         // 0.25 is exact in a float, so this step says nothing about how a rounded weight such as
         // 0.3 is saved.
         return Services::ChangePriority(features, Starter(Child(features, "FeatureGroup"), "Pocket"), 0.25f);
       }},
      {"a command of the user's removed",
       [&] {
         QorCmdContainer* features = Child(Frame(), "Features");
         return Services::RemoveCommand(features, Starter(Child(features, "FeatureGroup"), "Pad"));
       }},
      {"a section of the user's added",
       [&] {
         QorCmdContainer* copy = nullptr;
         return Services::AddSection(NewSection("Mine", "Open"), copy, Child(Frame(), "Features"),
                                     test.Workshop(), Design());
       }},
      {"a standard toolbar restored",
       [&] {
         QorCmdContainer* standard = Child(Frame(), "Standard");
         // Once the user's copy is out, the name "Standard" finds the standard toolbar again; the
         // later "Redo" step therefore customises it afresh.
         return Services::RestoreSection(standard, removed);
       }},
      {"the section of the user's removed",
       [&] {
         QorCmdContainer* mine = Child(Frame(), "Mine");
         return Services::RemoveSection(mine, removed);
       }},
      {"a command added again after the restore",
       [&] { return Services::AddCommand(Child(Frame(), "Standard"), "Redo", nullptr, nullptr, 0.5f, {}); }},
      {"every toolbar restored", [&] { return Services::RestoreAllSections(removed); }},
  };
  for (const Step& step : steps) {
    // Stops at the first change that fails, since the later steps count on it.
    ASSERT_EQ(step.change(), 0) << step.what;
    ExpectSavedAsRebuilt(step.what);
  }
}

TEST_F(QorAfrSavedForm, ARestartReadsBackTheTreeSavedAndSavesTheSameBytes) {
  ASSERT_EQ(Services::AddCommand(Child(Frame(), "Standard"), "Undo", nullptr, nullptr, 1.0f, {}), 0);
  ASSERT_EQ(Services::RenameSection(Child(Frame(), "Edit"), QorUnicodeString("Édition")), 0);
  QorCmdContainer* copy = nullptr;
  ASSERT_EQ(Services::AddSection(NewSection("Mine", "Open"), copy, Child(Frame(), "Features"),
                                 test.Workshop(), Design()),
            0);
  ASSERT_EQ(Private::SaveFrameSettings(), 0);
  const std::string saved = File();
  // Taken before the restart, because afterwards the frame's preferences are those read back from
  // the file.
  const QorSettingTree before = RebuiltTree(Frame()->GetPreferences());

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  // Must stop here on null, as the writer would otherwise be run on no object.
  ASSERT_NE(Frame()->GetPreferences(), nullptr);
  EXPECT_EQ(RebuiltTree(Frame()->GetPreferences()), before);
  EXPECT_EQ(SavedTree(saved), before);
  // Saved again unchanged, the file keeps its bytes.
  ExpectSavedAsRebuilt("after the restart");
  // The check above compares parsed trees and would miss a difference in layout, such as spacing;
  // only the bytes show that.
  EXPECT_EQ(File(), saved);
}

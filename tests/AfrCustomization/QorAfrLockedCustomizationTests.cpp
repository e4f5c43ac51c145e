// An administrator's lock on the frame configuration: what could never be saved is refused up front, by the
// services and by the Customize dialog, and the tree stays as the user sees it saved.

#include <gtest/gtest.h>

#include <string>

#include "QorAfrCustomizeServices.h"
#include "QorAfrCustomizeTestAccess.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgLock.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorInteractiveApplication.h"
#include "QorTempDir.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Save has a header but stands in no toolbar, so it can be offered for adding; Open stands in
// Standard, so it can be offered for removal.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open"}, {"id": "Save", "title": "Save"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part", "workbenches": [{"name": "PartShapes", "title": "Shapes"}]}]
})";

// The administrator's file of the frame configuration, locking one key without a value.
struct LockedFolder {
  explicit LockedFolder(const char* key) {
    // For the key Version the file reads {"version": 1, "attributes": {"Version": {"locked":
    // true}}}.
    QorWriteFile(admin / "FrameConfig.json",
                 std::string(R"({"version": 1, "attributes": {")") + key + R"(": {"locked": true}}})");
    // The directory must be set before the frame is built, which is why the tests declare their
    // LockedFolder ahead of the QorTestFrame; the folder then also outlives the frame.
    QorFrameEnvironment::SetAdminDirectory(QorString(admin.str()));
  }
  QorTempDir admin;
};

}  // namespace

TEST(QorAfrLockedCustomization, TheServicesRefuseWhatCouldNotBeSaved) {
  // A lock on either key alone is enough to lock the customisation. Each turn builds its own
  // folder and frame, so nothing carries over from the first key to the second.
  for (const char* key : {"Version", "FrameConfiguration"}) {
    SCOPED_TRACE(key);
    LockedFolder locked(key);
    QorTestFrame test(Definition);
    ASSERT_TRUE(test.Ok()) << test.Error();
    ASSERT_TRUE(test.Frame()->IsCustomizationLocked());
    QorCmdContainer* standard = Child(test.Frame(), "Standard");
    ASSERT_NE(standard, nullptr);
    // The services answer 1 for a refusal, where success is 0.
    EXPECT_EQ(QorAfrCustomizeServices::AddCommand(standard, "Save", nullptr, nullptr, 1.0f, QorString()), 1);
    EXPECT_EQ(QorAfrCustomizeServices::RenameSection(standard, QorUnicodeString("Mine")), 1);
    auto* starter = dynamic_cast<QorCmdStarter*>(standard->GetChild("Open"));
    EXPECT_EQ(QorAfrCustomizeServices::RemoveCommand(standard, starter), 1);
    QorListPtrQorBaseUnknown removed;
    EXPECT_EQ(QorAfrCustomizeServices::RestoreAllSections(removed), 1);
    // The refusal has to come before anything is made for the user. Preferences that exist, or a
    // toolbar whose persistence became 0 (the user's), would mean that the tree was altered first
    // and the lock noticed later.
    EXPECT_EQ(test.Frame()->GetPreferences(), nullptr) << "nothing was recorded";
    EXPECT_EQ(standard->GetPersistence(), 1) << "the standard toolbar is untouched";
    EXPECT_EQ(standard->GetTitle(), QorUnicodeString("Standard"));
    EXPECT_NE(standard->GetChild("Open"), nullptr);
    EXPECT_EQ(standard->GetChild("Save"), nullptr);
    // Saving still succeeds under the lock because the refused calls left nothing to write.
    EXPECT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK) << "nothing changed, nothing is lost";
  }
}

TEST(QorAfrLockedCustomization, TheToolbarsPageGreysWhatChangesTheTree) {
  LockedFolder locked("FrameConfiguration");
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Frame()->OpenApplicationWindow();
  QorApplication::MainApplication()->ResetState();
  int page = 1;
  // The dialog is started as a command would start it, with the number of the page to open as its
  // argument.
  auto* header = new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &page, 1);
  ASSERT_EQ(header->StartCommand(), S_OK);
  ASSERT_NE(CustomizeCommand, nullptr);
  // Controls are found by a path of the window's name and their own name, here and for the buttons
  // below.
  auto* lock = dynamic_cast<QorDlgLock*>(QorDlgUser::Find("DragDropCustomize/lkCustomization"));
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->IsLocked());
  EXPECT_EQ(lock->GetVisibility(), QorDlgShow);
  EXPECT_EQ(lock->GetShortHelp().ConvertToUTF8().str(),
            "Locked by the administrator: changes to toolbars and menus cannot be saved");
  // Every button listed must be disabled, not just the one that is clicked afterwards.
  for (const char* name : {"pb1", "pb2", "pb3", "pb4", "pb4plus", "pbAddCmd", "pbRemCmd"}) {
    QorDialog* button = QorDlgUser::Find((std::string("DragDropCustomize/") + name).c_str());
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->GetSensitivity(), QorDlgDisable) << name;
  }
  QorDlgActResult pressed = QorDlgUser::Click(QorDlgUser::Find("DragDropCustomize/pb1"));
  // The click is refused with a message that gives the reason, and the same result converts to
  // false.
  EXPECT_EQ(pressed.message, "\"pb1\" is greyed (the administrator locked its setting)");
  EXPECT_FALSE(pressed) << "a greyed button cannot be pressed";
  ASSERT_TRUE(QorDlgUser::CloseWindow(CustomizeCommand));
  QorCurrentContainer = nullptr;
}

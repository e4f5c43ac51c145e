/*
 * Checks that a lock greys the widgets associated with it while the administrator locks a setting
 * attribute it names. The fixture writes the administrator's file, points the environment at two
 * temporary folders and only then fetches the repository that the locks are given.
 */
#include <gtest/gtest.h>

#include "QorDlg.h"
#include "QorDlgLock.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorUserSimulation.h"

namespace {

// An administrator who locks "IconSize" of "FrameGeneral" and gives a default to "Balloons" without locking
// it.
class QorDlgLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QorWriteFile(admin / "FrameGeneral.json", R"({"format": "QorSettings", "version": 1, "attributes": {
      "IconSize": {"locked": true},
      "Balloons": {"type": "int", "value": 1}}})");
    QorFrameEnvironment::SetSettingsDirectory(settings.str());
    QorFrameEnvironment::SetAdminDirectory(admin.str());
    QorSettingRepository::ResetAll();
    repository = QorSettingRepository::GetRepository("FrameGeneral", 0, 1, nullptr);
    dialog = new QorFrmDialog(nullptr, "DragDropCustomize", 0x1401400);
    dialog->SetVisibility(QorDlgShow);
  }
  void TearDown() override {
    // The locks were given the repository pointer, so the dialogs that own them go first.
    QorDlgEventLoop::DestroyAll();
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }

  QorTempDir settings;
  QorTempDir admin;
  QorSettingRepository* repository = nullptr;
  QorFrmDialog* dialog = nullptr;
};

}  // namespace

TEST_F(QorDlgLockTest, ALockGreysItsWidgetsWhileTheAdministratorLocksAnAttribute) {
  ASSERT_NE(repository, nullptr);
  auto* locked = new QorDlgLock(dialog, "lkIconsChoice", repository, "IconSize");
  auto* icons = new QorDlgCheckButton(dialog, "iconsChoice");
  locked->AddAssociatedDialog(icons);
  auto* unlocked =
      new QorDlgLock(dialog, "lkShelpChoice", repository, QorListValQorString{"Balloons", "LongHelp"});
  auto* balloons = new QorDlgCheckButton(dialog, "shelpChoice");
  unlocked->AddAssociatedDialog(balloons);

  EXPECT_TRUE(locked->IsLocked());
  EXPECT_FALSE(unlocked->IsLocked());
  EXPECT_EQ(icons->GetSensitivity(), QorDlgDisable);
  // The request has no visible effect while the lock holds, but the widget shows it once it is
  // taken out of the lock.
  icons->SetSensitivity(QorDlgEnable);
  EXPECT_EQ(icons->GetSensitivity(), QorDlgDisable);
  EXPECT_EQ(QorDlgUser::Click(icons).code, QOR_E_DLG_GREYED);
  EXPECT_EQ(icons->GetState(), QorDlgUncheck);
  EXPECT_TRUE(QorDlgUser::Click(balloons));

  // Out of the lock, the widget is what code made it.
  locked->RemoveAssociatedDialog(icons);
  EXPECT_EQ(icons->GetSensitivity(), QorDlgEnable);
}

TEST_F(QorDlgLockTest, ALockWithoutRepositoryLocksNothingAndEitherSideMayGoFirst) {
  auto* none = new QorDlgLock(dialog, "lkLeftList", nullptr, QorListValQorString{"NbForbiddenWkbs"});
  auto* item = new QorDlgPushButton(dialog, "lockUnlock");
  none->AddAssociatedDialog(item);
  EXPECT_EQ(item->GetSensitivity(), QorDlgEnable);

  auto* lock = new QorDlgLock(dialog, "lkIconsChoice", repository, "IconSize");
  auto* doomed = new QorDlgCheckButton(dialog, "iconsChoice");
  lock->AddAssociatedDialog(doomed);
  // The button now belongs to two locks, and the one without a repository does not keep the other
  // from greying it.
  lock->AddAssociatedDialog(item);
  // A released widget leaves the lock's list by itself; otherwise the lock would keep a pointer to
  // a dead object.
  doomed->Release();
  EXPECT_EQ(lock->GetAssociatedDialogs(), std::vector<QorDialog*>{item});
  // In the other direction, a lock that goes first gives its widgets back their sensitivity.
  lock->Release();
  EXPECT_EQ(item->GetSensitivity(), QorDlgEnable);
}

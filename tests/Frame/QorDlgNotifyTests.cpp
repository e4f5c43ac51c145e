/*
 * Checks message boxes with no user at the screen. DisplayBlocked gets its answer from
 * QorDlgReplyPolicy, either a queued button or a function, and each box shown leaves a record in
 * QorDlgBoxLog. A small dialog class and a small box class supply the resource files from which
 * titles and texts are read. Policy, log, message cache and environment are shared state, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorDiagnostics.h"
#include "QorDlg.h"
#include "QorDlgTextRenderer.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorUserSimulation.h"

namespace {

// A dialog whose resource file gives the texts of its boxes, named the way a module's dialog names it.
class QorTestBoxOwner : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  QorTestBoxOwner() : QorDlgDialog(nullptr, "TestDialog", 0xE01) {}
  QorString GetResourceFilename(int level) const override {
    // Level 0 is this class's own file; a higher level is handed to the base class one lower, so
    // each class on the way up answers for its own 0. Level 2 here is level 1 there.
    return level == 0 ? QorString("QorTestToolkitDialog") : QorDlgDialog::GetResourceFilename(level - 1);
  }
};

// A box class with texts of its own (QorTestRestoreBox.rsc).
class QorTestRestoreBox : public QorFrmNotify {
  QOR_DECLARE_CLASS
 public:
  QorTestRestoreBox() : QorFrmNotify(nullptr, "RestoreAll", 0x2200200) {}
};

}  // namespace

QOR_IMPLEMENT_CLASS(QorTestBoxOwner, QorDlgDialog, "QorFrameTests")
QOR_IMPLEMENT_CLASS(QorTestRestoreBox, QorFrmNotify, "QorFrameTests")

namespace {

class QorDlgNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QorFrameEnvironment::SetResourceDirectory(QOR_TEST_DATA_DIR "/dialogs");
    QorFrameEnvironment::SetLanguage("en");
    // Cleared after the folder and language are set, so that texts cached by an earlier test are
    // not used again.
    QorMsgCatalog::ResetCache();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
  }
  void TearDown() override {
    QorDlgEventLoop::DestroyAll();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
    QorFrameEnvironment::Reset();
    QorMsgCatalog::ResetCache();
  }
};

}  // namespace

TEST_F(QorDlgNotifyTest, ABlockingBoxTakesTheQueuedAnswerAndIsLogged) {
  auto* dialog = new QorTestBoxOwner;
  auto* box = new QorFrmNotify(dialog, "WarningDelete", 0x2200200);
  // The answer must be queued before the box is displayed, because DisplayBlocked returns with it.
  // It serves for one box only.
  QorDlgReplyPolicy::QueueAnswer(QorDlgCancelButton);

  EXPECT_EQ(box->DisplayBlocked("Delete the toolbar Mine ?", "Delete"), QorDlgCancelButton);
  // Nothing left in the queue: the next box takes the default answer.
  EXPECT_EQ(box->DisplayBlocked(), QorDlgOKButton);

  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 2u);
  const QorDlgBoxRecord& record = QorDlgBoxLog::GetRecords().front();
  EXPECT_EQ(record.windowName, QorString("WarningDelete"));
  EXPECT_EQ(record.title, QorUnicodeString("Delete"));
  EXPECT_EQ(record.text, QorUnicodeString("Delete the toolbar Mine ?"));
  EXPECT_EQ(record.style, 0x2200200u);
  EXPECT_TRUE(record.blocking);
  EXPECT_EQ(record.answer, QorDlgCancelButton);
  // A blocking box is hidden again by the time its answer is returned.
  EXPECT_EQ(box->GetVisibility(), QorDlgHide);
}

TEST_F(QorDlgNotifyTest, ABoxShownWithoutBlockingIsLoggedAndWaitsForItsButton) {
  auto* dialog = new QorTestBoxOwner;
  auto* box = new QorDlgNotify(dialog, "NotifyMode", 0x8100200);
  box->SetText("Restart session to take settings into account.");
  int confirmed = 0;
  dialog->AddAnalyseNotificationCB(
      box, box->GetDiaOKNotification(),
      [&](QorCommand* from, QorNotification*, QorCallbackData) {
        ++confirmed;
        // The box is still sending its own notification here, so it may only ask to be destroyed
        // later. Once PressOK has returned it is gone, and the lookup by name gives null.
        static_cast<QorDialog*>(from)->RequestDelayedDestruction();
      },
      nullptr);

  box->SetVisibility(QorDlgShow);

  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_FALSE(QorDlgBoxLog::GetRecords().front().blocking);
  // The record is written when the box appears, before a button has been pressed, so it holds no
  // answer.
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().answer, QorDlgNoButton);
  EXPECT_EQ(QorDlgUser::Find("NotifyMode"), box);
  ASSERT_TRUE(QorDlgUser::PressOK(QorDlgUser::Find("NotifyMode")));
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(QorDlgUser::Find("NotifyMode"), nullptr);
}

TEST_F(QorDlgNotifyTest, BoxTextsComeFromTheResourcesOfTheDialogOrOfTheBoxClass) {
  auto* dialog = new QorTestBoxOwner;
  auto* warning = new QorDlgNotify(dialog, "warnNoName", 0x8000000);
  auto* restore = new QorTestRestoreBox;

  // No text or title is passed: both come from the dialog's resource file, under the name of the
  // box.
  warning->DisplayBlocked();
  restore->SetText(restore->GetResourceText("TextContents", "Restore contents of all toolbars ?"));
  restore->SetVisibility(QorDlgShow);

  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 2u);
  EXPECT_EQ(QorDlgBoxLog::GetRecords()[0].title, QorUnicodeString("Warning"));
  EXPECT_EQ(QorDlgBoxLog::GetRecords()[0].text, QorUnicodeString("You must enter a toolbar name"));
  // The code sets no title for this box, so "Restore" shows that the resources of its own class
  // were read although it has no parent dialog.
  EXPECT_EQ(QorDlgBoxLog::GetRecords()[1].title, QorUnicodeString("Restore"));
  EXPECT_EQ(QorDlgBoxLog::GetRecords()[1].text, QorUnicodeString("Restore contents of all toolbars ?"));
  EXPECT_TRUE(warning->IsWarning());
}

TEST_F(QorDlgNotifyTest, AnAnswerTheBoxCannotGiveIsRefused) {
  auto* box = new QorDlgNotify(nullptr, "ntfWarning", 0x8140200);
  QorDlgReplyPolicy::QueueAnswer(QorDlgCancelButton);
  // The capture starts after the answer is queued, so the one failure it holds comes from
  // displaying the box, where the answer is checked against its buttons. The box then falls back
  // to OK.
  QorDiagnosticsCapture capture;

  EXPECT_EQ(box->DisplayBlocked("Impossible to add local commands on global toolbar : \n", "Warning"),
            QorDlgOKButton);

  ASSERT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_NE(capture.CheckFailures().front().text.SearchSubString("ntfWarning"), -1);
}

TEST_F(QorDlgNotifyTest, AnAnswerFunctionSeesTheBoxOnTheScreen) {
  auto* box = new QorDlgNotify(nullptr, "ntfWarning3", 0x8000000 | QorDlgWndConfirm);
  std::string drawn;
  // The function runs while the box is up and finds it by the window name in the record. It
  // answers Cancel only for a box on the screen, so the value returned by DisplayBlocked proves
  // that it was shown.
  QorDlgReplyPolicy::SetAnswerFunction([&](const QorDlgBoxRecord& record) {
    QorDialog* shown = QorDlgUser::Find(record.windowName);
    drawn = QorDlgTextRenderer::Render(shown);
    return shown && shown->IsOnScreen() ? QorDlgCancelButton : QorDlgOKButton;
  });

  EXPECT_EQ(box->DisplayBlocked("Unauthorized workbenches cannot be added in the favorites.", "Warning"),
            QorDlgCancelButton);
  // The renderer puts (!) before the text of a warning.
  EXPECT_NE(drawn.find("(!) Unauthorized workbenches"), std::string::npos) << drawn;
}

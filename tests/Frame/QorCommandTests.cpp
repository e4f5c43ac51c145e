/*
 * Checks how QorCommand objects pass notifications up their fathers, own or let go of their
 * children, and change state on request. Most tests build small trees of recorders that write
 * callbacks and destructions into a shared log, then compare it with the exact expected order. A
 * notification starts at the command given to SendNotification and climbs until a command has
 * matching subscriptions; the answer is the number of callbacks run. Some callbacks change
 * subscriptions or release commands in the middle of a delivery, which must still finish. The
 * status tests drive one command through a sequence of requests, each starting from the state the
 * previous one left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorCommand.h"
#include "QorDiagnostics.h"
#include "QorNotification.h"

namespace {

class QorTestActivateNotification : public QorNotification {
  QOR_DECLARE_CLASS
};
// Derives from the activate notification, so a subscription to that kind hears this one too, but
// not the other way round.
class QorTestDoubleClickNotification : public QorTestActivateNotification {
  QOR_DECLARE_CLASS
};

}  // namespace

QOR_IMPLEMENT_CLASS(QorTestActivateNotification, QorNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorTestDoubleClickNotification, QorTestActivateNotification, "QorFrame")

namespace {

// A command that writes "<its name>:<callback>(<sender>)" into a shared log for each callback called. Its
// destructor logs too, so that tests see when it is freed.
class QorRecorder : public QorCommand {
 public:
  // The log is kept by reference and written to by the destructor, so it must outlive the
  // recorder.
  QorRecorder(std::vector<std::string>& log, const char* name, QorCommand* father = nullptr)
      : QorCommand(father, name), _log(log) {}
  // This body runs before the base class destructor, so a father's entry comes before those of the
  // children it then releases. The name is still readable because the QorCommand part is not yet
  // destroyed.
  ~QorRecorder() override { _log.push_back(std::string("~") + GetName().str()); }

  void FirstCB(QorCommand* sender, QorNotification*, QorCallbackData data) { Record("First", sender, data); }
  void SecondCB(QorCommand* sender, QorNotification*, QorCallbackData data) {
    Record("Second", sender, data);
  }

 private:
  void Record(const char* callback, QorCommand* sender, QorCallbackData data) {
    std::string line = GetName().str() + ":" + callback + "(" + sender->GetName().str() + ")";
    // The data is taken for a std::string without any check, so subscribers of these callbacks
    // must pass the address of one, or null. With "+data" the line becomes
    // "window:First(button)+data".
    if (data) line += *static_cast<const std::string*>(data);
    _log.push_back(line);
  }
  std::vector<std::string>& _log;
};

// window <- frame <- button, and a second button beside the first.
class QorCommandTree : public testing::Test {
 protected:
  // Declared first, so it is destroyed last: the recorders below still write to it from their
  // destructors. Children are declared after their fathers and so are gone before them.
  std::vector<std::string> log;
  QorRecorder window{log, "window"};
  QorRecorder frame{log, "frame", &window};
  QorRecorder button{log, "button", &frame};
  QorRecorder other{log, "other", &frame};
  // QorAdopt takes over the reference that comes with new, so the smart pointer alone decides when
  // the notification is freed.
  QorSmartPtr<QorNotification> activate = QorAdopt<QorNotification>(new QorTestActivateNotification);
  QorSmartPtr<QorNotification> doubleClick = QorAdopt<QorNotification>(new QorTestDoubleClickNotification);
};

TEST_F(QorCommandTree, NotificationTravelsUpToTheFirstSubscriber) {
  std::string data = "+data";
  window.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::FirstCB, &data);
  // The walk starts at the frame, which has no subscription yet, and goes on to the window.
  EXPECT_EQ(button.SendNotification(button.GetFather(), activate.get()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"window:First(button)+data"}));

  // A nearer subscriber takes it, with all its subscriptions in order, and the walk stops there.
  log.clear();
  // A null sender subscribes to whichever command sends.
  frame.AddAnalyseNotificationCB(nullptr, activate.get(), &QorRecorder::SecondCB, nullptr);
  frame.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::FirstCB, nullptr);
  // The window's subscription is still in place but not reached: the answer is 2, not 3.
  EXPECT_EQ(button.SendNotification(&frame, activate.get()), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"frame:Second(button)", "frame:First(button)"}));
}

TEST_F(QorCommandTree, SubscriptionsMatchTheirSenderAndKind) {
  // Each row subscribes on the window and lets the button send. A null sender or a null kind
  // accepts anything, and a kind can be given by class name or by a notification of that class. An
  // unknown class name hears nothing.
  struct Case {
    QorCommand* subscribedSender;
    QorNotificationKind kind;
    QorNotification* sent;
    bool heard;
  } cases[] = {
      {&button, "QorTestActivateNotification", activate.get(), true},
      {&other, "QorTestActivateNotification", activate.get(), false},
      {nullptr, "QorTestActivateNotification", activate.get(), true},
      {&button, doubleClick.get(), activate.get(), false},
      {&button, activate.get(), doubleClick.get(), true},
      {&button, nullptr, doubleClick.get(), true},
      {&button, "QorTestUnknownNotification", activate.get(), false},
  };
  for (const Case& c : cases) {
    log.clear();
    QorCallback handle =
        window.AddAnalyseNotificationCB(c.subscribedSender, c.kind, &QorRecorder::FirstCB, nullptr);
    EXPECT_EQ(button.SendNotification(&frame, c.sent), c.heard ? 1 : 0) << c.kind.GetClassName().str();
    EXPECT_EQ(log.size(), c.heard ? 1u : 0u);
    // Removing the subscription keeps the rows apart: left in place, the one from the first row
    // would still hear the button in the second and give 1 instead of 0.
    EXPECT_EQ(window.RemoveAnalyseNotificationCB(handle), 1);
  }
}

TEST_F(QorCommandTree, SubscriptionsAreRemovedByHandleOrByMethod) {
  QorCallback first =
      window.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::FirstCB, nullptr);
  window.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::SecondCB, nullptr);
  // Subscribing the same method twice makes two subscriptions; they are not merged.
  window.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::SecondCB, nullptr);
  window.AddAnalyseNotificationCB(&button, doubleClick.get(), &QorRecorder::SecondCB, nullptr);

  // Removal compares the kind exactly, unlike delivery. The two activate subscriptions go and the
  // double click one stays, although its kind is derived, so the answer is 2 and not 3.
  EXPECT_EQ(
      window.RemoveAnalyseNotificationCB(&button, "QorTestActivateNotification", &QorRecorder::SecondCB), 2);
  EXPECT_EQ(window.RemoveAnalyseNotificationCB(&other, activate.get(), &QorRecorder::FirstCB), 0);
  EXPECT_EQ(button.SendNotification(&frame, activate.get()), 1);
  EXPECT_EQ(window.RemoveAnalyseNotificationCB(first), 1);
  // A handle already used finds nothing and gives 0.
  EXPECT_EQ(window.RemoveAnalyseNotificationCB(first), 0);
  EXPECT_EQ(button.SendNotification(&frame, activate.get()), 0);
  // Only the double click subscription is left, so this kind is still heard while the plain
  // activate just above is not.
  EXPECT_EQ(button.SendNotification(&frame, doubleClick.get()), 1);
}

TEST_F(QorCommandTree, NothingMatchingDropsTheNotification) {
  window.AddAnalyseNotificationCB(&other, activate.get(), &QorRecorder::FirstCB, nullptr);
  EXPECT_EQ(button.SendNotification(&frame, activate.get()), 0);
  // With no command to start from, nothing is called and the answer is 0.
  EXPECT_EQ(button.SendNotification(nullptr, activate.get()), 0);
  // The capture begins after the unmatched sends, so the one failure it counts comes from the null
  // notification.
  QorDiagnosticsCapture capture;
  EXPECT_EQ(button.SendNotification(&frame, nullptr), 0);
  EXPECT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(QorCommandTree, CallbacksMayChangeSubscriptionsDuringDelivery) {
  // The callback below captures these variables and first by reference. It reads the handles only
  // during delivery, when all the subscriptions have been made and the handles have their values.
  QorCallback second = 0, added = 0;
  QorCallback first = window.AddAnalyseNotificationCB(
      &button, activate.get(),
      [&](QorCommand*, QorNotification*, QorCallbackData) {
        log.push_back("first");
        window.RemoveAnalyseNotificationCB(first);
        // The second subscription is removed before its turn and must no longer be called in this
        // delivery.
        window.RemoveAnalyseNotificationCB(second);
        // A subscription added during a delivery waits for the next notification; otherwise the
        // first send would give 2.
        added = window.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::FirstCB, nullptr);
      },
      nullptr);
  second = window.AddAnalyseNotificationCB(&button, activate.get(), &QorRecorder::SecondCB, nullptr);

  EXPECT_EQ(button.SendNotification(&frame, activate.get()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  // Only the subscription added by the callback is left to hear this one.
  EXPECT_EQ(button.SendNotification(&frame, activate.get()), 1);
  EXPECT_EQ(log.back(), "window:First(button)");
  EXPECT_EQ(window.RemoveAnalyseNotificationCB(added), 1);
}

// A sender and a subscriber on the heap, so that a callback can free them the way a window closing does.
TEST(QorCommandDelivery, CallbackReleasingSenderAndSubscriberStaysSafe) {
  std::vector<std::string> log;
  auto* dialog = new QorRecorder(log, "dialog");
  auto* box = new QorRecorder(log, "box", dialog);
  auto ok = QorAdopt<QorNotification>(new QorTestActivateNotification);
  dialog->AddAnalyseNotificationCB(
      box, ok.get(),
      [&](QorCommand* sender, QorNotification* notification, QorCallbackData) {
        // These calls give up the only references to box and dialog. The sender's name is still
        // read below and the second subscription still runs, so the delivery must hold references
        // of its own until it ends.
        sender->Release();
        dialog->Release();
        notification->Release();
        log.push_back(std::string("still ") + sender->GetName().str() + " " + notification->IsA());
      },
      nullptr);
  dialog->AddAnalyseNotificationCB(box, ok.get(), &QorRecorder::SecondCB, nullptr);

  ok->AddRef();  // the reference the callback gives up
  // The walk starts at the box itself, which has no subscription, and goes on to the dialog.
  EXPECT_EQ(box->SendNotification(box, ok.get()), 2);
  // Both destructors come after the last callback, so neither command was freed in the middle of
  // the delivery.
  EXPECT_EQ(log, (std::vector<std::string>{"still box QorTestActivateNotification", "dialog:Second(box)",
                                           "~dialog", "~box"}));
  EXPECT_EQ(ok->GetReferenceCount(), 1u);
}

TEST(QorCommandDelivery, DestroyedSenderTakesItsSubscriptionsWithIt) {
  std::vector<std::string> log;
  QorRecorder window(log, "window");
  auto* button = new QorRecorder(log, "button", &window);
  QorCallback handle = window.AddAnalyseNotificationCB(button, nullptr, &QorRecorder::FirstCB, nullptr);
  button->Release();
  // The window forgets the subscription along with its sender, so the handle from above no longer
  // finds anything.
  EXPECT_EQ(window.RemoveAnalyseNotificationCB(handle), 0);
  EXPECT_TRUE(window.GetChildren().empty());
}

TEST(QorCommandFathers, FatherReleasesOwnedChildrenAndDetachesTheOthers) {
  std::vector<std::string> log;
  auto* window = new QorRecorder(log, "window");
  auto* owned = new QorRecorder(log, "owned", window);
  // The window now gives up the reference that came with new, so the test does not release this
  // child itself.
  owned->SetOwnedByFather(true);
  // A local object must stay unowned: its scope destroys it, so the father may only detach it.
  QorRecorder independent(log, "independent", window);
  auto* held = new QorRecorder(log, "held", window);
  held->SetOwnedByFather(true);
  // With this second reference the child survives its father's release, which takes one away; the
  // last line of the test drops the other.
  held->AddRef();
  ASSERT_EQ(window->GetChildren().size(), 3u);

  window->Release();
  // "~held" is missing because that child is still referenced, and the independent one lives until
  // the end of the test.
  EXPECT_EQ(log, (std::vector<std::string>{"~window", "~owned"}));
  EXPECT_EQ(independent.GetFather(), nullptr);
  EXPECT_EQ(held->GetFather(), nullptr);
  // The mark goes with the father, so a surviving child does not count as owned by nobody.
  EXPECT_FALSE(held->IsOwnedByFather());
  held->Release();
}

TEST(QorCommandFathers, ChildLeavesItsFatherAndLoopsAreRefused) {
  std::vector<std::string> log;
  QorRecorder window(log, "window");
  QorRecorder frame(log, "frame", &window);
  {
    QorRecorder button(log, "button", &frame);
    QorDiagnosticsCapture capture;
    // These three calls would close a loop: the window under its grandchild, the window under
    // itself, and the frame under its own child. Each is refused with a check failure and leaves
    // the links as they were.
    window.SetFather(&button);
    window.SetFather(&window);
    frame.SetFather(&button);
    EXPECT_EQ(capture.CheckFailures().size(), 3u);
    EXPECT_EQ(window.GetFather(), nullptr);
    EXPECT_EQ(frame.GetFather(), &window);
    // Changing fathers takes the button out of the frame's children and puts it at the end of the
    // window's.
    button.SetFather(&window);
    EXPECT_EQ(window.GetChildren(), (std::vector<QorCommand*>{&frame, &button}));
    EXPECT_TRUE(frame.GetChildren().empty());
  }
  // The button left its scope, and its destructor took it off the window's list.
  EXPECT_EQ(window.GetChildren(), (std::vector<QorCommand*>{&frame}));
}

// Logs its status handlers; its Activate can end the command at once, as a one-shot command does.
class QorStatusCommand : public QorCommand {
 public:
  std::string calls;
  bool endWhenActivated = false;
  int Activate(QorCommand*, QorNotification*) override {
    calls += "A";
    // Asks for the end while the activation request is still being handled, so RequestStatusChange
    // is entered a second time.
    if (endWhenActivated) RequestStatusChange(QorCmdRequestEnd);
    return 0;
  }
  int Desactivate(QorCommand*, QorNotification*) override {
    calls += "D";
    return 0;
  }
  int Cancel(QorCommand*, QorNotification*) override {
    calls += "C";
    return 0;
  }
};

TEST(QorCommandStatus, RequestsCallTheHandlersOfTheirTransitions) {
  QorStatusCommand command;
  // All steps act on one command, so their order matters. Repeating a request for the state
  // already reached answers 0 and calls no handler; activating an ended command is refused with 1.
  struct Step {
    int request;
    int answer;
    QorCommandState state;
  } steps[] = {
      {QorCmdRequestStart, 0, QorCommandState::Started},
      {QorCmdRequestActivate, 0, QorCommandState::Active},
      {QorCmdRequestActivate, 0, QorCommandState::Active},
      {QorCmdRequestSuspend, 0, QorCommandState::Suspended},
      {QorCmdRequestSuspend, 0, QorCommandState::Suspended},
      {QorCmdRequestActivate, 0, QorCommandState::Active},
      {QorCmdRequestEnd, 0, QorCommandState::Ended},
      {QorCmdRequestEnd, 0, QorCommandState::Ended},
      {QorCmdRequestActivate, 1, QorCommandState::Ended},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(command.RequestStatusChange(step.request), step.answer) << step.request;
    EXPECT_EQ(command.GetState(), step.state) << step.request;
  }
  // Traced through the steps: A for activate, D for suspend, A for activating again and C for end.
  // Starting and the repeated requests add no letter.
  EXPECT_EQ(command.calls, "ADAC");
}

TEST(QorCommandStatus, ActivateMayEndTheCommandAndUnknownRequestsAreRefused) {
  QorStatusCommand oneShot;
  oneShot.endWhenActivated = true;
  // The command goes straight from created to active, without a start request. The end asked for
  // inside Activate must last: the outer request may not set the state back to active when the
  // handler returns.
  EXPECT_EQ(oneShot.RequestStatusChange(QorCmdRequestActivate), 0);
  EXPECT_EQ(oneShot.calls, "AC");
  EXPECT_EQ(oneShot.GetState(), QorCommandState::Ended);

  QorStatusCommand command;
  QorDiagnosticsCapture capture;
  // An unknown request answers 1 with a check failure and leaves the state alone.
  EXPECT_EQ(command.RequestStatusChange(7), 1);
  EXPECT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_EQ(command.GetState(), QorCommandState::Created);
}

}  // namespace

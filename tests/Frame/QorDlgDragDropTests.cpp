/*
 * Plays a user who drags lines between two lists, and checks which notifications arrive, in which
 * order and from which widget. One callback on the dialog records each notification in heard and
 * also plays the application's part: it starts the drag on the button notification and answers
 * with an effect over the target. The tests steer it through startsDrags, offered and
 * targetEffect, then run a whole drag with DragAndDrop or go step by step with BeginDrag, DragOver
 * and Drop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorDlg.h"
#include "QorUserSimulation.h"

namespace {

// What a callback heard of one drag and drop notification.
struct Heard {
  std::string kind;
  QorDialog* sender;
  QorDlgDragData data;
};

// Two lists in a dialog: the source starts drags of its selected lines' text, the target takes drops and asks
// for the effect it is given.
class QorDlgDragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main application is shared by the tests, so its drag availability and effect are reset
    // before and after each one.
    application->ResetState();
    dialog = new QorFrmDialog(nullptr, "TwoList", 0xE01);
    dialog->SetVisibility(QorDlgShow);
    source = new QorDlgSelectorList(dialog, "comList", QorDlgLstMultiSelect);
    target = new QorDlgSelectorList(dialog, "RightList", QorDlgLstMultiSelect);
    for (const char* line : {"Open", "Save", "Print"}) source->SetLine(line);
    for (const char* line : {"Undo", "Redo"}) target->SetLine(line);
    // The null sender lets the callback hear both lists, and naming the base class brings in the
    // derived notifications, from the button press to the end of the drop.
    dialog->AddAnalyseNotificationCB(
        nullptr, "QorDlgDragNotification",
        [this](QorCommand* sender, QorNotification* notification, QorCallbackData) {
          Hear(sender, notification);
        },
        nullptr);
  }
  void TearDown() override {
    // A test that stops halfway can leave a drag running; it is cancelled while the widgets it
    // refers to still exist.
    if (QorDlgUser::IsDragging()) QorDlgUser::CancelDrag();
    QorDlgEventLoop::DestroyAll();
    QorOpenDrag();
    QorCloseDrag(0);
    application->ResetState();
  }

  void Hear(QorCommand* sender, QorNotification* notification) {
    auto* drag = static_cast<QorDlgDragNotification*>(notification);
    // The entry is stored before the callback answers, so it holds the effect as it was on
    // arrival. A drag entering with copy is recorded as copy even if the target then asks for
    // move.
    heard.push_back({notification->IsA(), static_cast<QorDialog*>(sender), drag->GetData()});
    if (drag->IsAKindOf("QorDlgDragButtonNotification") && startsDrags) StartDragOfSelection(drag);
    bool overTarget = drag->IsAKindOf("QorDlgDragEnterNotification") ||
                      drag->IsAKindOf("QorDlgDragOverNotification") ||
                      drag->IsAKindOf("QorDlgDropNotification");
    if (overTarget && sender == target && targetEffect >= 0) application->SetDropEffect(targetEffect);
  }

  void StartDragOfSelection(QorDlgDragNotification* drag) {
    // Without a selected line front() would have no element to return; leaving here means that no
    // drag starts.
    if (drag->GetLines().empty()) return;
    // Only the first dragged line becomes the text: lines {1, 2} give "Save", as lines count from
    // 0.
    QorSmartPtr<QorTextTempo> text = QorAdopt(new QorTextTempo(source->GetLine(drag->GetLines().front())));
    // The data is set between open and close, and before StartDrag, which is handed the system
    // drag that holds it.
    QorOpenDrag();
    QorSetDrag(text.get(), CommandBindNativeFormat());
    QorCloseDrag(0);
    application->StartDrag(QorGetSystemDrag(), offered);
  }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Heard& h : heard) kinds.push_back(h.kind);
    return kinds;
  }

  QorInteractiveApplication* application = QorApplication::MainApplication();
  QorFrmDialog* dialog = nullptr;
  QorDlgSelectorList* source = nullptr;
  QorDlgSelectorList* target = nullptr;
  bool startsDrags = true;
  int offered = QorDlgDropCopy | QorDlgDropMove;
  // The effect the target asks for; -1: the target does not answer.
  int targetEffect = QorDlgDropMove;
  std::vector<Heard> heard;
};

}  // namespace

TEST_F(QorDlgDragDropTest, ADragFromOneListDroppedOnAnotherDeliversItsStepsInOrder) {
  QorDlgRect line0;
  ASSERT_EQ(target->GetItemRect(0, line0), S_OK);

  ASSERT_TRUE(QorDlgUser::DragAndDrop(source, {1, 2}, target, line0.x + 3, line0.y + 5, QorDlgDropCopy));

  EXPECT_EQ(Kinds(), (std::vector<std::string>{"QorDlgDragButtonNotification", "QorDlgDragEnterNotification",
                                               "QorDlgDragOverNotification", "QorDlgDropNotification",
                                               "QorDlgEndDropNotification"}));
  for (const Heard& h : heard) {
    EXPECT_EQ(h.data.source, source) << h.kind;
    EXPECT_EQ(h.data.lines, (std::vector<int>{1, 2})) << h.kind;
  }
  // The source sends the first and last notifications, the target the three in between.
  const QorDialog* senders[] = {source, target, target, target, source};
  for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].sender, senders[i]) << heard[i].kind;
  const Heard& drop = heard[3];
  EXPECT_EQ(drop.data.target, target);
  EXPECT_EQ(drop.data.x, 3);
  EXPECT_EQ(drop.data.y, 5);
  EXPECT_TRUE(line0.Contains(drop.data.x, drop.data.y));
  EXPECT_EQ(drop.data.offeredEffects, 3);
  // The user asked for a copy; the target made it a move, and the end of the drop says so.
  EXPECT_EQ(heard[1].data.effect, QorDlgDropCopy);
  EXPECT_EQ(heard.back().data.effect, QorDlgDropMove);
  QorUnicodeString dragged;
  EXPECT_EQ(QorGetSystemDrag()->GetText(CommandBindNativeFormat(), dragged), S_OK);
  EXPECT_EQ(dragged, QorUnicodeString("Save"));
  // A move leaves the source list alone: taking the lines out would be the application's work.
  EXPECT_EQ(source->GetSelect(), (std::vector<int>{1, 2}));
}

TEST_F(QorDlgDragDropTest, AWidgetThatDoesNotAnswerTheDragRefusesTheDrop) {
  // In another window, where nothing listens.
  auto* elsewhere = new QorFrmDialog(nullptr, "Elsewhere", 0);
  elsewhere->SetVisibility(QorDlgShow);
  auto* label = new QorDlgLabel(elsewhere, "tata");
  targetEffect = QorDlgDropNone;
  struct Case {
    const char* what;
    QorDialog* over;
  } cases[] = {{"a label nobody listens to", label}, {"a list that asks for no effect", target}};
  for (const Case& c : cases) {
    // Cleared for each case, so that the last entry is the one this drag caused.
    heard.clear();
    QorDlgActResult result = QorDlgUser::DragAndDrop(source, {0}, c.over, 1, 1, QorDlgDropMove);

    EXPECT_EQ(result.code, QOR_E_DLG_NO_DRAG) << c.what;
    EXPECT_EQ(Kinds().back(), "QorDlgDragCancelNotification") << c.what;
    EXPECT_EQ(heard.back().data.effect, QorDlgDropNone) << c.what;
    EXPECT_FALSE(QorDlgUser::IsDragging()) << c.what;
  }
  // The entries left are those of the last case, the list: the drag enters it and moves over it,
  // then leaves and is cancelled without a drop notification.
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"QorDlgDragButtonNotification", "QorDlgDragEnterNotification",
                                               "QorDlgDragOverNotification", "QorDlgDragLeaveNotification",
                                               "QorDlgDragCancelNotification"}));
}

TEST_F(QorDlgDragDropTest, NoDragStartsUnlessTheSourceStartsOneAndDraggingIsAvailable) {
  struct Case {
    const char* what;
    bool startsDrags;
    int available;
    std::vector<int> lines;
    // An unavailable drag is stopped before the source hears of it, hence 0; in the other cases
    // the button notification is sent and nothing follows.
    std::size_t notifications;
  } cases[] = {
      {"the source starts no drag", false, 1, {0}, 1},
      {"nothing is selected", true, 1, {}, 1},
      {"dragging is not available", true, 0, {0}, 0},
  };
  for (const Case& c : cases) {
    heard.clear();
    source->ClearSelect();
    startsDrags = c.startsDrags;
    application->SetDragAvailability(c.available);

    EXPECT_EQ(QorDlgUser::BeginDrag(source, c.lines).code, QOR_E_DLG_NO_DRAG) << c.what;
    EXPECT_EQ(heard.size(), c.notifications) << c.what;
    EXPECT_FALSE(QorDlgUser::IsDragging()) << c.what;
  }
}

TEST_F(QorDlgDragDropTest, MovingOnToAnotherWidgetLeavesTheFirstAndTheEffectMustBeOffered) {
  offered = QorDlgDropMove;
  ASSERT_TRUE(QorDlgUser::BeginDrag(source, {0}));
  // Copy is not among the offered effects, so the step is refused without a notification: the
  // first enter below comes from the next call.
  EXPECT_EQ(QorDlgUser::DragOver(target, 1, 1, QorDlgDropCopy).code, QOR_E_DLG_REFUSED);
  ASSERT_TRUE(QorDlgUser::DragOver(target, 1, 1, QorDlgDropMove));
  ASSERT_TRUE(QorDlgUser::DragOver(target, 1, 25, QorDlgDropMove));
  // The callback sets no effect over the source, so the user's move stands and the drop is
  // accepted.
  ASSERT_TRUE(QorDlgUser::DragOver(source, 1, 1, QorDlgDropMove));
  ASSERT_TRUE(QorDlgUser::Drop());

  EXPECT_EQ(Kinds(),
            (std::vector<std::string>{
                "QorDlgDragButtonNotification", "QorDlgDragEnterNotification", "QorDlgDragOverNotification",
                "QorDlgDragOverNotification", "QorDlgDragLeaveNotification", "QorDlgDragEnterNotification",
                "QorDlgDragOverNotification", "QorDlgDropNotification", "QorDlgEndDropNotification"}));
  // Over its own list, the drag reports the same widget as source and target.
  EXPECT_EQ(heard[7].data.target, source);
  // Entry 3 is the second move over the target; staying on the same widget brings another over
  // notification but no new enter.
  EXPECT_EQ(heard[3].data.y, 25);
}

TEST_F(QorDlgDragDropTest, ItemRectanglesStackTheLinesFromTheFirstVisibleOne) {
  target->SetVisibleTextWidth(15);
  for (const char* line : {"Cut", "Copy", "Paste"}) target->SetLine(line);
  target->SetFirstLine(2);
  QorDlgRect rect;

  ASSERT_EQ(target->GetItemRect(3, rect), S_OK);
  EXPECT_EQ(rect.y, QorDlgList::LineHeight);
  EXPECT_EQ(rect.width, 15 * QorDlgList::CharacterWidth);
  ASSERT_EQ(target->GetItemRect(0, rect), S_OK);
  EXPECT_EQ(rect.y, -2 * QorDlgList::LineHeight);
  EXPECT_EQ(target->GetItemRect(5, rect), E_INVALIDARG);
}

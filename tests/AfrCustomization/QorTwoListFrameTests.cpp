/*
 * Drives a two-list frame, embedded in an owner's dialog, with simulated clicks, menus and drags,
 * then compares both lists, the selections, the logged message boxes and the notifications the
 * owner received. A test first sets whatever must be in place at construction, such as the
 * forbidden workbenches or a record level, then calls Open and acts through the widget helpers.
 * The forbidden list, record levels, box log and two flags of the module outlive a frame, so SetUp
 * and TearDown reset them around each test. Destruction is delayed: a dialog goes when the event
 * loop processes its pending work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrCustomizeTestAccess.h"
#include "QorDlg.h"
#include "QorDlgLock.h"
#include "QorDlgTextRenderer.h"
#include "QorFrameEnvironment.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorTwoListFrame.h"
#include "QorUserSimulation.h"
#include "QorWorkbench.h"

// The module-wide state of the two-list frame, as a new run of the application has it.
class QorTwoListFrameTestAccess {
 public:
  // Both accessors give references to values that outlive the frames. At -1 the context-menu flag
  // counts as not read yet, so the next construction reads the record level again; the pending
  // flag lets the restart notice appear once more.
  static void NewRun() {
    QorTwoListFrame::RemoveCtxMenuFlag() = -1;
    QorTwoListFrame::RestartInfoPending() = true;
  }
};

namespace {

using Texts = std::vector<std::string>;

QorListValQorUnicodeString ListOf(const Texts& texts) {
  QorListValQorUnicodeString list;
  for (const std::string& text : texts) list.Append(QorUnicodeString(text.c_str()));
  return list;
}

Texts TextsOf(const QorListValQorUnicodeString& list) {
  Texts texts;
  for (const QorUnicodeString& text : list) texts.push_back(text.ConvertToUTF8().str());
  return texts;
}

// Reads the lines as drawn, which can differ from the frame's own content: the right list shows
// "Part Shapes" where GetRightList returns the text with its surrounding spaces.
Texts LinesOf(const QorDlgList* list) {
  Texts lines;
  for (int line = 0; line < list->GetLineCount(); ++line)
    lines.push_back(list->GetLine(line).ConvertToUTF8().str());
  return lines;
}

// The box log as "window: text" entries.
Texts Boxes() {
  Texts boxes;
  for (const QorDlgBoxRecord& box : QorDlgBoxLog::GetRecords())
    boxes.push_back(box.windowName.str() + ": " + box.text.ConvertToUTF8().str());
  return boxes;
}

// The middle of a line of the right list, as a drop point.
int YOf(int line) {
  // Half a line height is added to land inside the line and not on its border. In a list of four
  // lines YOf(2) hits the third one and YOf(6) falls below them all.
  return line * QorDlgList::LineHeight + QorDlgList::LineHeight / 2;
}

// A dialog of the owner's that embeds the two-list frame and counts its notifications, beside a list that
// takes drops with the effect the user asks for.
class QorTwoListFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    // Without this, a test would inherit the restart notice already shown, or the record flag
    // already read, by an earlier one.
    QorTwoListFrameTestAccess::NewRun();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
  }
  void TearDown() override {
    // A test that failed between BeginDrag and Drop leaves the drag open; it is cancelled while
    // its source list still exists.
    if (QorDlgUser::IsDragging()) QorDlgUser::CancelDrag();
    // The owner's dialog goes; the frame's own windows go with the frame.
    if (QorDialog* owner = QorDlgUser::Find("Owner")) owner->RequestDelayedDestruction();
    // Carries out the destruction requested above. It comes before the resets below, so the frame
    // is gone when the shared state changes.
    QorDlgEventLoop::ProcessPending();
    QorWorkbench::SetCurrentListOfForbiddenWkbs({});
    QorClearRecordLevels();
    QorDlgBoxLog::Clear();
    QorApplication::MainApplication()->ResetState();
  }

  // Opens the owner's dialog with the frame in it. The name chooses the mode: with
  // "FilterVariantsTwoList" the fourth constructor argument carries one icon per left line and
  // right is ignored. The counters aren't reset here, so a test that opens several dialogs sets
  // them back itself.
  QorTwoListFrame* Open(const Texts& left, const Texts& right, const char* name = "TwoList",
                        const Texts& icons = {}) {
    dialog = new QorFrmDialog(nullptr, "Owner", 0xE01);
    dialog->SetVisibility(QorDlgShow);
    const bool filters = QorString(name) == "FilterVariantsTwoList";
    frame = new QorTwoListFrame(dialog, name, ListOf(left), ListOf(filters ? icons : right), 2, 0);
    frame->SetLeftList(ListOf(left));
    if (!filters) frame->SetRightList(ListOf(right));
    outside = new QorDlgSelectorList(dialog, "outside", QorDlgLstMultiSelect);
    // The owner listens to the frame and not to its list widgets, as these notifications are the
    // frame's interface to the dialog around it.
    dialog->AddAnalyseNotificationCB(
        frame, frame->GetRightListModifyNotification(),
        [this](QorCommand*, QorNotification*, QorCallbackData) { ++modified; }, nullptr);
    dialog->AddAnalyseNotificationCB(
        frame, frame->GetRightListSelectNotification(),
        [this](QorCommand*, QorNotification*, QorCallbackData) { ++selected; }, nullptr);
    dialog->AddAnalyseNotificationCB(
        outside, "QorDlgDragNotification",
        [](QorCommand*, QorNotification* notification, QorCallbackData) {
          auto* drag = static_cast<QorDlgDragNotification*>(notification);
          // A leave notification is left unanswered. For the others the list accepts the requested
          // effect, which lets a test choose between copy and move when it drops lines here.
          if (!drag->IsAKindOf("QorDlgDragLeaveNotification"))
            QorApplication::MainApplication()->SetDropEffect(drag->GetEffect());
        },
        nullptr);
    return frame;
  }

  QorDlgMultiList* Left() const { return static_cast<QorDlgMultiList*>(Widget("LeftList")); }
  QorDlgList* Right() const { return static_cast<QorDlgList*>(Widget("RightList")); }
  // The path starts at "Owner", so one owner's dialog should be open at a time. When the search
  // fails, the problem text says why, and the caller gets null.
  QorDialog* Widget(const char* name) const {
    QorString problem;
    QorDialog* widget = QorDlgUser::Find(QorString("Owner/") + name, &problem);
    EXPECT_NE(widget, nullptr) << problem.str();
    return widget;
  }
  // The fatal assertion leaves this helper but not the test that called it, which goes on with its
  // own checks.
  void Click(const char* name) { ASSERT_TRUE(QorDlgUser::Click(Widget(name))) << name; }
  void SelectLeft(const std::vector<int>& lines) { ASSERT_TRUE(QorDlgUser::SelectLines(Left(), lines)); }
  void SelectRight(const std::vector<int>& lines) { ASSERT_TRUE(QorDlgUser::SelectLines(Right(), lines)); }
  // The entries as the frame holds them, to be compared with LinesOf(Right()), which gives what
  // the list displays.
  Texts RightContent() const { return TextsOf(frame->GetRightList()); }
  Texts Forbidden() const {
    QorListValQorUnicodeString items;
    EXPECT_EQ(frame->GetForbiddenItems(items), S_OK);
    return TextsOf(items);
  }

  // The smallest frame that will do: the two-list frame gets its entries from Open and not from
  // this toolbar.
  QorTestFrame test{R"({"sections": [{"name": "Standard", "children": [{"name": "a", "command": "a"}]}]})"};
  // Plain pointers, set anew by each Open. They dangle once the destruction of the dialog has been
  // processed, so a test opens again before it uses them.
  QorFrmDialog* dialog = nullptr;
  QorTwoListFrame* frame = nullptr;
  QorDlgSelectorList* outside = nullptr;
  int modified = 0;
  int selected = 0;
};

}  // namespace

TEST_F(QorTwoListFrameTest, WorkbenchModeSortsTheLeftEntriesOnceAndMarksTheLockedOnes) {
  QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf({"Sketcher", "Drafting"}));
  Open({"Sketcher", "Assembly", "Part Shapes", "Assembly", "Drafting"}, {"  Part Shapes "});

  EXPECT_EQ(LinesOf(Left()), (Texts{"Assembly", "Drafting", "Part Shapes", "Sketcher"}));
  EXPECT_EQ(Left()->GetColumnImage(1, 1), "I_WkbInterdiction");
  EXPECT_EQ(Left()->GetColumnImage(1, 3), "I_WkbInterdiction");
  EXPECT_EQ(Left()->GetColumnImage(1, 0), "");
  // The forbidden items come back in the order of the sorted left list, although they were set as
  // Sketcher, Drafting.
  EXPECT_EQ(Forbidden(), (Texts{"Drafting", "Sketcher"}));
  EXPECT_EQ(LinesOf(Right()), (Texts{"Part Shapes"})) << "the right list shows the entries stripped";
  EXPECT_EQ(RightContent(), (Texts{"  Part Shapes "})) << "the content keeps them as given";
  EXPECT_EQ(modified, 0) << "SetRightList is no change of the user's";

  auto* lock = static_cast<QorDlgLock*>(Widget("lkLeftList"));
  EXPECT_EQ(lock->GetRepository(), QorSettingRepository::GetRepository("AfrCustomizeStartMenu"));
  EXPECT_EQ(Join(lock->GetAttributes()), "NbForbiddenWkbs ForbiddenWorkbenches");
  // The lock governs the lockUnlock menu item, so locking workbenches is tied to the two settings
  // attributes named above.
  ASSERT_EQ(lock->GetAssociatedDialogs().size(), 1u);
  EXPECT_EQ(lock->GetAssociatedDialogs().front()->GetName(), "lockUnlock");
  EXPECT_EQ(frame->GetResourceFilename(0), "QorTwoListFrame");
  EXPECT_EQ(frame->GetResourceFilename(1), "QorDlgFrame");
}

TEST_F(QorTwoListFrameTest, SetLeftListKeepsTheSelectedTextsAndTheFirstVisibleLine) {
  Open({"A", "B", "C", "D"}, {});
  SelectLeft({1, 3});
  Left()->SetFirstLine(1);
  frame->SetLeftList(ListOf({"D", "0", "B", "C", "A"}));
  EXPECT_EQ(LinesOf(Left()), (Texts{"0", "A", "B", "C", "D"}));
  EXPECT_EQ(Left()->GetSelect(), (std::vector<int>{2, 4}));
  EXPECT_EQ(Left()->GetFirstLine(), 1);
}

TEST_F(QorTwoListFrameTest, FilterVariantKeepsTheGivenOrderWithAnIconPerLine) {
  Open({"Vertex", "Edge", "Face"}, {}, "FilterVariantsTwoList", {"I_Vertex", "I_Edge", "I_Face"});
  EXPECT_TRUE(frame->IsFilterVariant());
  // These texts aren't sorted, since the icons are matched to them by position: Edge would
  // otherwise come first and take the icon of Vertex.
  EXPECT_EQ(LinesOf(Left()), (Texts{"Vertex", "Edge", "Face"}));
  EXPECT_EQ(Left()->GetColumnImage(1, 0), "I_Vertex");
  EXPECT_EQ(Left()->GetColumnImage(1, 2), "I_Face");
  EXPECT_EQ(Left()->GetColumnTitle(1).ConvertToUTF8(), "Icon");
  EXPECT_EQ(Left()->GetColumnTitle(2).ConvertToUTF8(), "Title");
  EXPECT_EQ(Left()->GetVisibleColumnCount(), 3);
  EXPECT_TRUE(RightContent().empty()) << "the fourth argument held the icons, not right entries";
  EXPECT_EQ(Widget("Available Filters")->GetTitle().ConvertToUTF8(), "Available Filters");
  EXPECT_EQ(Widget("Selected Filters")->GetTitle().ConvertToUTF8(), "Selected Filters");

  // Picked in reverse to show that the entries are added in the order of the left list, Vertex
  // before Face.
  SelectLeft({2, 0});
  Click("addPb");
  EXPECT_EQ(RightContent(), (Texts{"Vertex", "Face"}));
}

TEST_F(QorTwoListFrameTest, AddAppendsTheFreeSelectedLinesAndWarnsWhenItMust) {
  struct Case {
    const char* what;
    Texts right;
    Texts forbidden;
    std::vector<int> selectedLeft;  // of A B C
    Texts expectedRight;
    Texts expectedBoxes;
    int expectedModified;
    std::vector<int> expectedSelection;
  };
  const std::string unauthorized = "ntfWarning3: Unauthorized workbenches cannot be added in the favorites.";
  const std::vector<Case> cases = {
      {"free lines", {"C"}, {}, {0, 1}, {"C", "A", "B"}, {}, 1, {1, 2}},
      {"all on the right already", {"A", "B"}, {}, {0, 1}, {"A", "B"}, {}, 0, {}},
      {"one forbidden, one free", {}, {"B"}, {0, 1}, {"A"}, {unauthorized}, 1, {0}},
      {"more than the left holds",
       {"X", "Y"},
       {},
       {0, 1},
       {"X", "Y", "A", "B"},
       {"ntfWarning3: "},
       1,
       {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf(c.forbidden));
    Open({"A", "B", "C"}, c.right);
    // Cleared after Open, so that the boxes compared below come from the Add button alone.
    QorDlgBoxLog::Clear();
    modified = 0;
    SelectLeft(c.selectedLeft);
    Click("addPb");
    EXPECT_EQ(RightContent(), c.expectedRight);
    EXPECT_EQ(LinesOf(Right()), c.expectedRight);
    EXPECT_EQ(Boxes(), c.expectedBoxes);
    EXPECT_EQ(modified, c.expectedModified);
    EXPECT_EQ(Right()->GetSelect(), c.expectedSelection);
    EXPECT_EQ(dialog->FindDescendant("ntfWarning3"), nullptr) << "the box is released once answered";
    // The owner must be gone before the next round, which opens another dialog under the same name
    // and finds its widgets by path.
    dialog->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
  }
}

TEST_F(QorTwoListFrameTest, TheMenusAddAndRemoveAndTheRemovedLinesAreSelectedOnTheLeft) {
  Open({"A", "B", "C", "D", "E"}, {"B", "D", "E"});
  ASSERT_TRUE(QorDlgUser::RightClick(Left(), 2));
  Click("LeftMenu/addWkb");
  EXPECT_EQ(RightContent(), (Texts{"B", "D", "E", "C"}));

  SelectRight({1, 2});
  ASSERT_TRUE(QorDlgUser::RightClick(Right(), 2));
  Click("RightMenu/remWkb");
  EXPECT_EQ(RightContent(), (Texts{"B", "C"}));
  EXPECT_EQ(Left()->GetSelect(), (std::vector<int>{3, 4}));
  EXPECT_EQ(Left()->GetFirstLine(), 3);
  // One notification for the addition and one for the removal, though the removal took two lines.
  EXPECT_EQ(modified, 2);

  Right()->ClearSelect();
  Click("remPb");
  EXPECT_EQ(modified, 2) << "nothing selected, nothing removed";
}

TEST_F(QorTwoListFrameTest, ARightClickOutsideTheSelectionSelectsThatLineAlone) {
  Open({"A", "B", "C", "D"}, {"A", "B", "C"});
  SelectLeft({0, 1});
  ASSERT_TRUE(QorDlgUser::RightClick(Left(), 1));
  EXPECT_EQ(Left()->GetSelect(), (std::vector<int>{0, 1})) << "one of the selected lines: kept";
  // The first menu is closed before the next right click opens it again.
  ASSERT_TRUE(QorDlgUser::CloseMenu(Widget("LeftMenu")));
  ASSERT_TRUE(QorDlgUser::RightClick(Left(), 3));
  EXPECT_EQ(Left()->GetSelect(), (std::vector<int>{3}));

  SelectRight({0, 1});
  // SelectRight has already notified the owner, so the count restarts here to isolate the right
  // click.
  selected = 0;
  ASSERT_TRUE(QorDlgUser::RightClick(Right(), 2));
  EXPECT_EQ(Right()->GetSelect(), (std::vector<int>{2}));
  EXPECT_EQ(selected, 1) << "the owner hears of the right list's new selection";
}

TEST_F(QorTwoListFrameTest, LockingSkipsFavouritesAndTheRestartNoticeComesOncePerRun) {
  QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf({"B"}));
  Open({"A", "B", "C"}, {"C"});
  // The command toggles each selected line by its own state: A is free, B locked and C on the
  // right, which gives the three outcomes in one click.
  SelectLeft({0, 1, 2});
  ASSERT_TRUE(QorDlgUser::RightClick(Left(), 0));
  Click("LeftMenu/lockUnlock");
  EXPECT_EQ(Forbidden(), (Texts{"A"})) << "A locked, B unlocked, C a favourite left alone";
  EXPECT_EQ(Left()->GetColumnImage(1, 1), "");
  // Only the favourites warning appears. The restart notice stays pending, as this lock met a
  // favourite, and is left for the second frame.
  EXPECT_EQ(Boxes(),
            (Texts{"ntfWarning: Workbench(es) that are in favorites list cannot be locked. Remove them "
                   "from favorites before."}));
  EXPECT_EQ(modified, 0);

  // A second frame of the same run: the first lock that meets no favourite tells to restart, later ones not.
  dialog->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  QorWorkbench::SetCurrentListOfForbiddenWkbs({});
  Open({"A", "B", "C"}, {});
  QorDlgBoxLog::Clear();
  SelectLeft({1});
  ASSERT_TRUE(QorDlgUser::RightClick(Left(), 1));
  Click("LeftMenu/lockUnlock");
  // The second click unlocks B again. That is why the forbidden list ends empty, and it shows that
  // a further change brings no second notice.
  ASSERT_TRUE(QorDlgUser::RightClick(Left(), 1));
  Click("LeftMenu/lockUnlock");
  EXPECT_EQ(Boxes(), (Texts{"ntfWarning2: Restart session to take settings into account."}));
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().style, QorDlgNfyInformation);
  EXPECT_TRUE(Forbidden().empty());
}

TEST_F(QorTwoListFrameTest, DroppingRightLinesOnTheListReordersThem) {
  struct Case {
    const char* what;
    std::vector<int> dragged;  // of A B C D
    int y;
    Texts expected;
    std::vector<int> expectedSelection;
  };
  // Dragged lines land after the line they are dropped on: A and B dropped on C give C, A, B, D.
  // Dropping on one of the dragged lines leaves the order alone but still notifies once. With no
  // line under the pointer they go to the front, so C and D give C, D, A, B. The moved lines stay
  // selected.
  const std::vector<Case> cases = {
      {"on the line below", {0, 1}, YOf(2), {"C", "A", "B", "D"}, {1, 2}},
      {"on a dragged line", {1, 2}, YOf(1), {"A", "B", "C", "D"}, {1, 2}},
      {"on the last line", {0}, YOf(3), {"B", "C", "D", "A"}, {3}},
      {"below every line", {2, 3}, YOf(6), {"C", "D", "A", "B"}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({"A", "B", "C", "D"}, {"A", "B", "C", "D"});
    modified = 0;
    // A copy is asked for, yet nothing is duplicated: inside its own list the frame treats the
    // drop as a reordering.
    ASSERT_TRUE(QorDlgUser::DragAndDrop(Right(), c.dragged, Right(), 10, c.y, QorDlgDropCopy));
    EXPECT_EQ(RightContent(), c.expected);
    EXPECT_EQ(LinesOf(Right()), c.expected);
    EXPECT_EQ(Right()->GetSelect(), c.expectedSelection);
    EXPECT_EQ(modified, 1);
    dialog->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
  }
}

TEST_F(QorTwoListFrameTest, DraggingRightLinesOutRemovesThemOnlyWhenTheyAreMoved) {
  Open({"A", "B", "C", "D"}, {"A", "B", "C", "D"});
  ASSERT_TRUE(QorDlgUser::DragAndDrop(Right(), {1, 3}, outside, 5, 5, QorDlgDropCopy));
  EXPECT_EQ(RightContent(), (Texts{"A", "B", "C", "D"}));
  EXPECT_EQ(modified, 0);

  // The same drag with the move effect; now the source gives up B and D, with one notification for
  // both.
  ASSERT_TRUE(QorDlgUser::DragAndDrop(Right(), {1, 3}, outside, 5, 5, QorDlgDropMove));
  EXPECT_EQ(RightContent(), (Texts{"A", "C"}));
  EXPECT_EQ(LinesOf(Right()), (Texts{"A", "C"}));
  EXPECT_EQ(modified, 1);

  QorUnicodeString offered;
  // The drag still holds its data after the drop. The dragged texts are offered one per line, in
  // list order.
  EXPECT_EQ(QorGetSystemDrag()->GetText("QorTwoListFrameLines", offered), S_OK);
  EXPECT_EQ(offered.ConvertToUTF8(), "B\nD");
}

TEST_F(QorTwoListFrameTest, ADropFromOutsideAddsNothing) {
  Open({"A", "B"}, {"A"});
  outside->SetLine("B");
  // Makes the outer list a drag source of its own. Nothing is put in between opening and closing
  // the drag data, so the frame finds none of its own lines in it.
  outside->AddAnalyseNotificationCB(
      outside, outside->GetDragButtonNotification(),
      [](QorCommand*, QorNotification*, QorCallbackData) {
        QorOpenDrag();
        QorCloseDrag(0);
        QorApplication::MainApplication()->StartDrag(QorGetSystemDrag(), QorDlgDropCopy | QorDlgDropMove);
      },
      nullptr);
  ASSERT_TRUE(QorDlgUser::BeginDrag(outside, {0}));
  ASSERT_TRUE(QorDlgUser::DragOver(Right(), 10, YOf(0), QorDlgDropCopy));
  // The user asked for a copy, but the list answers with the effect it offers itself, a move.
  EXPECT_EQ(QorApplication::MainApplication()->GetDropEffect(), QorDlgDropMove)
      << "the owner's flags offer a move to drags from elsewhere";
  EXPECT_EQ(Right()->GetSelect(), (std::vector<int>{0})) << "the line under the pointer is highlighted";
  ASSERT_TRUE(QorDlgUser::Drop());
  EXPECT_EQ(RightContent(), (Texts{"A"}));
  EXPECT_EQ(modified, 0);
}

TEST_F(QorTwoListFrameTest, SelectedRightItemsAndTheSelectionNotification) {
  Open({"A", "B", "C"}, {"A", "B", "C"});
  // The count pointer is optional. With nothing selected the result is null, and a given count is
  // set to 0 rather than left at -1.
  EXPECT_EQ(frame->GetSelectedRightItems(nullptr), nullptr);
  int count = -1;
  EXPECT_EQ(frame->GetSelectedRightItems(&count), nullptr);
  EXPECT_EQ(count, 0);

  SelectRight({0, 2});
  EXPECT_EQ(selected, 1);
  // The caller owns the returned array and must take its length from count, as the array doesn't
  // carry one.
  std::unique_ptr<QorUnicodeString[]> items = frame->GetSelectedRightItems(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(items[0].ConvertToUTF8(), "A");
  EXPECT_EQ(items[1].ConvertToUTF8(), "C");
}

TEST_F(QorTwoListFrameTest, TheFrameAllowsDraggingWhileItLives) {
  QorInteractiveApplication* application = QorApplication::MainApplication();
  // Starts from 0 so that both changes show: the frame raises the value to 1 while it exists and
  // puts 0 back when its destruction is processed.
  application->SetDragAvailability(0);
  Open({"A"}, {});
  EXPECT_EQ(application->GetDragAvailability(), 1);
  dialog->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(application->GetDragAvailability(), 0);
}

TEST_F(QorTwoListFrameTest, TheRecordFlagLeavesOutTheLockForTheRunOfTheModule) {
  // Set before Open, because the constructor reads the level. Only the lock and its menu item are
  // left out; the add item stays.
  QorSetRecordLevel("QorAfrRemoveCtxMenuInCustomize", 1);
  Open({"A"}, {});
  EXPECT_EQ(dialog->FindDescendant("lkLeftList"), nullptr);
  EXPECT_EQ(dialog->FindDescendant("lockUnlock"), nullptr);
  EXPECT_NE(dialog->FindDescendant("addWkb"), nullptr);

  // The level is cleared, yet the second frame still has no lock item, as the value read first is
  // kept for the module. NewRun in SetUp is what makes the next test read it again.
  QorClearRecordLevels();
  dialog->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  Open({"A"}, {});
  EXPECT_EQ(dialog->FindDescendant("lockUnlock"), nullptr) << "read at the first construction only";
}

TEST_F(QorTwoListFrameTest, TheOwnersDialogDrawsBothListsWithTheirTexts) {
  Open({"Assembly", "Sketcher"}, {"Sketcher"});
  const std::string drawn = QorDlgTextRenderer::Render(dialog);
  // The add and remove buttons appear in the drawing by their icons, so these are looked for along
  // with the labels and entries.
  for (const char* text : {"Workbenches", "Favorites", "Assembly", "Sketcher", "{icon I_ToRight}", "{icon I_ToLeft}"})
    EXPECT_NE(drawn.find(text), std::string::npos) << text << " in\n" << drawn;
}

TEST_F(QorTwoListFrameTest, AFrenchUserReadsTheFrenchTexts) {
  const QorString language = QorFrameEnvironment::GetLanguage();
  QorFrameEnvironment::SetLanguage("fr");
  // B is forbidden so that adding it raises the warning box, whose title and text are then checked
  // in French.
  QorWorkbench::SetCurrentListOfForbiddenWkbs(ListOf({"B"}));
  Open({"A", "B"}, {});
  SelectLeft({1});
  Click("addPb");
  EXPECT_EQ(Widget("RightLabel")->GetTitle().ConvertToUTF8(), "Favoris");
  // Fatal, because the lines below take the first record and need one to exist.
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().title.ConvertToUTF8(), "Avertissement");
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().text.ConvertToUTF8(),
            "Les ateliers verrouillés ne peuvent pas être ajoutés aux favoris.");
  QorFrameEnvironment::SetLanguage(language);
}

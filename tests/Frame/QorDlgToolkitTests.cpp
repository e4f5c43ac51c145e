/*
 * Builds small widget trees with the dialog toolkit, acts on them through QorDlgUser or through
 * setters, and checks what the widgets, their parents and the observer report. An accepted act
 * raises a notification, which climbs from the widget through its fathers to the dialog, where
 * callbacks fill vectors or counters. Widgets are made with new and not deleted here: a parent
 * holds a reference to its children, and windows end through QorDlgEventLoop. The fixture
 * therefore destroys the windows left over before it takes its observer away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QorDiagnostics.h"
#include "QorDlg.h"
#include "QorFrameEnvironment.h"
#include "QorMsgCatalog.h"
#include "QorUserSimulation.h"

namespace {

// A dialog class of the tests: its resource file is QorTestToolkitDialog.rsc.
class QorTestToolkitDialog : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  explicit QorTestToolkitDialog(QorDlgStyle style = 0xE01) : QorDlgDialog(nullptr, "TestDialog", style) {}

  // Adds to both vectors in one call, so senders[i] and kinds[i] describe the same notification.
  void ActivateCB(QorCommand* sender, QorNotification* notification, QorCallbackData) {
    senders.push_back(sender);
    kinds.push_back(notification->IsA());
  }

  std::vector<QorCommand*> senders;
  std::vector<std::string> kinds;
};

// A frame class with resources of its own, as a module's reusable frame has.
class QorTestToolkitPanel : public QorDlgFrame {
  QOR_DECLARE_CLASS
 public:
  explicit QorTestToolkitPanel(QorDialog* parent) : QorDlgFrame(parent, "panel", QorDlgGridLayout) {}
};

// A frame that keeps every notification from the commands above it.
class QorTestKeepingFrame : public QorDlgFrame {
  QOR_DECLARE_CLASS
 public:
  explicit QorTestKeepingFrame(QorDialog* parent) : QorDlgFrame(parent, "keeper") {}
  // Answering 1 keeps the notification here, so no father above sees it. Sender and kind are not
  // looked at, so this holds for whatever comes from below.
  int AnalyseNotification(QorCommand*, QorNotification*) override { return 1; }
};

// Names of the widgets destroyed, in order.
class DestructionRecorder : public QorDlgObserver {
 public:
  void DialogChanged(QorDialog& dialog, QorDlgChange change) override {
    if (change == QorDlgChange::Destroyed) destroyed.push_back(dialog.GetName().str());
    // A kind that never came has no entry at all, not a zero, which lets a test compare the whole
    // map.
    ++changes[change];
  }
  std::vector<std::string> destroyed;
  std::map<QorDlgChange, int> changes;
};

}  // namespace

QOR_IMPLEMENT_CLASS(QorTestToolkitDialog, QorDlgDialog, "QorFrameTests")
QOR_IMPLEMENT_CLASS(QorTestToolkitPanel, QorDlgFrame, "QorFrameTests")
QOR_IMPLEMENT_CLASS(QorTestKeepingFrame, QorDlgFrame, "QorFrameTests")

namespace {

class QorDlgToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Directory and language come first and the cache is emptied after them, so that texts kept by
    // an earlier test are not used here.
    QorFrameEnvironment::SetResourceDirectory(QOR_TEST_DATA_DIR "/dialogs");
    QorFrameEnvironment::SetLanguage("en");
    QorMsgCatalog::ResetCache();
    QorDialog::SetObserver(&recorder);
  }
  void TearDown() override {
    // Windows go while the recorder still listens. The observer is unset next, because the
    // recorder is a member of the fixture and dies with it; a later change would otherwise reach a
    // dead object.
    QorDlgEventLoop::DestroyAll();
    QorDialog::SetObserver(nullptr);
    QorFrameEnvironment::Reset();
    QorMsgCatalog::ResetCache();
  }

  // Shown at once, because a click in a hidden window is refused. The caller deletes nothing: the
  // dialog ends by a delayed destruction or in TearDown.
  QorTestToolkitDialog* ShownDialog(QorDlgStyle style = 0xE01) {
    auto* dialog = new QorTestToolkitDialog(style);
    dialog->SetVisibility(QorDlgShow);
    return dialog;
  }

  DestructionRecorder recorder;
};

}  // namespace

TEST_F(QorDlgToolkitTest, ANotificationReachesACallbackTwoFathersUp) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* frame = new QorDlgFrame(dialog, "frameButtons");
  auto* button = new QorDlgPushButton(frame, "pbNew");
  // The way up is button, frameButtons, dialog. The frame has no callback and lets the
  // notification pass; naming the button as sender limits the callback to it.
  dialog->AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(),
                                   &QorTestToolkitDialog::ActivateCB, nullptr);

  ASSERT_TRUE(QorDlgUser::Click(button));

  EXPECT_EQ(dialog->senders, std::vector<QorCommand*>{button});
  EXPECT_EQ(dialog->kinds, std::vector<std::string>{"QorDlgPushBActivateNotification"});
}

TEST_F(QorDlgToolkitTest, AFatherThatKeepsANotificationStopsItOnTheWay) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* keeper = new QorTestKeepingFrame(dialog);
  auto* inside = new QorDlgPushButton(keeper, "inside");
  auto* outside = new QorDlgPushButton(dialog, "outside");
  // A null sender means any sender, so a notification leaking out of the keeper would be recorded
  // too and show up beside outside.
  dialog->AddAnalyseNotificationCB(nullptr, inside->GetPushBActivateNotification(),
                                   &QorTestToolkitDialog::ActivateCB, nullptr);

  QorDlgUser::Click(inside);
  QorDlgUser::Click(outside);

  EXPECT_EQ(dialog->senders, std::vector<QorCommand*>{outside});
}

TEST_F(QorDlgToolkitTest, AGreyedOrHiddenWidgetIgnoresAClick) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so each converts to this plain function pointer, and their auto
    // parameters take the types listed here.
    void (*arrange)(QorDlgWindow*, QorDlgTabPage*, QorDlgFrame*, QorDlgPushButton*);
    HRESULT expected;
  } cases[] = {
      {"greyed button", [](auto, auto, auto, auto* b) { b->SetSensitivity(QorDlgDisable); },
       QOR_E_DLG_GREYED},
      {"greyed frame", [](auto, auto, auto* f, auto) { f->SetSensitivity(QorDlgDisable); }, QOR_E_DLG_GREYED},
      {"greyed window", [](auto* w, auto, auto, auto) { w->SetSensitivity(QorDlgDisable); },
       QOR_E_DLG_GREYED},
      {"hidden button", [](auto, auto, auto, auto* b) { b->SetVisibility(QorDlgHide); }, QOR_E_DLG_HIDDEN},
      {"hidden frame", [](auto, auto, auto* f, auto) { f->SetVisibility(QorDlgHide); }, QOR_E_DLG_HIDDEN},
      {"hidden window", [](auto* w, auto, auto, auto) { w->SetVisibility(QorDlgHide); }, QOR_E_DLG_HIDDEN},
      {"page not selected",
       [](auto, auto* p, auto, auto) {
         // Page 1 is "commandPage", made second. Selecting it covers the button's own page, which
         // counts as hidden, not as greyed.
         p->GetTabContainer()->SetSelectedPage(p->GetTabContainer()->GetPages()[1]);
       },
       QOR_E_DLG_HIDDEN},
      {"usable and shown", [](auto, auto, auto, auto) {}, S_OK},
  };
  for (const Case& c : cases) {
    QorTestToolkitDialog* dialog = ShownDialog();
    auto* tabs = new QorDlgTabContainer(dialog, "tabCont");
    auto* page = new QorDlgTabPage(tabs, "toolbarPage");
    new QorDlgTabPage(tabs, "commandPage");
    auto* frame = new QorDlgFrame(page, "frameButtons");
    auto* button = new QorDlgPushButton(frame, "pbNew");
    dialog->AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(),
                                     &QorTestToolkitDialog::ActivateCB, nullptr);
    c.arrange(dialog, page, frame, button);

    QorDlgActResult result = QorDlgUser::Click(button);

    EXPECT_EQ(result.code, c.expected) << c.what << ": " << result.message.str();
    EXPECT_EQ(dialog->senders.size(), c.expected == S_OK ? 1u : 0u) << c.what;
    EXPECT_EQ(result.message.IsEmpty(), c.expected == S_OK) << c.what;
    // Asking only queues the window and ProcessPending carries it out. The dialog's senders are
    // read above, before they go with it.
    dialog->RequestDelayedDestruction();
    QorDlgEventLoop::ProcessPending();
  }
}

TEST_F(QorDlgToolkitTest, ADestructionAskedInACallbackHappensAfterItReturnsAndTakesTheWidgets) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* frame = new QorDlgFrame(dialog, "frameButtons");
  auto* editor = new QorDlgEditor(frame, "NewName");
  editor->SetText("Toolbar001");
  std::vector<std::string> seenInCallback;
  // The sender is the dialog itself, not its OK button. Locals can be captured by reference
  // because the lambda runs inside PressOK below.
  dialog->AddAnalyseNotificationCB(
      dialog, dialog->GetDiaOKNotification(),
      [&](QorCommand*, QorNotification*, QorCallbackData) {
        // If this destroyed at once, the editor read next would be gone and names would already
        // stand in recorder.destroyed, which is copied below to show that it is still empty.
        dialog->RequestDelayedDestruction();
        // Still whole: the callback may go on using its window.
        seenInCallback.push_back(editor->GetText().ConvertToUTF8().str());
        seenInCallback.insert(seenInCallback.end(), recorder.destroyed.begin(), recorder.destroyed.end());
      },
      nullptr);

  ASSERT_TRUE(QorDlgUser::PressOK(dialog));

  EXPECT_EQ(seenInCallback, std::vector<std::string>{"Toolbar001"});
  // PressOK has itself run the pending destruction by the time it returns. Children go before
  // their parent: NewName precedes frameButtons, and the window comes last.
  EXPECT_EQ(recorder.destroyed,
            (std::vector<std::string>{"NewName", "frameButtons", "Cancel", "OK", "TestDialog"}));
  EXPECT_TRUE(QorDlgUser::GetWindows().empty());
  EXPECT_FALSE(QorDlgEventLoop::HasPending());
}

TEST_F(QorDlgToolkitTest, AWidgetOutlivesItsWindowOnlyWhileSomeoneHoldsIt) {
  QorTestToolkitDialog* dialog = ShownDialog();
  // A second reference beside the parent's; it keeps the button alive after the window has gone.
  QorSmartPtr<QorDlgPushButton> held(new QorDlgPushButton(dialog, "pbNew"));
  auto* released = new QorDlgNotify(dialog, "warnNoName");
  const std::size_t children = dialog->GetDialogChildren().size();

  // Releasing the reference the parent holds ends the widget at once.
  released->Release();
  EXPECT_EQ(dialog->GetDialogChildren().size(), children - 1);

  // Asked twice, carried out once: ProcessPending answers 1.
  dialog->RequestDelayedDestruction();
  dialog->RequestDelayedDestruction();
  EXPECT_EQ(QorDlgEventLoop::ProcessPending(), 1);
  // The survivor is cut loose: no parent, no father, and a click finds nothing to act on. The
  // count of 1 is the reference in held; the parent's has been given back.
  EXPECT_EQ(held->GetDialogParent(), nullptr);
  EXPECT_EQ(held->GetFather(), nullptr);
  EXPECT_EQ(QorDlgUser::Click(held.get()).code, QOR_E_DLG_NOT_FOUND);
  EXPECT_EQ(held->GetReferenceCount(), 1u);
}

// Buttons and default are separate results of a style: 0x2000201 has OK and Cancel but no default,
// and style 0 has neither.
TEST_F(QorDlgToolkitTest, WindowButtonsFollowTheStyle) {
  struct Case {
    QorDlgStyle style;
    std::vector<std::string> buttons;
    int defaultButton;
  } cases[] = {
      {0xE01, {"OK", "Cancel"}, QorDlgOKButton}, {0x40E01, {"OK", "Cancel"}, QorDlgOKButton},
      {0xE00, {"OK", "Cancel"}, QorDlgOKButton}, {0x1001E00, {"OK", "Cancel"}, QorDlgOKButton},
      {0x1401400, {"OK"}, QorDlgOKButton},       {0x601, {"OK"}, QorDlgOKButton},
      {0x4201, {"Close"}, QorDlgNoButton},       {0x2000201, {"OK", "Cancel"}, QorDlgNoButton},
      {0x300, {"OK", "Apply"}, QorDlgNoButton},  {0, {}, QorDlgNoButton},
  };
  for (const Case& c : cases) {
    auto* dialog = new QorFrmDialog(nullptr, "styled", c.style);
    std::vector<std::string> buttons;
    // GetButton answers null for a button the window lacks. This list sets the order of the
    // result, so 0x300 gives OK then Apply wherever they stand in the window.
    for (int button : {QorDlgOKButton, QorDlgApplyButton, QorDlgCancelButton, QorDlgCloseButton})
      if (QorDlgPushButton* pushButton = dialog->GetButton(button))
        buttons.push_back(pushButton->GetTitle().ConvertToUTF8().str());
    EXPECT_EQ(buttons, c.buttons) << std::hex << c.style;
    EXPECT_EQ(dialog->GetDefaultButton(), c.defaultButton) << std::hex << c.style;
  }
  struct Box {
    QorDlgNotify* box;
    std::vector<int> buttons;
  } boxes[] = {
      {new QorDlgNotify(nullptr, "warnNoName", 0x8000000), {QorDlgOKButton}},
      {new QorDlgNotify(nullptr, "NotifyMode", 0x8100200), {QorDlgOKButton}},
      {new QorDlgNotify(nullptr, "ask", 0x2000200), {QorDlgOKButton, QorDlgCancelButton}},
      {new QorFrmNotify(nullptr, "WarningDelete", 0x200), {QorDlgOKButton, QorDlgCancelButton}},
  };
  for (const Box& b : boxes) {
    std::vector<int> buttons;
    for (int button : {QorDlgOKButton, QorDlgApplyButton, QorDlgCancelButton, QorDlgCloseButton})
      if (b.box->GetButton(button)) buttons.push_back(button);
    EXPECT_EQ(buttons, b.buttons) << b.box->GetName().str();
  }
}

TEST_F(QorDlgToolkitTest, WidgetTextsComeFromTheNearestClassThatGivesThem) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* frame = new QorDlgFrame(dialog, "frameButtons");
  auto* button = new QorDlgPushButton(frame, "pbNew");
  auto* panel = new QorTestToolkitPanel(dialog);
  auto* panelButton = new QorDlgPushButton(panel, "pbNew");
  auto* titled = new QorDlgPushButton(frame, "pbRename");
  titled->SetTitle("Rename toolbar");
  auto* untitled = new QorDlgLabel(frame, "noText");

  EXPECT_EQ(dialog->GetTitle(), QorUnicodeString("Toolkit test"));
  EXPECT_EQ(button->GetTitle(), QorUnicodeString("New"));
  EXPECT_EQ(button->GetShortHelp(), QorUnicodeString("Makes a new toolbar"));
  // Each text is looked for on its own: the panel gives its button the title "New in panel", while
  // the short help is the same one the dialog's other "pbNew" gets.
  EXPECT_EQ(panelButton->GetTitle(), QorUnicodeString("New in panel"));
  EXPECT_EQ(panelButton->GetShortHelp(), QorUnicodeString("Makes a new toolbar"));
  EXPECT_EQ(titled->GetTitle(), QorUnicodeString("Rename toolbar"));
  // No class gives this label a text, so the title stays empty instead of showing the widget's
  // name, and GetResourceText hands back the caller's default.
  EXPECT_TRUE(untitled->GetTitle().IsEmpty());
  EXPECT_EQ(untitled->GetResourceText("Text", "default"), QorUnicodeString("default"));
  EXPECT_EQ(dialog->GetOKButton()->GetTitle(), QorUnicodeString("OK"));
}

TEST_F(QorDlgToolkitTest, RadioButtonsOfOneParentExcludeEachOther) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* frame = new QorDlgFrame(dialog, "ResetFrame");
  auto* first = new QorDlgRadioButton(frame, "RadioButton1");
  auto* second = new QorDlgRadioButton(frame, "RadioButton2");
  auto* elsewhere = new QorDlgRadioButton(dialog, "elsewhere");
  std::vector<QorCommand*> modified;
  dialog->AddAnalyseNotificationCB(
      nullptr, first->GetRadBModifyNotification(),
      [&](QorCommand* sender, QorNotification*, QorCallbackData) { modified.push_back(sender); }, nullptr);
  // States set by code are not notified; the vector must still be empty before the click.
  first->SetState(QorDlgCheck);
  elsewhere->SetState(QorDlgCheck);
  EXPECT_TRUE(modified.empty());

  ASSERT_TRUE(QorDlgUser::Click(second));

  // One click gives two notifications, first from the button that loses its check, then from the
  // clicked one. The parent of elsewhere is the dialog, not the frame, so it stays checked.
  EXPECT_EQ(first->GetState(), QorDlgUncheck);
  EXPECT_EQ(second->GetState(), QorDlgCheck);
  EXPECT_EQ(elsewhere->GetState(), QorDlgCheck);
  EXPECT_EQ(modified, (std::vector<QorCommand*>{first, second}));
}

TEST_F(QorDlgToolkitTest, AListKeepsItsSelectionOnItsLinesAndNotifiesOnlyWhenAsked) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* list = new QorDlgSelectorList(dialog, "RightList", QorDlgLstMultiSelect);
  int selections = 0;
  dialog->AddAnalyseNotificationCB(
      list, list->GetListSelectNotification(),
      [&](QorCommand*, QorNotification*, QorCallbackData) { ++selections; }, nullptr);
  for (const char* text : {"a", "b", "c"}) list->SetLine(text, -1, QorDlgLineAppend);

  // Three lines exist, so 7 is dropped, and the rest comes back in ascending order.
  list->SetSelect({2, 0, 7});
  EXPECT_EQ(list->GetSelect(), (std::vector<int>{0, 2}));
  EXPECT_EQ(selections, 0);
  list->SetLine("new", 1);                   // inserted before "b"
  list->SetLine("C", 3, QorDlgLineReplace);  // replaces "c"
  EXPECT_EQ(list->GetSelect(), (std::vector<int>{0, 3}));
  EXPECT_EQ(list->GetLine(3), QorUnicodeString("C"));
  list->ClearLine(0);
  EXPECT_EQ(list->GetSelect(), std::vector<int>{2});
  EXPECT_EQ(list->LocateLine("C"), 2);

  list->SetSelect(2, 1);  // the same selection: nothing to tell
  list->SetSelect(0, 1);
  EXPECT_EQ(selections, 1);

  // Without the multi-select style, SetSelect keeps the first of two lines, while the same choice
  // made by the user is refused.
  auto* single = new QorDlgSelectorList(dialog, "barList");
  for (const char* text : {"a", "b"}) single->SetLine(text);
  single->SetSelect({0, 1});
  EXPECT_EQ(single->GetSelect(), std::vector<int>{0});
  EXPECT_EQ(QorDlgUser::SelectLines(single, {0, 1}).code, QOR_E_DLG_REFUSED);
}

// Long enough for the look-ahead: the lines take the texts given, the selection stays on the lines kept.
TEST_F(QorDlgToolkitTest, AListGivenAllItsTextsAtOnceKeepsAsManyLines) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* list = new QorDlgSelectorList(dialog, "RightList", QorDlgLstMultiSelect);
  auto texts = [](int count, const char* prefix) {
    std::vector<QorUnicodeString> made;
    for (int k = 0; k < count; ++k) made.push_back(QorUnicodeString(prefix) + QorUnicodeString::FromInt(k));
    return made;
  };
  auto lines = [list] {
    std::vector<QorUnicodeString> shown;
    for (int k = 0; k < list->GetLineCount(); ++k) shown.push_back(list->GetLine(k));
    return shown;
  };
  // The list is carried from round to round, so before runs 0, 40, 25, 50 against the counts 40,
  // 25, 50, 0.
  for (auto [count, prefix] :
       {std::pair{40, "a"}, std::pair{25, "b"}, std::pair{50, "c"}, std::pair{0, "d"}}) {
    SCOPED_TRACE(count);
    list->SetSelect({3, 30});
    const std::vector<QorUnicodeString> given = texts(count, prefix);
    std::vector<const QorUnicodeString*> pointers;
    for (const QorUnicodeString& text : given) pointers.push_back(&text);
    const int before = list->GetLineCount();
    list->SetLines(pointers);
    EXPECT_EQ(lines(), given);
    std::vector<int> kept;
    // A line stays selected if it existed before and still exists after. From 40 to 25 lines, 3
    // stays and 30 is lost; from 25 to 50, 30 could not be selected in the first place.
    for (int line : {3, 30})
      if (line < std::min(before, count)) kept.push_back(line);
    EXPECT_EQ(list->GetSelect(), kept);
  }
}

TEST_F(QorDlgToolkitTest, ATabContainerShowsItsFirstPageUntilAnotherIsChosen) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* tabs = new QorDlgTabContainer(dialog, "tabCont");
  auto* first = new QorDlgTabPage(tabs, "toolbarPage");
  auto* second = new QorDlgTabPage(tabs, "commandPage");
  auto* onSecond = new QorDlgPushButton(second, "pbDelete");
  int selections = 0;
  dialog->AddAnalyseNotificationCB(
      tabs, tabs->GetTabSelectNotification(),
      [&](QorCommand*, QorNotification*, QorCallbackData) { ++selections; }, nullptr);

  EXPECT_EQ(tabs->GetSelectedPage(), first);
  EXPECT_FALSE(onSecond->IsOnScreen());
  // SetSelectedPage is silent unless its second argument is 1, while a choice by the user is
  // notified without asking: hence the counts 0, 1 and 2.
  tabs->SetSelectedPage(second);
  EXPECT_EQ(selections, 0);
  EXPECT_TRUE(onSecond->IsOnScreen());
  tabs->SetSelectedPage(first, 1);
  EXPECT_EQ(selections, 1);
  ASSERT_TRUE(QorDlgUser::ChooseTab(second));
  EXPECT_EQ(selections, 2);

  // The selected page ends here with the parent's reference, so the container must fall back on a
  // page it still has.
  second->Release();
  EXPECT_EQ(tabs->GetSelectedPage(), first);
}

TEST_F(QorDlgToolkitTest, TheObserverHearsOfEveryChange) {
  QorTestToolkitDialog* dialog = ShownDialog();
  auto* check = new QorDlgCheckButton(dialog, "iconsChoice");
  // Drops what making and showing the widgets counted. Of the six calls below, the repeated
  // SetState changes nothing, so State is expected once.
  recorder.changes.clear();

  check->SetTitle("Large icons");
  check->SetState(QorDlgCheck);
  check->SetState(QorDlgCheck);
  check->SetSensitivity(QorDlgDisable);
  check->SetVisibility(QorDlgHide);
  check->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);

  EXPECT_EQ(recorder.changes, (std::map<QorDlgChange, int>{{QorDlgChange::Texts, 1},
                                                           {QorDlgChange::State, 1},
                                                           {QorDlgChange::Sensitivity, 1},
                                                           {QorDlgChange::Visibility, 1},
                                                           {QorDlgChange::Layout, 1}}));
}

TEST_F(QorDlgToolkitTest, ADocumentPutsItsToolbarsBackWhereTheyStarted) {
  auto* document = new QorDlgDocument(nullptr, "QorApplicationDocument");
  auto* toolbar = new QorDlgToolBar(document, "Standard");
  // The first position given counts as the starting one; the reset undoes the later move from 1 to
  // 4.
  toolbar->SetDockPosition(1);
  toolbar->SetDockPosition(4);

  QorDlgDocumentProtected::ResetIconBoxToolBars(document);

  EXPECT_EQ(toolbar->GetDockPosition(), 1);
  // The lock belongs to the class, not to one toolbar, so it is set back to 0 before the test
  // ends.
  QorDlgToolBar::LockToolBars(1);
  EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 1);
  QorDlgToolBar::LockToolBars(0);
  EXPECT_EQ(QorDlgToolBar::ToolBarsAreLocked(), 0);
}

TEST_F(QorDlgToolkitTest, TheKeyNamesEndWithNullAndHaveLeftAndRightModifiers) {
  std::vector<std::string> names;
  // The null that ends the table is the loop's only stop.
  for (const char* const* key = QorDialog::KeyName; *key; ++key) names.emplace_back(*key);
  for (const char* expected :
       {"Ctrl", "Shift", "Alt", "Esc", "F1", "A", "Shift_L", "Shift_R", "Ctrl_L", "Alt_R"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

// The graphical front end on the real Qt widgets: the application window with its menu bar and toolbars,
// the Customize dialog opened and used with the mouse and the keyboard, a message box answered. Runs on Qt's
// offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "QorAcceleratorFrame.h"
#include "QorCommandHeader.h"
#include "QorDlg.h"
#include "QorFrmDialog.h"
#include "QorQtBinding.h"
#include "QorRecord.h"
#include "QorTempDir.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The frame that each test starts from. The expected counts below rest on it: Standard starts with
// two commands, Open and Save, and the only menu is Tools. Customize has a header and an icon but
// sits only in the menu, so a test can drag it onto Standard as a third button.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [
    {"id": "Open", "title": "Open", "icon": "I_Folder"}, {"id": "Save", "title": "Save", "icon": "I_Disk"},
    {"id": "Customize", "title": "Customize...", "icon": "I_Wrench", "library": "QorAfrCustomize",
     "class": "QorDnDCustomize"}],
  "sections": [
    {"name": "MenuBar", "title": "Menu Bar", "menuBar": true, "children": [
      {"name": "Tools", "children": [{"name": "Customize", "command": "Customize"}]}]},
    {"name": "Standard", "title": "Standard", "children": [
      {"name": "Open", "command": "Open"}, {"name": "Save", "command": "Save"}]}],
  "workshops": [{"name": "Part", "title": "Part"}]
})";

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// The frame held by test is the model, and binding keeps Qt widgets in step with it. A test finds
// a widget through the path of its model object, acts on it with QTest events, calls Settle, and
// then checks the model, the widgets or both.
class QorQtBindingTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failure here leaves SetUp before binding is made. GoogleTest then skips the test body but
    // still calls TearDown, where resetting the empty pointer does nothing.
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    // The box log and the reply policy are static, so they outlive a single test. The warning box
    // test expects exactly one record, which holds only when the log starts empty.
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
    binding = std::make_unique<QorQtBinding>();
    // This first Sync lets a test look up its widgets at once, as the first test does with
    // MainWindow before any Settle.
    binding->Sync();
  }
  void TearDown() override {
    QorDlgToolBar::SetSmallIcons(0);
    // A test that stops at a failed assertion can leave dialogs open. The ones opened from
    // Customize are closed before Customize itself, and a name that is not open is passed over.
    for (const char* window : {"NewToolbar", "CommandsList", "RenameToolBar", "DragDropCustomize"})
      if (QorDialog* open = QorDlgUser::Find(window)) QorDlgUser::CloseWindow(open);
    // Pending work from the closing dialogs gets its turn while the binding still exists; only
    // then is the binding dropped and the main record reset.
    QorDlgEventLoop::ProcessPending();
    binding.reset();
    QorDlgReplyPolicy::Reset();
    QorRecord::GetMain()->Reset();
    QorDlgBoxLog::Clear();
  }

  // What the window shows once the queued refreshes have run.
  void Settle() {
    // Queued Qt events run first, so whatever they change in the model is picked up by the Sync
    // that follows.
    QCoreApplication::processEvents();
    binding->Sync();
  }
  template <typename T>
  T* Peer(const char* path) const {
    // The path names a window and, after a slash, an object in it, as in "NewToolbar/OK". The cast
    // gives null when the widget is of another class than T, so a null check in a test covers the
    // type as well.
    return qobject_cast<T*>(binding->PeerOf(QorDlgUser::Find(path)));
  }
  QMainWindow* MainWindow() const {
    return qobject_cast<QMainWindow*>(binding->PeerOf(test.Frame()->GetApplicationDocument()));
  }
  QToolBar* ToolBarTitled(const QString& title) const {
    // Hidden toolbars are skipped, so null means that no toolbar with this title is on show, not
    // that none exists. The main window must be there already, since it is used without a check.
    for (QToolBar* toolbar : MainWindow()->findChildren<QToolBar*>())
      if (toolbar->windowTitle() == title && toolbar->isVisible()) return toolbar;
    return nullptr;
  }
  void OpenCustomize() {
    // The command is started through its header, without a click in the menu. The ASSERT macros
    // leave only this helper, so the calling test keeps running after a failure here.
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("Customize", 1);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->StartCommand(), S_OK);
    Settle();
    ASSERT_NE(Peer<QDialog>("DragDropCustomize"), nullptr);
  }
  // A tab of the Customize dialog, clicked with the mouse.
  void ChooseTab(const QString& title) {
    auto* tabs = Peer<QDialog>("DragDropCustomize")->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    // The click goes to the centre of the tab's rectangle, in the tab bar's own coordinates. If no
    // tab has the title, nothing is clicked and the closing assertion on the current tab fails.
    for (int tab = 0; tab < bar->count(); ++tab)
      if (bar->tabText(tab) == title) QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    Settle();
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), title);
  }
  // The Customize dialog's New button on its Toolbars page, clicked with the mouse.
  void OpenNewToolbar() {
    // The Toolbars page is brought up before its button is clicked. On success both dialogs are
    // open, with NewToolbar started from Customize.
    OpenCustomize();
    ChooseTab("Toolbars");
    auto* newButton = Peer<QPushButton>("DragDropCustomize/pb1");
    ASSERT_NE(newButton, nullptr);
    QTest::mouseClick(newButton, Qt::LeftButton);
    Settle();
    ASSERT_NE(Peer<QDialog>("NewToolbar"), nullptr);
  }
  // The buttons of a Qt toolbar that show a command with its icon.
  int IconButtons(QToolBar* toolbar) const {
    int count = 0;
    // QToolBar has a tool button of its own for the items that do not fit. Asking for a model
    // object leaves that one out of the count.
    for (QToolButton* button : toolbar->findChildren<QToolButton*>())
      if (binding->ModelOf(button) && !button->icon().isNull()) ++count;
    return count;
  }
  void ClickLine(QTreeWidget* tree, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
    // Without a recursive flag, findItems looks only at top-level lines, in the first column.
    // Exactly one must match, so a missing or a repeated text fails here and no wrong line is
    // clicked.
    const QList<QTreeWidgetItem*> items = tree->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    // visualItemRect answers in viewport coordinates, which is why the click is sent to the
    // viewport and not to the tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(items[0]).center());
  }
  static void Retype(QLineEdit* line, const QString& text) {
    // The text is replaced with key events and not with setText, because QLineEdit emits
    // textEdited only for edits made by the user. Selecting everything first lets one Backspace
    // empty the line.
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }

  // Declared before binding, because members are destroyed in reverse order: the binding must go
  // before the frame it mirrors. TearDown keeps the same order by resetting the binding itself.
  QorTestFrame test{Definition};
  std::unique_ptr<QorQtBinding> binding;
};

TEST_F(QorQtBindingTest, TheApplicationWindowShowsTheMenuBarAndTheToolbarsWithTheirIcons) {
  QMainWindow* main = MainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->windowTitle(), "Frame");
  QStringList menus;
  for (QAction* action : main->menuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList{"Tools"});
  QToolBar* standard = ToolBarTitled("Standard");
  ASSERT_NE(standard, nullptr);
  QList<QToolButton*> buttons = standard->findChildren<QToolButton*>();
  // Drops the buttons without an icon or a model object, the same test that IconButtons makes. Of
  // Standard's buttons, Open and Save are to remain.
  buttons.removeIf(
      [this](QToolButton* button) { return button->icon().isNull() || !binding->ModelOf(button); });
  ASSERT_EQ(buttons.size(), 2) << "Open and Save, with their PNG icons";
  EXPECT_EQ(buttons[0]->iconSize(), QSize(32, 32));

  // The Options page's small icons reach the buttons at the next refresh.
  QorDlgToolBar::SetSmallIcons(1);
  binding->Sync();
  // The pointer taken before the refresh is used again here, so Sync has to change the existing
  // button in place; a rebuilt toolbar would leave it dangling.
  EXPECT_EQ(buttons[0]->iconSize(), QSize(16, 16));
  QorDlgToolBar::SetSmallIcons(0);
}

TEST_F(QorQtBindingTest, CustomizeShowsItsTabsAndListsAndFollowsTheModel) {
  OpenCustomize();
  // A QPointer turns null when its widget is deleted. The last check of this test can therefore
  // accept both outcomes of closing, a deleted dialog or a hidden one.
  QPointer<QDialog> dialog = Peer<QDialog>("DragDropCustomize");
  EXPECT_TRUE(dialog->isVisible());
  auto* tabs = dialog->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  QStringList titles;
  for (int tab = 0; tab < tabs->count(); ++tab) titles << tabs->tabText(tab);
  EXPECT_TRUE(titles.contains("Toolbars")) << titles.join(", ").toStdString();
  EXPECT_TRUE(titles.contains("Commands")) << titles.join(", ").toStdString();
  ChooseTab("Toolbars");
  // This reads the model's own page, not the Qt tab, to show that the click went through the
  // widget into the model.
  auto* page = dynamic_cast<QorDlgTabPage*>(QorDlgUser::Find("DragDropCustomize/toolbarPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsSelected()) << "the click on the tab chose the model's page";

  auto* barList = dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/barList"));
  auto* tree = Peer<QTreeWidget>("DragDropCustomize/barList");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), barList->GetLineCount());
  ASSERT_GE(barList->GetLineCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), Utf8(barList->GetLine(0)));

  // The person's click selects the model's line; a selection set by code shows in the window.
  const int last = barList->GetLineCount() - 1;
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(tree->topLevelItem(last)).center());
  Settle();
  EXPECT_EQ(barList->GetFirstSelect(), last);
  barList->SetSelect(0);
  Settle();
  EXPECT_TRUE(tree->topLevelItem(0)->isSelected());
  EXPECT_FALSE(tree->topLevelItem(last)->isSelected());

  // Closing with the mouse ends the dialog in the model, and its window goes.
  QTest::mouseClick(Peer<QPushButton>("DragDropCustomize/OK"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(QorDlgUser::Find("DragDropCustomize"), nullptr);
  EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(QorQtBindingTest, ANewToolbarMadeWithTheMouseAndTheKeyboardAppearsAsAQtToolbar) {
  OpenNewToolbar();
  auto* name = Peer<QLineEdit>("NewToolbar/NewName");
  ASSERT_NE(name, nullptr);
  Retype(name, "Mine Bar");
  auto* editor = dynamic_cast<QorDlgEditor*>(QorDlgUser::Find("NewToolbar/NewName"));
  // Checked without a Settle after typing, so the keys have to reach the model as they are pressed
  // and not at the next refresh.
  EXPECT_EQ(Utf8(editor->GetText()), "Mine Bar") << "each key reached the model's editor";
  // Typing a name makes nothing yet; the toolbar may appear only once OK is pressed.
  EXPECT_EQ(ToolBarTitled("Mine Bar"), nullptr);

  QTest::mouseClick(Peer<QPushButton>("NewToolbar/OK"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(QorDlgUser::Find("NewToolbar"), nullptr);
  EXPECT_NE(ToolBarTitled("Mine Bar"), nullptr) << "the new toolbar shows at once in the application window";
  auto* tree = Peer<QTreeWidget>("DragDropCustomize/barList");
  ASSERT_NE(tree, nullptr);
  EXPECT_FALSE(tree->findItems("Mine Bar", Qt::MatchExactly).isEmpty())
      << "and in the Customize dialog's list";
}

TEST_F(QorQtBindingTest, AToolbarMadeFilledAndRenamedInTheWindowIsThereAfterARestart) {
  OpenNewToolbar();
  Retype(Peer<QLineEdit>("NewToolbar/NewName"), "Mine Bar");
  QTest::mouseClick(Peer<QPushButton>("NewToolbar/OK"), Qt::LeftButton);
  Settle();

  // Two commands picked in the Add commands dialog, with the mouse.
  QTest::mouseClick(Peer<QPushButton>("DragDropCustomize/pbAddCmd"), Qt::LeftButton);
  // No line of barList was clicked before this button. The commands are still expected on Mine
  // Bar, so the toolbar just made has to be the one the dialog works on. The rename further down
  // relies on the same.
  Settle();
  auto* commands = Peer<QTreeWidget>("CommandsList/commandList");
  ASSERT_NE(commands, nullptr);
  ClickLine(commands, "Open");
  // Control adds Save to the selection. A plain click would select Save alone, and the toolbar
  // would get one button where two are expected.
  ClickLine(commands, "Save", Qt::ControlModifier);
  Settle();
  QTest::mouseClick(Peer<QPushButton>("CommandsList/OK"), Qt::LeftButton);
  Settle();
  QToolBar* mine = ToolBarTitled("Mine Bar");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(IconButtons(mine), 2) << "Open and Save, with their icons";

  // Renamed through the Rename dialog.
  QTest::mouseClick(Peer<QPushButton>("DragDropCustomize/pb2"), Qt::LeftButton);
  Settle();
  auto* name = Peer<QLineEdit>("RenameToolBar/NewName");
  ASSERT_NE(name, nullptr);
  Retype(name, "Our Bar");
  QTest::mouseClick(Peer<QPushButton>("RenameToolBar/OK"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(ToolBarTitled("Mine Bar"), nullptr);
  ASSERT_NE(ToolBarTitled("Our Bar"), nullptr);

  // OK keeps it; the next run's window shows it again.
  QTest::mouseClick(Peer<QPushButton>("DragDropCustomize/OK"), Qt::LeftButton);
  Settle();
  // After the restart the window has to be opened again, and the toolbar is looked up afresh by
  // its title. The widget pointers taken before are not used past this point.
  ASSERT_EQ(test.Restart(), S_OK);
  test.Frame()->OpenApplicationWindow();
  Settle();
  ASSERT_NE(MainWindow(), nullptr);
  QToolBar* again = ToolBarTitled("Our Bar");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(IconButtons(again), 2);
}

TEST_F(QorQtBindingTest, ACommandDraggedFromTheCommandsPageOntoAQtToolbarIsAddedToIt) {
  OpenCustomize();
  ChooseTab("Commands");
  auto* categories = Peer<QTreeWidget>("DragDropCustomize/catList");
  auto* commands = Peer<QTreeWidget>("DragDropCustomize/comList");
  ASSERT_NE(categories, nullptr);
  ASSERT_NE(commands, nullptr);
  ClickLine(categories, "All Commands");
  // Choosing the category decides what comList shows, so the list has to be refreshed before
  // ClickLine looks for its single match there. That match is the command's title, "Customize...",
  // not its id.
  Settle();
  ClickLine(commands, "Customize...");
  Settle();
  QToolBar* standard = ToolBarTitled("Standard");
  ASSERT_NE(standard, nullptr);
  ASSERT_EQ(IconButtons(standard), 2);
  // The drop target is a child of the toolbar that accepts drops and is not a button. If several
  // qualify, the last one found is used.
  QWidget* surface = nullptr;
  for (QWidget* child : standard->findChildren<QWidget*>())
    if (child->acceptDrops() && !qobject_cast<QToolButton*>(child)) surface = child;
  ASSERT_NE(surface, nullptr);

  // Qt's offscreen platform runs no drag of its own: the drag begins as a press and move in the list begins
  // it, then Qt's drag events reach the toolbar.
  ASSERT_TRUE(QorDlgUser::BeginDrag(QorDlgUser::Find("DragDropCustomize/comList"), {}));
  QMimeData data;
  data.setData("application/x-qorframe-drag", QByteArray());
  // Two pixels inside the right edge and halfway down: on a surface 200 wide and 40 high this is
  // (198, 20).
  const QPoint point(surface->width() - 2, surface->height() / 2);
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &enter);
  EXPECT_TRUE(enter.isAccepted()) << "the toolbar takes a command";
  QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &drop);
  const bool dropped = drop.isAccepted();
  Settle();

  EXPECT_TRUE(dropped);
  EXPECT_FALSE(QorDlgUser::IsDragging());
  EXPECT_EQ(IconButtons(ToolBarTitled("Standard")), 3) << "Open, Save and Customize";
}

// Qt's drag events carrying the frame's drag, sent to a widget that takes drops; answers whether it took it.
bool DropOn(QWidget* surface, QPoint point, Qt::DropAction action) {
  QMimeData data;
  data.setData("application/x-qorframe-drag", QByteArray());
  QDragEnterEvent enter(point, action, &data, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &enter);
  // A refused enter ends the attempt with no drop sent, in line with Qt, which delivers no drop to
  // a widget that did not accept the drag.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(point), action, &data, Qt::LeftButton, {});
  QApplication::sendEvent(surface, &drop);
  return drop.isAccepted();
}

TEST_F(QorQtBindingTest, WhileCustomizeIsOpenAToolbarButtonIsDraggedToAnotherToolbarOrOntoTheCommandList) {
  QToolBar* standard = ToolBarTitled("Standard");
  ASSERT_NE(standard, nullptr);
  // An empty style sheet is how this test recognises that customise mode is off. It is checked
  // before, during and after the dialog.
  EXPECT_TRUE(standard->styleSheet().isEmpty()) << "no customise mode before the dialog opens";
  OpenCustomize();
  ChooseTab("Commands");
  Settle();
  EXPECT_FALSE(standard->styleSheet().isEmpty()) << "the toolbars show customise mode";
  // A second toolbar to drop on, made with the Toolbars page's New button.
  ChooseTab("Toolbars");
  QTest::mouseClick(Peer<QPushButton>("DragDropCustomize/pb1"), Qt::LeftButton);
  Settle();
  Retype(Peer<QLineEdit>("NewToolbar/NewName"), "Spare");
  QTest::mouseClick(Peer<QPushButton>("NewToolbar/OK"), Qt::LeftButton);
  Settle();
  QToolBar* spare = ToolBarTitled("Spare");
  ASSERT_NE(spare, nullptr);
  ChooseTab("Commands");

  // The press and the move on a button begin the frame's drag from it. Qt's offscreen platform runs no drag
  // of its own: Qt's drag ends at once, dropped nowhere, which cancels the frame's drag. The drop side is
  // then driven with Qt's drag events, the frame's drag begun as the press and the move begin it.
  int cancelled = 0;
  // The model object that sent the latest cancel. With it dragButton can tell that the drag began
  // from the button it pressed and not from another one.
  QorDialog* cancelledFrom = nullptr;
  // No particular sender is given, so one callback serves the buttons of both toolbars, and the
  // sender argument says which one was dragged.
  QorCallback counting = test.Frame()->GetApplicationDocument()->AddAnalyseNotificationCB(
      nullptr, "QorDlgDragCancelNotification",
      [&](QorCommand* sender, QorNotification*, QorCallbackData) {
        ++cancelled;
        cancelledFrom = dynamic_cast<QorDialog*>(sender);
      },
      nullptr);
  // Answers true only when both halves succeed: the mouse gesture starts a drag that is cancelled
  // from this button's model, and a second drag, begun by code, is accepted by the target. A
  // missing button also gives false.
  auto dragButton = [&](QToolBar* from, const QString& title, QWidget* onto, QPoint point) {
    QToolButton* button = nullptr;
    for (QToolButton* candidate : from->findChildren<QToolButton*>())
      if (binding->ModelOf(candidate) && candidate->text() == title) button = candidate;
    if (!button) return false;
    QorDialog* model = binding->ModelOf(button);
    const int before = cancelled;
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    // The pointer travels from (4, 4) to (30, 4), 26 pixels to the right. The event is built by
    // hand so that it reports the left button as held, while naming no button as its cause, which
    // is the form of a real move.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 4), button->mapToGlobal(QPointF(30, 4)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(button, &move);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 4));
    // The gesture must add exactly one cancel, say from 0 to 1, sent by this button's model, and
    // leave no drag running. Outside customise mode the count stays the same and the function ends
    // here, before BeginDrag.
    if (cancelled != before + 1 || cancelledFrom != model || QorDlgUser::IsDragging()) return false;
    const bool dropped = QorDlgUser::BeginDrag(model, {}) && DropOn(onto, point, Qt::MoveAction);
    // Toolbars are brought up to date before returning, so callers can count buttons at once. The
    // button pointer is not used after this.
    Settle();
    return dropped;
  };
  QWidget* spareSurface = nullptr;
  for (QWidget* child : spare->findChildren<QWidget*>())
    if (child->acceptDrops() && !qobject_cast<QToolButton*>(child)) spareSurface = child;
  ASSERT_NE(spareSurface, nullptr);
  // The drop uses the move action, so the button must leave its source as well: Standard goes from
  // 2 to 1 while Spare goes from 0 to 1.
  EXPECT_TRUE(dragButton(standard, "Save", spareSurface, QPoint(2, 2)));
  EXPECT_EQ(IconButtons(ToolBarTitled("Spare")), 1) << "Save moved onto Spare";
  EXPECT_EQ(IconButtons(ToolBarTitled("Standard")), 1) << "and off Standard";

  // The command list is the trash: a button moved onto it leaves its toolbar.
  auto* commands = Peer<QTreeWidget>("DragDropCustomize/comList");
  ASSERT_NE(commands, nullptr);
  // The drop goes to the list's viewport, the widget that receives mouse and drag events in a Qt
  // item view. Standard loses its last button and stands at 0.
  EXPECT_TRUE(dragButton(ToolBarTitled("Standard"), "Open", commands->viewport(), QPoint(5, 5)));
  EXPECT_EQ(IconButtons(ToolBarTitled("Standard")), 0);
  EXPECT_FALSE(QorDlgUser::IsDragging());

  QTest::mouseClick(Peer<QPushButton>("DragDropCustomize/OK"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(ToolBarTitled("Spare")->styleSheet().isEmpty()) << "customise mode ends with the dialog";
  EXPECT_FALSE(dragButton(ToolBarTitled("Spare"), "Save", spareSurface, QPoint(2, 2)))
      << "out of the dialog a button is not dragged";
  EXPECT_FALSE(QorDlgUser::IsDragging());
  // The callback holds references to cancelled and cancelledFrom, so it is removed before these
  // locals go out of scope.
  test.Frame()->GetApplicationDocument()->RemoveAnalyseNotificationCB(counting);
}

TEST_F(QorQtBindingTest, TheFramesBusyCursorShowsAsQtsWaitCursorUntilTheWorkIsDone) {
  auto* host = new QorFrmDialog(nullptr, "Busy", 0xE00);
  auto* work = new QorDlgPushButton(host, "Work");
  auto* state = new QorDlgLabel(host, "State");
  work->SetTitle(QorUnicodeString("Work"));
  // Stays empty if no override cursor was set during the work, and an empty optional is not equal
  // to Qt::WaitCursor. The check below then fails without reading a missing cursor.
  std::optional<Qt::CursorShape> during;
  host->AddAnalyseNotificationCB(
      work, work->GetPushBActivateNotification(),
      [state, &during](QorCommand*, QorNotification*, QorCallbackData) {
        QorApplicationFrame::SetBusyCursor();
        state->SetTitle(QorUnicodeString("working"));
        // The cursor has to be read inside the callback, because it is expected to be gone again
        // by the next Settle.
        if (const QCursor* cursor = QApplication::overrideCursor()) during = cursor->shape();
      },
      nullptr);
  host->SetVisibility(QorDlgShow);
  Settle();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QTest::mouseClick(Peer<QPushButton>("Busy/Work"), Qt::LeftButton);
  EXPECT_EQ(during, Qt::WaitCursor) << "shown while the work runs";
  Settle();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and gone once the event loop runs again";
  // TearDown closes only the dialogs it names, and Busy is not one of them, so the test disposes
  // of its own dialog. The pending events are run so that the requested destruction is not left
  // waiting.
  host->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
}

TEST_F(QorQtBindingTest, AFileDialogIsQtsModalFileDialogAndThePersonsChoiceReachesTheModel) {
  QorTempDir folder;
  for (const char* name : {"plan.txt", "notes.txt", "photo.png"}) {
    // Each file is created empty and closed when the QFile goes out of scope at the end of the
    // pass. photo.png is there as a file that the *.txt filter does not match.
    QFile file(QString::fromStdString(folder.str() + "/" + name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  auto open = [&](QorDlgStyle style) {
    auto* model = new QorDlgFile(test.Frame()->GetApplicationDocument(), "OpenText", style);
    // Labels and patterns are paired by index, and the count passed on is the length of both
    // arrays. The single pair here becomes Qt's filter "Texts (*.txt)".
    const QorUnicodeString labels[] = {QorUnicodeString("Texts")};
    const QorString patterns[] = {QorString("*.txt")};
    model->SetFilterStrings(labels, patterns, 1);
    model->SetDirectory(QorUnicodeString(folder.str().c_str()));
    model->SetVisibility(QorDlgShow);
    Settle();
    return model;
  };
  QorDlgFile* model = open(QorDlgFileMultiSelect);
  auto* qt = qobject_cast<QFileDialog*>(binding->PeerOf(model));
  ASSERT_NE(qt, nullptr);
  EXPECT_TRUE(qt->isVisible());
  EXPECT_EQ(qt->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(qt->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(qt->nameFilters(), QStringList{"Texts (*.txt)"});
  EXPECT_EQ(qt->directory().absolutePath().toStdString(), folder.str());
  int pressedOK = 0;
  model->AddAnalyseNotificationCB(
      model, "QorDlgDiaOKNotification",
      [&pressedOK](QorCommand*, QorNotification*, QorCallbackData) { ++pressedOK; }, nullptr);

  // Two files typed in the name field, then Enter.
  auto* name = qt->findChild<QLineEdit*>("fileNameEdit");
  // fileNameEdit is the object name of the name field in Qt's own file dialog; a native dialog of
  // the platform would have no such child.
  ASSERT_NE(name, nullptr);
  name->setFocus();
  // Qt reads several names from this field when each stands in double quotes. That works here
  // because the dialog is in ExistingFiles mode.
  QTest::keyClicks(name, "\"plan.txt\" \"notes.txt\"");
  QTest::keyClick(name, Qt::Key_Return);
  Settle();
  EXPECT_EQ(pressedOK, 1) << "the choice presses the model's OK, as choosing files does";
  ASSERT_EQ(model->GetSelectionCount(), 2);
  QorUnicodeString chosen[2];
  model->GetSelection(chosen, 2);
  QStringList paths{QString::fromStdString(Utf8(chosen[0])), QString::fromStdString(Utf8(chosen[1]))};
  // The order in which the model lists the files is not relied on. Sorting puts notes.txt before
  // plan.txt, as in the expected list.
  paths.sort();
  EXPECT_EQ(paths, (QStringList{QString::fromStdString(folder.str() + "/notes.txt"),
                                QString::fromStdString(folder.str() + "/plan.txt")}));
  // The first dialog is disposed of before open runs again, since the second one is made with the
  // same name under the same parent.
  model->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  Settle();

  // Escape is the model's Cancel.
  model = open(0);
  qt = qobject_cast<QFileDialog*>(binding->PeerOf(model));
  ASSERT_NE(qt, nullptr);
  // Without the multi-select style the dialog takes one existing file, where the first one took
  // several.
  EXPECT_EQ(qt->fileMode(), QFileDialog::ExistingFile);
  int cancelled = 0;
  model->AddAnalyseNotificationCB(
      model, "QorDlgDiaCANCELNotification",
      [&cancelled](QorCommand*, QorNotification*, QorCallbackData) { ++cancelled; }, nullptr);
  QTest::keyClick(qt, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(model->GetSelectionCount(), 0);
  model->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
}

TEST_F(QorQtBindingTest, TheAcceleratorEditorTakesTheKeysThePersonPresses) {
  // A dialog that embeds the editor and gives its command every accelerator it accepts.
  auto* host = new QorFrmDialog(nullptr, "Host", 0xE00);
  QorCommandHeader* open = QorCommandHeader::GetHeaderFromList("Open", 1);
  auto* frame = new QorAcceleratorFrame(host, open);
  // Closes the loop between the editor and the command: an accepted accelerator is read back as
  // text and stored on Open. The final check on the command therefore covers the whole way from
  // the key press.
  host->AddAnalyseNotificationCB(
      frame, frame->GetAccelModifNotification(),
      [frame, open](QorCommand*, QorNotification*, QorCallbackData) {
        QorUnicodeString text;
        frame->GetAcceleratorText(text);
        open->SetAccelerator(text);
      },
      nullptr);
  host->SetVisibility(QorDlgShow);
  Settle();

  QTest::mouseClick(Peer<QPushButton>("Host/Accelerators/Ctrl"), Qt::LeftButton);
  Settle();
  auto* editor = Peer<QLineEdit>("Host/AcceleratorText");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Ctrl");
  editor->setFocus();
  // Moves the cursor to the end and clears any selection, so the typed keys are appended: "Ctrl"
  // followed by "+K" gives "Ctrl+K". With the text selected they would replace it.
  editor->end(false);
  QTest::keyClicks(editor, "+K");
  Settle();
  EXPECT_EQ(Utf8(open->GetAccelerator()), "Ctrl+K");
  EXPECT_EQ(editor->text(), "Ctrl+K");
  host->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
}

TEST_F(QorQtBindingTest, AWarningBoxIsAskedInAModalQtMessageBoxAndItsAnswerReachesTheDialog) {
  OpenNewToolbar();
  auto* name = Peer<QLineEdit>("NewToolbar/NewName");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Backspace);

  QString shownText;
  bool modal = false;
  // Queued before the click on OK, because that click does not return while the modal box is open.
  // The timer fires in the box's own event loop, notes what is shown and presses the default
  // button, which lets the click return. If no box is up, modal stays false and the check on it
  // fails.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shownText = box->text();
    modal = box->isModal();
    QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
  });
  QTest::mouseClick(Peer<QPushButton>("NewToolbar/OK"), Qt::LeftButton);
  Settle();

  EXPECT_TRUE(modal);
  EXPECT_EQ(shownText.toStdString(), "You must enter a toolbar name");
  // One empty name must give one box. Its record has to show that it blocked and was answered with
  // OK, the button the timer pressed.
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u);
  EXPECT_TRUE(QorDlgBoxLog::GetRecords().front().blocking);
  EXPECT_EQ(QorDlgBoxLog::GetRecords().front().answer, QorDlgOKButton);
  EXPECT_NE(QorDlgUser::Find("NewToolbar"), nullptr) << "the dialog stays for another name";
  EXPECT_TRUE(Peer<QDialog>("NewToolbar")->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
  // No display is needed: the tests, and CTest's listing of them, run on Qt's offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The last argument, 1, replaces a value already in the environment, while the 0 above keeps
  // one, so a caller can still choose another Qt platform. The platform must be set before
  // QApplication is constructed, since that is when Qt loads its platform plugin.
  setenv("QorGraphicPath", QOR_SAMPLE_ICONS, 1);
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

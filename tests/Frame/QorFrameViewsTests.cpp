/*
 * Builds application frames from JSON descriptions, opens their window and checks that the
 * on-screen views follow the command tree. Containers get a palette, which lists the buttons, and
 * a representation, which leads to the toolbar widget; the tests compare these with the widgets
 * found by name in the application document. The views appear when the application window opens,
 * so tests of buttons open it first. Later edits to the tree reach the screen through FillViews,
 * the end of a transaction or a change of workbench. Command headers, drag and drop, the menu bar
 * and the lifetime of windows are checked against the same state.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorAfrAccessServices.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgWindow.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Keeps the list order, so a comparison checks the sequence of the buttons as well as which ones
// are there. An empty list gives an empty string.
std::string Join(const QorListValQorString& names) {
  std::string text;
  for (const QorString& name : names) text += (text.empty() ? "" : " ") + name.str();
  return text;
}

// GoogleTest makes a new fixture for each test, so edits to the tree, hidden sections or a changed
// workbench in one test do not reach the next.
class QorFrameViews : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the bodies use
  // Frame() without checking it.
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  l_QorApplicationFrame* Frame() const { return test.Frame(); }
  // Gives null when the frame has no child of that name or the child is not a container.
  QorCmdContainer* Section(const char* name) const {
    return dynamic_cast<QorCmdContainer*>(Frame()->GetChild(name));
  }
  // The toolbar widget of that name in the application window, or null.
  QorDlgToolBar* Toolbar(const char* name) const {
    // The search goes by the widget's own name, which can differ from the section it shows: a
    // toolbar handed from Standard to Hidden is still found as "Standard".
    return dynamic_cast<QorDlgToolBar*>(Frame()->GetApplicationDocument()->FindDescendant(name));
  }

  // The entries cover separate cases: a starter inside a group, one not displayed, a ghost, a
  // command without a header, a section that starts hidden, and two workbenches with different
  // toolbars. Several tests depend on the exact buttons here, so adding an Open or Save starter
  // changes the expected lists and counts.
  QorTestFrame test{R"({
    "headers": [{"id": "Open", "title": "Open file", "icon": "I_Open"}, {"id": "Save", "title": "Save"}],
    "sections": [
      {"name": "Standard", "title": "Standard tools", "children": [
        {"name": "Open", "command": "Open"},
        {"name": "Group", "children": [{"name": "Save", "command": "Save"}, {"name": "Gone", "command": "Gone",
                                        "displayed": false}]},
        {"name": "Ghost", "kind": "ghost", "hides": "Undo"},
        {"name": "Unknown", "command": "Unknown", "title": "No header"}]},
      {"name": "Hidden", "visible": false, "children": [{"name": "Open", "command": "Open"}]}],
    "workshops": [{"name": "Part", "workbenches": [
      {"name": "A", "sections": [{"name": "OnlyA", "title": "A tools", "children": [
        {"name": "Save", "command": "Save"}]}]},
      {"name": "B", "sections": [{"name": "OnlyB"}]}]}],
    "frame": {"currentWorkshop": "Part"}})"};
};

}  // namespace

TEST_F(QorFrameViews, NothingIsOnScreenUntilTheWindowOpens) {
  EXPECT_FALSE(Frame()->IsApplicationWindowOpen());
  EXPECT_EQ(QorGetPalette(Section("Standard")), nullptr);
  EXPECT_EQ(QorGetRep(Section("Standard")), nullptr);
  // Both lookups accept null, so the result of a failed section lookup can be passed straight in.
  EXPECT_EQ(QorGetPalette(nullptr), nullptr);
  EXPECT_EQ(QorGetRep(nullptr), nullptr);
  EXPECT_FALSE(Section("Standard")->IsDisplayed());
  ASSERT_NE(Frame()->GetApplicationDocument(), nullptr);
  EXPECT_TRUE(Frame()->GetApplicationDocument()->IsAKindOf("QorDlgDocument"));
  EXPECT_EQ(Frame()->GetMainWindow(), Frame()->GetApplicationDocument());
  EXPECT_EQ(Frame()->OpenApplicationWindow(), S_OK);
  // S_FALSE is still a success code: opening twice is no error, but a caller comparing with S_OK
  // sees that the window was already open.
  EXPECT_EQ(Frame()->OpenApplicationWindow(), S_FALSE);
  EXPECT_EQ(Frame()->GetApplicationDocument()->GetVisibility(), QorDlgShow);
}

TEST_F(QorFrameViews, EachSectionIsAToolbarWithButtonsFollowingItsStarters) {
  Frame()->OpenApplicationWindow();
  QorCmdContainer* standard = Section("Standard");
  ASSERT_NE(QorGetPalette(standard), nullptr);
  EXPECT_TRUE(standard->IsDisplayed());
  // Starters in tree order, groups included; hidden starters and ghosts have no button.
  EXPECT_EQ(Join(QorGetPalette(standard)->GetButtonCommands()), "Open Save Unknown");
  // This list counts from 1: [1] is Open, [2] is Save and [3] is Unknown.
  const QorPaletteButton& open = QorGetPalette(standard)->GetButtons()[1];
  // The starter has no title of its own, so the text comes from the command header "Open".
  EXPECT_EQ(open.title, QorUnicodeString("Open file"));
  EXPECT_EQ(open.icon, "I_Open");
  // No header describes the command "Unknown", so the button falls back on the starter's title.
  EXPECT_EQ(QorGetPalette(standard)->GetButtons()[3].title, QorUnicodeString("No header"));
  // The representation's toolbar widget shows the title and a button per entry.
  ASSERT_NE(QorGetRep(standard), nullptr);
  QorDlgToolBar* toolbar = QorGetRep(standard)->GetDlgToolBar();
  ASSERT_EQ(toolbar, Toolbar("Standard"));
  EXPECT_EQ(toolbar->GetTitle(), QorUnicodeString("Standard tools"));
  EXPECT_EQ(toolbar->GetDialogChildren().size(), 3u);
  // A section that starts hidden has its toolbar, hidden.
  QorCmdContainer* hidden = Section("Hidden");
  ASSERT_NE(QorGetPalette(hidden), nullptr);
  EXPECT_FALSE(hidden->IsDisplayed());
  // The value runs opposite to what the name suggests: 1 for a section that starts hidden, 0 for
  // one that starts shown.
  EXPECT_EQ(QorGetPalette(hidden)->GetInitialVisibility(), 1);
  EXPECT_EQ(QorGetPalette(standard)->GetInitialVisibility(), 0);
}

TEST_F(QorFrameViews, ShowHideClearAndFill) {
  Frame()->OpenApplicationWindow();
  QorCmdContainer* standard = Section("Standard");
  standard->Hide(0);
  EXPECT_FALSE(standard->IsDisplayed());
  Frame()->FillViews(Frame()->GetApplicationDocument());
  EXPECT_TRUE(standard->IsDisplayed()) << "Hide(0) lasts until the views are rebuilt";
  standard->Hide(1);
  Frame()->FillViews(Frame()->GetApplicationDocument());
  EXPECT_FALSE(standard->IsDisplayed()) << "Hide(1) lasts";
  // Show undoes even the lasting hide, and takes effect without a rebuild.
  standard->Show(Frame()->GetApplicationDocument());
  EXPECT_TRUE(standard->IsDisplayed());

  // Edits show once the views are rebuilt.
  auto* starter = new QorCmdStarter("Added");
  // The starter is named "Added" but runs Save. The button list goes by command and keeps
  // duplicates, so a second "Save" appears at the end.
  starter->SetCommand("Save", 0);
  standard->AddChild(starter);
  standard->FillViews(nullptr);
  EXPECT_EQ(Join(QorGetPalette(standard)->GetButtonCommands()), "Open Save Unknown Save");

  // With 0 the palette and toolbar go, but the next rebuild brings them back on screen.
  standard->ClearViews(0);
  EXPECT_EQ(QorGetPalette(standard), nullptr);
  EXPECT_EQ(Toolbar("Standard"), nullptr);
  Frame()->FillViews(nullptr);
  EXPECT_TRUE(standard->IsDisplayed());
  // With 1 the removal lasts: the rebuild that follows does not display the section again.
  standard->ClearViews(1);
  Frame()->FillViews(nullptr);
  EXPECT_FALSE(standard->IsDisplayed());
}

TEST_F(QorFrameViews, AHeaderCountsTheButtonsThatShowItInTheCurrentContext) {
  QorCommandHeader* open = QorCommandHeader::GetHeaderFromList("Open", 1);
  QorCommandHeader* save = QorCommandHeader::GetHeaderFromList("Save", 1);
  ASSERT_TRUE(open && save);
  // Reads both headers afresh at each call and gives Open's count first, so "1 2" means one Open
  // button and two Save buttons.
  auto counts = [&] { return std::to_string(open->NbRep()) + " " + std::to_string(save->NbRep()); };
  EXPECT_EQ(counts(), "0 0") << "nothing on screen";
  Frame()->OpenApplicationWindow();
  // Standard shows both (Save inside a group), workbench A's toolbar Save; the hidden toolbar counts not.
  EXPECT_EQ(counts(), "1 2");
  // Hidden holds a single Open starter, so showing it raises Open from 1 to 2 and leaves Save
  // alone.
  Section("Hidden")->Show(Frame()->GetApplicationDocument());
  EXPECT_EQ(counts(), "2 2");
  // Standard held one button of each, so both counts drop by one. The lasting form of Hide is
  // needed, because the rebuilds below would bring the section back after Hide(0).
  Section("Standard")->Hide(1);
  EXPECT_EQ(counts(), "1 1");
  Frame()->FillViews(nullptr);
  Frame()->FillViews(nullptr);
  EXPECT_EQ(counts(), "1 1") << "a rebuild counts each button once";
  // Leaving workbench A takes away OnlyA, which had the last Save button. OnlyB is empty, so Save
  // falls to 0 while Hidden still counts for Open.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("B"));
  EXPECT_EQ(counts(), "1 0");
  Section("Hidden")->ClearViews(0);
  EXPECT_EQ(counts(), "0 0");
}

TEST_F(QorFrameViews, TitlesFollowTheContainerWhenAsked) {
  Frame()->OpenApplicationWindow();
  QorCmdContainer* standard = Section("Standard");
  standard->SetTitle("Renamed", 0);
  EXPECT_EQ(Toolbar("Standard")->GetTitle(), QorUnicodeString("Standard tools"));
  // The same text is passed again, so returning early for an unchanged title would leave the
  // toolbar with the old one and fail here.
  standard->SetTitle("Renamed", 1);
  EXPECT_EQ(Toolbar("Standard")->GetTitle(), QorUnicodeString("Renamed"));
}

TEST_F(QorFrameViews, ToolbarsFollowTheContextOnceTheWindowIsOpen) {
  Frame()->OpenApplicationWindow();
  EXPECT_NE(Toolbar("OnlyA"), nullptr);
  EXPECT_EQ(Toolbar("OnlyA")->GetTitle(), QorUnicodeString("A tools"));
  // The test calls no FillViews: changing the workbench is enough to remove A's toolbars and build
  // B's.
  test.Workshop()->SetCurrentWorkbench(test.Workshop()->GetWorkbench("B"));
  EXPECT_EQ(Toolbar("OnlyA"), nullptr);
  // OnlyB has no children, so this also shows that an empty section still gets a toolbar.
  ASSERT_NE(Toolbar("OnlyB"), nullptr);
  EXPECT_TRUE(Section("OnlyB")->IsDisplayed());
}

TEST_F(QorFrameViews, AToolbarWidgetPassesFromOnePaletteToAnother) {
  Frame()->OpenApplicationWindow();
  QorCmdContainer* standard = Section("Standard");
  QorCmdContainer* hidden = Section("Hidden");
  // The pointer is taken first, because the palette no longer gives the widget once its buttons
  // are deleted.
  QorDlgToolBar* widget = QorGetRep(standard)->GetDlgToolBar();
  // These arguments detach the widget and leave it alive for another palette. With 0, 0, 0 below
  // it leaves the window, and with a leading 1 the palette goes as well.
  QorGetPalette(standard)->DeleteButtons(0, 1, 0);
  EXPECT_EQ(QorGetPalette(standard)->GetDlgToolBar(), nullptr);
  EXPECT_TRUE(QorGetPalette(standard)->GetButtons().IsEmpty());
  ASSERT_EQ(QorGetPalette(hidden)->CreateButtons(Frame()->GetApplicationDocument(), hidden, widget, 0), S_OK);
  EXPECT_EQ(QorGetRep(hidden)->GetDlgToolBar(), widget);
  // Hidden has no title in the description, so its name serves as one.
  EXPECT_EQ(widget->GetTitle(), QorUnicodeString("Hidden"));
  EXPECT_EQ(widget->GetDialogChildren().size(), 1u);
  EXPECT_EQ(Toolbar("Hidden"), nullptr) << "the old toolbar of Hidden went";

  QorGetPalette(hidden)->DeleteButtons(0, 0, 0);
  EXPECT_EQ(Toolbar("Standard"), nullptr);
  QorGetPalette(hidden)->DeleteButtons(1, 0, 0);
  EXPECT_EQ(QorGetPalette(hidden), nullptr);
}

// The standard copy kept behind a user's copy has no toolbar: the window holds one toolbar of that name,
// the user's, whichever was built first; a path names it and only its buttons count.
TEST_F(QorFrameViews, OnlyTheCopyTheUserSeesHasAToolbar) {
  Frame()->OpenApplicationWindow();
  QorCmdContainer* standard = Section("Standard");
  auto* copy = dynamic_cast<QorCmdContainer*>(standard->Clone(1, nullptr));
  ASSERT_NE(copy, nullptr);
  copy->SetPersistence(0);
  copy->SetTitle("Mine");
  ASSERT_EQ(Frame()->AddChild(copy, standard), S_OK);
  Frame()->FillViews(nullptr);
  // Counts the document's direct children because a lookup by name returns a single widget and
  // could not reveal a second toolbar called Standard.
  auto toolbarsNamedStandard = [this] {
    int count = 0;
    for (QorDialog* child : Frame()->GetApplicationDocument()->GetDialogChildren())
      count += child->GetName() == "Standard" ? 1 : 0;
    return count;
  };
  EXPECT_EQ(toolbarsNamedStandard(), 1);
  // The standard copy keeps its representation and lacks just the toolbar, so a non-null QorGetRep
  // does not promise a widget.
  EXPECT_EQ(QorGetRep(standard)->GetDlgToolBar(), nullptr);
  EXPECT_FALSE(standard->IsDisplayed());
  ASSERT_TRUE(copy->IsDisplayed());
  QorString problem;
  EXPECT_EQ(QorDlgUser::Find("QorApplicationDocument/Standard", &problem), QorGetRep(copy)->GetDlgToolBar())
      << problem.str();
  // Both copies contain an Open starter; a count of 2 would mean that the covered copy was counted
  // too.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 1)->NbRep(), 1);

  // Once the user's copy goes, the standard copy's rebuilt views give it its toolbar back.
  ASSERT_EQ(Frame()->RemoveChild(copy), S_OK);
  Frame()->FillViews(nullptr);
  EXPECT_EQ(toolbarsNamedStandard(), 1);
  EXPECT_TRUE(standard->IsDisplayed());
  // The copy was titled "Mine", so this title shows that the toolbar was built from the standard
  // section and is not the copy's left behind.
  EXPECT_EQ(Toolbar("Standard")->GetTitle(), QorUnicodeString("Standard tools"));
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 1)->NbRep(), 1);
}

TEST_F(QorFrameViews, PalettePositionVisibilityAndDragDropMode) {
  Frame()->OpenApplicationWindow();
  QorPalette* palette = QorGetPalette(Section("Standard"));
  EXPECT_FALSE(palette->IsInDragDropMode());
  palette->SetDragDropMode();
  EXPECT_TRUE(palette->IsInDragDropMode());
  palette->UnsetDragDropMode();
  EXPECT_FALSE(palette->IsInDragDropMode());

  EXPECT_EQ(palette->GetPosition(), QorPalette::Top);
  palette->SetPosition(QorPalette::Undocked);
  EXPECT_EQ(Toolbar("Standard")->GetDockPosition(), 4);
  // 9 is not a valid position, and the call leaves the former one, Undocked, in place.
  palette->SetPosition(9);
  EXPECT_EQ(palette->GetPosition(), QorPalette::Undocked);
  palette->CleanDialogSettings();
  EXPECT_EQ(palette->GetPosition(), QorPalette::Top);
  EXPECT_EQ(Toolbar("Standard")->GetDockPosition(), 0);

  // AddView gives a palette without showing anything; mode 1 keeps the one there.
  QorCmdContainer* hidden = Section("Hidden");
  QorPalette* former = QorGetPalette(hidden);
  hidden->AddView(1, QorPalette::Undocked);
  EXPECT_EQ(QorGetPalette(hidden), former);
  // Mode 0 applies the position passed, but the palette it leaves has no toolbar widget, so
  // GetDlgToolBar must be checked before use.
  hidden->AddView(0, QorPalette::Undocked);
  EXPECT_EQ(QorGetPalette(hidden)->GetPosition(), QorPalette::Undocked);
  EXPECT_EQ(QorGetPalette(hidden)->GetDlgToolBar(), nullptr);
}

TEST_F(QorFrameViews, InDragAndDropModeAButtonIsDraggedWithItsCommand) {
  Frame()->OpenApplicationWindow();
  QorPalette* palette = QorGetPalette(Section("Standard"));
  QorDialog* open = Toolbar("Standard")->FindDescendant("Open");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(QorDlgUser::BeginDrag(open, {})) << "no drag outside drag-and-drop mode";

  palette->SetDragDropMode();
  ASSERT_TRUE(QorDlgUser::BeginDrag(open, {}));
  QorUnicodeString dragged;
  ASSERT_EQ(QorGetSystemDrag()->GetText(CommandBindNativeFormat(), dragged), S_OK);
  // The drag carries the command's name, not the title "Open file" that the button shows.
  EXPECT_EQ(dragged, QorUnicodeString("Open"));
  // Without the customisation services no toolbar takes the drop, and nothing changes.
  Section("Hidden")->Show(Frame()->GetApplicationDocument());
  // The target is put in drag-and-drop mode too, so the refusal below cannot come from the mode
  // being off.
  QorGetPalette(Section("Hidden"))->SetDragDropMode();
  // True here does not mean that a drop is allowed; the drop effect tells that, and 0 means that
  // it is refused.
  EXPECT_TRUE(QorDlgUser::DragOver(Toolbar("Hidden"), 1, 1, 1));
  EXPECT_EQ(QorApplication::MainApplication()->GetDropEffect(), 0);
  EXPECT_FALSE(QorDlgUser::Drop());
  EXPECT_EQ(Join(QorGetPalette(Section("Hidden"))->GetButtonCommands()), "Open");
  EXPECT_EQ(Join(palette->GetButtonCommands()), "Open Save Unknown");
}

TEST_F(QorFrameViews, ATransactionRebuildsTheViewsOnceAtItsEnd) {
  Frame()->OpenApplicationWindow();
  QorCmdContainer* standard = Section("Standard");
  // Transactions nest. After two begins, the first EndTransaction leaves the container in a
  // transaction and the second one rebuilds the views.
  standard->BeginTransaction();
  standard->BeginTransaction();
  standard->RemoveChild("Open");
  // A rebuild asked for inside the transaction is held back, so the palette still lists Open
  // although its starter has been removed.
  standard->FillViews(nullptr);
  EXPECT_EQ(Join(QorGetPalette(standard)->GetButtonCommands()), "Open Save Unknown");
  standard->EndTransaction();
  EXPECT_TRUE(standard->IsInTransaction());
  standard->EndTransaction();
  EXPECT_EQ(Join(QorGetPalette(standard)->GetButtonCommands()), "Save Unknown");
}

TEST(QorFrameActionBarView, AnEditInProgressDefersTheActionBar) {
  QorTestFrame test(R"({"switches": {"actionBarRootContainer": true}, "sections": [
    {"name": "Bar", "representation": "AfrActionBarSection", "children": [{"name": "a", "command": "a"}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  test.Frame()->OpenApplicationWindow();
  QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer();
  ASSERT_NE(QorGetRep(root), nullptr);
  auto view = QorQuery<QorIAfrActionBarV3>(QorGetRep(root)->GetContainerView(), IID_QorIAfrActionBarV3);
  ASSERT_TRUE(view);
  auto* bar = static_cast<QorCmdContainer*>(root->GetChild("Bar"));
  // The sections show their starters; the root's own toolbar holds none.
  EXPECT_EQ(Join(QorGetPalette(bar)->GetButtonCommands()), "a");
  EXPECT_TRUE(QorGetPalette(root)->GetButtons().IsEmpty());

  // While this flag is set, FillViews on the root leaves the sections' buttons as they were.
  // Clearing it carries out the waiting rebuild, with no further FillViews call.
  view->SetEditInProgress(true);
  auto* starter = new QorCmdStarter("b");
  starter->SetCommand("b", 0);
  bar->AddChild(starter);
  root->FillViews(nullptr);
  EXPECT_EQ(Join(QorGetPalette(bar)->GetButtonCommands()), "a");
  view->SetEditInProgress(false);
  EXPECT_EQ(Join(QorGetPalette(bar)->GetButtonCommands()), "a b");
  // Other containers' views are their palettes.
  EXPECT_EQ(QorGetRep(bar)->GetContainerView(), QorGetPalette(bar));
}

// A test's clean slate destroys every window, the frame's application window among them; the frame still
// ends cleanly afterwards, and a window destroyed by the frame leaves the application's windows too.
TEST(QorFrameWindow, OutlivesEveryWindowBeingDestroyedFirst) {
  {
    QorTestFrame test(R"({"sections": [{"name": "Standard", "children": [{"name": "a", "command": "A"}]}]})");
    ASSERT_TRUE(test.Ok()) << test.Error();
    ASSERT_NE(test.Frame()->GetApplicationDocument(), nullptr);
    // Runs inside the inner block so that the frame is destroyed after its window, the order under
    // test. Document pointers taken before this call must not be used after it.
    QorDlgEventLoop::DestroyAll();
    EXPECT_TRUE(QorDlgUser::GetWindows().empty());
  }
  QorTestFrame again("{}");
  ASSERT_TRUE(again.Ok()) << again.Error();
  QorDlgWindow* document = again.Frame()->GetApplicationDocument();
  // A size of exactly 1 shows that the first frame left no window behind, and it must hold before
  // front() is called.
  ASSERT_EQ(QorDlgUser::GetWindows().size(), 1u);
  EXPECT_EQ(QorDlgUser::GetWindows().front(), document);
}

TEST(QorFrameWindow, LeavesTheApplicationWithTheFrame) {
  { QorTestFrame test("{}"); }
  // The frame lived in the inner block alone, so its destructor has already run when the list is
  // read.
  EXPECT_TRUE(QorDlgUser::GetWindows().empty());
}

// The menu bar the frame names is never a freed one: when its section goes, the frame takes the frame-level
// section of the same name, and none when there is none.
TEST(QorFrameMenuBarView, FollowsTheMenuBarWhenItsSectionGoes) {
  QorTestFrame test{R"({"sections": [{"name": "MenuBar", "menuBar": true}, {"name": "Standard"}]})"};
  ASSERT_TRUE(test.Ok()) << test.Error();
  l_QorApplicationFrame* frame = test.Frame();
  QorCmdAccess* original = frame->GetChild("MenuBar");
  auto* copy = static_cast<QorCmdContainer*>(original->Clone(1, nullptr));
  frame->AddChild(copy, nullptr);
  // Adding a second section with the same name does not take the menu bar over; the original keeps
  // the role until it is removed.
  ASSERT_EQ(frame->GetFrameMenu(), original);

  frame->RemoveChild(original);
  EXPECT_EQ(frame->GetFrameMenu(), copy);
  frame->RemoveChild(copy);
  EXPECT_EQ(frame->GetFrameMenu(), nullptr);
}

// The menu bar's toolbar holds a titled frame per menu with the menu's buttons, as open menus look; its
// palette keeps every button, each with the menu it is in.
TEST(QorFrameMenuBarView, HoldsOneFramePerMenu) {
  QorTestFrame test{R"({
    "headers": [{"id": "Open", "title": "Open file"}, {"id": "Save", "title": "Save"}, {"id": "Undo"}],
    "sections": [
      {"name": "MenuBar", "menuBar": true, "children": [
        {"name": "File", "title": "File", "children": [{"name": "Open", "command": "Open"},
                                                       {"name": "Save", "command": "Save"}]},
        {"name": "Edit", "title": "Edit", "children": [{"name": "Undo", "command": "Undo"}]}]},
      {"name": "Standard", "children": [{"name": "Files", "children": [{"name": "Open", "command": "Open"}]}]}]})"};
  ASSERT_TRUE(test.Ok()) << test.Error();
  l_QorApplicationFrame* frame = test.Frame();
  frame->OpenApplicationWindow();
  QorPalette* menuBar = QorGetPalette(frame->GetFrameMenu());
  ASSERT_NE(menuBar, nullptr);
  EXPECT_EQ(Join(menuBar->GetButtonCommands()), "Open Save Undo");
  // Counting from 1, [2] is Save in the File menu and [3] is Undo in the Edit menu.
  EXPECT_EQ(menuBar->GetButtons()[2].group, "File");
  EXPECT_EQ(menuBar->GetButtons()[3].groupTitle, QorUnicodeString("Edit"));

  std::vector<QorDialog*> menus = menuBar->GetDlgToolBar()->GetDialogChildren();
  // The palette's list is flat with three buttons, while the widget tree has two frames. This
  // vector counts from 0, unlike the palette's list.
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0]->GetName(), "File");
  EXPECT_EQ(menus[0]->GetTitle(), QorUnicodeString("File"));
  EXPECT_EQ(menus[0]->GetDialogChildren().size(), 2u);
  // The path leaves out the Edit frame that holds Undo, so scripts can name a menu's button
  // without naming its menu.
  EXPECT_NE(QorDlgUser::Find("QorApplicationDocument/MenuBar/Undo"), nullptr);
  // Any other toolbar keeps its buttons in one row, whatever groups they come from.
  QorDlgToolBar* standard =
      QorGetRep(dynamic_cast<QorCmdContainer*>(frame->GetChild("Standard")))->GetDlgToolBar();
  ASSERT_EQ(standard->GetDialogChildren().size(), 1u);
  // The type matters here: a frame for the group "Files" would also make one child, so the size
  // alone would not tell the two layouts apart.
  EXPECT_TRUE(standard->GetDialogChildren()[0]->IsAKindOf("QorDlgPushButton"));
}

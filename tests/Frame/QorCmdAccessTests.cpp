/*
 * Checks the tree of command nodes: linking, removing, copying, visibility, attributes, events
 * and, at the end, the views a container shows. Nodes are counted by reference, and a container
 * takes over the reference of a node linked into it, so the tests adopt or release the roots, the
 * removed nodes and the refused ones themselves. Trees are compared as lists of names or as flat
 * dumps. The view tests install a maker that records calls as text, which makes their order part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorTestFrame.h"

namespace {

// Without a command the name serves as both. The caller gets the one reference of the new node and
// passes it on by linking the node or adopting it.
QorCmdStarter* Starter(const char* name, const char* command = nullptr) {
  auto* starter = new QorCmdStarter(name);
  starter->SetCommand(command ? command : name, 0);
  return starter;
}

// A detached container holding the nodes given, in order.
QorCmdContainer* Container(const char* name, std::initializer_list<QorCmdAccess*> children = {}) {
  auto* container = new QorCmdContainer(name);
  for (QorCmdAccess* child : children) container->AddChild(child);
  return container;
}

// Starts at the node given and follows the chain, so from the middle of a chain it lists that node
// and the ones after it.
std::vector<std::string> Names(const QorCmdAccess* first) {
  std::vector<std::string> names;
  for (; first; first = first->GetNext()) names.push_back(first->GetName().str());
  return names;
}

std::vector<std::string> ChildNames(const QorCmdAccess* container) {
  return Names(container->GetChild());
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(QorCmdAccessLinks, AddChildAppendsOrInsertsAndGivesTheParent) {
  auto section = QorAdopt(Container("Section", {Starter("a"), Starter("c")}));
  QorCmdAccess* c = section->GetChild("c");
  // The second argument is the child to insert before: b goes in front of c. Without it a node is
  // appended.
  ASSERT_EQ(section->AddChild(Starter("b"), c), S_OK);
  EXPECT_EQ(ChildNames(section.get()), (Strings{"a", "b", "c"}));
  EXPECT_EQ(section->GetChild("b")->GetParent(), section.get());
  EXPECT_EQ(section->GetNumberOfChildren(), 3);

  // A node of another container, a node already there and a "before" that is no child are refused.
  auto other = QorAdopt(Container("Other", {Starter("x")}));
  EXPECT_EQ(section->AddChild(other->GetChild()), E_FAIL);
  EXPECT_EQ(section->AddChild(c), E_FAIL);
  // A refused node stays with the caller, so both nodes are held by smart pointers that free them
  // at the end.
  QorSmartPtr<QorCmdAccess> loose = QorAdopt<QorCmdAccess>(Starter("loose"));
  QorSmartPtr<QorCmdAccess> refused = QorAdopt<QorCmdAccess>(Starter("d"));
  EXPECT_EQ(section->AddChild(refused.get(), loose.get()), E_FAIL);
  EXPECT_EQ(ChildNames(section.get()), (Strings{"a", "b", "c"}));
}

TEST(QorCmdAccessLinks, SetChildAndSetNextLinkWholeChains) {
  auto group = QorAdopt(Container("Group"));
  QorCmdAccess* a = Starter("a");
  // The chain is built before it has a parent. SetChild then has to give the parent to each node
  // of the chain, not just to its head.
  a->SetNext(Starter("b"));
  group->SetChild(a);
  EXPECT_EQ(a->GetNext()->GetParent(), group.get());

  QorCmdAccess* c = Starter("c");
  c->SetNext(Starter("d"));
  // Here b already belongs to the group, so the nodes hung behind it must take over its parent.
  a->GetNext()->SetNext(c);
  EXPECT_EQ(ChildNames(group.get()), (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(group->GetChild("d")->GetParent(), group.get());

  // A leaf has no children.
  QorDiagnosticsCapture capture;
  QorSmartPtr<QorCmdAccess> refused = QorAdopt<QorCmdAccess>(Starter("e"));
  // Giving a child to a leaf is a programming error: it answers E_FAIL and also reports a failed
  // check, which the capture above takes in.
  EXPECT_EQ(a->SetChild(refused.get()), E_FAIL);
  EXPECT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_EQ(a->GetChild(), nullptr);
}

TEST(QorCmdAccessLinks, RemoveChildReleasesOrHandsOver) {
  auto section = QorAdopt(Container("Section", {Starter("a"), Starter("b"), Starter("c")}));
  // Without a second argument the container releases the removed node itself.
  EXPECT_EQ(section->RemoveChild("a"), S_OK);
  EXPECT_EQ(ChildNames(section.get()), (Strings{"b", "c"}));

  QorCmdAccess* removed = nullptr;
  // With an out pointer the container's reference passes to the caller, who must release the node.
  // It comes back with neither parent nor next, so it can be linked elsewhere.
  ASSERT_EQ(section->RemoveChild(section->GetChild("c"), &removed), S_OK);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetParent(), nullptr);
  EXPECT_EQ(removed->GetNext(), nullptr);
  removed->Release();
  EXPECT_EQ(ChildNames(section.get()), (Strings{"b"}));

  EXPECT_EQ(section->RemoveChild("missing"), E_FAIL);
  EXPECT_EQ(section->RemoveChild("b"), S_OK);
  EXPECT_EQ(section->GetChild(), nullptr);
}

TEST(QorCmdAccessLinks, ChildrenFoundByNameOrTitle) {
  auto section = QorAdopt(Container("Section", {Container("g1"), Container("g2")}));
  section->GetChild("g2")->SetTitle("Second group");
  // The type of the argument picks the search: a QorUnicodeString looks for a title, a plain
  // string for a name.
  EXPECT_EQ(section->GetChild(QorUnicodeString("Second group")), section->GetChild("g2"));
  // A node without title answers its name as title.
  EXPECT_EQ(section->GetChild(QorUnicodeString("g1")), section->GetChild("g1"));
  EXPECT_EQ(section->GetChild("g3"), nullptr);
}

TEST(QorCmdAccessNavigation, NextVisibleSkipsWhatTheUserDoesNotSee) {
  auto section = QorAdopt(Container("Section"));
  QorCmdAccess* first = Starter("first");
  section->AddChild(first);
  auto* hidden = Starter("hidden");
  hidden->SetDisplayWithCustomizationFlag(0);
  section->AddChild(hidden);
  section->AddChild(new QorCmdGhostStarter("ghost"));
  auto* inactive = Starter("inactive");
  inactive->SetActive(0);
  section->AddChild(inactive);
  section->AddChild(Starter("seen"));
  // Three nodes lie between the two, each unseen for a reason of its own: the customisation flag,
  // being a ghost and being inactive.
  EXPECT_EQ(first->GetNextVisible(), section->GetChild("seen"));
  EXPECT_EQ(section->GetChild("seen")->GetNextVisible(), nullptr);

  // The standard copy kept behind a user's copy of the same name is not seen.
  auto frameLevel =
      QorAdopt(Container("Level", {Container("Tools"), Container("Tools"), Container("Other")}));
  // The first "Tools" plays the user's copy and the second the standard one behind it, so the next
  // visible node is "Other".
  frameLevel->GetChild()->SetPersistence(0);
  EXPECT_EQ(frameLevel->GetChild()->GetNextVisible()->GetName(), "Other");
}

TEST(QorCmdAccessCopies, CloneOneCopiesTheSubtreeDetached) {
  auto section =
      QorAdopt(Container("Section", {Container("Group", {Starter("a"), Starter("b")}), Starter("c")}));
  section->SetRepresentationType("AfrActionBarSection");
  section->MakeLocal(QorCmdAccess::LocalToWorkbench, 0);
  auto parent = QorAdopt(Container("Parent"));
  parent->AddChild(section.get());
  // The parent took over a reference that the smart pointer also counts on. The extra one keeps
  // both owners valid; without it the section would be released once too often.
  section->AddRef();

  QorSmartPtr<QorCmdAccess> copy = QorAdopt(section->Clone(1, nullptr));
  // The section hangs below a parent, its copy does not: the outer links are dropped, while the
  // links inside the subtree are built anew.
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(copy->GetNext(), nullptr);
  EXPECT_TRUE(copy->IsAKindOf("QorCmdContainer"));
  EXPECT_EQ(copy->GetRepresentationType(), "AfrActionBarSection");
  EXPECT_TRUE(copy->IsLocal(QorCmdAccess::LocalToWorkbench));
  EXPECT_FALSE(copy->IsPathHolder());
  EXPECT_EQ(copy->GetFlatDump(3), section->GetFlatDump(3));
  // The copy is a tree of its own.
  QorCmdAccess* group = copy->GetChild();
  EXPECT_NE(group, section->GetChild());
  EXPECT_EQ(group->GetParent(), copy.get());
  EXPECT_EQ(group->GetChild()->GetParent(), group);
  // Removing from the copy must leave the group of the original with both its starters.
  static_cast<QorCmdContainer*>(group)->RemoveChild("a");
  EXPECT_EQ(ChildNames(section->GetChild()), (Strings{"a", "b"}));
}

TEST(QorCmdAccessCopies, CloneZeroCopiesTheNodeAndTheNodesAfterIt) {
  auto group = QorAdopt(Container("Group", {Starter("a"), Starter("b"), Starter("c")}));
  // Copying from b takes b and c but not a. The copies have no parent yet, and the caller owns the
  // chain through its first node.
  QorCmdAccess* copy = group->GetChild("b")->Clone(0, nullptr);
  EXPECT_EQ(Names(copy), (Strings{"b", "c"}));
  EXPECT_EQ(copy->GetNext()->GetParent(), nullptr);
  // Linked into a container, the chain belongs to it.
  auto target = QorAdopt(Container("Target"));
  // The target takes the chain over, so the test has no copy left to release.
  target->SetChild(copy);
  EXPECT_EQ(ChildNames(target.get()), (Strings{"b", "c"}));
  EXPECT_EQ(target->GetChild("c")->GetParent(), target.get());
}

TEST(QorCmdAccessCopies, CopyKeepsTheNodeWithoutChildrenAndIsAPathHolder) {
  QorCmdWorkbench workbenchSource("Bench", 0);
  workbenchSource.AddChild(Starter("a"));
  workbenchSource.SetRepresentationType("Rep");
  // Unlike Clone(1), which brings the subtree and is no path holder, the copy constructor takes
  // the attributes alone and marks the new node as a path holder.
  QorCmdWorkbench copy(workbenchSource);
  EXPECT_EQ(copy.GetName(), "Bench");
  EXPECT_EQ(copy.GetPersistence(), 0);
  EXPECT_EQ(copy.GetRepresentationType(), "Rep");
  EXPECT_TRUE(copy.IsAKindOf("QorCmdWorkbench"));
  EXPECT_EQ(copy.GetChild(), nullptr);
  EXPECT_TRUE(copy.IsPathHolder());
  workbenchSource.RemoveChild("a");

  QorCmdGhostStarter ghost("g");
  ghost.SetStarterCommandHeaderName("Save");
  ghost.SetStarterPersistence(1);
  // A ghost has fields beyond those of the base node, and its copy has to carry them as well.
  QorCmdGhostStarter ghostCopy(ghost);
  EXPECT_EQ(ghostCopy.GetStarterCommandHeaderName(), "Save");
  EXPECT_EQ(ghostCopy.GetStarterPersistence(), 1);
}

TEST(QorCmdAccessAttributes, LocalMarksPerModeWithTheirFlag) {
  QorCmdContainer section("Section");
  EXPECT_FALSE(section.IsLocal(QorCmdAccess::LocalToWorkshop));
  // A flag of 0 still marks the node: IsLocal tells whether a mode was marked, GetLocalFlag which
  // value came with it. The marks of the two modes do not touch each other.
  section.MakeLocal(QorCmdAccess::LocalToWorkshop, 0);
  section.MakeLocal(QorCmdAccess::LocalToWorkbench, 1);
  EXPECT_TRUE(section.IsLocal(QorCmdAccess::LocalToWorkshop));
  EXPECT_TRUE(section.IsLocal(QorCmdAccess::LocalToWorkbench));
  EXPECT_EQ(section.GetLocalFlag(QorCmdAccess::LocalToWorkshop), 0);
  EXPECT_EQ(section.GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);

  QorDiagnosticsCapture capture;
  // A mode outside the two known ones is reported as a failed check and leaves no mark.
  section.MakeLocal(2, 1);
  EXPECT_EQ(capture.CheckFailures().size(), 1u);
  EXPECT_FALSE(section.IsLocal(2));
}

TEST(QorCmdAccessAttributes, FlatDumpShowsTheTreeAndItsAttributes) {
  auto section = QorAdopt(Container("Section", {Container("Group", {Starter("a", "Open")})}));
  section->SetPersistence(0);
  section->GetChild()->SetWeight(0.4f);
  auto* ghost = new QorCmdGhostStarter("b");
  ghost->SetStarterCommandHeaderName("Save");
  static_cast<QorCmdContainer*>(section->GetChild())->AddChild(ghost);
  // The argument sets the detail: 0 gives the line of the node alone, 1 the tree below it with two
  // more blanks for each level, 3 the attributes too. Behind "hides=" stands the header name given
  // to the ghost.
  EXPECT_EQ(section->GetFlatDump(1),
            "QorCmdContainer Section\n"
            "  QorCmdContainer Group\n"
            "    QorCmdStarter a command=Open\n"
            "    QorCmdGhostStarter b command= hides=Save\n");
  QorString full = section->GetFlatDump(3);
  EXPECT_GE(full.SearchSubString("Section persistence=0"), 0);
  EXPECT_GE(full.SearchSubString("weight=0.4"), 0);
  EXPECT_EQ(section->GetFlatDump(0), "QorCmdContainer Section\n");
}

TEST(QorCmdAccessEvents, DeleteEventReachesTheSubscribers) {
  auto section = QorAdopt(Container("Section"));
  void* received = nullptr;
  section->GetCallbackManager()->AddCallback(
      QorCmdAccess::DeleteEvent(), [&received](QorCallbackManager*, const QorString&, QorNotification*,
                                               void* data, void*) { received = data; });
  // The answer is the number of callbacks reached, and the last argument arrives in them as their
  // data. An event that has no subscriber answers 0.
  EXPECT_EQ(section->DispatchCallbacks(QorCmdAccess::DeleteEvent(), nullptr, section.get()), 1);
  EXPECT_EQ(received, section.get());
  EXPECT_EQ(section->DispatchCallbacks("OtherEvent", nullptr, nullptr), 0);
}

// A holder of a plain pointer hears of the node's end whatever released it: the container of its chain, or
// its last holder.
TEST(QorCmdAccessEvents, DestroyEventIsAnnouncedByTheNodeGoing) {
  auto parent = QorAdopt(Container("Parent"));
  QorCmdAccess* child = Container("Child");
  ASSERT_EQ(parent->AddChild(child), S_OK);
  QorCmdAccess* loose = Container("Loose");
  std::vector<void*> destroyed;
  // The callbacks note down the address they are given. The tests compare these addresses and do
  // not follow them, as the nodes are gone by then.
  for (QorCmdAccess* node : {child, loose})
    node->GetCallbackManager()->AddCallback(
        QorCmdAccess::DestroyEvent(), [&destroyed](QorCallbackManager*, const QorString&, QorNotification*,
                                                   void* data, void*) { destroyed.push_back(data); });
  loose->Release();
  EXPECT_EQ(destroyed, std::vector<void*>{loose});
  // Reset here and not left to the end of the test: destroyed is declared after parent and so
  // would go first, and the callback of the child would write into a vector that no longer exists.
  parent.Reset();
  EXPECT_EQ(destroyed, (std::vector<void*>{loose, child}));
}

TEST(QorCmdStarterTests, HeaderFoundThroughTheFramesList) {
  QorTestFrame test(R"({"headers": [{"id": "Open", "title": "Open file"}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCmdStarter starter("s");
  // Without a command there is no header to look for.
  EXPECT_EQ(starter.GetHeader(1), nullptr);
  starter.SetCommand("Open", 1);
  ASSERT_NE(starter.GetHeader(1), nullptr);
  EXPECT_EQ(starter.GetHeader(1)->GetID(), "Open");
  // The starter has no title of its own and shows that of its header.
  EXPECT_EQ(starter.GetTitle(), QorUnicodeString("Open file"));
  starter.SetCommand("Missing", 0);
  // A change of command must drop the header found before, even when the new command has none.
  EXPECT_EQ(starter.GetHeader(1), nullptr);
}

TEST(QorCmdWorkshopTests, WorkbenchChainAndContainers) {
  QorCmdWorkshop workshop("Part");
  auto* design = new QorCmdWorkbench("Design");
  design->AddChild(Container("Features", {Container("Group")}));
  auto* sketch = new QorCmdWorkbench("Sketch");
  design->SetNext(sketch);
  // A workbench given as child heads the workbench chain; the sections stay the workshop's children.
  workshop.AddChild(Container("Local"));
  workshop.SetChild(design);
  EXPECT_EQ(workshop.GetWorkbench(), design);
  EXPECT_EQ(ChildNames(&workshop), (Strings{"Local"}));
  EXPECT_EQ(workshop.GetWorkbench("Sketch"), sketch);
  // Workbenches form a chain of their own beside the children, so they do not get the workshop as
  // parent.
  EXPECT_EQ(sketch->GetParent(), nullptr);

  auto* menu = Container("Menu", {Container("File")});
  workshop.SetMenu(menu);
  // "File" lies below the menu and is found through it, though the menu is not among the
  // workshop's children.
  EXPECT_EQ(workshop.GetContainer("File")->GetName(), "File");
  EXPECT_EQ(workshop.GetContainer("Local"), workshop.GetChild("Local"));
  // "Group" sits inside a section of Design. It can be reached once that workbench is the current
  // one, and not before.
  EXPECT_EQ(workshop.GetContainer("Group"), nullptr);
  workshop.SetCurrentWorkbench(design);
  EXPECT_EQ(workshop.GetContainer("Group")->GetName(), "Group");

  // The initial workbench: the one named, else the first.
  workshop.SetInitialWorkbenchName("Sketch");
  workshop.SetInitialWorkbench();
  EXPECT_EQ(workshop.GetCurrentWorkbench(), sketch);
  workshop.SetInitialWorkbenchName("Gone");
  workshop.SetInitialWorkbench();
  EXPECT_EQ(workshop.GetCurrentWorkbench(), design);
}

// The command model sees its containers' views only through QorCmdContainerView and the installed maker.
namespace {

// What the recording views and the maker did, in order. prepareAnswer is what the maker answers
// when asked whether a rebuild may go ahead.
struct ViewLog {
  std::vector<std::string> calls;
  bool prepareAnswer = true;
};
// The log of the running test. The maker's functions capture nothing and reach the log through
// this pointer, so it must be set as long as a view lives.
ViewLog* TheLog = nullptr;

class RecordingView : public QorCmdContainerView {
 public:
  explicit RecordingView(int position) { TheLog->calls.push_back("create " + std::to_string(position)); }
  ~RecordingView() override { TheLog->calls.push_back("release"); }
  HRESULT FillFrom(QorDlgWindow*, QorCmdContainer* container) override {
    TheLog->calls.push_back("fill " + container->GetName().str());
    // Filling gives the view a toolbar and Clear takes it away; whether it is shown is kept apart
    // from that.
    _toolbar = true;
    return S_OK;
  }
  void Clear() override {
    TheLog->calls.push_back("clear");
    _toolbar = false;
  }
  bool HasToolbar() const override { return _toolbar; }
  bool IsShown() const override { return _shown; }
  void ShowToolbar(bool shown) override {
    TheLog->calls.push_back(shown ? "show" : "hide");
    _shown = shown;
  }
  void SetToolbarTitle(const QorUnicodeString&) override { TheLog->calls.push_back("title"); }
  void SetInitialVisibility(int visibility) override {
    TheLog->calls.push_back("initial " + std::to_string(visibility));
  }

 private:
  bool _toolbar = false;
  bool _shown = false;
};

class QorCmdContainerViews : public testing::Test {
 protected:
  void SetUp() override {
    TheLog = &log;
    // The maker is one setting for all containers, so the former one is kept and put back in
    // TearDown.
    former = QorCmdContainer::SetViewMaker(QorCmdViewMaker{
        [](QorCmdContainer*, int position) -> QorCmdContainerView* { return new RecordingView(position); },
        [](QorCmdContainer* node, QorDlgWindow*) {
          TheLog->calls.push_back("prepare " + node->GetName().str());
          return TheLog->prepareAnswer;
        }});
  }
  void TearDown() override {
    // The container goes first: its views write "release" to the log when destroyed, and TheLog
    // has to be valid until then.
    if (container) container->Release();
    QorCmdContainer::SetViewMaker(former);
    TheLog = nullptr;
  }
  // Hands over the calls and leaves the log empty, so each check sees just what happened since the
  // one before.
  std::vector<std::string> Calls() { return std::exchange(log.calls, {}); }

  ViewLog log;
  QorCmdViewMaker former;
  // Owned by the fixture and released in TearDown. A test that links it into a parent must put
  // that parent here instead.
  QorCmdContainer* container = Container("Tools", {Starter("Open")});
};

TEST_F(QorCmdContainerViews, AreMadeFilledShownAndReleasedThroughTheInstalledMaker) {
  // The first Show makes the view on demand: created, given its initial visibility, filled and
  // then shown. The maker is not asked to prepare here.
  container->Show(nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"create 0", "initial 0", "fill Tools", "show"}));
  EXPECT_TRUE(container->IsDisplayed());
  // The view is not a palette: the frame's cast answers null, the abstract view stays.
  EXPECT_NE(container->GetView(), nullptr);
  EXPECT_EQ(QorGetPalette(container), nullptr);

  container->SetTitle(QorUnicodeString("Tools"), 1);
  container->Hide(1);
  EXPECT_FALSE(container->IsDisplayed());
  // FillViews asks the maker first, then fills the existing view again without creating another.
  // As the container was hidden before, the toolbar is hidden once more afterwards.
  container->FillViews(nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"title", "hide", "prepare Tools", "fill Tools", "hide"}));

  container->ClearViews(0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"release"}));
  EXPECT_EQ(container->GetView(), nullptr);
}

TEST_F(QorCmdContainerViews, AreLeftAsTheyAreWhenTheMakerHoldsTheRebuildBack) {
  // With a refusal the work ends after "prepare": no view is made, and one that existed would not
  // be touched.
  log.prepareAnswer = false;
  container->FillViews(nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"prepare Tools"}));
  EXPECT_EQ(container->GetView(), nullptr);

  // A standard copy behind a user's copy of the same name keeps its view but shows no toolbar.
  log.prepareAnswer = true;
  QorCmdContainer* parent = Container("Frame", {Container("Tools"), container});
  // The parent has taken over the fixture's reference, so TearDown now has to release the parent
  // and with it the whole tree.
  container = parent;
  auto* standard = dynamic_cast<QorCmdContainer*>(parent->GetChild()->GetNext());
  ASSERT_NE(standard, nullptr);
  // This is the fixture's own container, now second behind another "Tools". Its view is still
  // created, but it is cleared where a container in front would be filled.
  standard->FillViews(nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"prepare Tools", "create 0", "initial 0", "clear"}));
}

}  // namespace

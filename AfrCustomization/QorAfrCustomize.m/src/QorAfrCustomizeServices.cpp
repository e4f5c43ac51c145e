/*
 * Applies the user's changes to toolbar sections in the live frame tree and to the saved
 * preferences. A section may exist both at frame level and as a copy in the current workbench or
 * workshop, so an edit is translated by child positions from the caller's container onto both.
 * Edits of a section's content check the lock and arguments first, make both sections the user's,
 * map the nodes, change them, then save. SaveSections comes last because it may clone the edited
 * section for the context. Restoring a standard section depends on the standard copy that
 * CloneAndChainNoUserSection keeps in the tree.
 */
#include "QorAfrCustomizeServices.h"

#include <utility>
#include <vector>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrFeatures.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorFrmContext.h"
#include "QorMsgCatalog.h"
#include "QorPalette.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrCustomizeServices"

namespace {

using Private = QorAfrCustomizePrivateServices;

// The fixed name lets GetOrCreateLocalGlobalGroups find the group again on the next addition,
// instead of making a second one.
constexpr const char* UserGroupName = "UserCustoGroup";
// A starter with this command fills a section that has nothing else to show. AddCommand refuses
// the name as a command and RemoveCommand refuses to remove such a starter, so callers cannot
// create or delete placeholders through them.
constexpr const char* PlaceholderCommand = "NoCmd";

QorCmdContainer* AsContainer(QorCmdAccess* node) {
  return dynamic_cast<QorCmdContainer*>(node);
}

bool IsPlaceholder(QorCmdAccess* node) {
  auto* starter = dynamic_cast<QorCmdStarter*>(node);
  return starter && starter->GetCommand() == PlaceholderCommand;
}

// The mode in which what the user changes belongs to the current context: 1 in a workbench, 0 in a
// workshop only, -1 without a current workshop.
int ContextMode() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* workshop = frame ? frame->GetCurrentWorkshop() : nullptr;
  if (!workshop) return -1;
  return workshop->GetCurrentWorkbench() ? QorCmdAccess::LocalToWorkbench : QorCmdAccess::LocalToWorkshop;
}

// The container that receives what is made local to the current context: its workbench, else its workshop.
QorCmdContainer* ContextContainer() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* workshop = frame ? frame->GetCurrentWorkshop() : nullptr;
  if (!workshop) return nullptr;
  if (QorCmdWorkbench* workbench = workshop->GetCurrentWorkbench()) return workbench;
  return workshop;
}

// While the administrator locks the frame configuration no edit of the tree could be saved: the services
// refuse it before anything changes, rather than show a change that the next run would not have.
bool IsRefusedByLock(const l_QorApplicationFrame* frame) {
  // A null frame counts as not locked, so a caller that needs a frame has to test for it as well.
  return frame && frame->IsCustomizationLocked();
}

// Tells whether section hangs at the level the frame displays. With the action-bar root container
// on, that level is one step lower: the section's parent is the container and its grandparent is
// the frame. A section directly below the frame then gives false.
bool IsFrameLevel(const QorCmdContainer& section, const l_QorApplicationFrame& frame) {
  const QorCmdAccess* parent = section.GetParent();
  if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated())
    return parent && parent->GetParent() == &frame;
  return parent == &frame;
}

// Gives node and every node below it persistence 0: the whole section is the user's now.
void MakeUsers(QorCmdAccess& node) {
  node.SetPersistence(0);
  for (QorCmdAccess* child = node.GetChild(); child; child = child->GetNext()) MakeUsers(*child);
}

// The first placeholder starter of the section: the sibling list being walked is finished first, the
// containers met on the way are entered afterwards, the last one met first.
QorCmdStarter* FindPlaceholder(QorCmdContainer* section) {
  std::vector<QorCmdAccess*> stack;
  QorCmdAccess* node = section ? section->GetChild() : nullptr;
  for (;;) {
    for (; node; node = node->GetNext()) {
      // A node with children is put aside and not tested itself. With two groups A and B that each
      // hold a placeholder, B is popped first, so the placeholder of B is returned.
      if (node->GetChild())
        stack.push_back(node);
      else if (IsPlaceholder(node))
        return static_cast<QorCmdStarter*>(node);
    }
    if (stack.empty()) return nullptr;
    node = stack.back()->GetChild();
    stack.pop_back();
  }
}

// Takes a placeholder out of the tree; an insertion point on it moves to the node after it.
void RemovePlaceholder(QorCmdStarter* placeholder, QorCmdAccess*& insertionPoint) {
  // The successor has to be read while the placeholder is still chained, because the removal may
  // release it. A placeholder at the end of its group leaves a null insertion point, which means
  // append.
  if (insertionPoint == placeholder) insertionPoint = placeholder->GetNext();
  if (QorCmdAccess* parent = placeholder->GetParent()) parent->RemoveChild(placeholder);
}

// Positions count from 1, which leaves 0 free to say that node is not a child of parent.
int PositionAmongChildren(const QorCmdAccess& parent, const QorCmdAccess* node) {
  int position = 1;
  for (QorCmdAccess* child = parent.GetChild(); child; child = child->GetNext(), ++position)
    if (child == node) return position;
  return 0;
}

// Walks in document order: a node, then what is below it, then its next sibling. For a root
// holding A with a1 and a2, followed by B, the order is A, a1, a2, B, and the first match wins.
// The root itself is not tested.
QorCmdAccess* FindBelowByName(QorCmdContainer& root, const QorString& name) {
  std::vector<QorCmdAccess*> resume;
  QorCmdAccess* node = root.GetChild();
  while (node || !resume.empty()) {
    // The entry taken back may be null, when the container just left was the last of its siblings.
    // The loop then pops once more and climbs another level.
    if (!node) {
      node = resume.back();
      resume.pop_back();
      continue;
    }
    if (node->GetName() == name) return node;
    if (AsContainer(node) && node->GetChild()) {
      resume.push_back(node->GetNext());
      node = node->GetChild();
    } else {
      node = node->GetNext();
    }
  }
  return nullptr;
}

// A starter of the user's for command, local to the current context.
QorSmartPtr<QorCmdStarter> MakeStarter(const QorString& name, const QorString& command, float weight) {
  auto starter = QorAdopt(new QorCmdStarter(name, 0));
  starter->SetWeight(weight);
  // Without a current workshop the mode is -1 and the starter stays without locality.
  if (int mode = ContextMode(); mode >= 0) starter->MakeLocal(mode, 1);
  starter->SetCommand(command, 0);
  return starter;
}

// Inserts node into group before insertionPoint (at the end when there is none, or when it is no child of
// group); false when the group refuses it.
bool InsertInto(QorCmdContainer& group, QorCmdAccess* node, QorCmdAccess* insertionPoint) {
  // An insertion point from another group is dropped rather than refused, so the node lands at the
  // end of group.
  if (insertionPoint && insertionPoint->GetParent() != &group) insertionPoint = nullptr;
  return SUCCEEDED(group.AddChild(node, insertionPoint));
}

// True for the categories whose commands go anywhere: the user's, and the macro and process-manager
// commands of the Commands page (their titles empty without the catalogue).
bool IsUnplacedCategory(const QorUnicodeString& category) {
  if (category == QorUnicodeString("User")) return true;
  QorMsgCatalog catalog;
  bool loaded = SUCCEEDED(catalog.LoadMsgCatalog("QorDnDCustomize"));
  for (const char* key : {"Macros.Category.Title", "PRMCommand.Category.Title"}) {
    QorUnicodeString title = loaded ? catalog.GetCatalogMsg(key).BuildMessage() : QorUnicodeString();
    if (category == title) return true;
  }
  return false;
}

}  // namespace

// Common start of the edits: finds both copies of the section and makes them the user's. It
// returns 1 when there is no frame-level section. A missing context section is no error and leaves
// section null, which the callers have to allow for.
int QorAfrCustomizeServices::PrepareSections(QorCmdContainer* container, QorCmdContainer*& section,
                                             QorCmdContainer*& globalSection, bool& wasUser) {
  section = globalSection = nullptr;
  Private::GetSectionAndGlobalSection(container, section, globalSection);
  // Has to be read before the cloning below, which sets the persistence to 0. Callers use it to
  // mark the frame-level section local only when this edit is the one that made it the user's.
  wasUser = globalSection && globalSection->GetPersistence() == 0;
  if (QorSYPProject_ActionBar_V3_NoVersionning::GetActiveValue()) {
    if (!globalSection) return 1;
    // The parent is fetched before the cloning, so that the transaction is opened and closed on
    // the same object even if globalSection is replaced in between.
    QorCmdContainer* pParentOfSection = AsContainer(globalSection->GetParent());
    if (QOR_CHECK_POINTER_FAILED(pParentOfSection)) return 1;
    pParentOfSection->BeginTransaction();
    CloneAndChainNoUserSection(globalSection);
    pParentOfSection->EndTransaction();
  } else {
    CloneAndChainNoUserSection(globalSection);
  }
  if (!globalSection) return 1;
  if (section) CloneAndChainNoUserSection(section);
  return 0;
}

// Makes a section the user's while keeping a standard copy for a later restore. It works in one of
// two ways: either the section stays and a clone is chained after it as the standard, or a clone
// of the frame-level section becomes the user's and section is redirected to it.
void QorAfrCustomizeServices::CloneAndChainNoUserSection(QorCmdContainer*& section) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // A section already at persistence 0 is left alone, so repeated edits do not pile up standard
  // copies.
  if (!section || !frame || section->GetPersistence() == 0) return;
  QorCmdContainer* global = nullptr;
  // With the tool line active, a section of a workshop or workbench is replaced by a clone of the
  // frame-level one of the same name. PrepareSections treats the frame-level section first, so the
  // clone starts from its current state.
  if (IsToolLineActive() && !IsFrameLevel(*section, *frame))
    global = Private::GetSectionMergedInGlobalWorkshop(section->GetName());
  auto* parent = AsContainer(section->GetParent());
  // The clone is taken before MakeUsers runs, so in the case where the section stays in place it
  // copies the state from before the change of persistence.
  auto clone = QorAdopt(AsContainer((global ? global : section)->Clone(1, nullptr)));
  if (clone && parent) {
    QorCmdContainer* standard = clone.get();
    if (!global) {
      // The section stays in place as the user's; its standard copy follows it.
      parent->AddChild(clone.Detach(), section->GetNext());
    } else {
      QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
      QorCmdWorkbench* workbench = workshop ? workshop->GetCurrentWorkbench() : nullptr;
      // Inside a workbench, a section found in the workshop is customised in the workbench, and
      // the workshop's own one is not touched. Otherwise the clone goes just before the old
      // section, which then follows it as its standard copy.
      if (workbench && parent == workshop && workshop->GetWorkbench())
        workbench->AddChild(clone.Detach());
      else
        parent->AddChild(clone.Detach(), section);
      // Redirects the caller's pointer to the clone: from here on the edits and MakeUsers apply to
      // it and not to the old section.
      section = standard;
    }
    if (Private::IsAnOldToolbar(section)) standard->SetRepresentationType("AfrDialogRepType");
  }
  MakeUsers(*section);
}

// Marks node itself and then its first child, provided that child is a container. A null node is
// accepted, so callers can pass a context section that does not exist.
void QorAfrCustomizeServices::MakeUnitWholeSectionGroupLocal(QorCmdContainer*& node,
                                                             QorCmdAccess::LocalMode mode) {
  if (!node) return;
  node->MakeLocal(mode, 0);
  if (QorCmdContainer* first = AsContainer(node->GetChild())) first->MakeLocal(mode, 1);
}

// Does nothing without a current workshop, since there is no context to be local to.
void QorAfrCustomizeServices::MakeLocalForContext(QorCmdContainer* node) {
  int mode = ContextMode();
  if (mode >= 0) MakeUnitWholeSectionGroupLocal(node, static_cast<QorCmdAccess::LocalMode>(mode));
}

// Records where node sits below container as child positions, the deepest first. If node is the
// second child of container's third child, the result is 2, 3. The container itself gives an empty
// path. The path is only good as long as the children keep their order, so it is taken before
// nodes are added or removed.
void QorAfrCustomizeServices::GetStructureFromInput(QorCmdContainer* container, QorCmdAccess* node,
                                                    QorRawCollint& structure) {
  if (!container || !node) return;
  structure.RemoveAll();
  if (node == container) return;
  for (QorCmdAccess* current = node; QorCmdAccess* parent = current->GetParent(); current = parent) {
    if (int position = PositionAmongChildren(*parent, current)) structure.Append(position);
    if (parent == container) return;
  }
}

// Walks a path of GetStructureFromInput down from root, reading it from the last entry to the
// first: for 2, 3 it goes to root's third child and then to that one's second child. An empty path
// gives root, and a path that runs out of siblings or children gives null.
void QorAfrCustomizeServices::GetOutputFromStructure(QorRawCollint structure, QorCmdContainer* root,
                                                     QorCmdAccess*& node, QorCmdAccess* reference) {
  if (!root) return;
  QorCmdAccess* current = root;
  for (int entry = structure.Size(); entry >= 1 && current; --entry) {
    current = current->GetChild();
    for (int step = 1; step < structure[entry] && current; ++step) current = current->GetNext();
  }
  node = current;
  if (!reference) return;
  // With a reference, the position alone is not trusted. The two copies may have been edited
  // differently, so a node of another name is dropped and the first node of the right name below
  // root is taken instead.
  if (node && node->GetName() != reference->GetName()) node = nullptr;
  if (!node) node = FindBelowByName(*root, reference->GetName());
}

void QorAfrCustomizeServices::GetContainerStarterFromInput(
    QorCmdContainer* container, QorCmdContainer* globalSection, QorCmdContainer* section,
    QorCmdContainer* group, QorCmdAccess* access, QorCmdContainer*& globalGroup, QorCmdAccess*& globalAccess,
    QorCmdContainer*& localGroup, QorCmdAccess*& localAccess) {
  globalGroup = localGroup = nullptr;
  globalAccess = localAccess = nullptr;
  if (!container || !globalSection) return;
  // The tests on group and access are needed, because MapOnto turns a null node into an empty path
  // and would answer with the section itself.
  if (group) {
    globalGroup = AsContainer(MapOnto(container, group, globalSection, nullptr));
    localGroup = AsContainer(MapOnto(container, group, section, nullptr));
  }
  if (access) {
    globalAccess = MapOnto(container, access, globalSection, nullptr);
    localAccess = MapOnto(container, access, section, nullptr);
  }
}

// Decides which container of each section receives a new command. When the frame-level section is
// an old-style toolbar, both choices are overridden at the end and the sections themselves are the
// targets.
void QorAfrCustomizeServices::GetOrCreateLocalGlobalGroups(
    QorCmdContainer*& globalSection, QorCmdContainer*& section, QorCmdContainer* globalGroup,
    QorCmdContainer* localGroup, QorCmdAccess* globalAccess, QorCmdAccess* localAccess,
    QorCmdContainer*& globalTargetGroup, QorCmdContainer*& localTargetGroup) {
  if (!globalSection) return;
  QorString name = UserGroupName;
  // The group that receives the command: the access's, else the caller's, else the section's user group,
  // made like its section when it is missing (an old-style toolbar has no groups).
  auto target = [&name](QorCmdContainer*& inSection, QorCmdContainer* group, QorCmdAccess* access) {
    if (access) return AsContainer(access->GetParent());
    if (group) return group;
    if (QorCmdContainer* existing = AsContainer(inSection->GetChild(name))) return existing;
    if (Private::IsAnOldToolbar(inSection)) return static_cast<QorCmdContainer*>(nullptr);
    auto* made = new QorCmdContainer(name, 0);
    // The section takes over the new group here, so nothing releases it afterwards.
    inSection->AddChild(made);
    // A group made on the fly takes the locality of its section, so that it belongs to the same
    // workbench or workshop.
    if (inSection->IsLocal(QorCmdAccess::LocalToWorkbench))
      MakeUnitWholeSectionGroupLocal(made, QorCmdAccess::LocalToWorkbench);
    if (inSection->IsLocal(QorCmdAccess::LocalToWorkshop))
      MakeUnitWholeSectionGroupLocal(made, QorCmdAccess::LocalToWorkshop);
    return made;
  };
  globalTargetGroup = target(globalSection, globalGroup, globalAccess);
  // When the frame-level command goes into an action pad container, the context's section has to
  // look for, or make, a group of that same name and not the user group. This keeps the two copies
  // alike.
  if (globalTargetGroup && globalTargetGroup->GetName().SearchSubString("ActionPadCont") >= 0)
    name = globalTargetGroup->GetName();
  if (section) localTargetGroup = target(section, localGroup, localAccess);
  if (Private::IsAnOldToolbar(globalSection)) {
    globalTargetGroup = globalSection;
    localTargetGroup = section;
  }
}

// Gives the sibling before child: null when child comes first, and the last child when child is
// null or not in container. For children A, B, C and child C the result is B. With a null
// container previous keeps its value.
void QorAfrCustomizeServices::GetPreviousChild(QorCmdAccess* container, QorCmdAccess* child,
                                               QorCmdAccess*& previous) {
  if (!container) return;
  previous = nullptr;
  for (QorCmdAccess* node = container->GetChild(); node && node != child; node = node->GetNext())
    previous = node;
}

// Adds one starter to the frame-level section and a second one to the context's section. Returns 0
// when done, 1 for bad input, a locked configuration or a failed step, 2 when CanAddCommand turns
// the command down and 3 when the container may not be customised.
int QorAfrCustomizeServices::AddCommand(QorCmdContainer* container, QorString command, QorCmdContainer* group,
                                        QorCmdAccess* access, float weight, QorString starterName) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !container || command.IsEmpty() || IsRefusedByLock(frame)) return 1;
  if (container->IsNoCusto()) return 3;
  if (command == PlaceholderCommand) return 1;
  // Both may be given, but they have to agree: otherwise it would be unclear which group receives
  // the command.
  if (group && access && access->GetParent() != group) return 1;

  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  bool wasUser = false;
  if (PrepareSections(container, section, globalSection, wasUser)) return 1;
  QorCmdContainer *globalGroup = nullptr, *localGroup = nullptr;
  QorCmdAccess *globalAccess = nullptr, *localAccess = nullptr;
  // The mapping comes before groups are made and placeholders removed, since both change the child
  // positions it relies on.
  GetContainerStarterFromInput(container, globalSection, section, group, access, globalGroup, globalAccess,
                               localGroup, localAccess);
  QorCmdContainer *globalTarget = nullptr, *localTarget = nullptr;
  GetOrCreateLocalGlobalGroups(globalSection, section, globalGroup, localGroup, globalAccess, localAccess,
                               globalTarget, localTarget);
  // Inserting before a placeholder appends: the placeholder goes away.
  if (IsPlaceholder(access)) globalAccess = localAccess = nullptr;
  if (!globalSection || !globalTarget) return 1;

  bool placeholderReplaced = false;
  if (QorCmdStarter* placeholder = FindPlaceholder(globalSection)) {
    placeholderReplaced = true;
    // The standard placeholder may still serve the other workshops: it is only hidden.
    QorFrmContext* context = QorFrmContext::GetContext();
    // With a workshop current, a placeholder local to neither workshop (0) nor workbench (1) stays
    // in the tree and is hidden. In the other cases it is removed and the insertion point is moved
    // off it.
    if (context && !context->GetWorkshopName().IsEmpty() && !placeholder->IsLocal(0) &&
        !placeholder->IsLocal(1))
      placeholder->SetDisplayWithCustomizationFlag(0);
    else
      RemovePlaceholder(placeholder, globalAccess);
  }
  if (section && localTarget) {
    if (QorCmdStarter* placeholder = FindPlaceholder(section)) {
      placeholderReplaced = true;
      RemovePlaceholder(placeholder, localAccess);
    }
  }
  // The check is skipped when a placeholder has just been replaced, and also while the tool line
  // is active.
  if (!placeholderReplaced && !IsToolLineActive() && CanAddCommand(command, globalTarget) == 0) return 2;

  // The starter is named after its command unless the caller supplies a name. MapOnto and the
  // ghosts find starters by this name later.
  const QorString& name = starterName.IsEmpty() ? command : starterName;
  if (section && localTarget) {
    // The context's copy is filled first, so a refusal there returns before the frame-level
    // section receives its starter. Until Detach the smart pointer owns the starter and releases
    // it on the early return.
    QorSmartPtr<QorCmdStarter> starter = MakeStarter(name, command, weight);
    if (!InsertInto(*localTarget, starter.get(), localAccess)) return 1;
    starter.Detach();
    MakeLocalForContext(section);
  }
  // A second object is needed because a node has one parent only and the first starter already
  // sits in the context's section.
  QorSmartPtr<QorCmdStarter> starter = MakeStarter(name, command, weight);
  if (!InsertInto(*globalTarget, starter.get(), globalAccess)) return 1;
  starter.Detach();
  if (!wasUser) MakeLocalForContext(globalSection);

  SaveSections(globalSection, section);
  return 0;
}

// Saves the edit, preferring the context's section to the frame-level one. It has to run after the
// tree is changed, because a copy made here is cloned from globalSection and takes over its
// contents as they are. The new copy is passed back through section, so the caller can go on
// working with it.
void QorAfrCustomizeServices::SaveSections(QorCmdContainer* globalSection, QorCmdContainer*& section) {
  QorCmdContainer* context = ContextContainer();
  if (!section && context) {
    // The context has no copy of the section yet: it gets one, which is what the preference tree keeps.
    auto copy = QorAdopt(AsContainer(globalSection->Clone(1, nullptr)));
    MakeLocalForContext(copy.get());
    // If the context refuses the copy, the smart pointer releases it, section stays null and the
    // frame-level section is saved instead.
    if (SUCCEEDED(context->AddChild(copy.get()))) section = copy.Detach();
  }
  Private::SaveCustomization(section ? section : globalSection);
}

// Returns 1 when command may go into container and 0 when not. It is 0 only if the container
// already has commands, all of them are in the frame's header list and the new one is not. One
// listed command from outside that list is enough to accept. A command without a header, or of an
// unplaced category, is accepted at once.
int QorAfrCustomizeServices::CanAddCommand(QorString command, QorCmdContainer* container) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(command, 1);
  if (!header) return 1;
  if (IsUnplacedCategory(header->GetCategory2())) return 1;
  QorListValQorString commands;
  Private::GetAllComandsOfSection(container, commands, 0);
  if (commands.IsEmpty()) return 1;
  // Among the frame's own commands only another of the frame's own may go.
  for (const QorString& listed : commands) {
    if (!QorFrmHeaderList->GetHeader(listed, 1)) return 1;
    if (QorFrmHeaderList->GetHeader(command, 1)) return 1;
  }
  return 0;
}

// Sets the weight in both copies of the section. The starter must exist at frame level, otherwise
// 1 is returned, while a context section without it is accepted.
int QorAfrCustomizeServices::ChangePriority(QorCmdContainer* container, QorCmdStarter* starter,
                                            float weight) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !container || !starter || IsRefusedByLock(frame)) return 1;
  if (container->IsNoCusto()) return 3;
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  Private::GetSectionAndGlobalSection(container, section, globalSection);
  CloneAndChainNoUserSection(globalSection);
  if (!globalSection) return 1;
  CloneAndChainNoUserSection(section);
  MakeLocalForContext(globalSection);
  MakeLocalForContext(section);

  auto* globalStarter = dynamic_cast<QorCmdStarter*>(MapOnto(container, starter, globalSection, nullptr));
  if (!globalStarter) return 1;
  globalStarter->SetWeight(weight);
  if (auto* localStarter = dynamic_cast<QorCmdStarter*>(MapOnto(container, starter, section, nullptr)))
    localStarter->SetWeight(weight);
  // Saving after the weight is set lets a context copy made at this point carry the new value.
  SaveSections(globalSection, section);
  return 0;
}

namespace {

constexpr const char* FixedSectionName = "AfrActionBarFixedSection";

// The removal context: 1 in a workbench, 2 in a workshop only, 0 without a current workshop.
int RemovalContextCode() {
  switch (ContextMode()) {
    case QorCmdAccess::LocalToWorkbench:
      return 1;
    case QorCmdAccess::LocalToWorkshop:
      return 2;
    default:
      return 0;
  }
}

// What is left of starter where it was removed: it records the command and the persistence, and is local
// in mode (none for -1).
QorCmdGhostStarter* MakeGhost(const QorCmdStarter& starter, int mode) {
  // The ghost has the same name as the starter, so a lookup by name along the same path finds it
  // in the starter's place.
  auto* ghost = new QorCmdGhostStarter(starter.GetName(), 0);
  ghost->SetStarterCommandHeaderName(starter.GetCommand());
  ghost->SetStarterPersistence(starter.GetPersistence());
  if (mode >= 0) ghost->MakeLocal(mode, 1);
  return ghost;
}

// The child of group that stands for starter: starter itself when it is one, else the first of its name.
QorCmdAccess* ChildFor(QorCmdContainer& group, QorCmdStarter& starter) {
  // Identity is tried before the name, because a group may hold several children of the same name
  // and the first of them could be the wrong one.
  for (QorCmdAccess* child = group.GetChild(); child; child = child->GetNext())
    if (child == &starter) return child;
  return group.GetChild(starter.GetName());
}

// The placeholder of a section made of one group that holds only it, or null.
QorCmdStarter* SoloPlaceholder(QorCmdContainer* section) {
  // A section with two groups, or with a placeholder beside another starter, gives null. So does a
  // placeholder that sits directly in the section without a group.
  if (!section || section->GetNumberOfChildren() != 1) return nullptr;
  auto* group = AsContainer(section->GetChild());
  if (!group || group->GetNumberOfChildren() != 1 || !IsPlaceholder(group->GetChild())) return nullptr;
  return static_cast<QorCmdStarter*>(group->GetChild());
}

// The names from starter up to its section (starter first), below the frame and the action-bar root.
std::vector<QorString> PathNames(QorCmdAccess* starter, const l_QorApplicationFrame& frame) {
  std::vector<QorString> names;
  for (QorCmdAccess* node = starter; node && node != &frame; node = node->GetParent()) {
    // The action-bar root is left out so that the last name is the section's own, in either
    // layout. A starter Cut in group Edit of section Standard gives Cut, Edit, Standard.
    if (node->GetName() == "AfrActionBarCtn" && node->GetParent() == &frame) break;
    names.push_back(node->GetName());
  }
  return names;
}

// Builds in section the group path of the global starter (names: starter first, section last) and puts a
// ghost of the starter at its end, so that the command stays hidden in the context's own copy.
void AddGhostPath(QorCmdContainer& section, const std::vector<QorString>& names, const QorCmdStarter& starter,
                  bool inWorkbench) {
  int mode = section.IsLocal(QorCmdAccess::LocalToWorkshop) ? 0 : 1;
  QorCmdContainer* level = &section;
  // The last name is the section itself and the first is the starter, so the loop handles the
  // groups between them, outermost first. For Cut, Edit, Standard it runs once, for Edit. For two
  // names it does not run and the ghost goes directly into the section.
  for (int index = static_cast<int>(names.size()) - 2; index >= 1; --index) {
    const QorString& name = names[static_cast<std::size_t>(index)];
    QorCmdAccess* child = level->GetChild(name);
    if (!child) {
      child = new QorCmdContainer(name, 0);
      child->MakeLocal(mode, 1);
      level->AddChild(child);
    }
    level = AsContainer(child);
    // A child that has the group's name but is no container ends the walk, and no ghost is added.
    if (!level) return;
  }
  level->AddChild(MakeGhost(starter, inWorkbench ? QorCmdAccess::LocalToWorkbench : -1));
}

}  // namespace

// Finds the node of root that corresponds to node in container, by position and, when reference is
// given, by name. A null root gives null, so a missing context section needs no test beforehand. A
// null node, or the container itself, gives root.
QorCmdAccess* QorAfrCustomizeServices::MapOnto(QorCmdContainer* container, QorCmdAccess* node,
                                               QorCmdContainer* root, QorCmdAccess* reference) {
  if (!root) return nullptr;
  QorRawCollint structure;
  GetStructureFromInput(container, node, structure);
  QorCmdAccess* found = nullptr;
  GetOutputFromStructure(structure, root, found, reference);
  return found;
}

// Removes a command from both copies of the section, either outright or by putting a ghost in its
// place. Which one happens depends on whether the starters are local and on whether a workbench is
// current. The return codes are those of AddCommand, without the 2.
int QorAfrCustomizeServices::RemoveCommand(QorCmdContainer* container, QorCmdStarter* starter) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !container || !starter || IsRefusedByLock(frame)) return 1;
  if (container->IsNoCusto()) return 3;
  if (IsPlaceholder(starter)) return 1;
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  bool wasUser = false;
  if (PrepareSections(container, section, globalSection, wasUser)) return 1;
  if (!wasUser) MakeLocalForContext(globalSection);
  MakeLocalForContext(section);

  auto* globalStarter = dynamic_cast<QorCmdStarter*>(MapOnto(container, starter, globalSection, nullptr));
  // The starter is also given as reference, because the context's copy may have a different order.
  // The frame-level one is taken by position alone.
  auto* localStarter = dynamic_cast<QorCmdStarter*>(MapOnto(container, starter, section, starter));
  if (!globalStarter) return 1;
  const int code = RemovalContextCode();
  QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
  const bool inWorkbench = workshop && workshop->GetCurrentWorkbench();

  auto* localGroup = localStarter ? AsContainer(localStarter->GetParent()) : nullptr;
  // Here the context's starter belongs to the workbench while the frame-level one is local to
  // nothing, so the command is a standard one. A ghost replaces the context's starter, and
  // clearing localStarter makes the frame-level step below leave a ghost too.
  if (localGroup && localStarter->IsLocal(QorCmdAccess::LocalToWorkbench) &&
      !globalStarter->IsLocal(QorCmdAccess::LocalToWorkshop) &&
      !globalStarter->IsLocal(QorCmdAccess::LocalToWorkbench)) {
    CleanStarterInContainer(section, localGroup, localStarter, 1, code);
    localStarter = nullptr;
  } else if (!localStarter) {
    // The context's copy hides the standard command with a ghost along the same group path.
    QorFrmContext* context = QorFrmContext::GetContext();
    std::vector<QorString> names = PathNames(globalStarter, *frame);
    if (context && !context->GetWorkshopName().IsEmpty() && section && names.size() >= 2 &&
        section->GetName() == names.back())
      AddGhostPath(*section, names, *globalStarter, inWorkbench);
  }
  if (auto* globalGroup = AsContainer(globalStarter->GetParent())) {
    // In a workbench the frame-level starter is taken out for good only if the context's starter
    // is still to be removed below. Otherwise a ghost local to the workbench takes its place.
    if (inWorkbench)
      CleanStarterInContainer(globalSection, globalGroup, globalStarter, localStarter ? 0 : 1, 1);
    else
      CleanStarterInContainer(globalSection, globalGroup, globalStarter, 0, code);
  }
  if (localStarter)
    if (auto* group = AsContainer(localStarter->GetParent()))
      CleanStarterInContainer(section, group, localStarter, 0, code);

  // Both sections are looked at after the removals and before the save, so a placeholder that had
  // to be added is saved with the section.
  PopulateOrRefreshEmptySectionIfNeeded(globalSection);
  PopulateOrRefreshEmptySectionIfNeeded(section);
  SaveSections(globalSection, section);
  return 0;
}

// Takes starter out of group. With ghost set a ghost replaces it and the number of children stays
// the same. Otherwise the child is removed, or, when it was the group's only one, the case is
// settled by the kind of section: see the branches below. code is a value of RemovalContextCode.
void QorAfrCustomizeServices::CleanStarterInContainer(QorCmdContainer* section, QorCmdContainer* group,
                                                      QorCmdStarter* starter, int ghost, int code) {
  if (!section || !group || !starter) return;
  if (ghost) {
    QorCmdAccess* replaced = ChildFor(*group, *starter);
    if (!replaced) return;
    int mode = code == 1 ? QorCmdAccess::LocalToWorkbench : code == 2 ? QorCmdAccess::LocalToWorkshop : -1;
    // The ghost is inserted before the old child and only then is that child removed: the child
    // marks the position, and the ghost takes its data from the starter, which the removal may
    // release.
    group->AddChild(MakeGhost(*starter, mode), replaced);
    group->RemoveChild(replaced);
    return;
  }
  if (group->GetNumberOfChildren() == 1) {
    if (Private::IsAnOldToolbar(section)) {
      // The toolbar keeps its last button as its placeholder.
      if (auto* last = dynamic_cast<QorCmdStarter*>(group->GetChild()))
        last->SetCommand(PlaceholderCommand, 0);
      return;
    }
    if (group != section) {
      // The group would be left empty: the branch of the section that holds it goes.
      QorCmdAccess* branch = group;
      while (branch && branch->GetParent() != section) branch = branch->GetParent();
      if (branch) section->RemoveChild(branch);
      return;
    }
  }
  // A starter that sits directly in its section simply goes; an emptied section is dealt with afterwards.
  if (QorCmdAccess* child = ChildFor(*group, *starter)) group->RemoveChild(child);
}

// Removes a group left empty together with the parents that held nothing else. If the section
// holds A and B, and B holds just the empty C, then B goes with C inside it. If B is the section's
// only child, nothing is removed.
void QorAfrCustomizeServices::CleanEmptyFatherGroup(QorCmdContainer* section, QorCmdContainer* group) {
  if (!section || !group || section == group || Private::IsAnOldToolbar(section) || group->GetChild()) return;
  QorCmdAccess* node = group;
  for (;;) {
    auto* parent = AsContainer(node->GetParent());
    if (!parent) return;
    if (parent->GetNumberOfChildren() >= 2) {
      parent->RemoveChild(node);
      return;
    }
    // The climb stops here and the section keeps its last, empty group, which
    // PopulateOrRefreshEmptySectionIfNeeded can use to hold a placeholder.
    if (parent == section) return;
    node = parent;
  }
}

// Clears the way for a new group in a section that shows just a placeholder. A placeholder local
// to the context is removed, and a standard one is hidden so that it can be shown again.
void QorAfrCustomizeServices::CleanGlobalGroupIfOnlyGroupWithOnlyNoCmd(QorCmdContainer* section) {
  QorCmdStarter* placeholder = SoloPlaceholder(section);
  if (!placeholder) return;
  if (!placeholder->IsLocal(QorCmdAccess::LocalToWorkshop) &&
      !placeholder->IsLocal(QorCmdAccess::LocalToWorkbench))
    placeholder->SetDisplayWithCustomizationFlag(0);
  else
    placeholder->GetParent()->RemoveChild(placeholder);
}

// Deals with a section that has no displayed command left. The fixed section gets its placeholder
// back, and another section directly below the frame has its views cleared. Hidden starters and
// ghosts do not count as commands, but a visible placeholder does, so a second call adds nothing.
void QorAfrCustomizeServices::PopulateOrRefreshEmptySectionIfNeeded(QorCmdContainer* section) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!section || !frame || Private::IsAnOldToolbar(section)) return;
  QorListValQorString commands;
  Private::GetAllComandsOfSection(section, commands, 0);
  if (!commands.IsEmpty()) return;
  if (section->GetName() != FixedSectionName) {
    if (section->GetParent() == frame) section->ClearViews(1);
    return;
  }
  QorCmdContainer* receiver = nullptr;
  for (QorCmdAccess* child = section->GetChild(); child && !receiver; child = child->GetNext())
    receiver = AsContainer(child);
  if (!receiver) {
    receiver = new QorCmdContainer(UserGroupName, 0);
    section->AddChild(receiver);
  } else if (QorCmdStarter* placeholder = FindPlaceholder(section)) {
    // Shows again a placeholder that was hidden when a command or group was added, instead of
    // making another one.
    placeholder->SetDisplayWithCustomizationFlag(1);
    return;
  }
  auto* placeholder = new QorCmdStarter("NoCmdStarter", 0);
  if (int mode = ContextMode(); mode >= 0) placeholder->MakeLocal(mode, 1);
  placeholder->SetCommand(PlaceholderCommand, 0);
  receiver->AddChild(placeholder);
  if (!QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() && section->GetParent() == frame)
    section->FillViews(frame->GetApplicationDocument());
}

// Removes a group from both copies of the section, then the parents this leaves empty. The group
// must be found in the context's section too if there is one, otherwise nothing is removed and 1
// is returned.
int QorAfrCustomizeServices::RemoveGroup(QorCmdContainer* container, QorCmdContainer* group) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !container || !group || IsRefusedByLock(frame)) return 1;
  if (container->IsNoCusto()) return 3;
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  bool wasUser = false;
  if (PrepareSections(container, section, globalSection, wasUser)) return 1;
  auto* globalGroup = AsContainer(MapOnto(container, group, globalSection, nullptr));
  auto* localGroup = AsContainer(MapOnto(container, group, section, group));
  // The section itself is no group of its own.
  if (!globalGroup || globalGroup == globalSection || (section && (!localGroup || localGroup == section)))
    return 1;
  // The parents are fetched before the removal, because the groups may be gone afterwards and the
  // clean-up still needs them.
  auto* globalParent = AsContainer(globalGroup->GetParent());
  auto* localParent = localGroup ? AsContainer(localGroup->GetParent()) : nullptr;
  if (!globalParent || (section && !localParent)) return 1;

  if (!wasUser) MakeLocalForContext(globalSection);
  globalParent->RemoveChild(globalGroup);
  if (localGroup) {
    MakeLocalForContext(section);
    localParent->RemoveChild(localGroup);
  }
  CleanEmptyFatherGroup(globalSection, globalParent);
  CleanEmptyFatherGroup(section, localParent);
  PopulateOrRefreshEmptySectionIfNeeded(globalSection);
  PopulateOrRefreshEmptySectionIfNeeded(section);
  SaveSections(globalSection, section);
  return 0;
}

// Removes the direct children of group that weigh less than 0.5: one of weight 0.4 goes, one of
// 0.5 stays. Each goes through RemoveGroup or RemoveCommand, and so is saved by itself. The
// answers of these calls are not passed on: 0 means that the children were gone through.
int QorAfrCustomizeServices::RemoveLightweightAccessInGroup(QorCmdContainer* group) {
  QorCmdContainer* iGroup = group;
  if (QOR_CHECK_POINTER_FAILED(iGroup)) return 1;
  QorCmdAccess* pParentAccess = group->GetParent();
  if (QOR_CHECK_POINTER_FAILED(pParentAccess)) return 1;
  QorCmdContainer* pParentSection = AsContainer(pParentAccess);
  if (QOR_CHECK_POINTER_FAILED(pParentSection)) return 1;
  if (IsRefusedByLock(l_QorApplicationFrame::GetFrame())) return 1;
  QorCmdAccess* next = nullptr;
  for (QorCmdAccess* child = group->GetChild(); child; child = next) {
    // A removal may release the child, and the group with its last child.
    next = child->GetNext();
    if (child->GetWeight() >= 0.5f) continue;
    if (auto* inner = AsContainer(child))
      RemoveGroup(pParentSection, inner);
    else if (auto* starter = dynamic_cast<QorCmdStarter*>(child))
      RemoveCommand(pParentSection, starter);
  }
  return 0;
}

// Sets the weight of node and of everything below it. Callers pass 0 for withSiblings to leave the
// neighbours of node alone, while the recursion passes 1 because all the children of a node are
// meant.
void QorAfrCustomizeServices::SetAllChildrenWeight(QorCmdAccess*& node, float weight, int withSiblings) {
  for (QorCmdAccess* current = node; current; current = withSiblings ? current->GetNext() : nullptr) {
    current->SetWeight(weight);
    if (QorCmdAccess* child = current->GetChild()) SetAllChildrenWeight(child, weight, 1);
  }
}

// Adds a ready-made group to the section. The caller's own object goes into the frame-level
// section and a clone of it into the context's. The return codes are those of RemoveGroup.
int QorAfrCustomizeServices::AddGroup(QorCmdContainer* container, QorCmdContainer*& group,
                                      QorCmdContainer* parentGroup, QorCmdAccess* access, float weight) {
  if (!container || !l_QorApplicationFrame::GetFrame() || !group) return 1;
  if (IsRefusedByLock(l_QorApplicationFrame::GetFrame())) return 1;
  if (container->IsNoCusto()) return 3;
  // A group that already has a parent is in use elsewhere in a tree and cannot be inserted a
  // second time.
  if (group->GetParent()) return 1;
  if (parentGroup && access && access->GetParent() != parentGroup) return 1;
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  bool wasUser = false;
  if (PrepareSections(container, section, globalSection, wasUser)) return 1;
  QorSmartPtr<QorCmdContainer> copy;
  if (section) {
    // Cloned while the group is still outside the tree. The smart pointer keeps the clone until
    // the context's section has accepted it, so it is released on the returns before that.
    copy = QorAdopt(AsContainer(group->Clone(1, nullptr)));
    if (!copy) return 1;
  }
  QorCmdAccess* node = group;
  SetAllChildrenWeight(node, weight, 0);
  if (copy) {
    node = copy.get();
    SetAllChildrenWeight(node, weight, 0);
  }

  // The parent is the given group, else the parent of the insertion point, else the container,
  // whose empty path maps to the sections themselves.
  QorCmdAccess* parent = parentGroup ? parentGroup : access ? access->GetParent() : container;
  if (!parent) return 1;
  auto* globalParent = AsContainer(MapOnto(container, parent, globalSection, nullptr));
  auto* localParent = AsContainer(MapOnto(container, parent, section, nullptr));
  if (!globalParent || (section && !localParent)) return 1;
  QorCmdAccess *globalAccess = nullptr, *localAccess = nullptr;
  // A placeholder as insertion point means append, so both mapped points stay null.
  if (access && !IsPlaceholder(access)) {
    globalAccess = MapOnto(container, access, globalSection, nullptr);
    localAccess = MapOnto(container, access, section, nullptr);
  }
  // The placeholder about to go cannot be the place to insert before.
  for (auto [inSection, before] : {std::pair{globalSection, &globalAccess}, std::pair{section, &localAccess}})
    if (QorCmdStarter* placeholder = SoloPlaceholder(inSection); placeholder && *before == placeholder)
      *before = placeholder->GetNext();
  // Runs after the mapping, since removing a placeholder would shift the positions used there.
  CleanGlobalGroupIfOnlyGroupWithOnlyNoCmd(globalSection);
  CleanGlobalGroupIfOnlyGroupWithOnlyNoCmd(section);

  if (!InsertInto(*globalParent, group, globalAccess)) return 1;
  if (!wasUser) MakeLocalForContext(globalSection);
  if (localParent && InsertInto(*localParent, copy.get(), localAccess)) {
    copy.Detach();
    MakeLocalForContext(section);
  }
  SaveSections(globalSection, section);
  return 0;
}

namespace {

// While it lives, the action bar's view is not rebuilt for each step of an edit.
class QorActionBarEdit {
 public:
  QorActionBarEdit() {
    QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer();
    QorCmdContainerRep* rep = root ? QorGetRep(root) : nullptr;
    // The view is null when there is no root container, no representation or no such interface,
    // and the guard then does nothing. Holding the pointer makes sure that the destructor ends the
    // edit on the view where it was begun.
    _view = QorQuery<QorIAfrActionBarV3>(rep ? rep->GetContainerView() : nullptr, IID_QorIAfrActionBarV3);
    if (_view) _view->SetEditInProgress(true);
  }
  ~QorActionBarEdit() {
    if (_view) _view->SetEditInProgress(false);
  }
  // A copy would end the edit early, when the first of the two is destroyed.
  QorActionBarEdit(const QorActionBarEdit&) = delete;
  QorActionBarEdit& operator=(const QorActionBarEdit&) = delete;

 private:
  QorSmartPtr<QorIAfrActionBarV3> _view;
};

// Where a new section goes at frame level when no reference places it; null when that container is missing.
QorCmdContainer* FrameLevelFor(const QorCmdContainer& section, l_QorApplicationFrame& frame) {
  // Action pad sections go directly below the frame even when the action-bar root container is on.
  if (!QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() ||
      section.GetRepresentationType() == "AfrActionPadSection")
    return &frame;
  return QorAfrAccessServices::GetActionBarRootContainer();
}

// Takes section out of its parent's children; the reference it held there is the caller's from now on.
void Unlink(QorCmdContainer& section) {
  QorCmdAccess* removed = nullptr;
  if (QorCmdAccess* parent = section.GetParent()) parent->RemoveChild(&section, &removed);
}

// Recognises the pair left by CloneAndChainNoUserSection: the user's section followed directly by
// its standard copy of the same name.
bool IsCustomisedStandard(const QorCmdContainer& section) {
  return section.GetNext() && section.GetNext()->GetName() == section.GetName();
}

void RetitleOnScreen(QorCmdContainer* section, const QorUnicodeString& title) {
  QorCmdContainerRep* rep = section ? QorGetRep(section) : nullptr;
  // A section without a representation or toolbar is skipped, because its title in the model is
  // already set.
  if (QorDlgToolBar* toolbar = rep ? rep->GetDlgToolBar() : nullptr) toolbar->SetTitle(title);
}

}  // namespace

// Puts a new section at frame level and, when there is a target, a clone of it in the workbench,
// the workshop or the global workshop. The clone is passed back in localCopy, which stays null if
// there is no target.
int QorAfrCustomizeServices::AddSection(QorCmdContainer* newSection, QorCmdContainer*& localCopy,
                                        QorCmdContainer* reference, QorCmdWorkshop* workshop,
                                        QorCmdWorkbench* workbench) {
  // Declared first so that its destructor ends the edit on each return below.
  QorActionBarEdit edit;
  localCopy = nullptr;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!newSection || !frame || newSection->GetParent() || IsRefusedByLock(frame)) return 1;
  // A section made for no context belongs to every one: the global workshop keeps it, which is the place
  // the preference tree has for it, and the frame shows it in every run.
  const bool everyContext = !workbench && !workshop;
  // The workbench takes precedence when both are given.
  QorCmdContainer* target = workbench ? static_cast<QorCmdContainer*>(workbench) : workshop;
  if (everyContext) target = frame->GetGlobalWorkshop();
  QorCmdContainer *referenceSection = nullptr, *referenceGlobal = nullptr;
  Private::GetSectionAndGlobalSection(reference, referenceSection, referenceGlobal);
  // A null reference is allowed and means the end of the list, but a given one must exist at frame
  // level.
  if (reference && !referenceGlobal) return 1;
  // The place at frame level is known before anything changes: a section that cannot go there is refused.
  QorCmdAccess* globalParent =
      referenceGlobal ? referenceGlobal->GetParent() : FrameLevelFor(*newSection, *frame);
  if (!globalParent) return 1;

  const int mode = workbench ? QorCmdAccess::LocalToWorkbench : QorCmdAccess::LocalToWorkshop;
  // The local copy keeps where the user put the section, for the frame to put it back there when the
  // context is entered again, in this run or the next: the reference may have no copy in the target.
  if (reference) newSection->SetPlaceBefore(reference->GetName());
  if (target) {
    localCopy = AsContainer(newSection->Clone(1, nullptr));
    if (!localCopy) return 1;
    if (!everyContext) MakeUnitWholeSectionGroupLocal(localCopy, static_cast<QorCmdAccess::LocalMode>(mode));
    // When the reference has no copy in the target the clone is appended there, and its place is
    // known from SetPlaceBefore alone.
    QorCmdAccess* before = reference ? AsContainer(target->GetChild(reference->GetName())) : nullptr;
    target->AddChild(localCopy, before);
    localCopy->SetActive(1);
  }
  if (target && !everyContext)
    MakeUnitWholeSectionGroupLocal(newSection, static_cast<QorCmdAccess::LocalMode>(mode));
  globalParent->AddChild(newSection, referenceGlobal);
  newSection->SetActive(1);
  // The local copy is preferred for saving, since its branch starts at a workshop or workbench and
  // GetBranch can place it in the preference tree.
  Private::SaveCustomization(localCopy ? localCopy : newSection);
  return 0;
}

// Takes a section of the user's own out of the tree. The detached copies are handed over in
// removed, the frame-level one first.
int QorAfrCustomizeServices::RemoveSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) {
  if (!l_QorApplicationFrame::GetFrame() || !section || IsRefusedByLock(l_QorApplicationFrame::GetFrame()))
    return 1;
  QorCmdContainer *local = nullptr, *global = nullptr;
  Private::GetSectionAndGlobalSection(section, local, global);
  if (!global || global->GetPersistence() != 0) return 1;
  // A customised standard section is restored, not removed: its standard copy follows one of its copies.
  if (IsCustomisedStandard(*global) || (local && IsCustomisedStandard(*local))) return 1;
  if (!DetachSectionsFromModel(global, local, false)) return 1;
  removed.Append(global);
  if (local) removed.Append(local);
  return 0;
}

int QorAfrCustomizeServices::RenameSection(QorCmdContainer* section, QorUnicodeString title) {
  if (!l_QorApplicationFrame::GetFrame() || !section || IsRefusedByLock(l_QorApplicationFrame::GetFrame()))
    return 1;
  if (section->IsNoCusto()) return 3;
  QorCmdContainer *local = nullptr, *global = nullptr;
  bool wasUser = false;
  if (PrepareSections(section, local, global, wasUser)) return 1;
  // Unlike in AddCommand, wasUser is not consulted: a renamed section becomes local to the context
  // even if it was the user's before.
  MakeLocalForContext(global);
  MakeLocalForContext(local);
  global->SetTitle(title, 0);
  if (local) local->SetTitle(title, 0);
  SaveSections(global, local);
  // Done after SaveSections, which may have filled in local with a new copy.
  RetitleOnScreen(global, title);
  RetitleOnScreen(local, title);
  return 0;
}

int QorAfrCustomizeServices::RestoreSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) {
  if (!l_QorApplicationFrame::GetFrame() || !section || IsRefusedByLock(l_QorApplicationFrame::GetFrame()))
    return 1;
  QorCmdContainer *local = nullptr, *global = nullptr;
  Private::GetSectionAndGlobalSection(section, local, global);
  if (!global || global->GetPersistence() != 0) return 1;
  return RestoreUserSections(global, local, section->GetRepresentationType(), removed);
}

// Restores the user's sections of the frame-level list one after the other. A failure ends the
// walk with 1, and the sections restored up to then stay restored and are in removed.
int QorAfrCustomizeServices::RestoreAllSections(QorListPtrQorBaseUnknown& removed) {
  if (!l_QorApplicationFrame::GetFrame() || IsRefusedByLock(l_QorApplicationFrame::GetFrame())) return 1;
  QorCmdAccess* next = nullptr;
  for (QorCmdAccess* node = Private::GetSectionsMergedInGlobalWorkshop(); node; node = next) {
    // Restoring takes the section out of this list: its successor is known first.
    next = node->GetNext();
    auto* section = AsContainer(node);
    // This also skips the standard copies that follow the customised sections in the same list.
    if (!section || section->GetPersistence() != 0) continue;
    QorCmdContainer *local = nullptr, *global = nullptr;
    Private::GetSectionAndGlobalSection(section, local, global);
    if (!global || global->GetPersistence() != 0) return 1;
    if (RestoreUserSections(global, local, section->GetRepresentationType(), removed)) return 1;
  }
  return 0;
}

// Takes the user's copies out of the tree and, for an old-style toolbar on screen, gives the
// toolbar to the standard copy. A section without a standard copy just disappears.
int QorAfrCustomizeServices::RestoreUserSections(QorCmdContainer* global, QorCmdContainer* local,
                                                 const QorString& representationType,
                                                 QorListPtrQorBaseUnknown& removed) {
  // The standard copy and the display state are read before the detaching, which cuts the link to
  // the next section.
  auto* standard = IsCustomisedStandard(*global) ? AsContainer(global->GetNext()) : nullptr;
  const bool globalDisplayed = global->IsDisplayed();
  QorCmdContainerRep* rep = globalDisplayed ? QorGetRep(global) : nullptr;
  QorDlgToolBar* toolbar = rep ? rep->GetDlgToolBar() : nullptr;
  const bool localDisplayed = local && local->IsDisplayed();
  if (!DetachSectionsFromModel(global, local, true)) return 1;

  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorPalette* palette = QorGetPalette(global);
  if (globalDisplayed && palette && representationType.IsEmpty()) {
    if (standard) {
      // The standard copy takes over the toolbar on screen.
      palette->DeleteButtons(0, 1, 0);
      standard->AddView(1, palette->GetPosition());
      QorGetPalette(standard)->CreateButtons(frame->GetApplicationDocument(), standard, toolbar, 0);
      if (!standard->IsDisplayed()) standard->Show(frame->GetApplicationDocument());
    } else {
      palette->DeleteButtons(0, 0, 0);
    }
  }
  // The user had hidden the section, so the standard copy that takes its place is hidden as well.
  if (!globalDisplayed && standard) standard->Hide(1);
  if (localDisplayed && QorGetPalette(local)) QorGetPalette(local)->DeleteButtons(1, 0, 0);
  removed.Append(global);
  if (local) removed.Append(local);
  return 0;
}

// Removes both copies from the tree and the saved one from the preferences. False means that
// nothing was changed.
bool QorAfrCustomizeServices::DetachSectionsFromModel(QorCmdContainer* globalSection,
                                                      QorCmdContainer* section, bool transactional) {
  if (!globalSection || !l_QorApplicationFrame::GetFrame()) return false;
  QorCmdContainer* pParentOfSection = nullptr;
  // The parent is checked before the first change, so that a failure leaves the tree and the
  // preferences as they were.
  if (transactional && QorSYPProject_ActionBar_V3_NoVersionning::GetActiveValue()) {
    pParentOfSection = AsContainer(globalSection->GetParent());
    if (QOR_CHECK_POINTER_FAILED(pParentOfSection)) return false;
  }
  // The branch of a saved section is known only while the section is in the tree.
  Private::DelSavedCustomization(section ? section : globalSection);
  if (section) Unlink(*section);
  if (pParentOfSection) pParentOfSection->BeginTransaction();
  // The transaction covers the frame-level removal alone, because it is opened on that section's
  // parent.
  Unlink(*globalSection);
  if (pParentOfSection) pParentOfSection->EndTransaction();
  return true;
}

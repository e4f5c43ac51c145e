#include "QorAfrCustomizeServices.h"

#include <vector>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrFeatures.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorFrmContext.h"
#include "QorMsgCatalog.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrCustomizeServices"

namespace {

using Private = QorAfrCustomizePrivateServices;

constexpr const char* UserGroupName = "UserCustoGroup";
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

bool IsFrameLevel(const QorCmdContainer& section, const l_QorApplicationFrame& frame) {
  const QorCmdAccess* parent = section.GetParent();
  if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated())
    return parent && parent->GetParent() == &frame;
  return parent == &frame;
}

// Gives node and every standard node below it persistence 0.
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
  if (insertionPoint == placeholder) insertionPoint = placeholder->GetNext();
  if (QorCmdAccess* parent = placeholder->GetParent()) parent->RemoveChild(placeholder);
}

int PositionAmongChildren(const QorCmdAccess& parent, const QorCmdAccess* node) {
  int position = 1;
  for (QorCmdAccess* child = parent.GetChild(); child; child = child->GetNext(), ++position)
    if (child == node) return position;
  return 0;
}

QorCmdAccess* FindBelowByName(QorCmdContainer& root, const QorString& name) {
  std::vector<QorCmdAccess*> resume;
  QorCmdAccess* node = root.GetChild();
  while (node || !resume.empty()) {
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
  if (int mode = ContextMode(); mode >= 0) starter->MakeLocal(mode, 1);
  starter->SetCommand(command, 0);
  return starter;
}

// Inserts node into group before insertionPoint (at the end when there is none, or when it is no child of
// group); false when the group refuses it.
bool InsertInto(QorCmdContainer& group, QorCmdAccess* node, QorCmdAccess* insertionPoint) {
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

int QorAfrCustomizeServices::PrepareSections(QorCmdContainer* container, QorCmdContainer*& section,
                                             QorCmdContainer*& globalSection, bool& wasUser) {
  section = globalSection = nullptr;
  Private::GetSectionAndGlobalSection(container, section, globalSection);
  wasUser = globalSection && globalSection->GetPersistence() == 0;
  if (QorSYPProject_ActionBar_V3_NoVersionning::GetActiveValue()) {
    if (!globalSection) return 1;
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

void QorAfrCustomizeServices::CloneAndChainNoUserSection(QorCmdContainer*& section) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!section || !frame || section->GetPersistence() == 0) return;
  QorCmdContainer* global = nullptr;
  if (IsToolLineActive() && !IsFrameLevel(*section, *frame))
    global = Private::GetSectionMergedInGlobalWorkshop(section->GetName());
  auto* parent = AsContainer(section->GetParent());
  auto clone = QorAdopt(AsContainer((global ? global : section)->Clone(1, nullptr)));
  if (clone && parent) {
    QorCmdContainer* standard = clone.get();
    if (!global) {
      // The section stays in place as the user's; its standard copy follows it.
      parent->AddChild(clone.Detach(), section->GetNext());
    } else {
      QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
      QorCmdWorkbench* workbench = workshop ? workshop->GetCurrentWorkbench() : nullptr;
      if (workbench && parent == workshop && workshop->GetWorkbench())
        workbench->AddChild(clone.Detach());
      else
        parent->AddChild(clone.Detach(), section);
      section = standard;
    }
    if (Private::IsAnOldToolbar(section)) standard->SetRepresentationType("AfrDialogRepType");
  }
  MakeUsers(*section);
}

void QorAfrCustomizeServices::MakeUnitWholeSectionGroupLocal(QorCmdContainer*& node,
                                                             QorCmdAccess::LocalMode mode) {
  if (!node) return;
  node->MakeLocal(mode, 0);
  if (QorCmdContainer* first = AsContainer(node->GetChild())) first->MakeLocal(mode, 1);
}

void QorAfrCustomizeServices::MakeLocalForContext(QorCmdContainer* node) {
  int mode = ContextMode();
  if (mode >= 0) MakeUnitWholeSectionGroupLocal(node, static_cast<QorCmdAccess::LocalMode>(mode));
}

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
  auto map = [&](QorCmdAccess* node, QorCmdAccess*& inGlobal, QorCmdAccess*& inLocal) {
    QorRawCollint structure;
    GetStructureFromInput(container, node, structure);
    GetOutputFromStructure(structure, globalSection, inGlobal, nullptr);
    GetOutputFromStructure(structure, section, inLocal, nullptr);
  };
  if (group) {
    QorCmdAccess *inGlobal = nullptr, *inLocal = nullptr;
    map(group, inGlobal, inLocal);
    globalGroup = AsContainer(inGlobal);
    localGroup = AsContainer(inLocal);
  }
  if (access) map(access, globalAccess, localAccess);
}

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
    inSection->AddChild(made);
    if (inSection->IsLocal(QorCmdAccess::LocalToWorkbench))
      MakeUnitWholeSectionGroupLocal(made, QorCmdAccess::LocalToWorkbench);
    if (inSection->IsLocal(QorCmdAccess::LocalToWorkshop))
      MakeUnitWholeSectionGroupLocal(made, QorCmdAccess::LocalToWorkshop);
    return made;
  };
  globalTargetGroup = target(globalSection, globalGroup, globalAccess);
  if (globalTargetGroup && globalTargetGroup->GetName().SearchSubString("ActionPadCont") >= 0)
    name = globalTargetGroup->GetName();
  if (section) localTargetGroup = target(section, localGroup, localAccess);
  if (Private::IsAnOldToolbar(globalSection)) {
    globalTargetGroup = globalSection;
    localTargetGroup = section;
  }
}

void QorAfrCustomizeServices::GetPreviousChild(QorCmdAccess* container, QorCmdAccess* child,
                                               QorCmdAccess*& previous) {
  if (!container) return;
  previous = nullptr;
  for (QorCmdAccess* node = container->GetChild(); node && node != child; node = node->GetNext())
    previous = node;
}

int QorAfrCustomizeServices::AddCommand(QorCmdContainer* container, QorString command, QorCmdContainer* group,
                                        QorCmdAccess* access, float weight, QorString starterName) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !container || command.IsEmpty()) return 1;
  if (container->IsNoCusto()) return 3;
  if (command == PlaceholderCommand) return 1;
  if (group && access && access->GetParent() != group) return 1;

  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  bool wasUser = false;
  if (PrepareSections(container, section, globalSection, wasUser)) return 1;
  QorCmdContainer *globalGroup = nullptr, *localGroup = nullptr;
  QorCmdAccess *globalAccess = nullptr, *localAccess = nullptr;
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
  if (!placeholderReplaced && !IsToolLineActive() && CanAddCommand(command, globalTarget) == 0) return 2;

  const QorString& name = starterName.IsEmpty() ? command : starterName;
  if (section && localTarget) {
    QorSmartPtr<QorCmdStarter> starter = MakeStarter(name, command, weight);
    if (!InsertInto(*localTarget, starter.get(), localAccess)) return 1;
    starter.Detach();
    MakeLocalForContext(section);
  }
  QorSmartPtr<QorCmdStarter> starter = MakeStarter(name, command, weight);
  if (!InsertInto(*globalTarget, starter.get(), globalAccess)) return 1;
  starter.Detach();
  if (!wasUser) MakeLocalForContext(globalSection);

  QorCmdContainer* context = ContextContainer();
  if (!context || section) {
    Private::SaveCustomization(section ? section : globalSection);
    return 0;
  }
  // The context has no copy of the section yet: it gets one, which is what the preference tree keeps.
  auto copy = QorAdopt(AsContainer(globalSection->Clone(1, nullptr)));
  MakeLocalForContext(copy.get());
  if (FAILED(context->AddChild(copy.get()))) return 1;
  Private::SaveCustomization(copy.Detach());
  return 0;
}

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

int QorAfrCustomizeServices::ChangePriority(QorCmdContainer* container, QorCmdStarter* starter,
                                            float weight) {
  if (!l_QorApplicationFrame::GetFrame() || !container || !starter) return 1;
  if (container->IsNoCusto()) return 3;
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  Private::GetSectionAndGlobalSection(container, section, globalSection);
  CloneAndChainNoUserSection(globalSection);
  if (!globalSection) return 1;
  CloneAndChainNoUserSection(section);
  MakeLocalForContext(globalSection);
  MakeLocalForContext(section);

  QorRawCollint structure;
  GetStructureFromInput(container, starter, structure);
  QorCmdAccess *inGlobal = nullptr, *inLocal = nullptr;
  GetOutputFromStructure(structure, globalSection, inGlobal, nullptr);
  GetOutputFromStructure(structure, section, inLocal, nullptr);
  auto* globalStarter = dynamic_cast<QorCmdStarter*>(inGlobal);
  if (!globalStarter) return 1;
  globalStarter->SetWeight(weight);
  if (auto* localStarter = dynamic_cast<QorCmdStarter*>(inLocal)) localStarter->SetWeight(weight);
  Private::SaveCustomization(section ? section : globalSection);
  return 0;
}

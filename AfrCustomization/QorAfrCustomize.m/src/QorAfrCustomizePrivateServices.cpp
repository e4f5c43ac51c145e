#include "QorAfrCustomizePrivateServices.h"

#include <vector>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorPalette.h"
#include "QorSettingRepository.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrCustomizePrivateServices"

namespace {

bool ContainsActionBar(const QorString& representationType) {
  return representationType.SearchSubString("ActionBar") >= 0;
}

QorCmdContainer* AsContainer(QorCmdAccess* node) {
  return dynamic_cast<QorCmdContainer*>(node);
}

QorCmdAccess* FindByName(QorCmdAccess* first, const QorString& name) {
  for (QorCmdAccess* node = first; node; node = node->GetNext())
    if (node->GetName() == name) return node;
  return nullptr;
}

// The container whose children are the global sections: the action-bar root container when that layout is
// on (null when the frame has none), else the frame.
QorCmdContainer* GlobalSectionsRoot(l_QorApplicationFrame& frame) {
  if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated())
    return QorAfrAccessServices::GetActionBarRootContainer();
  return &frame;
}

// The node before node in the chain starting at first; found tells whether node is in that chain.
QorCmdAccess* PreviousInChain(QorCmdAccess* first, const QorCmdAccess* node, bool& found) {
  QorCmdAccess* previous = nullptr;
  for (QorCmdAccess* member = first; member; member = member->GetNext()) {
    if (member == node) {
      found = true;
      return previous;
    }
    previous = member;
  }
  found = false;
  return nullptr;
}

bool IsMatchingStarter(QorCmdAccess* node, const QorString& id) {
  auto* starter = dynamic_cast<QorCmdStarter*>(node);
  if (!starter || !starter->IsDisplayedWithCustomization()) return false;
  QorCommandHeader* header = starter->GetHeader(1);
  return header && header->GetID() == id;
}

// The search order of GetCorrespondingStructure: every node of a sibling list first, then the children of
// its last node, then those of the one before it, and so on. The recursion goes as deep as the tree, never
// as long as a sibling list.
QorCmdStarter* FindStarterInChain(QorCmdAccess* first, const QorString& id) {
  std::vector<QorCmdAccess*> chain;
  for (QorCmdAccess* node = first; node; node = node->GetNext()) {
    if (IsMatchingStarter(node, id)) return static_cast<QorCmdStarter*>(node);
    chain.push_back(node);
  }
  for (auto node = chain.rbegin(); node != chain.rend(); ++node)
    if (QorCmdStarter* found = (*node)->GetChild() ? FindStarterInChain((*node)->GetChild(), id) : nullptr)
      return found;
  return nullptr;
}

QorCmdAccess* Entry(const QorRawCollPV& branch, int position) {
  return static_cast<QorCmdAccess*>(branch[position]);
}

// A path holder: the frame's copy of node, of the same kind, without children, menu or workbenches.
QorCmdAccess* CopyOf(const QorCmdAccess& node) {
  if (auto* workshop = dynamic_cast<const QorCmdWorkshop*>(&node)) return new QorCmdWorkshop(*workshop);
  if (auto* workbench = dynamic_cast<const QorCmdWorkbench*>(&node)) return new QorCmdWorkbench(*workbench);
  if (auto* bottom = dynamic_cast<const QorAfrBottomToolbar*>(&node)) return new QorAfrBottomToolbar(*bottom);
  if (auto* container = dynamic_cast<const QorCmdContainer*>(&node)) return new QorCmdContainer(*container);
  return nullptr;
}

// The saved node: a whole copy of the live one, marked as the user's.
QorCmdAccess* SavedCopyOf(const QorCmdAccess& node) {
  QorCmdAccess* copy = node.Clone(1, nullptr);
  copy->SetPersistence(0);
  return copy;
}

// The menu entry of a branch: a copy holding the path, or the saved menu itself when it is the access.
QorCmdContainer* MenuCopyOf(const QorCmdAccess& menu, const QorCmdAccess* access) {
  return static_cast<QorCmdContainer*>(&menu == access ? SavedCopyOf(menu) : CopyOf(menu));
}

void AppendWorkshopEntries(QorRawCollPV& branch, QorCmdAccess* workshop, QorCmdAccess* menu,
                           QorCmdAccess* workbench, QorCmdAccess* workbenchMenu) {
  branch.Append(workshop);
  branch.Append(menu);
  branch.Append(workbench);
  branch.Append(workbenchMenu);
}

// Entries 1 to 4 of the branch of a node whose top ancestor is top; false when top is none of the roots
// that can be saved.
bool AppendEntriesForTop(QorRawCollPV& branch, QorCmdAccess* top, QorCmdWorkshop* workshop,
                         QorCmdWorkbench* workbench, bool toolLine, bool underWorkbench) {
  QorCmdWorkshop* global = QorApplicationFrame::GetGlobalWorkshop();
  if (top == workshop) {
    AppendWorkshopEntries(branch, workshop, nullptr, underWorkbench ? workbench : nullptr, nullptr);
  } else if (top == workshop->GetMenu()) {
    AppendWorkshopEntries(branch, workshop, top, nullptr, nullptr);
  } else if (global && top == global) {
    if (underWorkbench)
      AppendWorkshopEntries(branch, workshop, nullptr, workbench, nullptr);
    else if (toolLine && !workbench)
      AppendWorkshopEntries(branch, workshop, nullptr, nullptr, nullptr);
    else
      AppendWorkshopEntries(branch, global, nullptr, nullptr, nullptr);
  } else if (global && top == global->GetMenu()) {
    AppendWorkshopEntries(branch, global, top, nullptr, nullptr);
  } else if (workbench && top == workbench) {
    AppendWorkshopEntries(branch, workshop, nullptr, workbench, nullptr);
  } else if (workbench && top == workbench->GetMenu()) {
    AppendWorkshopEntries(branch, workshop, nullptr, workbench, top);
  } else {
    return false;
  }
  return true;
}

// The branch of a node without parent: a workbench, or a menu of the workshop or of the workbench.
void AppendEntriesForRoot(QorRawCollPV& branch, QorCmdAccess* access, QorCmdWorkshop* workshop,
                          QorCmdWorkbench* workbench) {
  if (access->IsAKindOf("QorCmdWorkbench"))
    AppendWorkshopEntries(branch, workshop, nullptr, access, nullptr);
  else if (access == workshop->GetMenu())
    AppendWorkshopEntries(branch, workshop, access, nullptr, nullptr);
  else if (workbench && access == workbench->GetMenu())
    AppendWorkshopEntries(branch, workshop, nullptr, workbench, access);
}

QorCmdWorkshop* FindPreferenceWorkshop(QorCmdWorkshop* head, const QorString& name) {
  for (QorCmdAccess* node = head; node; node = node->GetNext())
    if (node->GetName() == name)
      if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node)) return workshop;
  return nullptr;
}

// Takes workbench out of workshop's chain and releases it.
void ReleaseWorkbench(QorCmdWorkshop& workshop, QorCmdWorkbench* workbench) {
  if (workshop.GetCurrentWorkbench() == workbench) workshop.SetCurrentWorkbench(nullptr);
  QorCmdAccess* next = workbench->GetNext();
  if (workshop.GetWorkbench() == workbench) {
    workshop.SetWorkbench(static_cast<QorCmdWorkbench*>(next));
  } else {
    bool found = false;
    QorCmdAccess* previous = PreviousInChain(workshop.GetWorkbench(), workbench, found);
    if (!found || !previous) return;
    previous->SetNext(next);
  }
  workbench->SetNext(nullptr);
  workbench->Release();
}

// Takes workshop out of the preference chain and releases it; its successor becomes the head when it was.
void ReleasePreferenceWorkshop(l_QorApplicationFrame& frame, QorCmdWorkshop* workshop) {
  QorCmdAccess* next = workshop->GetNext();
  if (frame.GetPreferences() == workshop) {
    workshop->SetNext(nullptr);
    // The frame releases the former head, now alone in its chain.
    frame.SetPreferences(static_cast<QorCmdWorkshop*>(next));
    return;
  }
  bool found = false;
  QorCmdAccess* previous = PreviousInChain(frame.GetPreferences(), workshop, found);
  if (!found || !previous) return;
  previous->SetNext(next);
  workshop->SetNext(nullptr);
  workshop->Release();
}

// Removes the saved menu of owner (the preference workshop or workbench) when it is empty, or always when
// force is set.
void ReleaseMenuOf(QorCmdAccess& owner, bool force) {
  QorCmdContainer* menu = owner.GetMenu();
  if (!menu || (!force && menu->GetChild())) return;
  menu->SetNext(nullptr);
  owner.SetMenu(nullptr);
}

// Below start, follows the entries 5 and after of the branch by name; takes the saved copy of the last one
// away, then every holder that is left empty on the way up.
void RemoveSavedPath(QorCmdAccess* start, const QorRawCollPV& branch) {
  QorCmdAccess* current = start;
  QorCmdAccess* target = nullptr;
  for (int position = 5; position <= branch.Size(); ++position) {
    QorCmdAccess* entry = Entry(branch, position);
    if (!entry) continue;
    auto* container = AsContainer(current);
    QorCmdAccess* child = container ? container->GetChild(entry->GetName()) : nullptr;
    if (child && position == branch.Size())
      target = child;
    else if (AsContainer(child))
      current = child;
  }
  if (!current) return;
  if (target) current->RemoveChild(target);
  for (QorCmdAccess* node = current; node && node->GetParent() && !node->GetChild();) {
    QorCmdAccess* parent = node->GetParent();
    parent->RemoveChild(node);
    node = parent;
  }
}

}  // namespace

void QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(QorCmdContainer* container,
                                                                QorCmdContainer*& section,
                                                                QorCmdContainer*& globalSection) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!container || !frame || section || globalSection) return;
  const QorString& name = container->GetName();
  if (QorCmdWorkshop* workshop = frame->GetCurrentWorkshop()) {
    section = AsContainer(FindByName(workshop->GetChild(), name));
    if (QorCmdWorkbench* workbench = workshop->GetCurrentWorkbench())
      if (QorCmdContainer* local = AsContainer(FindByName(workbench->GetChild(), name))) section = local;
  }
  // A section the user made for every context has its copy in the global workshop.
  QorCmdWorkshop* global = frame->GetGlobalWorkshop();
  if (!section && global && global != frame->GetCurrentWorkshop()) {
    QorCmdContainer* users = AsContainer(FindByName(global->GetChild(), name));
    if (users && users->GetPersistence() == 0) section = users;
  }
  QorCmdAccess* candidates = frame->GetChild();
  if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() &&
      ContainsActionBar(container->GetRepresentationType()))
    if (QorCmdContainer* root = AsContainer(frame->GetChild("AfrActionBarCtn")))
      candidates = root->GetChild();
  globalSection = AsContainer(FindByName(candidates, name));
}

QorCmdContainer* QorAfrCustomizePrivateServices::GetSectionMergedInGlobalWorkshop(const QorString& name) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdContainer* root = frame ? GlobalSectionsRoot(*frame) : nullptr;
  return root ? AsContainer(root->GetChild(name)) : nullptr;
}

QorCmdContainer* QorAfrCustomizePrivateServices::GetSectionsMergedInGlobalWorkshop() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdContainer* root = frame ? GlobalSectionsRoot(*frame) : nullptr;
  return root ? AsContainer(root->GetChild()) : nullptr;
}

void QorAfrCustomizePrivateServices::GetPreviousSection(QorCmdContainer* section,
                                                        QorCmdContainer*& previous) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!section || !frame || previous) return;
  QorCmdAccess* globals = ContainsActionBar(section->GetRepresentationType())
                              ? GetSectionsMergedInGlobalWorkshop()
                              : frame->GetChild();
  QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
  QorCmdWorkbench* workbench = workshop ? workshop->GetCurrentWorkbench() : nullptr;
  for (QorCmdAccess* first :
       {globals, workshop ? workshop->GetChild() : nullptr, workbench ? workbench->GetChild() : nullptr}) {
    bool found = false;
    QorCmdAccess* before = PreviousInChain(first, section, found);
    if (!found) continue;
    previous = AsContainer(before);
    return;
  }
}

unsigned char QorAfrCustomizePrivateServices::IsAnOldToolbar(QorCmdContainer* container) {
  if (!container || !QorGetPalette(container)) return 0;
  const QorString& type = container->GetRepresentationType();
  return type.IsEmpty() || type == "AfrDialogRepType" ? 1 : 0;
}

void QorAfrCustomizePrivateServices::GetCorrespondingStructure(QorString id, QorCmdAccess* start,
                                                               QorCmdContainer*& container,
                                                               QorCmdStarter*& starter, int depth) {
  if (!start || starter) return;
  QorCmdStarter* found = nullptr;
  if (depth != 0) {
    // start's next siblings take part in the search as though they were a sibling list of their own.
    std::vector<QorCmdAccess*> chain;
    for (QorCmdAccess* node = start->GetNext(); node && !found; node = node->GetNext()) {
      if (IsMatchingStarter(node, id)) found = static_cast<QorCmdStarter*>(node);
      chain.push_back(node);
    }
    for (auto node = chain.rbegin(); node != chain.rend() && !found; ++node)
      if ((*node)->GetChild()) found = FindStarterInChain((*node)->GetChild(), id);
  }
  if (!found && start->GetChild()) found = FindStarterInChain(start->GetChild(), id);
  if (!found) return;
  starter = found;
  container = AsContainer(found->GetParent());
}

void QorAfrCustomizePrivateServices::GetAllComandsOfSection(QorCmdContainer* section,
                                                            QorListValQorString& commands,
                                                            int onlyDisplayed) {
  if (!section) return;
  int filter = IsToolLineActive() && onlyDisplayed != 0 ? 1 : 0;
  // The displayed names cost a walk of everything the frame shows: they are asked for only when they filter.
  QorListValQorString displayed, toolbars;
  if (filter) QorAfrAccessServices::GetDisplayedContainerNames(displayed, toolbars);
  if (filter && !displayed.Locate(section->GetName())) return;
  GetComandsFromFirstGroup(section->GetChild(), commands, filter, displayed);
}

void QorAfrCustomizePrivateServices::GetComandsFromFirstGroup(QorCmdAccess* first,
                                                              QorListValQorString& commands, int filter,
                                                              const QorListValQorString& displayedNames) {
  std::vector<QorCmdAccess*> chain;
  for (QorCmdAccess* node = first; node; node = node->GetNext()) {
    auto* starter = dynamic_cast<QorCmdStarter*>(node);
    // A ghost only hides a command of another copy: it is no command of this one.
    if (starter && starter->IsDisplayedWithCustomization() && !starter->IsAKindOf("QorCmdGhostStarter"))
      commands.Append(starter->GetCommand());
    chain.push_back(node);
  }
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    QorCmdAccess* child = (*node)->GetChild();
    if (!child) continue;
    if (filter && !displayedNames.Locate((*node)->GetName())) continue;
    GetComandsFromFirstGroup(child, commands, filter, displayedNames);
  }
}

namespace {
// Marks access as the user's and gives its branch in the current context (mode 2 inside a workbench, 0
// otherwise); null without a frame.
std::unique_ptr<QorRawCollPV> UserBranchInCurrentContext(QorCmdAccess* access) {
  access->SetPersistence(0);
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return nullptr;
  QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
  int mode = workshop && workshop->GetCurrentWorkbench() ? 2 : 0;
  return QorAfrCustomizePrivateServices::GetBranch(access, mode);
}
}  // namespace

void QorAfrCustomizePrivateServices::SaveCustomization(QorCmdAccess* access) {
  if (!access) return;
  if (std::unique_ptr<QorRawCollPV> branch = UserBranchInCurrentContext(access))
    PrivateSaveCustomization(access, branch.get());
}

void QorAfrCustomizePrivateServices::DelSavedCustomization(QorCmdAccess* access) {
  if (!access) return;
  if (std::unique_ptr<QorRawCollPV> branch = UserBranchInCurrentContext(access))
    PrivateDelSavedCustomization(access, branch.get());
}

std::unique_ptr<QorRawCollPV> QorAfrCustomizePrivateServices::GetBranch(QorCmdAccess* access, int mode) {
  auto branch = std::make_unique<QorRawCollPV>();
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !access) return branch;
  QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
  if (!workshop) workshop = QorApplicationFrame::GetGlobalWorkshop();
  if (!workshop) return branch;
  QorCmdWorkbench* workbench = workshop->GetCurrentWorkbench();
  bool toolLine = IsToolLineActive();
  bool underWorkbench = toolLine && mode == 2;

  std::vector<QorCmdAccess*> ancestors;
  for (QorCmdAccess* parent = access->GetParent(); parent; parent = parent->GetParent())
    ancestors.push_back(parent);
  if (ancestors.empty()) {
    AppendEntriesForRoot(*branch, access, workshop, workbench);
    return branch;
  }
  // A node below none of the roots has no place in the preference tree: nothing of its path is kept.
  if (!AppendEntriesForTop(*branch, ancestors.back(), workshop, workbench, toolLine, underWorkbench))
    return branch;
  for (auto ancestor = ancestors.rbegin() + 1; ancestor != ancestors.rend(); ++ancestor)
    branch->Append(*ancestor);
  branch->Append(access);
  return branch;
}

void QorAfrCustomizePrivateServices::PrivateSaveCustomization(QorCmdAccess* access, QorRawCollPV* branch) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !access || !branch || branch->Size() < 4) return;
  auto* workshop = dynamic_cast<QorCmdWorkshop*>(Entry(*branch, 1));
  if (!workshop) return;
  auto skeleton = QorAdopt(new QorCmdWorkshop(*workshop));
  skeleton->SetPersistence(1);
  skeleton->SetMenu(nullptr);

  QorCmdContainer* menuCopy = nullptr;
  if (QorCmdAccess* menu = Entry(*branch, 2)) {
    menuCopy = MenuCopyOf(*menu, access);
    skeleton->SetMenu(menuCopy);
  }
  QorCmdWorkbench* workbenchCopy = nullptr;
  QorCmdContainer* workbenchMenuCopy = nullptr;
  if (auto* workbench = dynamic_cast<QorCmdWorkbench*>(Entry(*branch, 3))) {
    // With four entries and no menu the workbench itself is saved, whole.
    bool whole = branch->Size() == 4 && !Entry(*branch, 2) && !Entry(*branch, 4);
    workbenchCopy = static_cast<QorCmdWorkbench*>(whole ? workbench->Clone(1, nullptr) : CopyOf(*workbench));
    if (!whole) workbenchCopy->SetMenu(nullptr);
    if (branch->Size() == 4) workbenchCopy->SetPersistence(0);
    skeleton->SetWorkbench(workbenchCopy);
    if (QorCmdAccess* menu = Entry(*branch, 4)) {
      workbenchMenuCopy = MenuCopyOf(*menu, access);
      workbenchCopy->SetMenu(workbenchMenuCopy);
    }
  }

  QorCmdAccess* current = menuCopy            ? static_cast<QorCmdAccess*>(menuCopy)
                          : workbenchMenuCopy ? static_cast<QorCmdAccess*>(workbenchMenuCopy)
                          : workbenchCopy     ? static_cast<QorCmdAccess*>(workbenchCopy)
                                              : static_cast<QorCmdAccess*>(skeleton.get());
  for (int position = 5; position <= branch->Size(); ++position) {
    QorCmdAccess* entry = Entry(*branch, position);
    if (entry == access) {
      current->SetChild(SavedCopyOf(*access));
    } else if (AsContainer(entry) && entry->GetName() != "AfrActionBarCtn") {
      QorCmdAccess* copy = CopyOf(*entry);
      current->SetChild(copy);
      current = copy;
    }
  }

  if (QorCmdWorkshop* saved = FindPreferenceWorkshop(frame->GetPreferences(), skeleton->GetName())) {
    saved->Merge(skeleton.get(), 1);
    return;
  }
  QorCmdAccess* last = frame->GetPreferences();
  while (last && last->GetNext()) last = last->GetNext();
  if (last)
    last->SetNext(skeleton.Detach());
  else
    frame->SetPreferences(skeleton.Detach());
}

void QorAfrCustomizePrivateServices::PrivateDelSavedCustomization(QorCmdAccess* access,
                                                                  QorRawCollPV* branch) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !access || !frame->GetPreferences() || !branch || branch->Size() < 4) return;
  QorCmdAccess* workshop = Entry(*branch, 1);
  if (!workshop) return;
  QorCmdWorkshop* saved = FindPreferenceWorkshop(frame->GetPreferences(), workshop->GetName());
  if (!saved) {
    // The saved tree holds copies, never the live node: the copy of its name is the one to take away.
    QorCmdWorkshop* global = FindPreferenceWorkshop(frame->GetPreferences(), "Global");
    if (global && Entry(*branch, branch->Size()))
      global->RemoveChild(Entry(*branch, branch->Size())->GetName());
    return;
  }
  QorCmdContainer* menu = nullptr;
  QorCmdWorkbench* workbench = nullptr;
  if (Entry(*branch, 2) && !(menu = saved->GetMenu())) return;
  if (QorCmdAccess* live = Entry(*branch, 3))
    if (!(workbench = saved->GetWorkbench(live->GetName()))) return;
  if (Entry(*branch, 4) && !(workbench && (menu = workbench->GetMenu()))) return;
  // The menu of the path belongs to the workbench when the path goes through one, else to the workshop.
  QorCmdAccess* menuOwner = Entry(*branch, 4) ? static_cast<QorCmdAccess*>(workbench) : saved;

  if (branch->Size() == 4) {
    // A menu or a workbench was saved as a whole.
    if (menu && menu->GetName() == access->GetName()) {
      ReleaseMenuOf(*menuOwner, true);
      menu = nullptr;
    } else if (workbench && workbench->GetName() == access->GetName()) {
      if (menuOwner == workbench) menu = nullptr;
      ReleaseWorkbench(*saved, workbench);
      workbench = nullptr;
    }
  } else {
    QorCmdAccess* start = menu        ? static_cast<QorCmdAccess*>(menu)
                          : workbench ? static_cast<QorCmdAccess*>(workbench)
                                      : saved;
    RemoveSavedPath(start, *branch);
  }
  if (menu) ReleaseMenuOf(*menuOwner, false);
  if (workbench && !workbench->GetChild() && !workbench->GetMenu() && workbench->GetPersistence() != 0)
    ReleaseWorkbench(*saved, workbench);
  if (!saved->GetChild() && !saved->GetMenu() && !saved->GetWorkbench())
    ReleasePreferenceWorkshop(*frame, saved);
}

int QorAfrCustomizePrivateServices::SaveFrameSettings() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return 1;
  TraFRAME.TraPut("\n\n");
  TraFRAME.TraPutLN("Before marshalling Workshop List");
  if (!QorFrmCfgSettings)
    QorFrmCfgSettings = QorSettingRepository::GetRepository(QorString(saveFileBaseName), 0, 1, nullptr);
  if (!QorFrmCfgSettings) return 1;
  // The frame writes "Version", "FrameConfiguration", "FrameCommands" and the forbidden workbenches, in that
  // order, and saves the repository; a refused value does not stop the others, but it is a failure.
  if (FAILED(frame->SaveFrameConfiguration())) return 1;
  TraFRAME.TraPutLN("Frame Settings saved");
  return 0;
}

/*
 * Carries what a user saved under an earlier definition over to the live one. Header records,
 * sections and starters first move to their present identifiers, names and places; then a filtered
 * copy of the saved workshop is made, without the nodes that no longer apply. The filter matches
 * containers by present name only, so QorUpgradeSavedWorkshop has to run before QorApplicableCopy
 * or renamed sections would be dropped. Filtering touches the copy alone, which leaves the saved
 * tree whole for a later run.
 */
#include "QorSavedUpgrade.h"

#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorUnicodeString.h"

namespace {

// A record already present under the new key wins, and the old one then stays where it is. The old
// record is deleted only after the new one is written, so a failed write loses nothing.
template <typename Value>
void MoveRecord(QorSettingRepository* settings, const QorString& from, const QorString& to) {
  Value value;
  if (!settings || settings->IsPresent(to) || FAILED(settings->ReadSetting(from, value))) return;
  if (SUCCEEDED(settings->WriteSetting(to, value))) settings->DelAttribute(from);
}

// The identifier a starter's command has in this definition: its own, or the one that replaced it.
QorString CurrentIdentifier(const QorString& command) {
  // A command that still has a header keeps its identifier even if it is also listed as a former
  // one. An identifier that nothing replaced comes back unchanged.
  QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  QorString current;
  if (!list || QorCommandHeader::GetHeaderFromList(command, 0) ||
      FAILED(list->GetHeaderIdOrigin(command, current)))
    return command;
  return current;
}

bool IsContainer(const QorCmdAccess* node) {
  return dynamic_cast<const QorCmdContainer*>(node) != nullptr;
}

// The name alone is not enough: a live starter with the same name is passed over. A null live
// gives null, which lets callers descend below containers the definition doesn't have.
QorCmdContainer* LiveCounterpart(const QorCmdContainer* live, const QorString& name) {
  if (!live) return nullptr;
  for (QorCmdAccess* child = live->GetChild(); child; child = child->GetNext())
    if (child->GetName() == name && IsContainer(child)) return static_cast<QorCmdContainer*>(child);
  return nullptr;
}

// The live container that had the saved one's name in an earlier definition, unless the saved tree holds a
// node of its present name already (the user saved both, under two definitions).
QorCmdContainer* RenamedCounterpart(const QorCmdContainer* live, const QorCmdContainer& parent,
                                    const QorString& name) {
  // With a live section "B" whose former names hold "A", a saved "A" matches "B", unless the saved
  // parent has a child "B" already.
  if (!live) return nullptr;
  for (QorCmdAccess* child = live->GetChild(); child; child = child->GetNext()) {
    auto* container = dynamic_cast<QorCmdContainer*>(child);
    if (container && container->GetFormerNames().Locate(name) && !parent.GetChild(container->GetName()))
      return container;
  }
  return nullptr;
}

void UpgradeStarter(QorCmdStarter& starter, const QorCmdContainer& parent) {
  QorString current = CurrentIdentifier(starter.GetCommand());
  if (current != starter.GetCommand()) {
    // A starter is usually named after its command: the name follows, unless a sibling has it.
    if (starter.GetName() == starter.GetCommand() && !parent.GetChild(current)) starter.SetName(current);
    // Set after the name test above, which compares the name with the old command.
    starter.SetCommand(current, 0);
  }
  // A ghost starter refers to a header by a second name, which needs the same replacement.
  if (auto* ghost = dynamic_cast<QorCmdGhostStarter*>(&starter))
    ghost->SetStarterCommandHeaderName(CurrentIdentifier(ghost->GetStarterCommandHeaderName()));
}

// Walks the saved tree and the live tree in step, changing only the saved one.
void UpgradeContainer(QorCmdContainer& saved, const QorCmdContainer* live) {
  if (saved.GetMenu()) UpgradeContainer(*saved.GetMenu(), live ? live->GetMenu() : nullptr);
  for (QorCmdAccess* child = saved.GetChild(); child; child = child->GetNext()) {
    if (auto* starter = dynamic_cast<QorCmdStarter*>(child)) {
      UpgradeStarter(*starter, saved);
      continue;
    }
    auto* container = dynamic_cast<QorCmdContainer*>(child);
    if (!container) continue;
    QorCmdContainer* counterpart = LiveCounterpart(live, container->GetName());
    // Former names are tried only when no live container has the present name. The saved container
    // takes the live name, so later lookups by name find it.
    if (!counterpart && (counterpart = RenamedCounterpart(live, saved, container->GetName())))
      container->SetName(counterpart->GetName());
    // Descends even without a counterpart: starters in a section of the user's own also need their
    // present identifiers.
    UpgradeContainer(*container, counterpart);
  }
}

// ----- What cannot be applied -----

void DropWorkbench(QorCmdWorkshop& workshop, QorCmdWorkbench* workbench) {
  // Read before the link is cut on the next line; the rest of the chain is joined again through
  // it.
  QorCmdAccess* next = workbench->GetNext();
  workbench->SetNext(nullptr);
  if (workshop.GetWorkbench() == workbench) {
    workshop.SetWorkbench(static_cast<QorCmdWorkbench*>(next));
  } else {
    // The workbench must be in this workshop's chain, since finding it is what ends the walk.
    QorCmdAccess* previous = workshop.GetWorkbench();
    while (previous->GetNext() != workbench) previous = previous->GetNext();
    previous->SetNext(next);
  }
  // Done before the release, so that the workshop does not go on naming a workbench it no longer
  // holds.
  if (workshop.GetCurrentWorkbench() == workbench) workshop.SetCurrentWorkbench(nullptr);
  workbench->Release();
}

// Removes from a copied workshop what the live definition can't take and reports each removal with
// its path, such as "Workshop/Workbench/Section".
class Filter {
 public:
  explicit Filter(const QorString& repositoryPath) : _repositoryPath(repositoryPath) {}

  void Container(QorCmdContainer& copy, const QorCmdContainer* live, const QorString& path) {
    if (copy.GetMenu()) Container(*copy.GetMenu(), live ? live->GetMenu() : nullptr, path);
    QorCmdAccess* child = copy.GetChild();
    while (child) {
      // Taken before the child can be removed, because removal unlinks it from its siblings.
      QorCmdAccess* next = child->GetNext();
      if (!Keeps(*child, live, path)) copy.RemoveChild(child);
      child = next;
    }
  }

  void Workbenches(QorCmdWorkshop& copy, const QorCmdWorkshop& live) {
    QorCmdAccess* node = copy.GetWorkbench();
    while (node) {
      auto* workbench = static_cast<QorCmdWorkbench*>(node);
      // Advances first: DropWorkbench clears the next link of the workbench it takes out.
      node = node->GetNext();
      QorCmdWorkbench* counterpart = live.GetWorkbench(workbench->GetName());
      QorString path = copy.GetName() + "/" + workbench->GetName();
      if (counterpart) {
        Container(*workbench, counterpart, path);
      } else if (workbench->IsPathHolder() || workbench->GetPersistence() != 0) {
        // A user workbench (saved whole, the user's own) is made again; what the user changed in a
        // workbench of the definition waits for the workbench to come back.
        Report("the workbench \"" + path + "\" is no longer in the definition");
        DropWorkbench(copy, workbench);
      }
    }
  }

 private:
  // Decides whether a node stays, and filters the containers that stay. The order of the tests
  // matters: a module's section is accepted before its contents are looked at, so its starters are
  // not reported as missing.
  bool Keeps(QorCmdAccess& node, const QorCmdContainer* live, const QorString& path) {
    QorString here = path + "/" + node.GetName();
    if (QorIsStarterOfMissingCommand(node)) {
      Report("the command \"" + static_cast<QorCmdStarter&>(node).GetCommand() + "\" of \"" + here +
             "\" is no longer in the definition");
      return false;
    }
    auto* container = dynamic_cast<QorCmdContainer*>(&node);
    if (!container) return true;
    // A user's copy of a module's section waits, as it is, for its module: its commands come with it.
    if (!container->GetModule().IsEmpty()) return true;
    QorCmdContainer* counterpart = LiveCounterpart(live, node.GetName());
    // A path holder only leads to changes inside a live section, so it has no use without one. A
    // section saved whole stays, but its contents are filtered against a null live container,
    // which drops path holders nested in it.
    if (!counterpart && container->IsPathHolder()) {
      Report("the section \"" + here + "\" is no longer in the definition");
      return false;
    }
    Container(*container, counterpart, here);
    return true;
  }

  void Report(const QorString& what) {
    QorReportError(_repositoryPath + ": " + what +
                   "; what you saved there is kept for a later run but cannot be used now");
  }

  QorString _repositoryPath;
};

// ----- Sections moved from one workbench to another -----

QorCmdWorkshop* SavedWorkshop(QorCmdWorkshop& preferences, const QorString& name) {
  for (QorCmdAccess* node = &preferences; node; node = node->GetNext())
    if (node->GetName() == name) return dynamic_cast<QorCmdWorkshop*>(node);
  return nullptr;
}

// The saved workbench of the live one, made as a path holder when the user saved nothing there yet.
QorCmdWorkbench* SavedWorkbenchFor(QorCmdWorkshop& preferences, const QorCmdWorkshop& liveWorkshop,
                                   const QorCmdWorkbench& liveWorkbench) {
  QorCmdWorkshop* workshop = SavedWorkshop(preferences, liveWorkshop.GetName());
  if (!workshop) {
    workshop = new QorCmdWorkshop(liveWorkshop);
    // The preferences are the head of the workshop list, so there is a last node to append to.
    QorCmdAccess* last = &preferences;
    while (last->GetNext()) last = last->GetNext();
    last->SetNext(workshop);
  }
  if (QorCmdWorkbench* workbench = workshop->GetWorkbench(liveWorkbench.GetName())) return workbench;
  auto* workbench = new QorCmdWorkbench(liveWorkbench);
  QorCmdWorkbench* last = workshop->GetWorkbench();
  if (!last) {
    workshop->SetWorkbench(workbench);
    return workbench;
  }
  while (last->GetNext()) last = static_cast<QorCmdWorkbench*>(last->GetNext());
  last->SetNext(workbench);
  return workbench;
}

// The saved section at a former place "Workshop/Workbench/Section", or null.
QorCmdContainer* SavedSectionAt(QorCmdWorkshop& preferences, const QorString& place,
                                QorCmdWorkbench*& workbench) {
  // For "Sketch/Main/Tools" the slashes are at 6 and 11: the workshop is the first 6 characters,
  // the workbench the 4 from 7, the section the rest from 12. A former name with fewer than two
  // slashes is a plain name, not a place, and gives null; RenamedCounterpart deals with those.
  int first = place.SearchSubString("/");
  int second = first < 0 ? -1 : place.SearchSubString("/", first + 1);
  if (second < 0) return nullptr;
  QorCmdWorkshop* workshop = SavedWorkshop(preferences, place.SubString(0, first));
  workbench = workshop ? workshop->GetWorkbench(place.SubString(first + 1, second - first - 1)) : nullptr;
  QorCmdAccess* section = workbench ? workbench->GetChild(place.SubString(second + 1)) : nullptr;
  return dynamic_cast<QorCmdContainer*>(section);
}

// Tries the former places in their listed order and moves the first saved section found; later
// places are left alone.
void MoveSavedSection(QorCmdWorkshop& preferences, const QorCmdWorkshop& liveWorkshop,
                      const QorCmdWorkbench& liveWorkbench, const QorCmdContainer& live) {
  const QorListValQorString& formers = live.GetFormerNames();
  for (int i = 1; i <= formers.Size(); ++i) {
    QorCmdWorkbench* from = nullptr;
    QorCmdContainer* saved = SavedSectionAt(preferences, formers[i], from);
    if (!saved) continue;
    QorCmdWorkbench* to = SavedWorkbenchFor(preferences, liveWorkshop, liveWorkbench);
    // The user already has a section of this name at the new place: it is kept and the old one
    // stays where it was.
    if (to->GetChild(live.GetName())) return;
    QorCmdAccess* moved = nullptr;
    // The detached section is handed out through the second argument, to be renamed and added at
    // its new place.
    from->RemoveChild(saved, &moved);
    moved->SetName(live.GetName());
    to->AddChild(moved);
    // A path to nothing would be reported as a workbench that is gone.
    if (from->IsPathHolder() && !from->GetChild() && !from->GetMenu())
      DropWorkbench(*SavedWorkshop(preferences, formers[i].SubString(0, formers[i].SearchSubString("/"))),
                    from);
    return;
  }
}

}  // namespace

// Only direct children of the live workbenches are looked at, so a nested section is not moved
// between workbenches.
void QorMoveSavedSections(QorCmdWorkshop& preferences, const QorCmdAccess* liveWorkshops) {
  for (const QorCmdAccess* node = liveWorkshops; node; node = node->GetNext()) {
    auto* workshop = dynamic_cast<const QorCmdWorkshop*>(node);
    if (!workshop) continue;
    for (const QorCmdAccess* bench = workshop->GetWorkbench(); bench; bench = bench->GetNext())
      for (const QorCmdAccess* child = bench->GetChild(); child; child = child->GetNext())
        if (auto* section = dynamic_cast<const QorCmdContainer*>(child))
          MoveSavedSection(preferences, *workshop, static_cast<const QorCmdWorkbench&>(*bench), *section);
  }
}

// Has to run before the header with the new identifier reads its settings, as the definition
// loader does; otherwise the header would start without the user's accelerator, title, alias and
// icons.
void QorMoveHeaderRecords(const QorString& former, const QorString& id) {
  QorSettingRepository* accelerators = QorSettingRepository::GetRepository("AfrCommandsAccelerators");
  QorSettingRepository* presentation = QorSettingRepository::GetRepository("AfrCommandsPresentation");
  MoveRecord<QorUnicodeString>(accelerators, former, id);
  for (const char* prefix : {"Title:", "Alias:"})
    MoveRecord<QorUnicodeString>(presentation, QorString(prefix) + former, QorString(prefix) + id);
  // Each icon state has its own record: state 2 of a command "Old" moves from "Icon2:Old" to
  // "Icon2:" and the new identifier.
  for (int state : {0, 2, 4}) {
    QorString prefix = "Icon" + QorString::FromInt(state) + ":";
    MoveRecord<QorString>(presentation, prefix + former, prefix + id);
  }
}

// Workbenches are paired by present name only. One without a live counterpart still has its
// starters upgraded, but its sections keep their names.
void QorUpgradeSavedWorkshop(QorCmdWorkshop& saved, const QorCmdWorkshop& live) {
  UpgradeContainer(saved, &live);
  for (QorCmdAccess* node = saved.GetWorkbench(); node; node = node->GetNext())
    UpgradeContainer(*static_cast<QorCmdWorkbench*>(node), live.GetWorkbench(node->GetName()));
}

QorCmdWorkshop* QorApplicableCopy(const QorCmdWorkshop& saved, const QorCmdWorkshop& live,
                                  const QorString& repositoryPath) {
  // The filter removes nodes, so it works on a clone and the saved workshop keeps them.
  auto* copy = static_cast<QorCmdWorkshop*>(saved.Clone(1, nullptr));
  Filter filter(repositoryPath);
  filter.Container(*copy, &live, copy->GetName());
  filter.Workbenches(*copy, live);
  return copy;
}

// An empty command and "NoCmd" stand for no command at all and don't count as missing. Ghost
// starters are exempt, whatever command they name.
bool QorIsStarterOfMissingCommand(const QorCmdAccess& node) {
  auto* starter = dynamic_cast<const QorCmdStarter*>(&node);
  if (!starter || starter->IsAKindOf("QorCmdGhostStarter")) return false;
  const QorString& command = starter->GetCommand();
  return !command.IsEmpty() && command != "NoCmd" && !QorCommandHeader::GetHeaderFromList(command, 1);
}

#include "QorCmdMerge.h"

#include "QorCmdAccess.h"
#include "QorSavedUpgrade.h"

namespace {

bool IsContainer(const QorCmdAccess* node) {
  return dynamic_cast<const QorCmdContainer*>(node) != nullptr;
}

// The first child of target that can stand for node: same name, and a container for a container.
QorCmdAccess* Counterpart(const QorCmdContainer& target, const QorCmdAccess& node) {
  for (QorCmdAccess* child = target.GetChild(); child; child = child->GetNext())
    if (child->GetName() == node.GetName() && IsContainer(child) == IsContainer(&node)) return child;
  return nullptr;
}

// Nodes put into the live tree are ordinary nodes, whatever they were in the preference tree.
void ForgetPathHolders(QorCmdAccess* node) {
  for (; node; node = node->GetNext()) {
    node->SetPathHolder(false);
    if (node->GetMenu()) ForgetPathHolders(node->GetMenu());
    ForgetPathHolders(node->GetChild());
  }
}

QorCmdAccess* CloneFor(const QorCmdAccess& node, QorMergeKind kind) {
  QorCmdAccess* copy = node.Clone(1, nullptr);
  if (kind == QorMergeKind::Live) {
    copy->SetPathHolder(false);
    if (copy->GetMenu()) ForgetPathHolders(copy->GetMenu());
    ForgetPathHolders(copy->GetChild());
  }
  return copy;
}

// Starters saved under an earlier definition whose command this one lacks are not in the live tree, so a
// new saved copy of their section never holds them: they move from the copy it replaces into it, after the
// node that preceded them, so that a save does not lose them. They go only with their group.
void KeepStartersOfMissingCommands(const QorCmdAccess& former, QorCmdAccess& replacement) {
  auto* into = dynamic_cast<QorCmdContainer*>(&replacement);
  if (!into) return;
  const QorCmdAccess* previous = nullptr;
  for (const QorCmdAccess* child = former.GetChild(); child; previous = child, child = child->GetNext()) {
    QorCmdAccess* counterpart = Counterpart(*into, *child);
    if (counterpart) {
      KeepStartersOfMissingCommands(*child, *counterpart);
    } else if (QorIsStarterOfMissingCommand(*child)) {
      QorCmdAccess* after = previous ? Counterpart(*into, *previous) : nullptr;
      into->AddChild(child->Clone(1, nullptr), after ? after->GetNext() : into->GetChild());
    }
  }
}

void ReplaceChild(QorCmdContainer& target, QorCmdAccess* former, QorCmdAccess* replacement) {
  target.AddChild(replacement, former);
  target.RemoveChild(former);
}

// A saved node is a whole copy of what the user changed; a path holder only leads to saved nodes below it.
void MergeSavedNode(QorCmdContainer& target, const QorCmdAccess& saved, QorMergeKind kind,
                    bool keepExisting) {
  QorCmdAccess* counterpart = Counterpart(target, saved);
  if (!counterpart) {
    target.AddChild(CloneFor(saved, kind));
    return;
  }
  if (kind == QorMergeKind::Live && IsContainer(counterpart) && counterpart->GetPersistence() != 0) {
    target.AddChild(CloneFor(saved, kind), counterpart);
    return;
  }
  if (keepExisting) return;
  QorCmdAccess* replacement = CloneFor(saved, kind);
  if (kind == QorMergeKind::Preferences) KeepStartersOfMissingCommands(*counterpart, *replacement);
  ReplaceChild(target, counterpart, replacement);
}

void MergeMenu(QorCmdAccess& target, const QorCmdAccess& source, QorMergeKind kind, bool keepExisting) {
  const QorCmdContainer* menu = source.GetMenu();
  if (!menu) return;
  QorCmdContainer* existing = target.GetMenu();
  if (!existing) {
    target.SetMenu(static_cast<QorCmdContainer*>(CloneFor(*menu, kind)));
  } else if (menu->IsPathHolder()) {
    QorMergeContainer(*existing, *menu, kind, keepExisting);
  } else if (!keepExisting) {
    target.SetMenu(static_cast<QorCmdContainer*>(CloneFor(*menu, kind)));
  }
}

void AppendWorkbench(QorCmdWorkshop& workshop, QorCmdWorkbench* workbench) {
  QorCmdWorkbench* last = workshop.GetWorkbench();
  if (!last) {
    workshop.SetWorkbench(workbench);
    return;
  }
  while (last->GetNext()) last = static_cast<QorCmdWorkbench*>(last->GetNext());
  last->SetNext(workbench);
}

void ReplaceWorkbench(QorCmdWorkshop& workshop, QorCmdWorkbench* former, QorCmdWorkbench* replacement) {
  replacement->SetNext(former->GetNext());
  former->SetNext(nullptr);
  if (workshop.GetWorkbench() == former) {
    workshop.SetWorkbench(replacement);
  } else {
    QorCmdAccess* previous = workshop.GetWorkbench();
    while (previous->GetNext() != former) previous = previous->GetNext();
    previous->SetNext(replacement);
  }
  if (workshop.GetCurrentWorkbench() == former) workshop.SetCurrentWorkbench(replacement);
  former->Release();
}

void MergeWorkbench(QorCmdWorkshop& target, const QorCmdWorkbench& saved, QorMergeKind kind,
                    bool keepExisting) {
  QorCmdWorkbench* existing = target.GetWorkbench(saved.GetName());
  if (!existing) {
    AppendWorkbench(target, static_cast<QorCmdWorkbench*>(CloneFor(saved, kind)));
  } else if (saved.IsPathHolder() || (kind == QorMergeKind::Live && existing->GetPersistence() != 0)) {
    // A workbench of the definition keeps its place; what the user changed in it is merged in.
    QorMergeContainer(*existing, saved, kind, keepExisting);
  } else if (!keepExisting) {
    ReplaceWorkbench(target, existing, static_cast<QorCmdWorkbench*>(CloneFor(saved, kind)));
  }
}

}  // namespace

void QorMergeContainer(QorCmdContainer& target, const QorCmdContainer& source, QorMergeKind kind,
                       bool keepExisting) {
  MergeMenu(target, source, kind, keepExisting);
  for (const QorCmdAccess* child = source.GetChild(); child; child = child->GetNext()) {
    auto* holder = dynamic_cast<const QorCmdContainer*>(child);
    if (!holder || !holder->IsPathHolder()) {
      MergeSavedNode(target, *child, kind, keepExisting);
      continue;
    }
    auto* counterpart = static_cast<QorCmdContainer*>(Counterpart(target, *child));
    if (counterpart)
      QorMergeContainer(*counterpart, *holder, kind, keepExisting);
    else
      target.AddChild(CloneFor(*child, kind));
  }
}

void QorMergeWorkshop(QorCmdWorkshop& target, const QorCmdWorkshop& source, QorMergeKind kind,
                      bool keepExisting) {
  QorMergeContainer(target, source, kind, keepExisting);
  for (const QorCmdAccess* node = source.GetWorkbench(); node; node = node->GetNext())
    if (auto* workbench = dynamic_cast<const QorCmdWorkbench*>(node))
      MergeWorkbench(target, *workbench, kind, keepExisting);
}

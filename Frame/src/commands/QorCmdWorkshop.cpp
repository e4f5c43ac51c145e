/*
 * Keeps the workbenches of a workshop as a linked chain and tracks which one is current. Children
 * that are workbenches go into that chain, all others to the base container, so clones and dumps
 * handle the two separately. SetInitialWorkbench picks the workbench to start with and passes it
 * to SetCurrentWorkbench, which tells the one observer shared by all workshops. GetContainer
 * depends on that choice, since it searches the current workbench after the workshop itself.
 */
#include "QorCmdAccess.h"
#include "QorCmdMerge.h"
#include "QorDiagnostics.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/commands/QorCmdWorkshop.cpp"

QOR_IMPLEMENT_CLASS(QorCmdWorkbench, QorCmdContainer, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCmdWorkshop, QorCmdContainer, "QorFrame")

QorCmdWorkbench::QorCmdWorkbench(const QorString& name, Persistence persistence)
    : QorCmdContainer(name, persistence) {}

QorCmdWorkshop::QorCmdWorkshop(const QorString& name, Persistence persistence)
    : QorCmdContainer(name, persistence) {}

// Of the workshop's own members only the initial workbench's name is taken over here; the chain is
// copied by CloneContentInto, and no current workbench comes with it.
QorCmdWorkshop::QorCmdWorkshop(const QorCmdWorkshop& other)
    : QorCmdContainer(other), _initialWorkbench(other._initialWorkbench) {}

QorCmdWorkshop::~QorCmdWorkshop() {
  // The current workbench may point into the chain about to be released, so it is cleared first;
  // the head is detached too, so nothing reached during the release finds a dying workbench
  // through this workshop.
  _currentWorkbench = nullptr;
  ReleaseChain(std::exchange(_firstWorkbench, nullptr), nullptr);
}

namespace {

// One pointer for the whole process: setting an observer replaces the earlier one, and null turns
// notification off.
QorCmdWorkshop::WorkbenchChangeObserver& TheWorkbenchChangeObserver() {
  static QorCmdWorkshop::WorkbenchChangeObserver observer = nullptr;
  return observer;
}

}  // namespace

void QorCmdWorkshop::SetWorkbenchChangeObserver(WorkbenchChangeObserver observer) {
  TheWorkbenchChangeObserver() = observer;
}

HRESULT QorCmdWorkshop::SetChild(QorCmdAccess* node) {
  if (auto* workbench = dynamic_cast<QorCmdWorkbench*>(node)) {
    SetWorkbench(workbench);
    return S_OK;
  }
  return QorCmdContainer::SetChild(node);
}

void QorCmdWorkshop::SetWorkbench(QorCmdWorkbench* workbench) {
  _firstWorkbench = workbench;
  AdoptChain(workbench, nullptr);
  Touch();
}

QorCmdWorkbench* QorCmdWorkshop::GetWorkbench(const QorString& name) const {
  for (QorCmdAccess* node = _firstWorkbench; node; node = node->GetNext())
    if (node->GetName() == name) return dynamic_cast<QorCmdWorkbench*>(node);
  return nullptr;
}

void QorCmdWorkshop::SetCurrentWorkbench(QorCmdWorkbench* workbench) {
  if (workbench == _currentWorkbench) return;
  QorCmdWorkbench* left = _currentWorkbench;
  _currentWorkbench = workbench;
  Touch();
  // Called after the switch, so the observer already sees the new workbench as current; either
  // workbench passed may be null.
  if (WorkbenchChangeObserver observer = TheWorkbenchChangeObserver()) observer(this, left, workbench);
}

namespace {

// A workbench the user locked in an earlier run is not started in this one.
bool IsLocked(const QorCmdAccess* workbench) {
  const QorWorkbench* entry = workbench ? QorWorkbench::GetWorkbench(workbench->GetName()) : nullptr;
  return entry && entry->IsForbidden();
}

}  // namespace

void QorCmdWorkshop::SetInitialWorkbench() {
  // The start menu may have chosen the workbench to start; else the definition's initial one, else the first
  // that is not locked. None when every one is.
  QorCmdWorkbench* initial = GetWorkbench(QorWorkbench::GetNextWorkbench());
  if (!initial || IsLocked(initial)) initial = GetWorkbench(_initialWorkbench);
  // Each pass tests the candidate before taking the next node. With A locked and B free, A is
  // taken, found locked, replaced by B, and the loop stops; with both locked it ends holding B.
  for (QorCmdAccess* node = _firstWorkbench; (!initial || IsLocked(initial)) && node; node = node->GetNext())
    initial = dynamic_cast<QorCmdWorkbench*>(node);
  // The loop can end on a locked workbench, hence this last test.
  SetCurrentWorkbench(IsLocked(initial) ? nullptr : initial);
}

HRESULT QorCmdWorkshop::LoadWorkbenches() {
  return S_OK;
}

namespace {

// Depth first: a container is compared before its own children, so an outer container wins over an
// inner one of the same name.
QorCmdContainer* FindContainer(QorCmdAccess* first, const QorString& name) {
  for (QorCmdAccess* node = first; node; node = node->GetNext()) {
    auto* container = dynamic_cast<QorCmdContainer*>(node);
    if (!container) continue;
    if (container->GetName() == name) return container;
    if (QorCmdContainer* found = FindContainer(container->GetChild(), name)) return found;
  }
  return nullptr;
}

QorCmdContainer* FindInContext(const QorCmdContainer* context, const QorString& name) {
  if (!context) return nullptr;
  if (QorCmdContainer* found = FindContainer(context->GetChild(), name)) return found;
  return FindContainer(context->GetMenu(), name);
}

}  // namespace

QorCmdContainer* QorCmdWorkshop::GetContainer(const QorString& name) const {
  if (QorCmdContainer* found = FindInContext(this, name)) return found;
  return FindInContext(_currentWorkbench, name);
}

HRESULT QorCmdWorkshop::Merge(const QorCmdWorkshop* other, int mode) {
  if (QOR_CHECK_POINTER_FAILED(other) || other == this) return E_FAIL;
  QorMergeWorkshop(*this, *other, QorMergeKind::Preferences, mode != 1);
  return S_OK;
}

void QorCmdWorkshop::CloneContentInto(QorCmdAccess& copy) const {
  QorCmdContainer::CloneContentInto(copy);
  auto& workshop = static_cast<QorCmdWorkshop&>(copy);
  if (_firstWorkbench)
    workshop.SetWorkbench(static_cast<QorCmdWorkbench*>(_firstWorkbench->Clone(0, nullptr)));
}

void QorCmdWorkshop::DumpContent(QorString& out, int mode, int depth) const {
  QorCmdContainer::DumpContent(out, mode, depth);
  const QorString indent(std::string(static_cast<std::size_t>(2 * depth), ' '));
  for (QorCmdAccess* node = _firstWorkbench; node; node = node->GetNext()) {
    out += indent + (node == _currentWorkbench ? "workbench (current):\n" : "workbench:\n");
    out += node->GetFlatDump(mode, depth + 1);
  }
}

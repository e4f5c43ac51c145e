/*
 * Sorts the names of the containers now on screen into two lists, one for the action bar and one
 * for toolbars. A process-wide flag decides whether the action bar has a root container: while it
 * is off the lookup gives null and only the frame's own children are walked. When there is a root,
 * its sections are listed first and the frame's follow.
 */
#include "QorAfrAccessServices.h"

#include <unordered_set>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"

namespace {

bool& RootContainerActivated() {
  static bool activated = false;
  return activated;
}

bool IsOldStyleType(const QorString& type) {
  return type.IsEmpty() || type == "AfrDialogRepType";
}

void AddContainerNames(const QorCmdAccess* first, QorListValQorString& names) {
  for (const QorCmdAccess* node = first; node; node = node->GetNext()) {
    auto* container = dynamic_cast<const QorCmdContainer*>(node);
    // A container that is inactive or hidden is skipped together with everything below it.
    if (!container || !container->IsActive() || !container->IsShownOnScreen()) continue;
    names.Append(container->GetName());
    AddContainerNames(container->GetChild(), names);
  }
}

// The sections one level shows: the first of each name, active and wanted on screen.
void AddShownSections(const QorCmdContainer& level, bool underRoot, QorListValQorString& actionBar,
                      QorListValQorString& toolbars) {
  const QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer();
  std::unordered_set<QorString> seen;
  for (const QorCmdAccess* node = level.GetChild(); node; node = node->GetNext()) {
    auto* section = dynamic_cast<const QorCmdContainer*>(node);
    // The name is recorded before the other tests and for nodes of any kind, so an inactive first
    // "A" also keeps a later active "A" out of the lists. The set covers one level only.
    bool first = seen.insert(node->GetName()).second;
    if (!section || section == root || !section->IsActive() || !section->IsShownOnScreen() || !first)
      continue;
    // An old-style section becomes a toolbar only outside the root, and adds just its own name;
    // the action bar also takes the names of nested containers.
    if (!underRoot && IsOldStyleType(section->GetRepresentationType())) {
      toolbars.Append(section->GetName());
      continue;
    }
    actionBar.Append(section->GetName());
    AddContainerNames(section->GetChild(), actionBar);
  }
}

}  // namespace

bool QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() {
  return RootContainerActivated();
}

void QorAfrAccessServices::SetActionBarProtoOneRootCtnActivated(bool activated) {
  RootContainerActivated() = activated;
}

QorCmdContainer* QorAfrAccessServices::GetActionBarRootContainer() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !RootContainerActivated()) return nullptr;
  return dynamic_cast<QorCmdContainer*>(frame->GetChild("AfrActionBarCtn"));
}

void QorAfrAccessServices::GetDisplayedContainerNames(QorListValQorString& actionBar,
                                                      QorListValQorString& toolbars) {
  actionBar.RemoveAll();
  toolbars.RemoveAll();
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return;
  if (QorCmdContainer* root = GetActionBarRootContainer()) AddShownSections(*root, true, actionBar, toolbars);
  AddShownSections(*frame, false, actionBar, toolbars);
}

#pragma once

#include "QorCmdAccess.h"
#include "QorLists.h"

// The sections the section services took out of the tree belong to the toolbar dialog that asked. Each is
// first announced as deleted, so that the views and dialogs that hold it let it go, then released; before
// that, those clearViews accepts lose their toolbars on screen. The list is emptied.
template <typename ClearViews>
void QorAfrReleaseRemovedSections(QorListPtrQorBaseUnknown& removed, ClearViews clearViews) {
  for (QorBaseUnknown* object : removed) {
    auto* node = dynamic_cast<QorCmdAccess*>(object);
    auto* container = dynamic_cast<QorCmdContainer*>(object);
    if (container && clearViews(container)) container->ClearViews(1);
    if (node) node->DispatchCallbacks(QorCmdAccess::DeleteEvent(), nullptr, node);
    object->Release();
  }
  removed.RemoveAll();
}

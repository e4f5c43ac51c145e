#pragma once

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"

// Whether node is the frame's menu bar or one of its copies. The copies the user's changes make (the frame's
// user copy in front of the standard one, the workshop's and workbench's) share the menu bar's name, and the
// frame names whichever of them it was given or kept (a restart names the standard copy, an edit in this run
// the user's): only the name tells them all.
inline bool QorAfrIsMenuBar(const QorCmdAccess* node) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  const QorCmdContainer* menuBar = frame ? frame->GetFrameMenu() : nullptr;
  return node && menuBar && node->GetName() == menuBar->GetName();
}

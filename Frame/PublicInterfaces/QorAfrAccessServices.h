#pragma once

#include "QorFrameExport.h"
#include "QorLists.h"

class QorCmdContainer;

// How the frame lays out its action bar, and what it shows.
class QOR_FRAME_API QorAfrAccessServices {
 public:
  // True when the action-bar sections live under one root container, "AfrActionBarCtn", a child of the
  // frame (the definition's switch "actionBarRootContainer").
  static bool IsActionBarProtoOneRootCtnActivated();
  static void SetActionBarProtoOneRootCtnActivated(bool activated);
  // The root container of the action bar when that layout is on and the frame has it; else null.
  static QorCmdContainer* GetActionBarRootContainer();
  // The names of what the current context shows: actionBar receives the containers shown in the action bar
  // (its sections and their groups), toolbars the old-style toolbars shown. Both lists are replaced.
  static void GetDisplayedContainerNames(QorListValQorString& actionBar, QorListValQorString& toolbars);
};

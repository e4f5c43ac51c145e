#pragma once

#include "QorFrameExport.h"
#include "QorString.h"

class QorCmdWorkbench;
class QorCmdWorkshop;

// Where the user works: the frame's current workshop and its current workbench.
class QOR_FRAME_API QorFrmContext {
 public:
  // The frame's context, or null without a frame. The frame owns it.
  static QorFrmContext* GetContext();

  // The current workshop, or null.
  QorCmdWorkshop* GetWorkshop() const;
  // The current workshop's current workbench, or null.
  QorCmdWorkbench* GetWorkbench() const;
  // The current workshop's name; empty without one.
  QorString GetWorkshopName() const;
};

#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorUnicodeString.h"

class QorCmdContainer;
class QorDlgWindow;

// How a displayed container is seen: the command model builds, shows and takes down its containers' views
// through this, never knowing what draws them. The frame's palettes implement it and the frame installs what
// makes them (QorCmdContainer::SetViewMaker). A view belongs to its container, which releases it.
class QOR_FRAME_API QorCmdContainerView : public QorBaseUnknown {
 public:
  // Dock positions: 0 top, 1 bottom, 2 left, 3 right, 4 undocked.
  enum Position { Top = 0, Bottom = 1, Left = 2, Right = 3, Undocked = 4 };

  // Builds the view's buttons from container's starters, in window when it has no toolbar yet, and shows it.
  virtual HRESULT FillFrom(QorDlgWindow* window, QorCmdContainer* container) = 0;
  // Takes the buttons and the toolbar down; the view stays with its container.
  virtual void Clear() = 0;
  // Whether the view has a toolbar in the window, and whether that toolbar is shown.
  virtual bool HasToolbar() const = 0;
  virtual bool IsShown() const = 0;
  virtual void ShowToolbar(bool shown) = 0;
  virtual void SetToolbarTitle(const QorUnicodeString& title) = 0;
  // 0 when the toolbar is shown when the view is first built, 1 when it starts hidden.
  virtual void SetInitialVisibility(int visibility) = 0;
};

// What the frame installs for the command model, which does not know it: making a container's view, and
// framing a container's sections before its own view is rebuilt (the frame's action bar).
struct QorCmdViewMaker {
  // A new view of container at that dock position.
  QorCmdContainerView* (*create)(QorCmdContainer* container, int position) = nullptr;
  // Called as container's views are about to be rebuilt in window: false leaves them as they are.
  bool (*prepare)(QorCmdContainer* container, QorDlgWindow* window) = nullptr;
};

#pragma once

// Frame-internal: the application window of the frame, a document window that holds the toolbars.

#include "QorApplicationFrame.h"
#include "QorDlgWindow.h"

struct l_QorApplicationFrame::Window {
  Window() : document(new QorDlgDocument(nullptr, "QorApplicationDocument")) {}
  ~Window() { document->Release(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  QorDlgDocument* document;
  // Set once the application shows the window: from then on the toolbars follow the current context.
  bool open = false;
};

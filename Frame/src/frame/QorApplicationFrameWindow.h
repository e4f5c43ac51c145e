#pragma once

// Frame-internal: the application window of the frame, a document window that holds the toolbars.

#include "QorApplicationFrame.h"
#include "QorDlgWindow.h"

struct l_QorApplicationFrame::Window {
  Window() : document(new QorDlgDocument(nullptr, "QorApplicationDocument")), held(document) {}
  // The application owns the window like any other; the frame's own reference keeps it valid when someone
  // destroys every window first (a test's clean slate), and the last of the two to go frees it.
  ~Window() {
    if (document->GetDialogParent()) document->Release();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  QorDlgDocument* document;
  QorSmartPtr<QorDlgDocument> held;
  // Set once the application shows the window: from then on the toolbars follow the current context.
  bool open = false;
};

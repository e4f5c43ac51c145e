#pragma once

#include "QorFrameExport.h"

class QorDialog;

// The toolkit's event loop: destroys the widgets whose destruction was requested, once the callback that
// asked has returned. The user simulation runs it after each act; the host runs it after each command of its
// shell.
class QOR_FRAME_API QorDlgEventLoop {
 public:
  // Destroys every queued widget (and any queued meanwhile); answers how many were taken out. Does nothing
  // when called while it runs.
  static int ProcessPending();
  static bool HasPending();
  // Destroys every window and widget the application holds, then the queue: a test's clean slate.
  static void DestroyAll();

 private:
  friend class QorDialog;
  static void Queue(QorDialog* dialog);
  static void Forget(QorDialog* dialog);
  // Takes the widget out of its parent and drops the parent's reference.
  static void Destroy(QorDialog* dialog);
};

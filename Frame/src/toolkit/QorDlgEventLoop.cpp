#include "QorDlgEventLoop.h"

#include <algorithm>
#include <vector>

#include "QorDialog.h"
#include "QorInteractiveApplication.h"

namespace {

struct LoopState {
  // Widgets waiting for destruction, in the order asked. Not held: a widget destroyed otherwise leaves it.
  std::vector<QorDialog*> queue;
  bool running = false;
};

LoopState& State() {
  static LoopState state;
  return state;
}

}  // namespace

void QorDlgEventLoop::Queue(QorDialog* dialog) {
  State().queue.push_back(dialog);
}

void QorDlgEventLoop::Forget(QorDialog* dialog) {
  std::erase(State().queue, dialog);
}

bool QorDlgEventLoop::HasPending() {
  return !State().queue.empty();
}

int QorDlgEventLoop::ProcessPending() {
  LoopState& state = State();
  if (state.running) return 0;
  state.running = true;
  int destroyed = 0;
  while (!state.queue.empty()) {
    QorDialog* dialog = state.queue.front();
    state.queue.erase(state.queue.begin());
    Destroy(dialog);
    ++destroyed;
  }
  state.running = false;
  return destroyed;
}

void QorDlgEventLoop::Destroy(QorDialog* dialog) {
  // A widget whose parent went first has lost the parent's reference already; its other holders free it.
  if (!dialog->_heldByParent) return;
  dialog->DetachFromParent();
  dialog->Release();
}

void QorDlgEventLoop::DestroyAll() {
  QorApplication* application = QorApplication::MainApplication();
  while (!application->GetDialogChildren().empty()) Destroy(application->GetDialogChildren().back());
  ProcessPending();
}

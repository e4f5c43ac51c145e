// The Customize dialog's undo history (docs/customize-dialog.md, "Undo and Redo").
#include "QorCustomizeHistory.h"

#include <utility>

#include "QorCustomizeFilterSnapshot.h"
#include "QorCustomizeHeaderSnapshot.h"
#include "QorCustomizeOptionsSnapshot.h"
#include "QorCustomizeStartMenuSnapshot.h"
#include "QorCustomizeTreeSnapshot.h"
#include "QorCustomizeWorkbenchSnapshot.h"

namespace {

// The command properties and the filters' headers come first: putting the toolbars back draws them again,
// with the titles and icons already put back. The user workbenches come before the toolbars, whose sections
// they hold, and before the start menu, which puts back their favourites, locks and accelerators.
std::vector<QorCustomizeHistory::Kind>& Kinds() {
  static std::vector<QorCustomizeHistory::Kind> kinds{
      {&QorCustomizeHeaderSnapshot::PresentFingerprint,
       [] { return std::unique_ptr<QorCustomizeHistory::Snapshot>(new QorCustomizeHeaderSnapshot()); }},
      {&QorCustomizeFilterSnapshot::PresentFingerprint,
       [] { return std::unique_ptr<QorCustomizeHistory::Snapshot>(new QorCustomizeFilterSnapshot()); }},
      {&QorCustomizeWorkbenchSnapshot::PresentFingerprint,
       [] { return std::unique_ptr<QorCustomizeHistory::Snapshot>(new QorCustomizeWorkbenchSnapshot()); }},
      {&QorCustomizeTreeSnapshot::PresentFingerprint,
       [] { return std::unique_ptr<QorCustomizeHistory::Snapshot>(new QorCustomizeTreeSnapshot()); }},
      {&QorCustomizeStartMenuSnapshot::PresentFingerprint,
       [] { return std::unique_ptr<QorCustomizeHistory::Snapshot>(new QorCustomizeStartMenuSnapshot()); }},
      {&QorCustomizeOptionsSnapshot::PresentFingerprint,
       [] { return std::unique_ptr<QorCustomizeHistory::Snapshot>(new QorCustomizeOptionsSnapshot()); }}};
  return kinds;
}

}  // namespace

void QorCustomizeHistory::AddKind(Kind kind) {
  Kinds().push_back(std::move(kind));
}

QorString QorCustomizeHistory::PresentFingerprint() {
  QorString fingerprint;
  for (const Kind& kind : Kinds()) fingerprint += kind.fingerprint() + "\n";
  return fingerprint;
}

std::unique_ptr<QorCustomizeHistory::State> QorCustomizeHistory::TakeState(QorString fingerprint) {
  auto state = std::make_unique<State>();
  for (const Kind& kind : Kinds()) state->snapshots.push_back(kind.take());
  state->fingerprint = std::move(fingerprint);
  return state;
}

bool QorCustomizeHistory::CanPutBack(const State& state) {
  for (const auto& snapshot : state.snapshots)
    if (!snapshot->CanPutBack()) return false;
  return true;
}

// The snapshot is taken only when the fingerprint tells of an edit: most refreshes change nothing.
bool QorCustomizeHistory::Record(const QorString& mergeKey) {
  QorString fingerprint = PresentFingerprint();
  if (!_states.empty() && fingerprint == _states[_current]->fingerprint) return false;
  std::unique_ptr<State> present = TakeState(std::move(fingerprint));
  bool restart = !_states.empty() && !CanPutBack(*_states[_current]);
  // The keys typed into one field of one command make one step: the last state stands for them all.
  const bool merge = !restart && !mergeKey.IsEmpty() && mergeKey == _mergeKey && CanUndo() && !CanRedo();
  _mergeKey = mergeKey;
  if (merge) {
    _states[_current] = std::move(present);
    return false;
  }
  if (restart) {
    _states.clear();
  } else if (!_states.empty()) {
    _states.resize(_current + 1);
  }
  _states.push_back(std::move(present));
  if (_states.size() > MaxSteps + 1) _states.erase(_states.begin());
  _current = _states.size() - 1;
  return !restart && _states.size() > 1;
}

bool QorCustomizeHistory::Undo() {
  Record();
  if (!CanUndo() || !CanPutBack(*_states[_current - 1])) return false;
  PutBack(_current - 1);
  return true;
}

bool QorCustomizeHistory::Redo() {
  Record();
  if (!CanRedo() || !CanPutBack(*_states[_current + 1])) return false;
  PutBack(_current + 1);
  return true;
}

// The state put back is taken again: what the frame rebuilt is what the next edit is compared with.
void QorCustomizeHistory::PutBack(std::size_t index) {
  _mergeKey = QorString();
  for (const auto& snapshot : _states[index]->snapshots) snapshot->PutBack();
  _current = index;
  _states[index]->fingerprint = PresentFingerprint();
}

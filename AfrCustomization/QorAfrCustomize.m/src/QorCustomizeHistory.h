#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "QorString.h"

// The edits the Customize dialog made while it is open, as a list of states of the user's customisation:
// the state the dialog opened on, then one state after each edit. Undo and Redo put a neighbouring state
// back. Closing the dialog drops the history with it.
class QorCustomizeHistory {
 public:
  // What one kind of customisation looks like at one moment, and how to make it so again.
  class Snapshot {
   public:
    virtual ~Snapshot() = default;
    // False when the frame has changed in a way this state cannot be put back over (another set of
    // workshops); the history then starts again from the present state.
    virtual bool CanPutBack() const = 0;
    virtual void PutBack() const = 0;
  };
  // One kind of customisation the history follows: a text that differs whenever its state differs (it tells
  // that an edit happened, and costs less than a snapshot), and the snapshot of its present state.
  struct Kind {
    std::function<QorString()> fingerprint;
    std::function<std::unique_ptr<Snapshot>()> take;
  };

  // The command properties, the custom filters, the user workbenches, the toolbars with their commands,
  // the favourites, locks and workbench accelerators of the Start Menu page and the options are followed
  // from the start; another kind adds its own.
  static void AddKind(Kind kind);

  // Takes the present state as a new step when it differs from the current one (the steps that could have
  // been redone go). True when a step was added. Edits recorded one after the other with the same merge key
  // (the keys typed into one field) make one step.
  bool Record(const QorString& mergeKey = QorString());
  bool CanUndo() const { return _current > 0; }
  bool CanRedo() const { return _current + 1 < _states.size(); }
  // Record first, so that an edit no refresh reported yet is its own step. True when a state was put back.
  bool Undo();
  bool Redo();

  // Steps kept at most; the oldest go first.
  static constexpr std::size_t MaxSteps = 100;

 private:
  struct State {
    std::vector<std::unique_ptr<Snapshot>> snapshots;
    QorString fingerprint;
  };
  static QorString PresentFingerprint();
  static std::unique_ptr<State> TakeState(QorString fingerprint);
  static bool CanPutBack(const State& state);
  void PutBack(std::size_t index);

  std::vector<std::unique_ptr<State>> _states;
  std::size_t _current = 0;
  QorString _mergeKey;
};

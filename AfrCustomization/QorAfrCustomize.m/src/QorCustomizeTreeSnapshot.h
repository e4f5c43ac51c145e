#pragma once

#include <vector>

#include "QorCustomizeHistory.h"
#include "QorString.h"

class QorCmdAccess;
class QorCmdContainer;

// The toolbars and their commands as a restart would find them, and as the user sees them: the frame's
// sections, the sections of every workshop and workbench, and the preference tree the frame saves. Putting
// it back replaces those chains by copies of the ones kept, the way the frame's own nodes stand, and
// rebuilds the toolbars on screen.
class QorCustomizeTreeSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeTreeSnapshot();
  ~QorCustomizeTreeSnapshot() override;
  QorCustomizeTreeSnapshot(const QorCustomizeTreeSnapshot&) = delete;
  QorCustomizeTreeSnapshot& operator=(const QorCustomizeTreeSnapshot&) = delete;

  // The dump of the same chains as they are now.
  static QorString PresentFingerprint();
  bool CanPutBack() const override;
  // The contexts are found by name: the user workbenches' snapshot, put back first, has made again the
  // workbenches kept here and taken away the others. A context this state does not know keeps its sections.
  void PutBack() const override;

 private:
  // The sections of one workshop (workbench empty) or of one of its workbenches.
  struct Context {
    QorString workshop;
    QorString workbench;
    QorCmdAccess* sections = nullptr;
  };
  const Context* FindContext(const QorString& workshop, const QorString& workbench) const;
  static void ReplaceSections(QorCmdContainer& level, const QorCmdAccess* kept);

  QorCmdAccess* _frameSections = nullptr;
  QorCmdAccess* _preferences = nullptr;
  std::vector<Context> _contexts;
};

#pragma once

#include <vector>

#include "QorCustomizeHistory.h"
#include "QorCustomizeRepositorySnapshot.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCmdWorkbench;
class QorCmdWorkshop;

// The user workbenches as a restart would find them and as the user sees them: every workshop's chain of
// workbenches in order, with its current one, a copy of each user workbench (persistence 0) and the
// workshop's own persistence; the user
// workbenches of the registry with their titles and workshops; and "AfrCustomizeUserWorkbenches" whole.
// Putting it back makes and takes away user workbenches the way the workbench dialogs do, and comes before
// the toolbars' snapshot, which puts back the sections of every workbench and the preference tree, and the
// start menu's, which puts back the favourites, locks and accelerators of the workbenches made again.
class QorCustomizeWorkbenchSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeWorkbenchSnapshot();
  ~QorCustomizeWorkbenchSnapshot() override;
  QorCustomizeWorkbenchSnapshot(const QorCustomizeWorkbenchSnapshot&) = delete;
  QorCustomizeWorkbenchSnapshot& operator=(const QorCustomizeWorkbenchSnapshot&) = delete;

  static QorString PresentFingerprint();
  // The workshops are the definition's: only the same ones can be given their workbenches back.
  bool CanPutBack() const override;
  void PutBack() const override;

 private:
  struct Workbench {
    QorString name;
    // A copy with its sections for a user workbench, which may have to be made again; null otherwise.
    QorCmdWorkbench* copy = nullptr;
  };
  struct Chain {
    QorString workshop;
    // Making a user workbench makes its workshop the user's too.
    int persistence = 1;
    std::vector<Workbench> workbenches;
    QorString current;
  };
  // A user workbench of the registry.
  struct Entry {
    QorString name;
    QorUnicodeString title;
    QorString father;
    bool operator==(const Entry&) const = default;
  };
  static QorString WorkshopNames();
  static std::vector<Entry> EntriesNow();
  static void PutChainBack(QorCmdWorkshop& workshop, const Chain& kept);
  static void MakeAgain(QorCmdWorkshop& workshop, const Chain& kept);
  static void TakeAwayMadeSince(QorCmdWorkshop& workshop, const Chain& kept);
  static void PutInOrder(QorCmdWorkshop& workshop, const Chain& kept);
  static void PutEntriesBack(const std::vector<Entry>& kept);

  std::vector<Chain> _chains;
  std::vector<Entry> _entries;
  QorCustomizeRepositorySnapshot _registry;
  QorString _workshopNames;
};

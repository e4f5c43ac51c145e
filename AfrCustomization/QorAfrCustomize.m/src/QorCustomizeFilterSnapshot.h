#pragma once

#include <map>

#include "QorCustomizeHeaderSnapshot.h"
#include "QorCustomizeHistory.h"
#include "QorCustomizeRepositorySnapshot.h"
#include "QorString.h"

// The custom selection filters as a restart would find them and as the frame offers them: the store
// "CustomFiltersConfig" whole, and each filter's own header with its presentation (its accelerator above
// all). The filters' headers belong to this snapshot, not to the command properties' one, so that the two
// never put back the same header: putting it back makes the headers of the filters kept, takes away the
// others and gives each its presentation again.
class QorCustomizeFilterSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeFilterSnapshot();

  static QorString PresentFingerprint();
  bool CanPutBack() const override { return true; }
  void PutBack() const override;

 private:
  QorCustomizeRepositorySnapshot _store;
  // The filters' headers, by identifier.
  std::map<QorString, QorCustomizeHeaderSnapshot::Presentation> _headers;
};

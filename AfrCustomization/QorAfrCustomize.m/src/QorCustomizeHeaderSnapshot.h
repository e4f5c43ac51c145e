#pragma once

#include <array>
#include <unordered_map>

#include "QorCustomizeHistory.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCommandHeader;

// The command properties as a restart would find them: every command's title, user alias, accelerator and
// icons. The headers record in their settings what differs from their defaults, so putting the values back
// through the headers gives back the saved state too. The custom filters' own headers are left to the
// filters' snapshot (QorCustomizeFilterSnapshot), which makes and takes them away with their filters.
class QorCustomizeHeaderSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeHeaderSnapshot();

  // The changed commands as they are now.
  static QorString PresentFingerprint();
  bool CanPutBack() const override { return true; }
  void PutBack() const override;

  struct Presentation {
    QorUnicodeString title;
    QorUnicodeString alias;
    QorUnicodeString accelerator;
    std::array<QorString, 3> icons;
  };
  static Presentation Current(const QorCommandHeader& header);
  // Sets only what differs: each setter records its value in the settings.
  static void Give(QorCommandHeader& header, const Presentation& presentation);
  static void AddLine(QorString& fingerprint, const QorString& id, const Presentation& presentation);

 private:
  static Presentation Defaults(const QorCommandHeader& header);

  // The commands whose presentation differs from their defaults, by identifier.
  std::unordered_map<QorString, Presentation> _headers;
};

#pragma once

#include <array>
#include <unordered_map>

#include "QorCustomizeHistory.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCommandHeader;

// The command properties as a restart would find them: every command's title, user alias, accelerator and
// icons. The headers record in their settings what differs from their defaults, so putting the values back
// through the headers gives back the saved state too.
class QorCustomizeHeaderSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeHeaderSnapshot();

  // The changed commands as they are now.
  static QorString PresentFingerprint();
  bool CanPutBack() const override { return true; }
  void PutBack() const override;

 private:
  struct Presentation {
    QorUnicodeString title;
    QorUnicodeString alias;
    QorUnicodeString accelerator;
    std::array<QorString, 3> icons;
  };
  static Presentation Current(const QorCommandHeader& header);
  static Presentation Defaults(const QorCommandHeader& header);
  static void AddLine(QorString& fingerprint, const QorString& id, const Presentation& presentation);

  // The commands whose presentation differs from their defaults, by identifier.
  std::unordered_map<QorString, Presentation> _headers;
};

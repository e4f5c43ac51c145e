#pragma once

#include <map>
#include <optional>

#include "QorAfrCustomizationFile.h"
#include "QorCustomizeHistory.h"
#include "QorString.h"

// The Options page's part of the customisation: the user's values of "FrameGeneral" the page writes (icon
// size, tooltips and their long help, the user-interface language, the toolbar lock) and the frame's live
// state that follows them (tooltips shown, toolbars locked). Putting it back sets the live state as the
// page does, then gives each attribute its value again, or takes it away when it had none; an attribute the
// administrator locks is never written.
class QorCustomizeOptionsSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeOptionsSnapshot();

  static QorString PresentFingerprint();
  bool CanPutBack() const override { return true; }
  void PutBack() const override;

 private:
  // By key; none when the user has no value of it.
  std::map<QorString, std::optional<QorAfrCustomizationFile::Attribute>> _attributes;
  int _balloons = 0;
  int _toolbarsLocked = 0;
};

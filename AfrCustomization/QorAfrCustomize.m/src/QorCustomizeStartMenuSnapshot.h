#pragma once

#include <map>
#include <vector>

#include "QorCustomizeHistory.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// The Start Menu page's part of the customisation as the registry holds it and saves it in
// "AfrCustomizeStartMenu": the favourite workbenches and apps in order, the locked workbenches the frame
// writes when it saves, and every workbench's accelerator. Putting it back goes through the registry's own
// setters, which store what they are given.
class QorCustomizeStartMenuSnapshot : public QorCustomizeHistory::Snapshot {
 public:
  QorCustomizeStartMenuSnapshot();

  static QorString PresentFingerprint();
  bool CanPutBack() const override { return true; }
  void PutBack() const override;

 private:
  std::vector<QorString> _favourites;
  std::vector<QorString> _favouriteApps;
  QorListOfQorUnicodeString _forbidden;
  // By workbench name.
  std::map<QorString, QorString> _accelerators;
};

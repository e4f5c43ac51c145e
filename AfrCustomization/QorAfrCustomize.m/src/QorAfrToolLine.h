#pragma once

#include <cstdlib>
#include <mutex>

#include "QorAfrFeatures.h"
#include "QorSystem.h"

// Whether the action-bar (tool-line) presentation is active. Each place that asks keeps caches of its own:
// the environment variable QorAfrToolLine read on its first question (a later change has no effect there),
// the product signature read once under a once-only guard, and the cache of the frame's feature query.
class QorAfrToolLineSite {
 public:
  bool IsActive() {
    if (_variable == NotRead) _variable = ReadVariable();
    std::call_once(_signatureRead, [this] { _signature = QorAfrGetProductSignature(); });
    return QorAfrNimbus_IsActive(Default(), &_featureCache, "QorAfrNimbusAuthorizedRIVS") > 0;
  }

 private:
  static constexpr int NotRead = -2;
  static constexpr int Unset = -1;

  // -1 unset, 1 for "1", 0 for any other value.
  static int ReadVariable() {
    const char* value = QorGetEnv("QorAfrToolLine");
    if (!value) return Unset;
    return std::atoi(value) == 1 ? 1 : 0;
  }

  // On when the variable says 1 or the product is signature 2; signature 1 is on unless the variable says no.
  int Default() const {
    if (_variable == 1 || _signature == 2) return 1;
    return _signature == 1 && _variable == Unset ? 1 : 0;
  }

  int _variable = NotRead;
  int _signature = 0;
  std::once_flag _signatureRead;
  int _featureCache = -1;
};

// One site per template instance: each lambda type below is unique.
template <typename Site>
bool QorAfrIsToolLineActiveAt(Site) {
  static QorAfrToolLineSite site;
  return site.IsActive();
}

// The predicate at the place where it is written, with that place's own caches.
#define IsToolLineActive() QorAfrIsToolLineActiveAt([] {})

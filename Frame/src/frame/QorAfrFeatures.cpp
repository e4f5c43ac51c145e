/*
 * Keeps the process-wide product switches in one object created on first use, which the setters
 * change, the queries read and a reset returns to its defaults.
 */
#include "QorAfrFeatures.h"

#include <map>
#include <string>

#include "QorAfrAccessServices.h"

namespace {

struct QorFeatureState {
  bool noVersionning = false;
  int signature = 0;
  int developmentStage = -1;
  std::map<std::string, int> features;
};

QorFeatureState& State() {
  static QorFeatureState state;
  return state;
}

}  // namespace

bool QorSYPProject_ActionBar_V3_NoVersionning::GetActiveValue() {
  return State().noVersionning;
}

void QorSYPProject_ActionBar_V3_NoVersionning::SetActiveValue(bool active) {
  State().noVersionning = active;
}

int QorAfrGetProductSignature() {
  return State().signature;
}

void QorAfrSetProductSignature(int signature) {
  State().signature = signature;
}

// With stage 3 set, asking for 2 gives 1 and asking for 4 gives 0; while no stage is set the
// answer is 0.
int QorDevelopmentStage(int stage) {
  return State().developmentStage >= 0 && State().developmentStage >= stage ? 1 : 0;
}

void QorAfrSetDevelopmentStage(int stage) {
  State().developmentStage = stage < 0 ? -1 : stage;
}

// A negative cache means not looked up yet. A missing feature is cached as 2, so later calls skip
// the search yet still apply their own default.
int QorAfrNimbus_IsActive(int defaultValue, int* cache, const char* featureName) {
  constexpr int noValue = 2;
  int found = cache ? *cache : -1;
  if (found < 0) {
    auto value = featureName ? State().features.find(featureName) : State().features.end();
    found = value == State().features.end() ? noValue : value->second;
    if (cache) *cache = found;
  }
  return found == noValue ? defaultValue : found;
}

void QorAfrSetFeature(const char* featureName, int value) {
  if (!featureName) return;
  // A negative value returns the feature to unset. Others are reduced to 0 or 1, so a stored value
  // cannot be mistaken for noValue.
  if (value < 0)
    State().features.erase(featureName);
  else
    State().features[featureName] = value ? 1 : 0;
}

void QorAfrResetFeatures() {
  State() = QorFeatureState();
  // This flag lives outside State(), so it needs its own reset.
  QorAfrAccessServices::SetActionBarProtoOneRootCtnActivated(false);
}

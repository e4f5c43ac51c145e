#pragma once

#include "QorFrameExport.h"

// Project switch: edits of the action bar's sections are bracketed by transactions on their parent. Off
// unless the definition's switch "actionBarNoVersionning" turns it on.
class QOR_FRAME_API QorSYPProject_ActionBar_V3_NoVersionning {
 public:
  static bool GetActiveValue();
  static void SetActiveValue(bool active);
};

// The product signature: 0 by default, 1 or 2 when the definition's switch "productSignature" says so.
QOR_FRAME_API int QorAfrGetProductSignature();
QOR_FRAME_API void QorAfrSetProductSignature(int signature);

// The development stage the frame runs at: QorDevelopmentStage(stage) answers 1 when the definition's switch
// "developmentStage" is stage or above, 0 otherwise (and always 0 without the switch). Tools still under
// development (the Customize dialog's user command maker) show only from their stage on.
QOR_FRAME_API int QorDevelopmentStage(int stage);
// Frame side: the stage, -1 for none.
QOR_FRAME_API void QorAfrSetDevelopmentStage(int stage);

// Feature query: answers the value the definition's switch "features" gives the feature (0 off, 1 on), else
// defaultValue. cache belongs to the caller, starts at -1 and keeps what the look-up found, so that later
// calls of the same use site do not look again: 0 or 1 for a value given, 2 for none.
QOR_FRAME_API int QorAfrNimbus_IsActive(int defaultValue, int* cache, const char* featureName);
// Frame side: sets a feature's value (0 or 1), or forgets it with -1.
QOR_FRAME_API void QorAfrSetFeature(const char* featureName, int value);
// Forgets every feature and switch value (frame reset).
QOR_FRAME_API void QorAfrResetFeatures();

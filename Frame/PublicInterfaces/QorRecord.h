#pragma once

#include <map>
#include <string>

#include "QorFrameExport.h"
#include "QorString.h"

// Versioned behaviours: a named record is at some level (0 when nobody set it); a behaviour introduced at
// level N is on when its record is at N or above. The frame's definition or a test sets the levels.
QOR_FRAME_API int GetAfrVersionningRecordLevel(const char* name, int level);
QOR_FRAME_API bool IsNewRecordVersion(const char* name, int level);
QOR_FRAME_API void QorSetRecordLevel(const char* name, int level);
QOR_FRAME_API void QorClearRecordLevels();

// Capture and replay of recorded user actions. The frame neither captures nor replays unless told.
class QOR_FRAME_API QorRecord {
 public:
  static QorRecord* GetMain();

  bool IsReplay() const { return _replay; }
  bool IsCapture() const { return _capture; }
  // The level of a software record while a recording is captured or replayed; 0 when never set.
  int GetSoftwareRecordLevel(const char* name) const;

  void SetReplay(bool replay) { _replay = replay; }
  void SetCapture(bool capture) { _capture = capture; }
  void SetSoftwareRecordLevel(const char* name, int level) { _softwareLevels[name] = level; }
  void Reset();

 private:
  bool _replay = false;
  bool _capture = false;
  std::map<std::string, int> _softwareLevels;
};

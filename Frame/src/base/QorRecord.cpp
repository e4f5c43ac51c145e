/*
 * Keeps record levels by name in a table shared by the whole program, while QorRecord holds
 * software levels apart from them.
 */
#include "QorRecord.h"

namespace {
std::map<std::string, int>& Levels() {
  static std::map<std::string, int> levels;
  return levels;
}
}  // namespace

int GetAfrVersionningRecordLevel(const char* name, int level) { return IsNewRecordVersion(name, level) ? 1 : 0; }

bool IsNewRecordVersion(const char* name, int level) {
  if (!name) return false;
  auto found = Levels().find(name);
  // A name without a level counts as 0. With level 3 set, asking for 3 succeeds and asking for 4
  // fails.
  return (found == Levels().end() ? 0 : found->second) >= level;
}

void QorSetRecordLevel(const char* name, int level) { Levels()[name] = level; }
void QorClearRecordLevels() { Levels().clear(); }

QorRecord* QorRecord::GetMain() {
  static QorRecord main;
  return &main;
}

int QorRecord::GetSoftwareRecordLevel(const char* name) const {
  auto found = _softwareLevels.find(name ? name : "");
  return found == _softwareLevels.end() ? 0 : found->second;
}

void QorRecord::Reset() {
  _replay = _capture = false;
  _softwareLevels.clear();
}

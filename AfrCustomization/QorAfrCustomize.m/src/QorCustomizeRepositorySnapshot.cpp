// One settings repository kept for the Customize dialog's undo history.
#include "QorCustomizeRepositorySnapshot.h"

#include <utility>

#include "QorAfrCustomizationState.h"
#include "QorSettingRepository.h"

// The attributes are read through _name, not the moved-from parameter; this relies on _name being
// declared before _attributes in the class.
QorCustomizeRepositorySnapshot::QorCustomizeRepositorySnapshot(QorString name)
    : _name(std::move(name)), _attributes(QorAfrCustomizationState::AttributesNow(_name)) {}

QorString QorCustomizeRepositorySnapshot::PresentFingerprint(const QorString& name) {
  QorString fingerprint;
  for (const auto& [key, attribute] : QorAfrCustomizationState::AttributesNow(name))
    fingerprint += key + "=" + attribute.type + ":" + QorAfrCustomizationState::Shown(attribute) + "\n";
  return fingerprint;
}

void QorCustomizeRepositorySnapshot::PutBack() const {
  QorSettingRepository* repository = QorAfrCustomizationState::Repository(_name);
  if (!repository) return;
  // This copy stays as it was while the loops below delete and write. With A=1 and B=2 kept and
  // B=3 and C=4 present, C is deleted, then A and B are written.
  const QorAfrCustomizationFile::Attributes present = QorAfrCustomizationState::AttributesNow(_name);
  bool changed = false;
  for (const auto& [key, attribute] : present)
    if (!_attributes.contains(key)) changed |= SUCCEEDED(repository->DelAttribute(key));
  for (const auto& [key, attribute] : _attributes) {
    auto found = present.find(key);
    if (repository->IsLocked(key) || (found != present.end() && found->second == attribute)) continue;
    changed |= SUCCEEDED(QorAfrCustomizationState::WriteAttribute(*repository, key, attribute));
  }
  // Only a delete or write that succeeded counts as a change, so a state that already matches
  // causes no save.
  if (changed) repository->SaveRepository();
}

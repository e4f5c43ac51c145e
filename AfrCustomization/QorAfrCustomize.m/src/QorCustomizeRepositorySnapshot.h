#pragma once

#include "QorAfrCustomizationFile.h"
#include "QorString.h"

// The user's attributes of one settings repository a customisation holds (the repositories of
// QorAfrCustomizationFile::Repositories), kept whole as they are at one moment, whatever they hold: a value
// that does not fit the repository's layout comes back as it was.
class QorCustomizeRepositorySnapshot {
 public:
  explicit QorCustomizeRepositorySnapshot(QorString name);

  // The same attributes as they are now.
  static QorString PresentFingerprint(const QorString& name);
  // Writes back the attributes that differ, takes away those the repository did not hold, and saves it
  // when something changed: the dialogs that edit these repositories save them at once too. An attribute
  // the administrator locks is neither kept nor written.
  void PutBack() const;

 private:
  QorString _name;
  QorAfrCustomizationFile::Attributes _attributes;
};

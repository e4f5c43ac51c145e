#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "QorSettingFile.h"
#include "QorSettingRepository.h"
#include "QorSettingStore.h"

// A check of what a file holds beyond its layout: empty when a repository of that name can use the values,
// otherwise why not. A file the check refuses is handled like a bad file: set aside, the last good copy used.
// The frame's application layer installs one for its frame configuration, which the settings cannot judge.
using QorSettingContentCheck = QorString (*)(const QorString& name,
                                             const std::map<QorString, QorSettingValues>& values);
void QorSetSettingContentCheck(QorSettingContentCheck check);
// The values a read of key sees (the administrator's when locked), or null: a content check that built
// something from a value knows it again by its address, which stays the same from the check to the loaded
// repository.
const QorSettingValues* QorFindSettingValues(const QorSettingRepository& repository, const QorString& key);
QorString QorCheckSettingContents(const QorString& name, const std::map<QorString, QorSettingValues>& values);

// Merges a key's change into what another process saved of it since this one read it (theirs differs from
// base): answers the value to save, or none to delete the key. The frame's application layer installs one
// for its preference tree; without it, and for other keys, this process's change stands.
using QorSettingMerge = std::optional<QorSettingValues> (*)(const QorString& name, const QorString& key,
                                                            const std::optional<QorSettingValues>& base,
                                                            const std::optional<QorSettingValues>& theirs,
                                                            const std::optional<QorSettingValues>& mine);
void QorSetSettingMerge(QorSettingMerge merge);

struct QorSettingRepositoryState {
  QorString name;
  QorString directory;
  QorString path;
  // The last good copy, written after each successful load or save.
  QorString backupPath;
  QorString lockPath;
  // The user's values as this process sees them: as read, with its own changes applied.
  std::map<QorString, QorSettingValues> values;
  // The user's values as this process last read or saved them: a key of the file that differs from its
  // base was saved by another process meanwhile. A key of baseIsValue has no entry here: its base is its
  // value as this process last read or saved it (in values, or in replaced once it changed), which spares
  // a copy of every value, the saved customisation among them.
  std::map<QorString, QorSettingValues> base;
  std::set<QorString> baseIsValue;
  // Keys written or deleted since the last save: only these are applied to the file. Their new values are
  // in values (none when deleted).
  std::set<QorString> pending;
  // The values of the pending keys before their first change since the last save (none: there was none).
  std::map<QorString, std::optional<QorSettingValues>> replaced;
  // The file as this process last read or wrote it, when values (with replaced put back) is what it holds,
  // and its bytes: while the file has that stamp and those bytes, a save needs not parse it again to learn
  // what another process saved. The bytes are compared too, since a file written over in place within the
  // same tick of the clock keeps its times.
  std::optional<QorSettingFileStamp> fileStamp;
  std::string fileBytes;
  // The last good copy as this process last wrote or found it: it then held fileBytes.
  std::optional<QorSettingFileStamp> backupStamp;
  QorSettingContents admin;
  // The file was restored from the last good copy but could not be written yet.
  bool rewriteNeeded = false;

  // The values a read sees: a locked administrator's value, else the user's, else the administrator's.
  const QorSettingValues* Find(const QorString& key) const;
  // The values of key when a read of that type and count can use them; found stays as it was otherwise.
  HRESULT Lookup(const QorString& key, QorSettingValues::Type type, int count,
                 const QorSettingValues*& found) const;
  // Sets the user's values of key, unless the key is bad or locked.
  HRESULT Store(const QorString& key, QorSettingValues values);
  // Removes the user's values of key; false when there were none.
  bool Erase(const QorString& key);
  // The user's values of key as this process last read or saved them, or null.
  const QorSettingValues* BaseOf(const QorString& key) const;
  // The user's values of key as the file held them when this process last read or wrote it, or null; only
  // meaningful while fileStamp is known.
  const QorSettingValues* FileValueOf(const QorString& key) const;
  // Reports that the administrator's lock refuses a change of key; answers QOR_E_SETTING_LOCKED.
  HRESULT RefuseLocked(const QorString& key, const char* change) const;
};

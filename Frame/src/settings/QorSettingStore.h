#pragma once

#include <string>

#include "QorString.h"

// The files of settings repositories on disk: the lock that keeps two processes from saving one repository
// at once, whole-file reads, atomic replacement, and setting a bad file aside. Every failure is answered
// with a problem text naming the file and the system's reason.

// Holds the exclusive lock of one repository (flock on "<file>.lock") for as long as it lives. The lock file
// is never removed: removing it would let a process lock a file that another one is about to replace.
class QorSettingLock {
 public:
  explicit QorSettingLock(const QorString& lockPath);
  ~QorSettingLock();
  QorSettingLock(const QorSettingLock&) = delete;
  QorSettingLock& operator=(const QorSettingLock&) = delete;

  bool IsHeld() const { return _fd >= 0; }
  const QorString& Problem() const { return _problem; }

 private:
  int _fd = -1;
  QorString _problem;
};

// What identifies one version of a file without reading it: which file it is, its size and the times it was
// last written and changed. A save replaces the file by another one (a new inode), and a write in place
// changes the times, so an equal stamp means the file was not touched since.
struct QorSettingFileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0;
  long long modifiedSeconds = 0, modifiedNanoseconds = 0;
  long long changedSeconds = 0, changedNanoseconds = 0;

  friend bool operator==(const QorSettingFileStamp&, const QorSettingFileStamp&) = default;
};
// The stamp of the file at path; false when there is none or it cannot be looked at.
bool QorStampSettingFile(const QorString& path, QorSettingFileStamp& stamp);

enum class QorSettingRead { Read, Missing, Failed };
// The whole contents of a file; Missing when there is no file, Failed (with problem) when it cannot be read
// or is larger than QorSettingsMaxFileSize. stamp, when given, receives the stamp of the file read.
QorSettingRead QorReadSettingFile(const QorString& path, std::string& bytes, QorString& problem,
                                  QorSettingFileStamp* stamp = nullptr);

// Replaces path by a file holding bytes, so that path always holds either the old file or the new one whole:
// a temporary file in the same folder, flushed to disk, renamed over path, then the folder flushed. On
// failure path is as it was and the temporary file is gone.
bool QorReplaceSettingFile(const QorString& path, std::string_view bytes, QorString& problem);
// Writes bytes over the regular file at path (made when missing) in place, without flushing it: for a copy
// that nothing is lost without, such as the last good copy, which a crash while it is written only leaves
// bad, to be set aside if it is ever needed. A new file each time would cost the file system an inode.
bool QorOverwriteSettingFile(const QorString& path, std::string_view bytes, QorString& problem);

// Moves a file that cannot be used to "<path>.corrupt-<UTC time>" ("-2", "-3"... when that name is taken),
// never over an existing file; answers the new name in aside.
bool QorSetSettingFileAside(const QorString& path, QorString& aside, QorString& problem);

// Removes the temporary files that a save of path left behind when its process died. Only call it while
// holding the repository's lock: a live save's temporary file would go too.
void QorRemoveStaleTemporaries(const QorString& path);

// Creates the folder and its parents when missing.
bool QorMakeSettingDirectory(const QorString& directory, QorString& problem);

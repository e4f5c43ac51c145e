#pragma once

#include "QorFrameExport.h"
#include "QorString.h"

// The value of an environment variable, or null when it is not set.
QOR_FRAME_API const char* QorGetEnv(const char* name);

// True when name can safely become one component of a path: not empty, at most 255 bytes, valid UTF-8, no
// separator ('/' or '\'), no control character, not "." or "..", not starting with a dot.
QOR_FRAME_API bool QorIsSafeFileName(const QorString& name);

// Directory listing. The entries "." and ".." are never returned.
struct QorDirectory;
struct QorDirEntry {
  QorString name;
  bool isDirectory = false;
};
// Opens a directory for listing; null when it cannot be read.
QOR_FRAME_API QorDirectory* QorOpenDirectory(const char* path);
// Reads the next entry; answers false at the end.
QOR_FRAME_API bool QorReadDirectory(QorDirectory* directory, QorDirEntry& entry);
QOR_FRAME_API void QorCloseDirectory(QorDirectory* directory);

// Splits a path at its last separator: "a/b/c.png" gives "a/b" and "c.png"; "c.png" gives "" and "c.png".
QOR_FRAME_API void QorSplitPath(const QorString& path, QorString& directory, QorString& file);
// Joins a directory and a file name with one separator.
QOR_FRAME_API QorString QorMakePath(const QorString& directory, const QorString& file);

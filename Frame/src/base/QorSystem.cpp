/*
 * Wraps the platform's environment, directory and path handling. A directory is opened, read until
 * QorReadDirectory gives false, then closed by the caller, which also frees the QorDirectory
 * object.
 */
#include "QorSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

#include <unicode/utf8.h>

const char* QorGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

bool QorIsSafeFileName(const QorString& name) {
  const std::string& s = name.str();
  // The limit counts bytes, not characters. The test for a leading dot rules out "." and ".."
  // along with hidden files.
  if (s.empty() || s.size() > 255 || s[0] == '.') return false;
  int32_t i = 0;
  const auto length = static_cast<int32_t>(s.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;  // c < 0 is ill-formed UTF-8
  }
  return true;
}

struct QorDirectory {
  DIR* dir;
  std::string path;
};

QorDirectory* QorOpenDirectory(const char* path) {
  if (!path) return nullptr;
  DIR* dir = opendir(path);
  return dir ? new QorDirectory{dir, path} : nullptr;
}

bool QorReadDirectory(QorDirectory* directory, QorDirEntry& entry) {
  if (!directory) return false;
  while (dirent* e = readdir(directory->dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isDirectory = e->d_type == DT_DIR;
    // Some file systems do not fill in d_type, and a link's type does not tell what it points to.
    // stat follows the link, so a link to a folder counts as a folder and a broken one does not.
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      isDirectory = stat((directory->path + '/' + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entry = QorDirEntry{QorString(name), isDirectory};
    return true;
  }
  return false;
}

void QorCloseDirectory(QorDirectory* directory) {
  if (!directory) return;
  closedir(directory->dir);
  delete directory;
}

void QorSplitPath(const QorString& path, QorString& directory, QorString& file) {
  int at = path.SearchLastSubString("/");
  if (at < 0) {
    directory = QorString();
    file = path;
    return;
  }
  // The root keeps its slash: "/b" gives "/" and "b", while "/a/b" gives "/a" and "b", and "a/"
  // gives "a" and an empty file.
  directory = at == 0 ? QorString("/") : path.SubString(0, at);
  file = path.SubString(at + 1);
}

QorString QorMakePath(const QorString& directory, const QorString& file) {
  if (directory.IsEmpty()) return file;
  if (directory.EndsWith("/")) return directory + file;
  return directory + "/" + file;
}

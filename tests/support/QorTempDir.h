#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class QorTempDir {
 public:
  QorTempDir();
  ~QorTempDir();
  QorTempDir(const QorTempDir&) = delete;
  QorTempDir& operator=(const QorTempDir&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::string str() const { return _path.string(); }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

// Whole contents of a file, or an empty string when it cannot be read.
std::string QorReadFile(const std::filesystem::path& path);
void QorWriteFile(const std::filesystem::path& path, const std::string& contents);

/*
 * Gives each object a uniquely named folder that goes when the object does, and copies whole files
 * as raw bytes.
 */
#include "QorTempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

QorTempDir::QorTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so the path is taken only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  _path = pattern;
}

QorTempDir::~QorTempDir() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

std::string QorReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void QorWriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

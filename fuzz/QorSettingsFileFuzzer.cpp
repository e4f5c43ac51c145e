// Feeds arbitrary bytes to the parser of settings files, the one every repository runs on its file. What it
// accepts must come back unchanged through writing and reading again, and writing is stable. See
// docs/fuzzing.md.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../Frame/src/settings/QorSettingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QorSettingContents contents;
  QorString problem;
  if (!QorParseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size), contents, problem)) {
    // A refused file is always told why.
    if (problem.IsEmpty()) __builtin_trap();
    return 0;
  }
  std::optional<std::string> written = QorEncodeSettings(contents);
  if (!written) __builtin_trap();
  QorSettingContents again;
  if (!QorParseSettingsText(*written, again, problem) || !(again == contents)) __builtin_trap();
  if (QorEncodeSettings(again) != written) __builtin_trap();
  return 0;
}

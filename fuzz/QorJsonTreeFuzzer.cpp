// Feeds arbitrary bytes to the strict JSON reader of customisation files and other texts from outside. What
// it accepts must come back unchanged through writing and reading again, and writing is stable. See
// docs/fuzzing.md.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "QorDiagnostics.h"
#include "QorJsonTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QorDiagnosticsCapture capture;
  QorSettingTree tree;
  QorString problem;
  if (!QorJsonTree::Parse(std::string_view(reinterpret_cast<const char*>(data), size), tree, problem,
                          1u << 20, 64)) {
    // A refused text is always told why.
    if (problem.IsEmpty()) __builtin_trap();
    return 0;
  }
  std::optional<std::string> written = QorJsonTree::Encode(tree);
  if (!written) __builtin_trap();
  QorSettingTree again;
  if (!QorJsonTree::Parse(*written, again, problem, 2u << 20, 64) || !(again == tree)) __builtin_trap();
  if (QorJsonTree::Encode(again) != written) __builtin_trap();
  return 0;
}

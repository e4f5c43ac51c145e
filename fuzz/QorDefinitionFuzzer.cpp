// Feeds arbitrary bytes to the frame's definition loader, as a definition file given on the command line would
// be. A refused definition is always told why and leaves no frame; an accepted one builds a frame that is
// destroyed again. See docs/fuzzing.md.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"

namespace {
// Settings of an earlier run would make the outcome depend on more than the input: use an empty folder.
void UseEmptySettingsFolder() {
  static bool done = false;
  if (done) return;
  done = true;
  char folder[] = "/tmp/qor-definition-fuzz-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  QorFrameEnvironment::SetSettingsDirectory(folder);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UseEmptySettingsFolder();
  QorDiagnosticsCapture quiet;
  QorString error;
  HRESULT result = l_QorApplicationFrame::CreateFromDefinitionText(
      QorString(std::string(reinterpret_cast<const char*>(data), size)), &error);
  if (FAILED(result)) {
    if (error.IsEmpty() || l_QorApplicationFrame::GetFrame()) __builtin_trap();
    return 0;
  }
  if (!l_QorApplicationFrame::GetFrame()) __builtin_trap();
  l_QorApplicationFrame::DestroyFrame();
  return 0;
}

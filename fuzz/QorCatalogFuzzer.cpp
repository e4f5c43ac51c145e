// Feeds arbitrary bytes to the parser of message catalogues and resource files, then builds every message it
// kept. See docs/fuzzing.md.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "QorDiagnostics.h"
#include "QorMsgCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Malformed lines are the common case here: collect their reports instead of printing them.
  QorDiagnosticsCapture capture;
  QorMsgTable messages;
  QorMsgCatalog::ParseCatalogText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.msg",
                                  messages);
  const QorUnicodeString parameters[] = {"{1}", "%s%n", "\\u{41}"};
  for (const auto& [key, message] : messages) {
    message.BuildMessage(parameters, 3);
    message.BuildMessage(nullptr, 0);
  }
  return 0;
}

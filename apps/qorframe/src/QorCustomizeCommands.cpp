// Commands that call the customisation interface QorIAfrCustomize as another module would.

#include "QorHost.h"

namespace {

const char* const Topic = "Customisation";

}  // namespace

void QorAddCustomizeCommands(QorHost& host) {
  host.Shell().Add({Topic, "custo", "OPERATION ARGS...", "calls an operation of QorIAfrCustomize", "", 0, -1,
                    [](const QorShellArgs&) {
                      return QorShellOutcome::Fail(
                          "not available: this build has no customisation interface yet");
                    }});
}

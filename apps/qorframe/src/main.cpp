// qorframe: the sample application of the frame, with a command shell (docs/shell.md).

#include <iostream>

#include "QorHost.h"
#include "QorHostOptions.h"
#include "QorLargeDefinition.h"
#ifdef QOR_HOST_WINDOW
#include "QorHostWindow.h"
#endif

// Parses the options, answers the requests that need no host (help, version, writing a
// definition), then starts one host and hands it to the window or to its own Run, whose result
// becomes the exit status. Rejected options, a failed write or a failed start exit with 2.
int main(int argc, char** argv) {
  QorHostOptions options;
  if (std::string problem = QorParseHostOptions(argc, argv, options); !problem.empty()) {
    std::cerr << "qorframe: " << problem << '\n';
    return 2;
  }
  if (options.help) {
    QorPrintHostUsage(std::cout);
    return 0;
  }
  if (options.version) {
    std::cout << "qorframe " << QOR_HOST_VERSION << '\n';
    return 0;
  }
  // Tested after help and version: a command line that also sets either of them writes no file.
  if (!options.generateDefinition.empty()) {
    std::string problem = QorWriteLargeDefinition(options.generateDefinition);
    if (!problem.empty()) {
      std::cerr << "qorframe: " << problem << '\n';
      return 2;
    }
    std::cout << "Wrote " << options.generateDefinition << '\n';
    return 0;
  }
#ifndef QOR_HOST_WINDOW
  // Refused before the host is constructed, so nothing has been started when this exits.
  if (options.window) {
    std::cerr << "qorframe: --window needs the graphical front end, which this build leaves out "
                 "(QOR_GUI is off, or Qt 6 Widgets was not found)\n";
    return 2;
  }
#endif
  QorHost host(options, std::cout, std::cerr);
  if (!host.Start()) return 2;
#ifdef QOR_HOST_WINDOW
  if (options.window) return QorRunHostWindow(host, argc, argv, options.screenshots);
#endif
  return host.Run();
}

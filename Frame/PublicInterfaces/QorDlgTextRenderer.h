#pragma once

#include <string>

#include "QorFrameExport.h"

class QorDialog;

// Draws a window, or any widget, as plain text from its layout: for the shell of the host application and for
// people reading a failing test. docs/toolkit.md shows the marks.
//
//   +- New Toolbar -------------------+
//   | Toolbar name                    |
//   | [Toolbar001           ]         |
//   | [x] Copy from                   |
//   | [ OK ] [ Cancel ]               |
//   +---------------------------------+
class QOR_FRAME_API QorDlgTextRenderer {
 public:
  struct Options {
    // Hidden widgets as a mark "(hidden: name)"; otherwise left out.
    bool showHidden = true;
    // Each widget's name before it ("barList: "), to find its path.
    bool showNames = false;
    // Every line of lists; otherwise only their visible lines (8 when the list does not say).
    bool allLines = false;
  };

  // UTF-8 text, lines ended by '\n'.
  static std::string Render(const QorDialog* dialog);
  static std::string Render(const QorDialog* dialog, const Options& options);
};

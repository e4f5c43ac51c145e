#pragma once

#include <vector>

#include "QorFrameExport.h"
#include "QorString.h"

// Reports over the whole customisation, every workshop and workbench alike, not only the current context
// (docs/customization-files.md). Each line is one finding for a person, beginning with its context.
class QOR_MODULE_API QorAfrCustomizationReport {
 public:
  QorAfrCustomizationReport() = delete;

  // Accelerators that name the same keys (commands and workbenches), commands on toolbars that no header
  // starts, ghosts that hide no command of their section, and the user's sections left empty.
  static std::vector<QorString> GetConflicts();
  // What the user changed against the definition, context by context: saved toolbars and their nodes,
  // commands' presentation, user commands, and the settings of the start menu, user workbenches, custom
  // filters and options.
  static std::vector<QorString> GetDiff();
};

#pragma once

#include <string>

// The sizes of the large definition the benchmarks load.
struct QorLargeDefinitionSizes {
  int headers = 20000;
  int sections = 1000;
  int workbenches = 100;
  int workshops = 10;
};

// Writes a large, plausible frame definition to path: frame-level sections and headers used everywhere, and
// workshops of workbenches with sections of their own. About one header in 25 is invisible, about one in 7
// shares its title with others, and about one starter in 5 starts a command defined elsewhere (the frame's
// own commands appear in many sections). The same sizes always give the same file. Answers the problem,
// empty when the file was written.
std::string QorWriteLargeDefinition(const std::string& path, const QorLargeDefinitionSizes& sizes = {});

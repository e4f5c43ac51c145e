#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command line of qorframe (qorframe --help prints it).
struct QorHostOptions {
  // The frame definition; empty: the sample application.
  std::string definition;
  // Folders; empty: the frame's defaults (environment variables, then XDG conventions).
  std::string settings;
  std::string admin;
  std::string modules;
  std::string resources;
  // Modules loaded by name after the customisation module (--module, once per module), in this order.
  std::vector<std::string> extraModules;
  // A file of shell commands run in place of the prompt; "-" reads them from standard input.
  std::string script;
  // Writes the large generated definition to this file and stops.
  std::string generateDefinition;
  // Opens the application window instead of the shell (builds with the graphical front end).
  bool window = false;
  // With window: saves PNG grabs of the window and of the Customize dialog's pages in this folder and stops.
  std::string screenshots;
  bool help = false;
  bool version = false;
};

// Reads the arguments; answers the problem (naming the argument), empty when they were understood.
std::string QorParseHostOptions(int argc, const char* const* argv, QorHostOptions& options);
void QorPrintHostUsage(std::ostream& out);

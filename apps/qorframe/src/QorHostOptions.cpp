/*
 * Turns the command line into a QorHostOptions and prints the usage text. The parser takes the
 * flags without a value first, then looks the name up in a table that ties each option to the
 * string field it fills; --module is handled apart because it can be repeated and its value is
 * checked. Problems travel as text: an empty string means success, and the first problem ends the
 * parse.
 */
#include "QorHostOptions.h"

#include <ostream>
#include <utility>
#include <vector>

#include "QorDictionary.h"

namespace {

// The pointer to member lets one assignment in the parser fill whichever field the option names. A
// new option with a plain text value needs a row in ValueOptions and a line in QorPrintHostUsage.
struct ValueOption {
  const char* name;
  std::string QorHostOptions::*value;
};

// Built on the first call and kept until the program ends, so the parser can hold a pointer to one
// of its rows.
const std::vector<ValueOption>& ValueOptions() {
  static const std::vector<ValueOption> options{
      {"--definition", &QorHostOptions::definition},
      {"--settings", &QorHostOptions::settings},
      {"--admin", &QorHostOptions::admin},
      {"--modules", &QorHostOptions::modules},
      {"--resources", &QorHostOptions::resources},
      {"--script", &QorHostOptions::script},
      {"--generate-definition", &QorHostOptions::generateDefinition},
      {"--screenshots", &QorHostOptions::screenshots}};
  return options;
}

// A module is named as the frame names it: a plain file name, never a path.
std::string AddExtraModule(const std::string& name, QorHostOptions& options) {
  // The check comes before the push, so a refused name never enters extraModules. Names keep the
  // order of the command line, and a name given twice is stored twice.
  if (!QorIsValidModuleName(QorString(name)))
    return "--module \"" + name +
           "\" is refused: a module is named by its library's name (libNAME.so in the module folder), made "
           "of "
           "letters, digits, '_', '-' and '.', without a folder";
  options.extraModules.push_back(name);
  return {};
}

}  // namespace

// Fields are filled as the arguments are read, so after a problem options holds what came before
// it. --help does not end the parse: a bad option after it is still reported.
std::string QorParseHostOptions(int argc, const char* const* argv, QorHostOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    if (argument == "--window") {
      options.window = true;
      continue;
    }
    // --name value, or --name=value.
    std::string name = argument;
    std::string value;
    bool hasValue = false;
    // Splits at the first '=' only, so "--script=a=b" gives the name "--script" and the value
    // "a=b".
    if (std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& known : ValueOptions())
      if (name == known.name) option = &known;
    const bool isModule = name == "--module";
    if (!option && !isModule)
      return "unknown option \"" + argument + "\" (qorframe --help lists the options)";
    if (!hasValue) {
      // Tested before ++i, which would otherwise step past the last argument. The next argument is
      // taken as it stands, so "--script -" stores "-".
      if (i + 1 == argc) return name + " needs a value";
      value = argv[++i];
    }
    // An empty field means "not given" in QorHostOptions, so "--admin=" would otherwise pass for
    // no option at all.
    if (value.empty()) return name + " needs a value that is not empty";
    if (isModule) {
      if (std::string problem = AddExtraModule(value, options); !problem.empty()) return problem;
      continue;
    }
    // A repeated option overwrites the earlier value: the last one counts.
    options.*(option->value) = value;
  }
  // Checked after the loop so that --window may come before or after --screenshots.
  if (!options.screenshots.empty() && !options.window) return "--screenshots needs --window";
  return {};
}

void QorPrintHostUsage(std::ostream& out) {
  out << "usage: qorframe [OPTIONS]\n"
         "\n"
         "Starts a frame from a definition, loads the customisation module, applies the customisation saved\n"
         "by earlier runs and gives a command shell (type \"help\" at its prompt; docs/shell.md).\n"
         "\n"
         "  --definition FILE           the frame definition (default: the sample application, Orbweave "
         "Studio)\n"
         "  --settings DIR              the user's settings folder (default: $QOR_SETTINGS_DIR, else\n"
         "                              $XDG_CONFIG_HOME/qorframe/settings, else "
         "~/.config/qorframe/settings)\n"
         "  --admin DIR                 the administrator's read-only settings (default: $QOR_ADMIN_DIR)\n"
         "  --modules DIR               where modules are loaded from (default: beside libQorFrame.so)\n"
         "  --resources DIR             message catalogues and widget texts (default: the sample's)\n"
         "  --module NAME               also loads the module libNAME.so from the module folder, after the\n"
         "                              customisation module; once per module\n"
         "  --script FILE               runs the shell commands of FILE instead of the prompt; \"-\" reads\n"
         "                              them from standard input. The first error stops the script.\n"
         "  --generate-definition FILE  writes a large definition (20,000 headers, 1,000 sections,\n"
         "                              100 workbenches) to FILE and stops\n"
         "  --window                    opens the application window and its dialogs instead of the shell\n"
         "                              (Qt; without a display: QT_QPA_PLATFORM=offscreen)\n"
         "  --screenshots DIR           with --window: saves PNG pictures of the window and of the pages of\n"
         "                              the Customize dialog in DIR, then stops without saving settings\n"
         "  --help                      prints this text\n"
         "  --version                   prints the version\n"
         "\n"
         "Exit status: 0 done; 1 a command of the script failed, or the settings could not be saved;\n"
         "2 bad options, or the frame could not start.\n";
}

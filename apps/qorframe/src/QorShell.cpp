/*
 * Turns lines of text into command calls and prints help from the same table of commands. Run
 * reads the lines and hands each to Execute, which splits it into words, finds the command by the
 * first word, checks the number of arguments and calls it. Commands have to be registered through
 * Add before a line can name them. Execute reports errors only through its outcome; Run prints
 * them and decides what follows: a script ends at the first one, other input goes on.
 */
#include "QorShell.h"

#include <algorithm>
#include <iomanip>
#include <iostream>

// An empty text is replaced, so a failure made here has something to show.
QorShellOutcome QorShellOutcome::Fail(std::string error) {
  QorShellOutcome outcome;
  outcome._error = error.empty() ? std::string("failed") : std::move(error);
  return outcome;
}

namespace {

// The carriage return counts as blank because std::getline leaves it at the end of lines that end
// in CR LF; otherwise "quit" from such a file would not match its command.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Reads a quoted word from just after its opening quote; position ends after the closing quote.
bool ReadQuoted(const std::string& line, std::size_t& position, std::string& word, std::string& error) {
  while (position < line.size()) {
    char c = line[position++];
    if (c == '"') return true;
    if (c != '\\') {
      word += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so it ends as an unclosed quote.
    if (position == line.size()) break;
    char escaped = line[position++];
    if (escaped == 'n') {
      word += '\n';
    } else if (escaped == '"' || escaped == '\\') {
      word += escaped;
    } else {
      error = std::string("unknown escape \\") + escaped + " in a quoted word (use \\\", \\\\ or \\n)";
      return false;
    }
  }
  error = "a quote is not closed";
  return false;
}

}  // namespace

// On failure words still holds those read before the bad one, so callers should use it only when
// the answer is true.
bool QorShellSplit(const std::string& line, QorShellArgs& words, std::string& error) {
  words.clear();
  std::size_t position = 0;
  while (position < line.size()) {
    if (IsBlank(line[position])) {
      ++position;
      continue;
    }
    // Tested only where a word begins: in a#b the sign is part of the word.
    if (line[position] == '#') break;
    std::string word;
    // A word may mix plain and quoted parts: name="two words" is one word.
    while (position < line.size() && !IsBlank(line[position])) {
      char c = line[position++];
      if (c != '"') {
        word += c;
      } else if (!ReadQuoted(line, position, word, error)) {
        return false;
      }
    }
    // A pair of quotes with nothing between them arrives here as an empty word and counts as an
    // argument.
    words.push_back(std::move(word));
  }
  return true;
}

QorShell::QorShell(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}

void QorShell::Add(QorShellCommand command) {
  // The size before push_back is the position the command is about to get, and the name must be
  // read before the command is moved away. Adding a name twice leaves both in the help list, but
  // Find answers the later one.
  _byName[command.name] = _commands.size();
  _commands.push_back(std::move(command));
}

void QorShell::AddGuide(QorShellGuide guide) {
  _guides.push_back(std::move(guide));
}

// The pointer leads into _commands, so treat it as good only until the next Add.
const QorShellCommand* QorShell::Find(const std::string& name) const {
  auto found = _byName.find(name);
  return found == _byName.end() ? nullptr : &_commands[found->second];
}

std::string QorShell::Signature(const QorShellCommand& command) {
  return command.usage.empty() ? command.name : command.name + " " + command.usage;
}

QorShellOutcome QorShell::Execute(const std::string& line) {
  QorShellArgs words;
  std::string problem;
  if (!QorShellSplit(line, words, problem)) return QorShellOutcome::Fail(problem);
  // Blank lines and lines with only a comment succeed without running _afterCommand.
  if (words.empty()) return QorShellOutcome::Done();
  const QorShellCommand* command = Find(words.front());
  if (!command) {
    std::string error = "unknown command \"" + words.front() + "\"";
    std::vector<std::string> close;
    // Offers the commands that share the first two characters: "sabe" would suggest save. With no
    // match, or more than four, the general hint is given instead.
    for (const QorShellCommand& known : _commands)
      if (known.name.starts_with(words.front().substr(0, 2))) close.push_back(known.name);
    if (!close.empty() && close.size() <= 4) {
      error += " (did you mean";
      for (std::size_t i = 0; i < close.size(); ++i) error += (i ? ", " : " ") + close[i];
      error += "?)";
    } else {
      error += " (help lists the commands)";
    }
    return QorShellOutcome::Fail(error);
  }
  QorShellArgs args(words.begin() + 1, words.end());
  const int count = static_cast<int>(args.size());
  // A negative maxArgs sets no upper limit. For help, with 0 and 1, two arguments are too many.
  if (count < command->minArgs || (command->maxArgs >= 0 && count > command->maxArgs)) {
    std::string what = count < command->minArgs ? "missing arguments" : "too many arguments";
    return QorShellOutcome::Fail(command->name + ": " + what + " (usage: " + Signature(*command) + ")");
  }
  QorShellOutcome outcome = command->run(args);
  // Puts the command's name before its error, unless the error already begins with it, so the name
  // is not doubled.
  if (!outcome.Ok() && !outcome.Error().starts_with(command->name + ": "))
    outcome = QorShellOutcome::Fail(command->name + ": " + outcome.Error());
  // Also runs after a command that failed, but not when the name was unknown or the argument count
  // wrong.
  if (_afterCommand) _afterCommand();
  return outcome;
}

QorShellEnd QorShell::Run(std::istream& in, const std::string& source, bool script, bool prompt) {
  // Cleared so that an earlier quit does not end this run after its first line.
  _quit = false;
  std::string line;
  // Counts blank and comment lines too, so the number in a script's error matches the line in its
  // source.
  for (int number = 1;; ++number) {
    if (prompt) _out << "qorframe> " << std::flush;
    if (!std::getline(in, line)) {
      if (prompt) _out << '\n';
      return QorShellEnd::EndOfInput;
    }
    QorShellOutcome outcome = Execute(line);
    // A program that drives the shell through a pipe sees each answer before it sends the next line.
    _out.flush();
    if (!outcome.Ok()) {
      if (script) {
        _err << source << ":" << number << ": " << outcome.Error() << '\n';
        return QorShellEnd::Error;
      }
      _err << "error: " << outcome.Error() << '\n';
    }
    // Looked at after the error is printed, so a command may both fail and end an interactive
    // session, as the second quit does.
    if (_quit) return QorShellEnd::Quit;
  }
}

void QorShell::PrintHelp() {
  std::size_t width = 0;
  for (const QorShellCommand& command : _commands) width = std::max(width, Signature(command).size());
  // Caps the column so that one long signature does not push all the summaries to the right.
  width = std::min<std::size_t>(width, 34);
  _out << "Commands, one a line; # starts a comment. \"help COMMAND\" tells more about one.\n";
  if (!_guides.empty()) _out << "\nGuides\n";
  for (const QorShellGuide& guide : _guides) {
    std::string signature = "help " + guide.name;
    _out << "  " << std::left << std::setw(static_cast<int>(width)) << signature << "  " << guide.summary
         << '\n';
  }
  // Topics keep the order in which their first commands were added.
  std::vector<std::string> topics;
  for (const QorShellCommand& command : _commands)
    if (std::find(topics.begin(), topics.end(), command.topic) == topics.end())
      topics.push_back(command.topic);
  for (const std::string& topic : topics) {
    _out << '\n' << topic << '\n';
    for (const QorShellCommand& command : _commands) {
      if (command.topic != topic) continue;
      std::string signature = Signature(command);
      _out << "  " << std::left << std::setw(static_cast<int>(width)) << signature;
      // A signature too long for the column gets its own line. The padding of width + 2, plus the
      // two spaces before the summary, puts the summary in the usual column: after 38 characters
      // when width is 34.
      if (signature.size() > width) _out << '\n' << std::string(width + 2, ' ');
      _out << "  " << command.summary << '\n';
    }
  }
}

QorShellOutcome QorShell::PrintHelp(const std::string& name) {
  const QorShellCommand* command = Find(name);
  // Guides are searched only when no command has the name, so a command hides a guide of the same
  // name.
  if (!command) {
    for (const QorShellGuide& guide : _guides)
      if (guide.name == name) {
        _out << guide.summary << "\n\n";
        PrintIndented(guide.text);
        return QorShellOutcome::Done();
      }
    return QorShellOutcome::Fail("no command \"" + name + "\" (help lists the commands)");
  }
  _out << "usage: " << Signature(*command) << "\n  " << command->summary << '\n';
  if (!command->details.empty()) {
    _out << '\n';
    PrintIndented(command->details);
  }
  return QorShellOutcome::Done();
}

void QorShell::PrintIndented(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Empty lines get no indent, which avoids trailing spaces. A newline at the very end of the
    // text adds no extra line, because start then equals the size and the loop ends.
    _out << (line.empty() ? "" : "  ") << line << '\n';
    start = end + 1;
  }
}

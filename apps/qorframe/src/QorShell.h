#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// What a shell command answers: done, or an error that names what was wrong.
class QorShellOutcome {
 public:
  static QorShellOutcome Done() { return QorShellOutcome(); }
  static QorShellOutcome Fail(std::string error);
  bool Ok() const { return _error.empty(); }
  const std::string& Error() const { return _error; }

 private:
  std::string _error;
};

using QorShellArgs = std::vector<std::string>;

// One command of the shell.
struct QorShellCommand {
  // The heading `help` lists the command under.
  std::string topic;
  std::string name;
  // The arguments as `help` shows them: "WIDGET LINE...".
  std::string usage;
  // One line for `help`; `help NAME` adds the details.
  std::string summary;
  std::string details;
  int minArgs = 0;
  // -1: any number.
  int maxArgs = 0;
  std::function<QorShellOutcome(const QorShellArgs&)> run;
};

// A page of help that is no command, on a subject a newcomer looks for: `help NAME` shows it, `help` lists
// it first.
struct QorShellGuide {
  std::string name;
  std::string summary;
  std::string text;
};

// Splits a line into words. Blanks separate words; double quotes group blanks into a word, and inside them \"
// is a quote, \\ a backslash and \n a line break; a # that begins a word starts a comment. Answers false with
// the problem in error (an unterminated quote, an unknown escape).
bool QorShellSplit(const std::string& line, QorShellArgs& words, std::string& error);

// How a session of the shell ended.
enum class QorShellEnd { Quit, EndOfInput, Error };

// The command interpreter: one command a line, `#` comments. In a script the first error stops the session;
// at the prompt it is shown and the session goes on.
class QorShell {
 public:
  QorShell(std::ostream& out, std::ostream& err);

  void Add(QorShellCommand command);
  void AddGuide(QorShellGuide guide);
  const QorShellCommand* Find(const std::string& name) const;

  // Runs one line (a blank or comment line does nothing).
  QorShellOutcome Execute(const std::string& line);
  // Runs the lines of in until quit, the end of input or, in a script, the first error; errors name source
  // and the line. prompt shows "qorframe> " before each line.
  QorShellEnd Run(std::istream& in, const std::string& source, bool script, bool prompt);

  // Called after every command that ran, whether it succeeded or not.
  void SetAfterCommand(std::function<void()> hook) { _afterCommand = std::move(hook); }
  // Ends the session once the current command returns.
  void RequestQuit() { _quit = true; }

  std::ostream& Out() { return _out; }
  std::ostream& Err() { return _err; }

  // The guides and the list of commands by topic, or what one command does, or a guide.
  void PrintHelp();
  QorShellOutcome PrintHelp(const std::string& name);

 private:
  static std::string Signature(const QorShellCommand& command);
  void PrintIndented(const std::string& text);

  std::ostream& _out;
  std::ostream& _err;
  std::vector<QorShellCommand> _commands;
  std::map<std::string, std::size_t> _byName;
  std::vector<QorShellGuide> _guides;
  std::function<void()> _afterCommand;
  bool _quit = false;
};

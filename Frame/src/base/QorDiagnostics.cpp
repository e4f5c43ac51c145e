/*
 * Collects failed checks and reported errors, and writes the trace text of the channels that are
 * switched on. While a QorDiagnosticsCapture is in place, failures and errors go to it and not to
 * standard error or the global list. The trace channels share one set of switches, filled from
 * QOR_TRACE at first use, and have a capture string of their own.
 */
#include "QorDiagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>

namespace {

QorDiagnosticsCapture* g_capture = nullptr;
std::vector<QorString> g_errors;

struct TraceSwitches {
  std::set<std::string> on;
  bool all = false;
  std::string* capture = nullptr;

  TraceSwitches() {
    const char* names = std::getenv("QOR_TRACE");
    if (!names) return;
    std::string name;
    // The final null character counts as a separator, so the last name is stored before the loop
    // ends. "a, b" gives a, then an empty name that is skipped, then b.
    for (const char* c = names;; ++c) {
      if (*c == ',' || *c == ' ' || *c == '\t' || *c == '\0') {
        if (name == "*") all = true;
        else if (!name.empty()) on.insert(name);
        name.clear();
        if (*c == '\0') break;
      } else {
        name += *c;
      }
    }
  }
};

TraceSwitches& Switches() {
  static TraceSwitches switches;
  return switches;
}

// The capture string comes first, then a non-empty QOR_TRACE_FILE, then the channel's own output.
// A target other than STDERR or STDOUT is a file path, and text is appended to it.
void WriteTrace(const QorString& output, const std::string& text) {
  if (std::string* capture = Switches().capture) {
    *capture += text;
    return;
  }
  const char* file = std::getenv("QOR_TRACE_FILE");
  std::string target = file && *file ? file : output.str();
  if (target == "STDERR") {
    std::cerr << text << std::flush;
  } else if (target == "STDOUT") {
    std::cout << text << std::flush;
  } else {
    std::ofstream(target, std::ios::app) << text;
  }
}

}  // namespace

int QorSysCheckFailure(const char* text, const char* source, int line) {
  QorCheckFailureReport report{QorString(text), QorString(source), line};
  if (g_capture) {
    g_capture->_checkFailures.push_back(std::move(report));
  } else {
    std::cerr << "check failure: " << report.text.str() << " (" << report.source.str();
    if (line > 0) std::cerr << ':' << line;
    std::cerr << ")\n";
  }
  return 1;
}

int Check_Pointer_Failed__(const char* pointerName, const char* source, int line) {
  return QorSysCheckFailure(pointerName, source, line);
}

void QorReportError(const QorString& text) {
  if (g_capture) {
    g_capture->_errors.push_back(text);
    return;
  }
  g_errors.push_back(text);
  std::cerr << "qorframe: " << text.str() << '\n';
}

std::vector<QorString> QorGetReportedErrors() { return g_errors; }
void QorClearReportedErrors() { g_errors.clear(); }

// Captures nest: each one remembers the capture before it and puts it back, so they must be
// destroyed in the reverse order of their creation.
QorDiagnosticsCapture::QorDiagnosticsCapture() : _previous(g_capture) { g_capture = this; }
QorDiagnosticsCapture::~QorDiagnosticsCapture() { g_capture = _previous; }

// One single error must contain all the pieces; pieces spread over two errors do not count.
bool QorDiagnosticsCapture::HasError(std::initializer_list<const char*> pieces) const {
  for (const QorString& error : _errors) {
    bool all = true;
    for (const char* piece : pieces) all = all && error.SearchSubString(piece) >= 0;
    if (all) return true;
  }
  return false;
}

QorTrace::QorTrace(const char* name, const char* output, int) : _name(name), _output(output ? output : "STDERR") {}

// Text after the last line end is still waiting here and would be lost without this write.
QorTrace::~QorTrace() {
  if (!_pending.empty()) WriteTrace(_output, _pending);
}

// The "*" switch wins over the set, so SwitchOff does not silence a channel while it is on.
bool QorTrace::IsActive() const { return Switches().all || Switches().on.count(_name.str()) > 0; }

void QorTrace::TraPut(const QorString& text) {
  if (!IsActive()) return;
  // Whole lines go out together so that channels sharing an output do not cut into each other's lines.
  _pending += text.str();
  // With "ab\ncd" pending, "ab\n" is written and "cd" waits for a later call or the destructor.
  std::size_t end = _pending.rfind('\n');
  if (end == std::string::npos) return;
  WriteTrace(_output, _pending.substr(0, end + 1));
  _pending.erase(0, end + 1);
}

void QorTrace::SwitchOn(const char* name) { Switches().on.insert(name); }
void QorTrace::SwitchOff(const char* name) { Switches().on.erase(name); }
void QorTrace::SetCapture(std::string* capture) { Switches().capture = capture; }

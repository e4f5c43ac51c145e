#pragma once

#include <string>
#include <vector>

#include "QorFrameExport.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// A failed internal check: what failed (an expression text "ExpressionCheck: ..." or a pointer name) and the
// source that found it.
struct QorCheckFailureReport {
  QorString text;
  QorString source;
  int line = 0;
};

// Reports a failed internal check on standard error (or to a capture) and answers 1: the caller stops.
QOR_FRAME_API int QorSysCheckFailure(const char* text, const char* source, int line = 0);
// Reports a null pointer that had to be set; the report's text is the pointer's name. Answers 1.
QOR_FRAME_API int Check_Pointer_Failed__(const char* pointerName, const char* source, int line = 0);

// Checks an expression; on failure reports "ExpressionCheck: <expression>" and evaluates to true so that the
// caller can stop: `if (QOR_CHECK_FAILED(section != nullptr)) return 1;`
#define QOR_CHECK_FAILED(expression) \
  (!(expression) && QorSysCheckFailure("ExpressionCheck: " #expression, QOR_SOURCE_PATH, __LINE__))
#define QOR_CHECK_POINTER_FAILED(pointer) \
  ((pointer) == nullptr && Check_Pointer_Failed__(#pointer, QOR_SOURCE_PATH, __LINE__))
#ifndef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH __FILE__
#endif

// A problem of the frame's own that a user should hear of (a corrupt settings file set aside, a malformed
// catalogue line): printed on standard error and kept, so that the host can show what happened at start-up.
QOR_FRAME_API void QorReportError(const QorString& text);
QOR_FRAME_API std::vector<QorString> QorGetReportedErrors();
QOR_FRAME_API void QorClearReportedErrors();

// While it lives, check failures and error reports are collected here instead of being printed.
class QOR_FRAME_API QorDiagnosticsCapture {
 public:
  QorDiagnosticsCapture();
  ~QorDiagnosticsCapture();
  QorDiagnosticsCapture(const QorDiagnosticsCapture&) = delete;
  QorDiagnosticsCapture& operator=(const QorDiagnosticsCapture&) = delete;

  const std::vector<QorCheckFailureReport>& CheckFailures() const { return _checkFailures; }
  const std::vector<QorString>& Errors() const { return _errors; }
  // True when an error report contains every one of the given pieces.
  bool HasError(std::initializer_list<const char*> pieces) const;

 private:
  friend int QorSysCheckFailure(const char*, const char*, int);
  friend void QorReportError(const QorString&);
  std::vector<QorCheckFailureReport> _checkFailures;
  std::vector<QorString> _errors;
  QorDiagnosticsCapture* _previous;
};

// A named trace channel. Silent unless switched on: by the environment variable QOR_TRACE (channel names
// separated by commas or blanks, "*" for all) or by SwitchOn. Output "STDERR", "STDOUT" or a file path;
// QOR_TRACE_FILE sends every channel to one file. Texts are written as they stand.
class QOR_FRAME_API QorTrace {
 public:
  QorTrace(const char* name, const char* output = "STDERR", int bufferSize = 1024);
  ~QorTrace();
  QorTrace(const QorTrace&) = delete;
  QorTrace& operator=(const QorTrace&) = delete;

  const QorString& GetName() const { return _name; }
  bool IsActive() const;

  void TraPut(const QorString& text);
  void TraPut(const QorUnicodeString& text) { TraPut(text.ConvertToUTF8()); }
  void TraPut(const char* text) { TraPut(QorString(text)); }
  void TraPut(long long value) { TraPut(QorString::FromInt(value)); }
  template <typename T>
  void TraPutLN(const T& text) {
    TraPut(text);
    TraPut("\n");
  }
  void TraPutLN() { TraPut("\n"); }

  static void SwitchOn(const char* name);
  static void SwitchOff(const char* name);
  // While a capture is set, active channels write to it instead of their output (tests read it).
  static void SetCapture(std::string* capture);

 private:
  QorString _name;
  QorString _output;
  std::string _pending;
};

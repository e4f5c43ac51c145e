/*
 * Small conversions and wordings for the shell: frame strings to UTF-8, indented blocks, strict
 * number parsing, and sentences on the current workshop and workbench. The search without case
 * lowers both sides through QorUnicodeString, so it is not limited to ASCII. The parsers report
 * failure through their return value.
 */
#include "QorHostText.h"

#include <charconv>
#include <cmath>

#include "QorApplicationFrame.h"
#include "QorDlgWindow.h"
#include "QorFrmContext.h"
#include "QorUnicodeString.h"

std::string QorUtf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

std::string QorIndent(const std::string& text, const std::string& prefix) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    // With prefix "> ", "a\n\nb" becomes "> a\n> \n> b\n"; a line break at the end of text adds no
    // extra line.
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out += prefix + text.substr(start, end - start) + '\n';
    start = end + 1;
  }
  return out;
}

std::string QorLower(const std::string& text) {
  return QorUtf8(QorUnicodeString(text.c_str()).ToLower());
}

bool QorContainsNoCase(const std::string& text, const std::string& needle) {
  return QorLower(text).find(QorLower(needle)) != std::string::npos;
}

bool QorParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  // stop == end refuses trailing characters, but "12x" still leaves 12 in value, so use value only
  // when the answer is true.
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

bool QorParseFloat(const std::string& text, float& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan"; isfinite refuses them.
  return !text.empty() && error == std::errc() && stop == end && std::isfinite(value);
}

namespace {

std::string Named(const char* kind, const QorCmdAccess* node) {
  std::string text = std::string(kind) + " " + node->GetName().str();
  std::string title = QorUtf8(node->GetTitle());
  if (title != node->GetName().str()) text += " \"" + title + "\"";
  return text;
}

}  // namespace

std::string QorDescribeContext() {
  QorFrmContext* context = QorFrmContext::GetContext();
  if (!context || !context->GetWorkshop()) return "No current workshop.";
  std::string text = "Current " + Named("workshop", context->GetWorkshop());
  if (context->GetWorkbench()) return text + ", " + Named("workbench", context->GetWorkbench()) + ".";
  return text + ", no workbench.";
}

std::string QorButtonName(int button) {
  switch (button) {
    case QorDlgOKButton:
      return "OK";
    case QorDlgCancelButton:
      return "Cancel";
    case QorDlgApplyButton:
      return "Apply";
    case QorDlgCloseButton:
      return "Close";
    default:
      return "closed";
  }
}

// Feeds arbitrary bytes to the parser of view templates. A refused input must come with a problem that names
// the source; an accepted one, written again as a template, must read back to the same objects. See
// docs/fuzzing.md.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "QorSYPTemplate.h"

namespace {

// Gives the text as a template string literal: UTF-8 bytes between quotes, with quote, backslash,
// newline and tab escaped, so that a value stays on one line. A value a"b followed by a newline is
// written "a\"b\n".
std::string Quoted(const QorUnicodeString& text) {
  std::string quoted = "\"";
  const QorString bytes = text.ConvertToUTF8();
  for (char c : bytes.view()) {
    // Only the backslash is added here; the character itself follows from the last branch below.
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string Written(const QorSYPTemplateValue& value) {
  switch (value.kind) {
    case QorSYPTemplateValue::Kind::Text:
      return Quoted(value.text);
    case QorSYPTemplateValue::Kind::Boolean:
      return value.number ? "true" : "false";
    case QorSYPTemplateValue::Kind::Number:
      return std::to_string(value.number);
    case QorSYPTemplateValue::Kind::List:
      break;
  }
  std::string list = "[";
  // These lists count from 1, so the separator goes before each item but the first.
  for (int i = 1; i <= value.list.Size(); ++i) list += (i > 1 ? ", " : "") + Quoted(value.list[i]);
  return list + "]";
}

// Writes settings before events for each object, whatever their order in the input. SameObjects
// compares the two lists separately, so that regrouping is no difference.
std::string Written(const QorSYPTemplate& parsed) {
  std::string text = "qorview 1\n";
  for (const QorSYPTemplateObject& object : parsed.GetObjects()) {
    text += "object " + object.name.str() + " " + object.className.str() + "\n";
    for (const QorSYPTemplateSetting& setting : object.settings)
      text += setting.property.str() + " = " + Written(setting.value) + "\n";
    for (const QorSYPTemplateEvent& event : object.events) text += "on " + event.name.str() + "\n";
    text += "end\n";
  }
  return text;
}

// Compares every field whatever the kind, so a field the kind does not use must read back the same
// too.
bool SameValue(const QorSYPTemplateValue& a, const QorSYPTemplateValue& b) {
  return a.kind == b.kind && a.text == b.text && a.number == b.number && a.list == b.list;
}

bool SameObjects(const QorSYPTemplate& a, const QorSYPTemplate& b) {
  // Sizes are compared first, here and for settings and events below, so that one index is valid
  // on both sides.
  if (a.GetObjects().size() != b.GetObjects().size()) return false;
  for (std::size_t i = 0; i < a.GetObjects().size(); ++i) {
    const QorSYPTemplateObject& x = a.GetObjects()[i];
    const QorSYPTemplateObject& y = b.GetObjects()[i];
    if (x.name != y.name || x.className != y.className || x.settings.size() != y.settings.size() ||
        x.events.size() != y.events.size())
      return false;
    for (std::size_t j = 0; j < x.settings.size(); ++j)
      if (x.settings[j].property != y.settings[j].property ||
          !SameValue(x.settings[j].value, y.settings[j].value))
        return false;
    for (std::size_t j = 0; j < x.events.size(); ++j)
      if (x.events[j].name != y.events[j].name) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QorSYPTemplate parsed;
  QorString error;
  if (!QorSYPTemplate::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.qview",
                             parsed, error)) {
    // The problem must begin with the source name handed to Parse, or the run aborts.
    if (!error.StartsWith("fuzz.qview:")) std::abort();
    return 0;
  }
  QorSYPTemplate again;
  // A text written again may grow past the line limit (escapes): that is a refusal, never a different
  // reading.
  if (!QorSYPTemplate::Parse(Written(parsed), "again.qview", again, error)) {
    // A negative answer means the phrase is absent. One of the two size refusals is enough; a
    // refusal for another reason means the written text was malformed, and aborts.
    if (error.SearchSubString("longer than") < 0 && error.SearchSubString("larger than") < 0) std::abort();
    return 0;
  }
  if (!SameObjects(parsed, again)) std::abort();
  return 0;
}

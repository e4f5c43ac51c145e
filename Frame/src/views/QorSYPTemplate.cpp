/*
 * Reads the text of a view template into a list of named objects, each with a class name, property
 * settings and events to hear. Load fetches the bytes of a file and passes them to Parse, which
 * cuts them into lines and feeds them in order to a Parser. The Parser chooses a statement by the
 * line's first word and by two flags: whether the header was read and whether an object is open.
 * Reading stops at the first bad line, reported as "source:line: problem". Names are checked for
 * their spelling here; whether such a class or property exists is settled when a view is created.
 */
#include "QorSYPTemplate.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// What a template line may be made of, besides the texts inside quotes.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Names are ASCII and do not start with a digit: "_left2" passes, "2left" does not. The test for
// an empty name comes first, since front() needs a character.
bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > QorSYPTemplate::MaxNameBytes ||
      (name.front() >= '0' && name.front() <= '9'))
    return false;
  for (char c : name)
    if (!IsNameCharacter(c)) return false;
  return true;
}

// Converts the bytes to a QorUnicodeString and back; the text counts as valid if the very same
// bytes return.
bool IsValidUtf8(std::string_view text) {
  QorString bytes(text);
  return QorUnicodeString(bytes).ConvertToUTF8() == bytes;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The words of a statement: its first blank-separated words, and the rest of the line after them.
std::vector<std::string_view> Words(std::string_view line) {
  // The views point into the caller's line and copy nothing, so they are good only while that text
  // is.
  std::vector<std::string_view> words;
  line = Trimmed(line);
  while (!line.empty()) {
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words.push_back(line.substr(0, end));
    // Trimming the rest swallows a run of blanks, so no empty word arises: "object  a   B" gives
    // three words.
    line = Trimmed(line.substr(end));
  }
  return words;
}

// Reads a quoted text from text[position] (the opening quote); position ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& position, QorUnicodeString& value, QorString& error) {
  // Collected as bytes and converted once at the closing quote, because a character beyond ASCII
  // takes several bytes and cannot be converted byte by byte.
  std::string bytes;
  ++position;
  while (position < text.size()) {
    char c = text[position++];
    if (c == '"') {
      value = QorUnicodeString(QorString(bytes));
      return true;
    }
    // The cast matters where char is signed: bytes of 0x80 and above, which make up UTF-8
    // sequences, would be negative and be taken for control characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      error = "a control character inside a quoted text (write \\n or \\t)";
      return false;
    }
    if (c != '\\') {
      bytes += c;
      continue;
    }
    // A backslash at the very end has nothing to escape; leaving the loop here reports the quote
    // as not closed.
    if (position == text.size()) break;
    char escaped = text[position++];
    switch (escaped) {
      case 'n':
        bytes += '\n';
        break;
      case 't':
        bytes += '\t';
        break;
      case '"':
        bytes += '"';
        break;
      case '\\':
        bytes += '\\';
        break;
      default:
        error = std::string("unknown escape \\") + escaped + " in a quoted text (use \\\", \\\\, \\n or \\t)";
        return false;
    }
  }
  error = "a quote is not closed";
  return false;
}

// Expects text to begin with "[" and to have no blanks at its end, as ParseValue passes it. It may
// return false without setting error, and ParseValue then supplies the message.
bool ParseList(std::string_view text, QorSYPTemplateValue& value, QorString& error) {
  value.kind = QorSYPTemplateValue::Kind::List;
  std::size_t position = 1;
  auto skipBlanks = [&] {
    while (position < text.size() && IsBlank(text[position])) ++position;
  };
  skipBlanks();
  // The empty list. The closing bracket must be the last character, so "[]" succeeds and "[] x"
  // fails without a message of its own.
  if (position < text.size() && text[position] == ']') return ++position == text.size();
  for (;;) {
    skipBlanks();
    // Also reached after a comma, so a trailing comma as in ["a",] is an error.
    if (position >= text.size() || text[position] != '"') {
      error = "a list holds quoted texts separated by commas: [\"Text files\", \"*.txt\"]";
      return false;
    }
    QorUnicodeString entry;
    if (!ReadQuoted(text, position, entry, error)) return false;
    // Tested before the append, so a list of exactly MaxListEntries texts is accepted and the next
    // one is refused.
    if (static_cast<std::size_t>(value.list.Size()) == QorSYPTemplate::MaxListEntries) {
      error = "a list holds at most " + QorString::FromInt(QorSYPTemplate::MaxListEntries) + " texts";
      return false;
    }
    value.list.Append(entry);
    skipBlanks();
    if (position < text.size() && text[position] == ',') {
      ++position;
      continue;
    }
    if (position < text.size() && text[position] == ']' && position + 1 == text.size()) return true;
    error = "a list ends with ] and nothing after it";
    return false;
  }
}

QorString At(const QorString& source, int line, const QorString& problem) {
  return source + ":" + QorString::FromInt(line) + ": " + problem;
}

// The state of a parse: the object being read, if any.
class Parser {
 public:
  Parser(const QorString& source, std::vector<QorSYPTemplateObject>& objects)
      : _source(source), _objects(objects) {}

  bool Line(std::string_view text, int line, QorString& error);
  bool Finish(int lastLine, QorString& error);

 private:
  bool Fail(int line, const QorString& problem, QorString& error) {
    error = At(_source, line, problem);
    return false;
  }
  bool Header(const std::vector<std::string_view>& words, int line, QorString& error);
  bool BeginObject(const std::vector<std::string_view>& words, int line, QorString& error);
  bool Setting(std::string_view text, int line, QorString& error);
  bool Event(const std::vector<std::string_view>& words, int line, QorString& error);

  // A reference, like _objects below: the template being filled must outlive the parser.
  const QorString& _source;
  std::vector<QorSYPTemplateObject>& _objects;
  // Set by Header and never cleared; until then each line that is neither blank nor a comment is
  // taken for the header.
  bool _headerRead = false;
  // True between "object" and "end". While it is true _objects is not empty, and its last element
  // is the one that Setting and Event add to.
  bool _inObject = false;
};

bool Parser::Line(std::string_view text, int line, QorString& error) {
  // Lines are cut at the newline alone, so text with CRLF line ends still carries the carriage
  // return here.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.size() > QorSYPTemplate::MaxLineBytes)
    return Fail(line,
                "the line is longer than " + QorString::FromInt(QorSYPTemplate::MaxLineBytes) + " bytes",
                error);
  // Runs before comments are skipped, so a comment must be valid UTF-8 too.
  if (!IsValidUtf8(text)) return Fail(line, "the line is no valid UTF-8 text", error);
  std::string_view trimmed = Trimmed(text);
  // A "#" opens a comment only as the first character that is not blank. In "Width = 5 # wide" it
  // belongs to the value, which is then refused.
  if (trimmed.empty() || trimmed.front() == '#') return true;
  std::vector<std::string_view> words = Words(trimmed);
  if (!_headerRead) return Header(words, line, error);
  if (!_inObject) {
    if (words.front() == "object") return BeginObject(words, line, error);
    return Fail(line, "expected \"object NAME CLASS\", found \"" + QorString(words.front()) + "\"", error);
  }
  // The first word decides before any "=" is looked for, so "end = 1" fails as an "end" with
  // company and not as a setting.
  if (words.front() == "end") {
    if (words.size() != 1) return Fail(line, "\"end\" stands alone on its line", error);
    _inObject = false;
    return true;
  }
  if (words.front() == "on") return Event(words, line, error);
  if (words.front() == "object")
    return Fail(line,
                "object " + _objects.back().name + " (line " + QorString::FromInt(_objects.back().line) +
                    ") is not ended: \"end\" comes first",
                error);
  return Setting(trimmed, line, error);
}

bool Parser::Header(const std::vector<std::string_view>& words, int line, QorString& error) {
  if (words.size() != 2 || words[0] != "qorview")
    return Fail(
        line, "a template begins with \"qorview " + QorString::FromInt(QorSYPTemplate::FormatVersion) + "\"",
        error);
  // Compared as text, so the number must be spelled exactly: a leading zero is refused although
  // its value would be the same.
  if (words[1] != std::to_string(QorSYPTemplate::FormatVersion))
    return Fail(line,
                "format version \"" + QorString(words[1]) + "\" is not read by this frame (it reads " +
                    QorString::FromInt(QorSYPTemplate::FormatVersion) + ")",
                error);
  _headerRead = true;
  return true;
}

bool Parser::BeginObject(const std::vector<std::string_view>& words, int line, QorString& error) {
  if (words.size() != 3) return Fail(line, "expected \"object NAME CLASS\"", error);
  if (!IsValidName(words[1]))
    return Fail(line, "the object name \"" + QorString(words[1]) + "\" is not a name (letters, digits, _)",
                error);
  if (!QorSYPMetaClass::IsValidClassName(QorString(words[2])))
    return Fail(line,
                "the class name \"" + QorString(words[2]) + "\" is not a class name (letters, digits, _)",
                error);
  // Object names must be unique because QorSYPView::Find looks objects up by them.
  for (const QorSYPTemplateObject& object : _objects)
    if (object.name == QorString(words[1]))
      return Fail(line,
                  "an object " + object.name + " is defined already, line " + QorString::FromInt(object.line),
                  error);
  if (_objects.size() == QorSYPTemplate::MaxObjects)
    return Fail(line,
                "a template holds at most " + QorString::FromInt(QorSYPTemplate::MaxObjects) + " objects",
                error);
  QorSYPTemplateObject object;
  object.name = QorString(words[1]);
  object.className = QorString(words[2]);
  object.line = line;
  _objects.push_back(std::move(object));
  // Set after the object is in the list, so that _objects.back() is valid for the lines that
  // follow.
  _inObject = true;
  return true;
}

bool Parser::Setting(std::string_view text, int line, QorString& error) {
  // The first "=" divides the line, and later ones stay in the value: Title = "a=b" sets Title to
  // the text a=b.
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos)
    return Fail(line, "expected \"PROPERTY = VALUE\", \"on EVENT\" or \"end\"", error);
  std::string_view name = Trimmed(text.substr(0, equals));
  // "on=1" would read as a property that, written again with blanks, reads as a statement.
  if (name == "object" || name == "on" || name == "end")
    return Fail(line, "\"" + QorString(name) + "\" is a keyword, not a property name", error);
  if (!IsValidName(name))
    return Fail(line, "the property name \"" + QorString(name) + "\" is not a name (letters, digits, _)",
                error);
  QorSYPTemplateObject& object = _objects.back();
  for (const QorSYPTemplateSetting& setting : object.settings)
    if (setting.property == QorString(name))
      return Fail(
          line,
          "the property " + setting.property + " is set already, line " + QorString::FromInt(setting.line),
          error);
  if (object.settings.size() == QorSYPTemplate::MaxSettings)
    return Fail(line,
                "an object sets at most " + QorString::FromInt(QorSYPTemplate::MaxSettings) + " properties",
                error);
  QorSYPTemplateSetting setting;
  setting.property = QorString(name);
  setting.line = line;
  // ParseValue knows no line number, so its message lands here and Fail puts the source and line
  // in front. It starts empty, which ParseValue relies on for lists.
  QorString problem;
  if (!QorSYPTemplate::ParseValue(Trimmed(text.substr(equals + 1)), setting.value, problem))
    return Fail(line, problem, error);
  // Appended after the value was read without error, so an object never holds a half-read setting.
  object.settings.push_back(std::move(setting));
  return true;
}

bool Parser::Event(const std::vector<std::string_view>& words, int line, QorString& error) {
  if (words.size() != 2 || !IsValidName(words[1])) return Fail(line, "expected \"on EVENT\"", error);
  QorSYPTemplateObject& object = _objects.back();
  for (const QorSYPTemplateEvent& event : object.events)
    if (event.name == QorString(words[1]))
      return Fail(line,
                  "the event " + event.name + " is heard already, line " + QorString::FromInt(event.line),
                  error);
  object.events.push_back({QorString(words[1]), line});
  return true;
}

// Catches what no single line can show: a missing header, an object left open, or a template
// without objects.
bool Parser::Finish(int lastLine, QorString& error) {
  if (!_headerRead) return Fail(lastLine, "the template is empty: it begins with \"qorview 1\"", error);
  if (_inObject)
    return Fail(lastLine,
                "object " + _objects.back().name + " (line " + QorString::FromInt(_objects.back().line) +
                    ") is not ended by \"end\"",
                error);
  if (_objects.empty()) return Fail(lastLine, "the template holds no object", error);
  return true;
}

}  // namespace

// Tells the kinds of value apart by the first character, then by the two boolean words, and tries
// a whole number last. Does not depend on a Parser, so a single value can be read by itself.
bool QorSYPTemplate::ParseValue(std::string_view text, QorSYPTemplateValue& value, QorString& error) {
  // Clears what an earlier value left behind. The branch for quoted text sets no kind, so a fresh
  // QorSYPTemplateValue has to start as Text.
  value = QorSYPTemplateValue();
  text = Trimmed(text);
  if (text.empty()) {
    error = "a value is missing after \"=\"";
    return false;
  }
  if (text.front() == '"') {
    std::size_t position = 0;
    if (!ReadQuoted(text, position, value.text, error)) return false;
    if (position == text.size()) return true;
    error = "nothing may follow a quoted text";
    return false;
  }
  if (text.front() == '[') {
    if (ParseList(text, value, error)) return true;
    // Setting passes an empty problem, so an empty text here means that ParseList found something
    // after the closing bracket of an empty list.
    if (error.IsEmpty()) error = "a list ends with ] and nothing after it";
    return false;
  }
  if (text == "true" || text == "false") {
    value.kind = QorSYPTemplateValue::Kind::Boolean;
    value.number = text == "true" ? 1 : 0;
    return true;
  }
  int number = 0;
  // Accepts a leading minus but no plus, and stops at the first character that does not fit. The
  // test below therefore wants the end reached: "12px" stops after 12 and "1.5" after 1, and both
  // are refused.
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (problem == std::errc() && end == text.data() + text.size() && text.front() != '+') {
    value.kind = QorSYPTemplateValue::Kind::Number;
    value.number = number;
    return true;
  }
  // Digits that do not fit an int, such as 99999999999 where int has 32 bits, get their own
  // message, as their form is right.
  if (problem == std::errc::result_out_of_range) {
    error = "the number " + QorString(text) + " is out of range";
    return false;
  }
  error = "a value is a quoted text, true, false, a whole number or a list [\"a\", \"b\"]; found " +
          QorString(text);
  return false;
}

// Fills result as it goes, so after a failure it may hold the objects read before the bad line;
// use it only when true is returned.
bool QorSYPTemplate::Parse(std::string_view text, const QorString& source, QorSYPTemplate& result,
                           QorString& error) {
  result = QorSYPTemplate();
  result._source = source;
  if (text.size() > MaxBytes) {
    error = source + ": the template is larger than " + QorString::FromInt(MaxBytes) + " bytes";
    return false;
  }
  // Given the template's own copy of the source name, since the parser keeps a reference to it.
  Parser parser(result._source, result._objects);
  int line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line needs no newline. For "a\nb" start goes 0, 2, 4 and two lines are read; for
    // "a\n" it goes 0, 2 and the final newline adds no empty line.
    if (end == std::string_view::npos) end = text.size();
    if (!parser.Line(text.substr(start, end - start), ++line, error)) return false;
    start = end + 1;
  }
  // An empty text has run no line, so the count is raised from 0 to 1 for the message.
  return parser.Finish(std::max(line, 1), error);
}

bool QorSYPTemplate::Load(const QorString& path, QorSYPTemplate& result, QorString& error) {
  std::ifstream file(path.str(), std::ios::binary);
  if (!file) {
    error = "cannot read the template \"" + path + "\"";
    return false;
  }
  // One byte more than allowed: a file that is too large fills the buffer and is refused by Parse
  // for its size, without being read whole.
  std::string text(MaxBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail bits, which is the normal case; bad() is
  // true only for a real read error.
  if (file.bad()) {
    error = "cannot read the template \"" + path + "\"";
    return false;
  }
  // Drops the unused zero bytes, which Parse would otherwise take for template text.
  text.resize(static_cast<std::size_t>(file.gcount()));
  return Parse(text, path, result, error);
}

// Reads the text of a catalogue or resource file. The format is described in docs/messages.md: one
// "key = text" entry per line, '#' comments, backslash escapes, a trailing backslash continuing the entry.

#include <optional>
#include <unordered_map>

#include "QorDiagnostics.h"
#include "QorMsgFiles.h"

namespace {

// Past this many reports for one file the rest are counted in one line: a file of garbage must not flood
// the user with a report per line.
constexpr int MaximumReportsPerFile = 20;

struct Entry {
  std::string text;
  int line = 0;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view StripLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view StripRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EndsWithContinuation(std::string_view text) {
  std::size_t backslashes = 0;
  while (backslashes < text.size() && text[text.size() - 1 - backslashes] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

// Cuts the text into entries: comments and blank lines dropped, continued lines joined, each entry with the
// line it starts on. An entry still open at the end of the text is an error.
class EntryReader {
 public:
  explicit EntryReader(std::string_view bytes) : _rest(bytes) {
    if (_rest.starts_with("\xEF\xBB\xBF")) _rest.remove_prefix(3);
  }

  // The next entry; false at the end. danglingLine is set when the last entry asked for a continuation.
  bool Next(Entry& entry, bool& dangling) {
    dangling = false;
    while (!_rest.empty()) {
      std::string_view line = StripRight(NextPhysicalLine());
      std::string_view content = StripLeft(line);
      if (content.empty() || content.front() == '#') continue;
      entry = Entry{std::string(), _lineNumber};
      while (EndsWithContinuation(content)) {
        entry.text += content.substr(0, content.size() - 1);
        if (_rest.empty()) {
          dangling = true;
          return true;
        }
        content = StripLeft(StripRight(NextPhysicalLine()));
      }
      entry.text += content;
      return true;
    }
    return false;
  }

 private:
  std::string_view NextPhysicalLine() {
    ++_lineNumber;
    const std::size_t end = _rest.find('\n');
    std::string_view line = _rest.substr(0, end);
    _rest.remove_prefix(end == std::string_view::npos ? _rest.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  std::string_view _rest;
  int _lineNumber = 0;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
  std::u32string chars;
  chars.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > bytes.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3Fu);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    chars.push_back(c);
    at += static_cast<std::size_t>(length);
  }
  return chars;
}

bool HasControlCharacter(std::string_view bytes) {
  for (char c : bytes)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return true;
  return false;
}

std::optional<char32_t> HexValue(std::u32string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (char32_t d : digits) {
    const int digit = d >= U'0' && d <= U'9'   ? static_cast<int>(d - U'0')
                      : d >= U'a' && d <= U'f' ? static_cast<int>(d - U'a') + 10
                      : d >= U'A' && d <= U'F' ? static_cast<int>(d - U'A') + 10
                                               : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return value;
}

// The escape at text[at] (a backslash): appends what it stands for and answers its length, or answers 0 and
// sets problem.
std::size_t ReadEscape(std::u32string_view text, std::size_t at, std::u32string& out, std::string& problem) {
  const char32_t c = at + 1 < text.size() ? text[at + 1] : U'\0';
  switch (c) {
    case U'n':
      out += U'\n';
      return 2;
    case U't':
      out += U'\t';
      return 2;
    case U's':
      out += U' ';
      return 2;
    case U'\\':
      out += U'\\';
      return 2;
    case U'{':
      out += U'{';
      return 2;
    case U'u': {
      const std::size_t close = text.find(U'}', at + 2);
      std::optional<char32_t> value;
      if (at + 2 < text.size() && text[at + 2] == U'{' && close != std::u32string_view::npos)
        value = HexValue(text.substr(at + 3, close - at - 3));
      if (!value) {
        problem = "\\u must be followed by {hex} naming a character other than U+0000";
        return 0;
      }
      out += *value;
      return close - at + 1;
    }
    default:
      problem = "unknown escape (use \\n, \\t, \\s, \\\\, \\{ or \\u{hex})";
      return 0;
  }
}

// The message of a text after '=': escapes resolved, placeholders found. Empty optional and a problem when
// the text is malformed.
std::optional<QorMsg> ReadMessage(std::u32string_view text, std::string& problem) {
  QorMsg message;
  std::u32string literal;
  for (std::size_t at = 0; at < text.size();) {
    int number = 0;
    if (text[at] == U'\\') {
      const std::size_t length = ReadEscape(text, at, literal, problem);
      if (length == 0) return std::nullopt;
      at += length;
    } else if (const std::size_t length = QorMatchPlaceholder(text, at, number); length > 0) {
      message.AppendLiteral(literal);
      literal.clear();
      message.AppendParameter(number);
      at += length;
    } else {
      literal += text[at++];
    }
  }
  message.AppendLiteral(literal);
  return message;
}

class FileParser {
 public:
  FileParser(const QorString& source, QorMsgTable& messages) : _source(source), _messages(messages) {}

  void Parse(std::string_view bytes) {
    EntryReader reader(bytes);
    Entry entry;
    bool dangling = false;
    while (reader.Next(entry, dangling)) {
      if (dangling)
        Skip(entry.line, "the last line ends with '\\' but nothing follows");
      else
        ParseEntry(entry);
    }
    if (_skipped > MaximumReportsPerFile)
      QorReportError(_source + ": " + QorString::FromInt(_skipped - MaximumReportsPerFile) +
                     " more malformed lines skipped");
  }

  int Skipped() const { return _skipped; }

 private:
  void ParseEntry(const Entry& entry) {
    std::string_view text = entry.text;
    if (HasControlCharacter(text)) return Skip(entry.line, "control character");
    if (!DecodeUtf8(text)) return Skip(entry.line, "not valid UTF-8");
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return Skip(entry.line, "no '=' between key and text");
    const QorString key(StripRight(text.substr(0, equals)));
    if (key.IsEmpty()) return Skip(entry.line, "empty key");
    if (key.SearchSubString("\\") >= 0) return Skip(entry.line, "backslash in key \"" + key.str() + "\"");
    std::string problem;
    std::optional<QorMsg> message = ReadMessage(*DecodeUtf8(StripLeft(text.substr(equals + 1))), problem);
    if (!message) return Skip(entry.line, problem + " in the text of \"" + key.str() + "\"");
    auto [first, added] = _firstLines.try_emplace(key, entry.line);
    if (!added)
      return Skip(entry.line,
                  "key \"" + key.str() + "\" already given on line " + std::to_string(first->second));
    _messages[key] = std::move(*message);
  }

  void Skip(int line, const std::string& problem) {
    if (++_skipped <= MaximumReportsPerFile)
      QorReportError(_source + ":" + QorString::FromInt(line) + ": " + problem + "; the line is skipped");
  }

  const QorString& _source;
  QorMsgTable& _messages;
  std::unordered_map<QorString, int> _firstLines;
  int _skipped = 0;
};

}  // namespace

int QorMsgCatalog::ParseCatalogText(std::string_view bytes, const QorString& source, QorMsgTable& messages) {
  FileParser parser(source, messages);
  parser.Parse(bytes);
  return parser.Skipped();
}

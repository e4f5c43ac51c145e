#include "QorSettingJsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "QorSettingFile.h"

namespace {

// Digits of any number of the kinds written fit in this many bytes.
constexpr std::size_t kNumberRoom = 32;

}  // namespace

namespace {

// The bytes a text cannot be copied with as they stand: those escaped, and those past ASCII, which make the
// text's UTF-8 be checked.
constexpr auto kSpecial = [] {
  std::array<bool, 256> special{};
  for (int c = 0; c < 256; ++c) special[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return special;
}();

}  // namespace

// Most texts of a settings file are ASCII with nothing to escape: they are copied at once. Only a text with
// bytes past ASCII is checked as UTF-8.
bool QorSettingJsonWriter::Text(std::string_view text) {
  char* at = Room(text.size() + 2);
  *at++ = '"';
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (kSpecial[c]) break;
    at[i] = static_cast<char>(c);
  }
  if (i == text.size()) {
    at[i] = '"';
    _end += i + 2;
    return true;
  }
  if (!QorIsValidUTF8(text)) return false;
  Raw('"');
  std::size_t plain = 0;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    Raw(text.substr(plain, i - plain));
    Escape(c);
    plain = i + 1;
  }
  Raw(text.substr(plain));
  Raw('"');
  return true;
}

void QorSettingJsonWriter::Escape(unsigned char c) {
  switch (c) {
    case '"':
      return Literal("\\\"");
    case '\\':
      return Literal("\\\\");
    case '\b':
      return Literal("\\b");
    case '\f':
      return Literal("\\f");
    case '\n':
      return Literal("\\n");
    case '\r':
      return Literal("\\r");
    case '\t':
      return Literal("\\t");
    default: {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      Raw(std::string_view(escaped));
    }
  }
}

void QorSettingJsonWriter::Int(long long value) {
  char* at = Room(kNumberRoom);
  _end += static_cast<std::size_t>(std::to_chars(at, at + kNumberRoom, value).ptr - at);
}

bool QorSettingJsonWriter::Real(double value) {
  if (!std::isfinite(value)) return false;
  char* at = Room(kNumberRoom + 2);
  char* end = std::to_chars(at, at + kNumberRoom, value).ptr;
  if (std::string_view(at, static_cast<std::size_t>(end - at)).find_first_of(".e") ==
      std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  _end += static_cast<std::size_t>(end - at);
  return true;
}

// Doubling keeps the cost of growing in proportion to what is written.
void QorSettingJsonWriter::Grow(std::size_t count) {
  _out.resize(std::max(_end + count, 2 * _out.size() + 256));
}

bool QorSettingJsonWriter::Tree(const QorSettingTree& tree) {
  switch (tree.GetKind()) {
    case QorSettingTree::Null:
      Literal("null");
      return true;
    case QorSettingTree::Int: {
      long long value = 0;
      tree.Get(value);
      Int(value);
      return true;
    }
    case QorSettingTree::Real: {
      double value = 0;
      tree.Get(value);
      if (!Real(value)) Literal("null");
      return true;
    }
    case QorSettingTree::String:
      return Text(tree.Text());
    case QorSettingTree::List:
      return List(tree);
    case QorSettingTree::Map:
      return Map(tree);
  }
  return false;
}

bool QorSettingJsonWriter::List(const QorSettingTree& tree) {
  Raw('[');
  bool first = true;
  for (const QorSettingTree& item : tree.Items()) {
    if (!first) Literal(", ");
    first = false;
    if (!Tree(item)) return false;
  }
  Raw(']');
  return true;
}

bool QorSettingJsonWriter::Map(const QorSettingTree& tree) {
  Raw('{');
  bool first = true;
  for (const auto& [name, member] : tree.Members()) {
    if (!first) Literal(", ");
    first = false;
    if (!Text(name.view())) return false;
    Literal(": ");
    if (!Tree(member)) return false;
  }
  Raw('}');
  return true;
}

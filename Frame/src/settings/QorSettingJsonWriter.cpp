#include "QorSettingJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "QorSettingFile.h"

namespace {

template <typename T>
void AppendNumber(std::string& out, T value) {
  char digits[32];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, error == std::errc() ? end : digits);
}

}  // namespace

// One pass copies the text and escapes what must be; only a text with bytes past ASCII is checked as UTF-8,
// and most texts of a settings file are ASCII.
bool QorSettingJsonWriter::Text(std::string_view text) {
  const std::size_t start = _out.size();
  _out += '"';
  std::size_t plain = 0;
  bool ascii = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) ascii = false;
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    _out.append(text.substr(plain, i - plain));
    Escape(c);
    plain = i + 1;
  }
  if (!ascii && !QorIsValidUTF8(text)) {
    _out.resize(start);
    return false;
  }
  _out.append(text.substr(plain));
  _out += '"';
  return true;
}

void QorSettingJsonWriter::Escape(unsigned char c) {
  switch (c) {
    case '"':
      _out += "\\\"";
      return;
    case '\\':
      _out += "\\\\";
      return;
    case '\b':
      _out += "\\b";
      return;
    case '\f':
      _out += "\\f";
      return;
    case '\n':
      _out += "\\n";
      return;
    case '\r':
      _out += "\\r";
      return;
    case '\t':
      _out += "\\t";
      return;
    default: {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      _out += escaped;
    }
  }
}

void QorSettingJsonWriter::Int(long long value) {
  AppendNumber(_out, value);
}

bool QorSettingJsonWriter::Real(double value) {
  if (!std::isfinite(value)) return false;
  const std::size_t start = _out.size();
  AppendNumber(_out, value);
  if (_out.find_first_of(".e", start) == std::string::npos) _out += ".0";
  return true;
}

bool QorSettingJsonWriter::Tree(const QorSettingTree& tree) {
  switch (tree.GetKind()) {
    case QorSettingTree::Null:
      _out += "null";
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
      if (!Real(value)) _out += "null";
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
  _out += '[';
  bool first = true;
  for (const QorSettingTree& item : tree.Items()) {
    if (!first) _out += ", ";
    first = false;
    if (!Tree(item)) return false;
  }
  _out += ']';
  return true;
}

bool QorSettingJsonWriter::Map(const QorSettingTree& tree) {
  _out += '{';
  bool first = true;
  for (const auto& [name, member] : tree.Members()) {
    if (!first) _out += ", ";
    first = false;
    if (!Text(name.view())) return false;
    _out += ": ";
    if (!Tree(member)) return false;
  }
  _out += '}';
  return true;
}

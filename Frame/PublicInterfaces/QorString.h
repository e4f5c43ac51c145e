#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "QorFrameExport.h"

// The frame's 8-bit text: identifiers, names, keys. Holds UTF-8 bytes; lengths and positions count bytes.
class QOR_FRAME_API QorString {
 public:
  QorString() = default;
  QorString(const char* text) : _text(text ? text : "") {}
  QorString(std::string_view text) : _text(text) {}
  QorString(std::string text) : _text(std::move(text)) {}

  const char* CastToCharPtr() const { return _text.c_str(); }
  const char* c_str() const { return _text.c_str(); }
  const std::string& str() const { return _text; }
  std::string_view view() const { return _text; }

  int GetLengthInByte() const { return static_cast<int>(_text.size()); }
  int GetLengthInChar() const { return GetLengthInByte(); }
  bool IsEmpty() const { return _text.empty(); }
  bool IsNull() const { return _text.empty(); }

  // Position (from 0) of the first occurrence of sub at or after from, or -1.
  int SearchSubString(const QorString& sub, int from = 0) const;
  // Position (from 0) of the last occurrence of sub, or -1.
  int SearchLastSubString(const QorString& sub) const;
  bool StartsWith(const QorString& prefix) const { return _text.starts_with(prefix._text); }
  bool EndsWith(const QorString& suffix) const { return _text.ends_with(suffix._text); }
  // Up to length bytes from start; a start past the end gives an empty string.
  QorString SubString(int start, int length = -1) const;

  int Compare(const QorString& other) const { return _text.compare(other._text) < 0 ? -1 : _text == other._text ? 0 : 1; }

  QorString& Append(const QorString& other) {
    _text += other._text;
    return *this;
  }
  QorString& operator+=(const QorString& other) { return Append(other); }
  QorString& operator+=(const char* other) { return Append(QorString(other)); }
  friend QorString operator+(QorString a, const QorString& b) { return a.Append(b); }
  friend QorString operator+(QorString a, const char* b) { return a.Append(QorString(b)); }
  friend QorString operator+(const char* a, const QorString& b) { return QorString(a).Append(b); }

  friend bool operator==(const QorString& a, const QorString& b) { return a._text == b._text; }
  friend bool operator==(const QorString& a, const char* b) { return a._text == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const QorString& a, const QorString& b) { return a._text <=> b._text; }

  static QorString FromInt(long long value) { return QorString(std::to_string(value)); }

 private:
  std::string _text;
};

template <>
struct std::hash<QorString> {
  std::size_t operator()(const QorString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

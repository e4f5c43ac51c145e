#pragma once

#include <compare>
#include <functional>
#include <string>

#include "QorFrameExport.h"
#include "QorString.h"

// The frame's display text. Holds Unicode characters; lengths and positions count characters (code points).
// Converts to and from UTF-8 without loss for every valid text; invalid UTF-8 bytes become U+FFFD.
class QOR_FRAME_API QorUnicodeString {
 public:
  // Where StripBlanks removes blanks.
  enum StripMode { StripLeading = 0, StripBothEnds = 1, StripTrailing = 2 };

  QorUnicodeString() = default;
  QorUnicodeString(const char* utf8) { BuildFromUTF8(utf8); }
  explicit QorUnicodeString(const QorString& utf8) { BuildFromUTF8(utf8.view()); }
  explicit QorUnicodeString(std::u32string chars) : _chars(std::move(chars)) {}

  QorUnicodeString& BuildFromUTF8(std::string_view utf8);
  QorString ConvertToUTF8() const;
  // The 8-bit form of the text, as identifiers use it.
  QorString ConvertToChar() const { return ConvertToUTF8(); }
  const std::u32string& chars() const { return _chars; }

  int GetLengthInChar() const { return static_cast<int>(_chars.size()); }
  bool IsEmpty() const { return _chars.empty(); }
  bool IsNull() const { return _chars.empty(); }

  QorUnicodeString ToUpper() const;
  QorUnicodeString ToLower() const;

  // Position (from 0) of the first occurrence of sub at or after from, or -1.
  int SearchSubString(const QorUnicodeString& sub, int from = 0) const;
  // Replaces every occurrence of what by with; answers the number of replacements.
  int ReplaceAll(const QorUnicodeString& what, const QorUnicodeString& with);
  // Replaces the first occurrence of what at or after from; answers its position or -1.
  int ReplaceSubString(const QorUnicodeString& what, const QorUnicodeString& with, int from = 0);
  QorUnicodeString SubString(int start, int length = -1) const;
  // Removes white space (Unicode's definition) at the ends the mode names.
  QorUnicodeString& StripBlanks(int mode = StripBothEnds);

  int Compare(const QorUnicodeString& other) const {
    return _chars < other._chars ? -1 : _chars == other._chars ? 0 : 1;
  }

  QorUnicodeString& Append(const QorUnicodeString& other) {
    _chars += other._chars;
    return *this;
  }
  QorUnicodeString& operator+=(const QorUnicodeString& other) { return Append(other); }
  friend QorUnicodeString operator+(QorUnicodeString a, const QorUnicodeString& b) { return a.Append(b); }
  friend QorUnicodeString operator+(QorUnicodeString a, const char* b) { return a.Append(QorUnicodeString(b)); }

  friend bool operator==(const QorUnicodeString& a, const QorUnicodeString& b) { return a._chars == b._chars; }
  friend std::strong_ordering operator<=>(const QorUnicodeString& a, const QorUnicodeString& b) {
    return a._chars <=> b._chars;
  }

  static QorUnicodeString FromInt(long long value) { return QorUnicodeString(std::to_string(value).c_str()); }

 private:
  std::u32string _chars;
};

template <>
struct std::hash<QorUnicodeString> {
  std::size_t operator()(const QorUnicodeString& s) const noexcept { return std::hash<std::u32string>()(s.chars()); }
};

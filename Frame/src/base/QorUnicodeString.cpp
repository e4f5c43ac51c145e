/*
 * Holds text as UTF-32, one unit for each code point, so that positions and lengths count code
 * points and not bytes. UTF-8 is converted on the way in and out, and case mapping goes through
 * ICU, whose strings are UTF-16. Searching, replacing and cutting work on _chars directly.
 */
#include "QorUnicodeString.h"

#include <cstdint>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

namespace {

icu::UnicodeString ToIcu(const std::u32string& chars) {
  return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(chars.data()),
                                       static_cast<int32_t>(chars.size()));
}

std::u32string FromIcu(const icu::UnicodeString& text) {
  // The buffer has exactly one unit for each code point. ICU then finds no room for a closing
  // zero, which it reports as a warning and not as a failure; std::u32string keeps its own.
  std::u32string chars(static_cast<std::size_t>(text.countChar32()), U'\0');
  UErrorCode status = U_ZERO_ERROR;
  text.toUTF32(reinterpret_cast<UChar32*>(chars.data()), static_cast<int32_t>(chars.size()), status);
  return chars;
}

// ASCII text, most of what a frame converts, reads the same in UTF-8 and UTF-32: copied without the two
// conversions through UTF-16.
template <typename Char>
bool IsAscii(const Char* text, std::size_t size) {
  // The cast also works where char is signed: the byte 0xC3 becomes 0xFFFFFFC3, which is still not
  // below 0x80.
  for (std::size_t i = 0; i < size; ++i)
    if (static_cast<std::uint32_t>(text[i]) >= 0x80) return false;
  return true;
}

}  // namespace

QorUnicodeString& QorUnicodeString::BuildFromUTF8(std::string_view utf8) {
  if (IsAscii(utf8.data(), utf8.size())) {
    _chars.assign(utf8.begin(), utf8.end());
    return *this;
  }
  // ICU's UTF-8 decoder replaces each ill-formed sequence by U+FFFD.
  _chars =
      FromIcu(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))));
  return *this;
}

QorString QorUnicodeString::ConvertToUTF8() const {
  // Narrowing each unit to char loses nothing here, as all of them are below 0x80.
  if (IsAscii(_chars.data(), _chars.size())) return QorString(std::string(_chars.begin(), _chars.end()));
  std::string utf8;
  ToIcu(_chars).toUTF8String(utf8);
  return QorString(std::move(utf8));
}

QorUnicodeString QorUnicodeString::ToUpper() const {
  // The root locale makes the result independent of the user's language, so "i" becomes "I" even
  // under a Turkish locale. The length may change: "ß" becomes "SS".
  return QorUnicodeString(FromIcu(ToIcu(_chars).toUpper(icu::Locale::getRoot())));
}

QorUnicodeString QorUnicodeString::ToLower() const {
  return QorUnicodeString(FromIcu(ToIcu(_chars).toLower(icu::Locale::getRoot())));
}

int QorUnicodeString::SearchSubString(const QorUnicodeString& sub, int from) const {
  if (from < 0 || static_cast<std::size_t>(from) > _chars.size()) return -1;
  std::size_t at = _chars.find(sub._chars, static_cast<std::size_t>(from));
  return at == std::u32string::npos ? -1 : static_cast<int>(at);
}

int QorUnicodeString::ReplaceSubString(const QorUnicodeString& what, const QorUnicodeString& with, int from) {
  // An empty text is found at every position, so without this test ReplaceAll would never come to
  // an end.
  if (what.IsEmpty()) return -1;
  int at = SearchSubString(what, from);
  if (at >= 0) _chars.replace(static_cast<std::size_t>(at), what._chars.size(), with._chars);
  return at;
}

int QorUnicodeString::ReplaceAll(const QorUnicodeString& what, const QorUnicodeString& with) {
  int count = 0;
  // The search goes on behind the inserted text, so the replacement is not searched itself.
  // Replacing "a" by "aa" in "aba" changes positions 0 and 3, gives "aabaa" and returns 2.
  for (int at = ReplaceSubString(what, with, 0); at >= 0;
       at = ReplaceSubString(what, with, at + with.GetLengthInChar()))
    ++count;
  return count;
}

// A negative start is taken as 0, a negative length takes the rest, and a start at or past the end
// gives an empty string.
QorUnicodeString QorUnicodeString::SubString(int start, int length) const {
  if (start < 0) start = 0;
  if (static_cast<std::size_t>(start) >= _chars.size()) return QorUnicodeString();
  std::size_t count = length < 0 ? std::u32string::npos : static_cast<std::size_t>(length);
  return QorUnicodeString(_chars.substr(static_cast<std::size_t>(start), count));
}

QorUnicodeString& QorUnicodeString::StripBlanks(int mode) {
  // Uses the Unicode white space property, so a no-break space is stripped as well as a blank or a
  // tab.
  auto blank = [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; };
  if (mode == StripTrailing || mode == StripBothEnds) {
    while (!_chars.empty() && blank(_chars.back())) _chars.pop_back();
  }
  if (mode == StripLeading || mode == StripBothEnds) {
    std::size_t first = 0;
    while (first < _chars.size() && blank(_chars[first])) ++first;
    _chars.erase(0, first);
  }
  return *this;
}

/*
 * Searches and cuts text by byte position, giving -1 when nothing is found.
 */
#include "QorString.h"

int QorString::SearchSubString(const QorString& sub, int from) const {
  // A start equal to the size is allowed; only an empty sub is found there.
  if (from < 0 || static_cast<std::size_t>(from) > _text.size()) return -1;
  std::size_t at = _text.find(sub._text, static_cast<std::size_t>(from));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int QorString::SearchLastSubString(const QorString& sub) const {
  std::size_t at = _text.rfind(sub._text);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// A negative length takes the rest: on "abcdef", (2, 3) gives "cde" and (2, -1) gives "cdef".
QorString QorString::SubString(int start, int length) const {
  if (start < 0) start = 0;
  if (static_cast<std::size_t>(start) >= _text.size()) return QorString();
  std::size_t count = length < 0 ? std::string::npos : static_cast<std::size_t>(length);
  return QorString(_text.substr(static_cast<std::size_t>(start), count));
}

#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "QorSettingTree.h"

// Appends JSON text to a string in the one form settings files give their values: texts checked as UTF-8
// and escaped, integers in decimal, reals in the shortest form that reads back as the same number (always
// with a fraction or an exponent), lists and maps on one line with ", " between items and ": " after names,
// the members of a map in byte order of their names. The form depends on the value only, so a value written
// piece by piece through this writer has the bytes of its tree written whole: that is what lets an object's
// encoder stand in for its tree (QorSettingObjectEncoder).
//
// The writer appends through a cursor of its own: out grows in large steps and is cut to what was written
// when the writer goes (or at Finish), since a settings file is written in many small pieces.
class QorSettingJsonWriter {
 public:
  explicit QorSettingJsonWriter(std::string& out) : _out(out), _end(out.size()) {}
  ~QorSettingJsonWriter() { Finish(); }
  QorSettingJsonWriter(const QorSettingJsonWriter&) = delete;
  QorSettingJsonWriter& operator=(const QorSettingJsonWriter&) = delete;

  // False, with nothing written, when text is not valid UTF-8.
  bool Text(std::string_view text);
  void Int(long long value);
  // False, with nothing written, when value is not finite (JSON has no form for it).
  bool Real(double value);
  // False when the tree holds a text that is not valid UTF-8; a real that is not finite is written as null.
  bool Tree(const QorSettingTree& tree);
  void Raw(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(Room(text.size()), text.data(), text.size());
    _end += text.size();
  }
  void Raw(char c) {
    *Room(1) = c;
    ++_end;
  }
  // A text known at compile time, copied without a call.
  template <std::size_t N>
  void Literal(const char (&text)[N]) {
    std::memcpy(Room(N - 1), text, N - 1);
    _end += N - 1;
  }
  void Reserve(std::size_t size) { Room(size); }
  // What was written so far, and going back to an earlier size.
  std::size_t Size() const { return _end; }
  std::string_view Written(std::size_t from) const {
    return std::string_view(_out).substr(from, _end - from);
  }
  void Truncate(std::size_t size) { _end = size < _end ? size : _end; }
  // Cuts out to what was written; never grows it (out may have been moved away since).
  void Finish() {
    if (_out.size() > _end) _out.resize(_end);
  }

 private:
  // Room for count more bytes at the end of what was written.
  char* Room(std::size_t count) {
    if (_end + count > _out.size()) Grow(count);
    return _out.data() + _end;
  }
  void Grow(std::size_t count);
  bool List(const QorSettingTree& tree);
  bool Map(const QorSettingTree& tree);
  void Escape(unsigned char c);

  std::string& _out;
  std::size_t _end;
};

#pragma once

#include <string>
#include <string_view>

#include "QorSettingTree.h"

// Appends JSON text to a string in the one form settings files give their values: texts checked as UTF-8
// and escaped, integers in decimal, reals in the shortest form that reads back as the same number (always
// with a fraction or an exponent), lists and maps on one line with ", " between items and ": " after names,
// the members of a map in byte order of their names. The form depends on the value only, so a value written
// piece by piece through this writer has the bytes of its tree written whole: that is what lets an object's
// encoder stand in for its tree (QorSettingObjectEncoder).
class QorSettingJsonWriter {
 public:
  explicit QorSettingJsonWriter(std::string& out) : _out(out) {}

  // False, with nothing written, when text is not valid UTF-8.
  bool Text(std::string_view text);
  void Int(long long value);
  // False, with nothing written, when value is not finite (JSON has no form for it).
  bool Real(double value);
  // False when the tree holds a text that is not valid UTF-8; a real that is not finite is written as null.
  bool Tree(const QorSettingTree& tree);
  void Raw(std::string_view text) { _out.append(text); }

 private:
  bool List(const QorSettingTree& tree);
  bool Map(const QorSettingTree& tree);
  void Escape(unsigned char c);

  std::string& _out;
};

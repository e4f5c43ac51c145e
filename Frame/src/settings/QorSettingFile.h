#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QorFrameExport.h"
#include "QorSettingTree.h"
#include "QorString.h"

// The file layout of settings repositories (docs/settings.md): reading it with every check a file from
// outside needs, and writing it. Exported for the settings file fuzz target only.

inline constexpr int QorSettingsFormatVersion = 1;
// JSON nesting a file may have: the file's own levels around an object's tree, plus the tree.
inline constexpr int QorSettingsMaxNesting = QorSettingTree::MaxDepth + 5;
// Larger files are not read: a settings file this large is not one this frame wrote.
inline constexpr std::size_t QorSettingsMaxFileSize = 64u << 20;

// The values of one attribute. A single value is an array of one; array says whether it was written by an
// array form, so that the file shows it as written.
struct QorSettingValues {
  enum Type { Int, String, UnicodeString, Object };
  Type type = Int;
  bool array = false;
  // Int: Int trees; String and UnicodeString: String trees; Object: the writer's trees.
  std::vector<QorSettingTree> values;
  // Object only: the class of each value.
  std::vector<QorString> classes;
  // Object only, in place of values when every class has an encoder: each value's tree as a file writes it
  // (QorSettingJsonWriter's form). A repository keeps a large object, the saved customisation, so: a save
  // splices the text in, with no tree built, checked or freed.
  std::vector<std::string> encoded;

  std::size_t Count() const { return values.size() + encoded.size(); }
  // The same values, whatever the form they are held in.
  friend bool operator==(const QorSettingValues& a, const QorSettingValues& b);
};

struct QorSettingContents {
  std::map<QorString, QorSettingValues> values;
  // Administrator files only: the attributes locked, with or without a value.
  std::set<QorString> locked;

  friend bool operator==(const QorSettingContents&, const QorSettingContents&) = default;
};

// The name a file uses for a type ("int", "QorString", "QorUnicodeString", "QorBaseUnknown").
const char* QorSettingTypeName(QorSettingValues::Type type);

// Reads a file's bytes: true with contents filled, or false with what is wrong (and where) in problem.
QOR_FRAME_API bool QorParseSettingsText(std::string_view text, QorSettingContents& contents,
                                        QorString& problem);
// The bytes of a file holding contents (locks included); nothing when a text cannot be written as JSON.
QOR_FRAME_API std::optional<std::string> QorEncodeSettings(const QorSettingContents& contents);
// The same for the values and locks held apart, so that a repository's values are written where they are.
std::optional<std::string> QorEncodeSettings(const std::map<QorString, QorSettingValues>& values,
                                             const std::set<QorString>& locked);

// The values with every encoded value read back into its tree; false when one cannot be read (it was not
// written by QorSettingJsonWriter).
bool QorDecodeSettingValues(QorSettingValues& values);
// The tree of the encoded value index; false when it cannot be read.
bool QorDecodeSettingValue(const QorSettingValues& values, std::size_t index, QorSettingTree& tree);

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
QOR_FRAME_API bool QorIsValidUTF8(std::string_view text);
// text with control characters, and every byte past ASCII when it is not valid UTF-8, written as \xNN: fit
// for a report about text from outside.
QorString QorPrintableText(std::string_view text);
// Empty when the tree can be written into a file and read back; otherwise what prevents it.
QorString QorSettingTreeProblem(const QorSettingTree& tree);

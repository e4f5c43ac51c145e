#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "QorFrameExport.h"
#include "QorSettingTree.h"
#include "QorString.h"

// JSON text read into a QorSettingTree and written back, for files that modules exchange with people and
// other machines (docs/customization-files.md). The reading is strict, as for any text from outside: the
// whole text must be one JSON value, valid UTF-8, no larger than maxSize bytes, nested at most maxNesting
// levels, with no name repeated in one object and no true or false (a tree has no such values). A problem
// names its line and column.
class QOR_FRAME_API QorJsonTree {
 public:
  QorJsonTree() = delete;

  // true with tree filled, or false with tree unchanged and what is wrong (and where) in problem.
  static bool Parse(std::string_view text, QorSettingTree& tree, QorString& problem,
                    std::size_t maxSize = 64u << 20, int maxNesting = QorSettingTree::MaxDepth);
  // The text of tree: sorted names, two-space indentation, a final line break; nothing when the tree holds
  // a text that is not valid UTF-8 or a real that is not finite.
  static std::optional<std::string> Encode(const QorSettingTree& tree);
};

#pragma once

// Frame-internal: the definition file's text read in one pass (docs/definition.md). The elements of
// "headers" go to their reader as the parser meets them, "sections" and "workshops" become the settings trees
// the command tree is read from, and only the other members, which are small, make a parsed document.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QorDefinitionLoaders.h"
#include "QorSettingTree.h"
#include "QorString.h"

// A member read as a settings tree, as deep as settings can keep it.
struct QorDefinitionTree {
  QorSettingTree value;
  bool tooDeep = false;  // nested deeper than QorSettingTree::MaxDepth: only the levels above are kept
};

struct QorParsedDefinition {
  enum MenuBar { NotMenuBar, IsMenuBar, NotAFlag };

  nlohmann::json rest;  // the other members; not an object when the file's value is not one
  std::optional<QorDefinitionTree> sections, workshops;
  // "menuBar" of each element of "sections", taken out of the tree: it is no member of a node.
  std::vector<MenuBar> menuBars;
};

// Answers an empty string, or why the text is not JSON ("definition: not JSON at line 3, column 14").
QorString QorParseDefinition(const std::string& text, QorHeaderDefinitionReader& headers,
                             QorParsedDefinition& parsed);

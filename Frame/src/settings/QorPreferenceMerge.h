#pragma once

// Frame-internal: merging two sessions' changes of the saved preference tree (docs/settings.md, "Two sessions
// on one settings folder").

#include <optional>
#include <vector>

#include "QorSettingTree.h"
#include "QorString.h"

// The preference tree as a settings value holds it (the head workshop's tree, the others under "next"), or
// none when there is no tree.
using QorPreferenceValue = std::optional<QorSettingTree>;

// Merges what this session changed (base to mine) into what another session saved since (base to theirs),
// node by node: nodes are told apart by kind and name (with their rank among siblings of the same kind and
// name), a node only one side changed takes that side's state, a node both changed takes mine (the later
// save) and its path ("Part/PartShapes/Standard") goes into conflicts. Nodes the other session added keep
// their place after the node that preceded them there.
QorPreferenceValue QorMergePreferences(const QorPreferenceValue& base, const QorPreferenceValue& theirs,
                                       const QorPreferenceValue& mine, std::vector<QorString>& conflicts);

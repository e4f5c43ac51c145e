#pragma once

// Frame-internal: how saved customisation is combined with a tree (docs/command-model.md).

class QorCmdContainer;
class QorCmdWorkshop;

enum class QorMergeKind {
  // Into the preference tree: a saved node replaces the one of the same name (or, with keepExisting, is
  // added only when there is none).
  Preferences,
  // Over the live standard tree at start-up: a saved container goes in front of its standard copy, which
  // stays behind it; any other saved node replaces its counterpart.
  Live,
};

// Adds the content of source (children, menu and, for workshops, workbenches) to target.
void QorMergeContainer(QorCmdContainer& target, const QorCmdContainer& source, QorMergeKind kind,
                       bool keepExisting);
void QorMergeWorkshop(QorCmdWorkshop& target, const QorCmdWorkshop& source, QorMergeKind kind,
                      bool keepExisting);

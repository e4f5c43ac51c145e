#pragma once

// Frame-internal: what the frame keeps between runs.

class l_QorApplicationFrame;

// Reads the frame configuration repository (saveFileBaseName) and applies what earlier runs saved over the
// standard tree: the preference tree, the user command headers, the workbench registry's settings. Problems
// are reported (QorReportError) and leave the stored values as they are.
void QorApplySavedCustomization(l_QorApplicationFrame& frame);

// Empties what a frame fills from its definition: the header and workbench registries, the switches and
// features, the record levels.
void QorResetFrameState();

// Runs the start functions modules gave (QorAddFrameStartFunction): the frame builder calls it once the frame
// is installed, its saved customisation applied and its context entered.
void QorRunFrameStartFunctions();

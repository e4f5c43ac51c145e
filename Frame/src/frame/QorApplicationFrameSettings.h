#pragma once

// Frame-internal: what the frame keeps between runs.

class l_QorApplicationFrame;

// Reads the frame configuration repository (saveFileBaseName) and applies what earlier runs saved over the
// standard tree: the preference tree, the user command headers, the workbench registry's settings. Problems
// are reported (QorReportError) and leave the stored values as they are.
void QorApplySavedCustomization(l_QorApplicationFrame& frame);

// Reads the user's general preferences from "FrameGeneral" before the toolbars are first drawn: the
// user-interface language (kept until DestroyFrame), the tooltips, the icon size, the automatic long help and
// the toolbar lock.
void QorApplyGeneralSettings(l_QorApplicationFrame& frame);
// Gives back the language the process had before the frame took the user's, and the toolbars' default look.
void QorForgetGeneralSettings();

// The components of the application window: the action pad's is made when the window opens with an action
// pad section to show; all go with the frame.
void QorOpenFrameComponents();
void QorReleaseFrameComponents();

// Empties what a frame fills from its definition: the header and workbench registries, the switches and
// features, the record levels.
void QorResetFrameState();

// Runs the start functions modules gave (QorAddFrameStartFunction): the frame builder calls it once the frame
// is installed, its saved customisation applied and its context entered.
void QorRunFrameStartFunctions();

#pragma once

#include <string>

class QorHost;

// Runs the host in a window (qorframe --window): the application window with its menu bar and toolbars, the
// dialogs as windows; the settings are saved when the window closes. With a screenshot folder, saves the
// pictures of the docs there instead and stops. Answers the exit status.
int QorRunHostWindow(QorHost& host, int& argc, char** argv, const std::string& screenshotFolder);

#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "QorDictionary.h"
#include "QorDlgNotify.h"
#include "QorHostOptions.h"
#include "QorShell.h"

// The host application: starts the frame from its definition with the customisation module, runs the shell
// on it, and saves what the frame keeps between runs when the session ends.
class QorHost {
 public:
  QorHost(const QorHostOptions& options, std::ostream& out, std::ostream& err);
  ~QorHost();
  QorHost(const QorHost&) = delete;
  QorHost& operator=(const QorHost&) = delete;

  // Sets the folders up, builds the frame and loads the module. False (the reason printed) when the frame
  // cannot start.
  bool Start();
  // The shell on the script or at the prompt, then the save; answers the exit status.
  int Run();

  QorShell& Shell() { return _shell; }
  std::ostream& Out() { return _out; }

  const std::string& DefinitionPath() const { return _definition; }
  const std::string& SampleDirectory() const { return _sampleDirectory; }
  // What the frame reported while starting (a settings file set aside, an unreadable catalogue...).
  const std::vector<std::string>& StartupProblems() const { return _startupProblems; }
  bool IsModuleLoaded() const { return _moduleLoaded; }
  // The modules asked for with --module.
  const std::vector<std::string>& ExtraModules() const { return _options.extraModules; }

  // Writes the frame configuration and saves every settings repository with changes. False with the
  // problems in problem when something could not be saved.
  bool SaveSettings(std::string& problem);
  // quit whose save failed: the first says what was not saved and stays, the next leaves without it and
  // the session ends with status 1.
  bool QuitWasRefused() const { return _quitRefused; }
  void RefuseQuit() { _quitRefused = true; }
  void LeaveUnsaved() { _leftUnsaved = true; }

  // The name under which the customisation module is loaded.
  static const char* ModuleName();

  // Runs hook first when the host goes, while the frame and the module are still there.
  void AtShutdown(std::function<void()> hook) { _atShutdown.push_back(std::move(hook)); }

 private:
  struct ShownWindow {
    QorDlgWindow* window;
    std::string name;
    friend bool operator==(const ShownWindow&, const ShownWindow&) = default;
  };

  void SetUpEnvironment();
  void AllowUserWorkbenches();
  void SetUpSampleEnvironment();
  void LoadModule();
  void LoadExtraModules();
  void OpenSettingsRepositories();
  void AddCommands();
  void PrintBanner();
  // After each command: the windows that appeared or went, the message boxes shown.
  void ReportChanges();
  // The windows on the screen but the application window; boxes: the message boxes that are windows of
  // their own (shown, not blocking) instead.
  std::vector<ShownWindow> ShownWindows(bool boxes = false) const;
  void AskUserForBoxAnswers();

  QorHostOptions _options;
  std::ostream& _out;
  std::ostream& _err;
  QorShell _shell;
  std::string _definition;
  std::string _sampleDirectory;
  std::vector<std::string> _startupProblems;
  bool _moduleLoaded = false;
  std::vector<std::string> _modulesNotLoaded;
  bool _started = false;
  bool _prompt = false;
  bool _quitRefused = false;
  bool _leftUnsaved = false;
  std::vector<ShownWindow> _shownWindows;
  std::vector<ShownWindow> _shownBoxes;
  // The stacking order of the front window after the last command: a window past it came forward.
  unsigned long long _stackingSeen = 0;
  std::size_t _boxesReported = 0;
  // The boxes the prompt showed while asking for their answers, not yet reported.
  std::vector<QorDlgBoxRecord> _promptedBoxes;
  std::vector<std::unique_ptr<QorExtensionEntry>> _transitions;
  std::vector<std::function<void()>> _atShutdown;
};

// Registration of the shell's commands, one file per topic.
void QorAddSessionCommands(QorHost& host);
void QorAddFrameCommands(QorHost& host);
void QorAddWindowCommands(QorHost& host);
void QorAddCustomizeCommands(QorHost& host);
void QorAddCustomizationFileCommands(QorHost& host);
void QorAddGuides(QorHost& host);
void QorAddViewCommands(QorHost& host);

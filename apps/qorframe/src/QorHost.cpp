#include "QorHost.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorDlgEventLoop.h"
#include "QorDlgNotify.h"
#include "QorFrameEnvironment.h"
#include "QorFrmContext.h"
#include "QorHostText.h"
#include "QorIAfrCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorModuleStartup.h"
#include "QorScriptServices.h"
#include "QorSettingRepository.h"
#include "QorUserSimulation.h"

namespace {

// The repositories the frame and the module keep between runs. They are opened at start-up, so that a bad
// file is reported (and set aside) before the user acts, and saved when the session ends.
const char* const SettingsRepositories[] = {"FrameGeneral",          "AfrCommandsAccelerators",
                                            "AfrCustomizeStartMenu", "AfrCustomizeUserWorkbenches",
                                            "CustomFiltersConfig",   "SettingsPRMUserCommand",
                                            "AfrCommandsPresentation"};

// withAnswer false: the box is on the screen and waits for its answer.
void PrintBox(std::ostream& out, const QorDlgBoxRecord& box, bool withAnswer = true) {
  std::string kind = (box.style & QorDlgNfyWarning)       ? "warning"
                     : (box.style & QorDlgNfyInformation) ? "information"
                                                          : "message";
  out << "box " << kind << " \"" << QorUtf8(box.title) << "\" (" << box.windowName.str() << "):\n";
  out << QorIndent(QorUtf8(box.text), "  ");
  if (box.blocking && withAnswer) out << "  -> " << QorButtonName(box.answer) << '\n';
}

// "the frame configuration (OrbweaveFrame)", naming the keys that were refused when the rest was saved.
std::string FrameConfigurationProblem(const l_QorApplicationFrame& frame) {
  std::string keys;
  bool saved = true;
  for (const QorString& key : frame.GetUnsavedSettings()) {
    if (key == saveFileBaseName) saved = false;
    keys += (keys.empty() ? "" : ", ") + ("\"" + key.str() + "\"");
  }
  std::string problem = "the frame configuration (" + saveFileBaseName.str();
  if (saved && !keys.empty()) problem += ": " + keys + " refused";
  problem += ")";
  if (frame.IsCustomizationLocked()) problem += "; " + frame.GetCustomizationLock().str();
  return problem;
}

bool SameBox(const QorDlgBoxRecord& a, const QorDlgBoxRecord& b) {
  return a.windowName == b.windowName && a.title == b.title && a.text == b.text;
}

// The sample application keeps its place relative to the program, in the build tree and wherever the
// installed copy was moved; without the program's own path, the place is taken from the working folder.
std::string SampleDirectoryBesideProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return QOR_SAMPLE_RELATIVE_DIR;
  return (program.parent_path() / QOR_SAMPLE_RELATIVE_DIR).lexically_normal().string();
}

}  // namespace

QorHost::QorHost(const QorHostOptions& options, std::ostream& out, std::ostream& err)
    : _options(options),
      _out(out),
      _err(err),
      _shell(out, err),
      _sampleDirectory(SampleDirectoryBesideProgram()) {
  _definition = options.definition.empty() ? _sampleDirectory + "/definition.json" : options.definition;
}

QorHost::~QorHost() {
  if (!_started) return;
  for (const std::function<void()>& hook : _atShutdown) hook();
  // The windows the commands opened go first, while the frame they work on still exists; the frame then
  // takes its application window with it. All of it goes before the module's code is unloaded at exit.
  QorDlgWindow* document = l_QorApplicationFrame::GetFrame()->GetApplicationDocument();
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (window != document) window->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
  l_QorApplicationFrame::DestroyFrame();
  QorDlgEventLoop::DestroyAll();
  QorSettingRepository::ResetAll();
}

void QorHost::SetUpEnvironment() {
  if (!_options.settings.empty()) QorFrameEnvironment::SetSettingsDirectory(QorString(_options.settings));
  if (!_options.admin.empty()) QorFrameEnvironment::SetAdminDirectory(QorString(_options.admin));
  if (!_options.modules.empty()) QorFrameEnvironment::SetModuleDirectory(QorString(_options.modules));
  if (!_options.resources.empty())
    QorFrameEnvironment::SetResourceDirectory(QorString(_options.resources));
  else if (!std::getenv("QOR_RESOURCE_DIR"))
    QorFrameEnvironment::SetResourceDirectory(QorString(_sampleDirectory + "/resources"));
  // The icon browser finds its icons through these; the sample's icons are PNG files in every size.
  setenv("QorGraphicPath", (_sampleDirectory + "/icons").c_str(), 0);
  setenv("QorPNGPRIORITY", "1", 0);
  // The sample lets its users make workbenches of their own: the Customize dialog shows its User Workbenches
  // page when this is set and the user interface is of class 2 or 3 (AllowUserWorkbenches).
  setenv("QorAfrUserWorkbenchAllowed", "1", 0);
  if (_options.definition.empty()) SetUpSampleEnvironment();
}

// The sample application comes with its macros (the current script container) and with an administrator
// folder that gives its PRM user commands; the user's own choices (QOR_MACRO_DIR, --admin, QOR_ADMIN_DIR)
// come first.
void QorHost::SetUpSampleEnvironment() {
  if (QorGetScriptContainerDirectory().IsEmpty())
    QorSetScriptContainerDirectory(QorString(_sampleDirectory + "/macros"));
  if (_options.admin.empty() && !std::getenv("QOR_ADMIN_DIR"))
    QorFrameEnvironment::SetAdminDirectory(QorString(_sampleDirectory + "/admin"));
}

// The host's user interface is of class 2, which shows both the User Workbenches page and the icon size
// option, and every workshop of its definition handles workbench transitions, so that the User Workbenches
// page makes workbenches there. The interface is a mark: the object offering it has nothing else to do.
void QorHost::AllowUserWorkbenches() {
  QorApplication::MainApplication()->SetUIClass(2);
  static constexpr QorIID transition{"QorIWorkbenchTransition"};
  for (QorCmdAccess* node = l_QorApplicationFrame::GetFrame()->GetNext(); node; node = node->GetNext())
    if (dynamic_cast<QorCmdWorkshop*>(node))
      _transitions.push_back(
          std::make_unique<QorExtensionEntry>((node->GetName().str() + "_trans").c_str(), transition,
                                              [](QorBaseUnknown*) { return new QorBaseUnknown(); }));
}

const char* QorHost::ModuleName() {
  return QorCustomizationModuleName;
}

void QorHost::LoadModule() {
  _moduleLoaded = SUCCEEDED(QorLoadCustomizationModule());
}

// After the customisation module, so that they find QorIAfrCustomize on the frame as they load; before the
// application window opens, so that it shows the toolbars they add. A module that cannot be loaded is
// reported by the frame and left out.
void QorHost::LoadExtraModules() {
  for (const std::string& name : _options.extraModules)
    if (FAILED(QorLoadModule(QorString(name)))) _modulesNotLoaded.push_back(name);
}

void QorHost::OpenSettingsRepositories() {
  for (const char* name : SettingsRepositories) QorSettingRepository::GetRepository(name, 0, 1, nullptr);
}

bool QorHost::Start() {
  SetUpEnvironment();
  OpenSettingsRepositories();
  QorString error;
  // The modules load before the saved customisation is applied: the toolbars the user saved may hold their
  // commands.
  auto loadModules = [this] {
    LoadModule();
    LoadExtraModules();
  };
  if (FAILED(l_QorApplicationFrame::CreateFromDefinitionFile(QorString(_definition), &error, loadModules))) {
    _err << "qorframe: the frame cannot start: " << error.str() << '\n';
    return false;
  }
  _started = true;
  AllowUserWorkbenches();
  l_QorApplicationFrame::GetFrame()->OpenApplicationWindow();
  for (const QorString& problem : QorGetReportedErrors()) _startupProblems.push_back(problem.str());
  _shownWindows = ShownWindows();
  _shownBoxes = ShownWindows(true);
  for (const ShownWindow& shown : _shownWindows)
    _stackingSeen = std::max(_stackingSeen, shown.window->GetStackingOrder());
  _boxesReported = QorDlgBoxLog::GetRecords().size();
  AddCommands();
  return true;
}

void QorHost::AddCommands() {
  QorAddSessionCommands(*this);
  QorAddFrameCommands(*this);
  QorAddWindowCommands(*this);
  QorAddCustomizeCommands(*this);
  QorAddCustomizationFileCommands(*this);
  QorAddGuides(*this);
  QorAddViewCommands(*this);
  _shell.SetAfterCommand([this] { ReportChanges(); });
}

void QorHost::PrintBanner() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  std::string release = QorUtf8(frame->GetReleaseName());
  _out << (release.empty() ? QorUtf8(frame->GetTitle()) : release) << " on qorframe " << QOR_HOST_VERSION
       << '\n';
  _out << QorDescribeContext() << '\n';
  _out << "Settings: " << QorFrameEnvironment::GetSettingsDirectory().str() << '\n';
  if (!_moduleLoaded)
    _out << "The customisation module could not be loaded: its commands are not available.\n";
  for (const std::string& name : _modulesNotLoaded)
    _out << "The module " << name << " could not be loaded.\n";
  if (std::size_t count = _startupProblems.size())
    _out << count << (count == 1 ? " problem was" : " problems were")
         << " reported while starting (\"problems\" shows them again).\n";
  _out << "Type \"help\" for the commands, \"quit\" to save and leave.\n";
  if (_options.definition.empty())
    _out
        << "To begin: \"start Customize\" opens the Customize dialog (\"help customize\" walks through it);\n"
        << "\"toolbars\", \"workbench Surfaces\", \"start DocumentProperties\" then \"draw\".\n";
}

void QorHost::AskUserForBoxAnswers() {
  QorDlgReplyPolicy::SetAnswerFunction([this](const QorDlgBoxRecord& box) {
    PrintBox(_out, box, false);
    _promptedBoxes.push_back(box);
    for (;;) {
      _out << "answer [ok/cancel] (Enter: ok): " << std::flush;
      std::string line;
      if (!std::getline(std::cin, line)) return QorDlgOKButton;
      if (line.empty() || line == "ok" || line == "OK") return QorDlgOKButton;
      if (line == "cancel" || line == "Cancel") return QorDlgCancelButton;
      _out << "\"" << line << "\" is not an answer.\n";
    }
  });
}

int QorHost::Run() {
  QorShellEnd end = QorShellEnd::EndOfInput;
  if (_options.script.empty()) {
    _prompt = isatty(STDIN_FILENO) != 0;
    if (_prompt) {
      PrintBanner();
      AskUserForBoxAnswers();
    }
    end = _shell.Run(std::cin, "stdin", false, _prompt);
  } else if (_options.script == "-") {
    end = _shell.Run(std::cin, "stdin", true, false);
  } else {
    std::ifstream script(_options.script);
    if (!script) {
      _err << "qorframe: the script " << _options.script << " cannot be read\n";
      return 2;
    }
    end = _shell.Run(script, _options.script, true, false);
  }
  QorDlgReplyPolicy::Reset();
  // A script stopped by an error leaves the settings as they were; quitting and the end of input save.
  if (end == QorShellEnd::Error || _leftUnsaved) return 1;
  if (end == QorShellEnd::EndOfInput) {
    std::string problem;
    if (!SaveSettings(problem)) {
      _err << "qorframe: the settings could not be saved: " << problem << '\n';
      return 1;
    }
  }
  return 0;
}

bool QorHost::SaveSettings(std::string& problem) {
  problem.clear();
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return true;
  // The module writes the frame configuration as the Customize dialog does; without it the frame does.
  QorSmartPtr<QorIAfrCustomize> customize = QorQuery<QorIAfrCustomize>(frame, IID_QorIAfrCustomize);
  bool written = customize ? customize->SaveFrameSettings() == 0 : SUCCEEDED(frame->SaveFrameConfiguration());
  if (!written) problem = FrameConfigurationProblem(*frame);
  for (const char* name : SettingsRepositories) {
    QorSettingRepository* repository = QorSettingRepository::GetRepository(name, 0, 1, nullptr);
    if (repository && FAILED(repository->SaveRepository()))
      problem += (problem.empty() ? "" : ", ") + std::string(name);
  }
  return problem.empty();
}

std::vector<QorHost::ShownWindow> QorHost::ShownWindows(bool boxes) const {
  std::vector<ShownWindow> shown;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorDlgWindow* document = frame ? frame->GetApplicationDocument() : nullptr;
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (window != document && window->GetVisibility() == QorDlgShow &&
        (dynamic_cast<QorDlgNotify*>(window) != nullptr) == boxes)
      shown.push_back({window, window->GetName().str()});
  return shown;
}

void QorHost::ReportChanges() {
  QorDlgEventLoop::ProcessPending();
  const std::vector<QorDlgBoxRecord>& boxes = QorDlgBoxLog::GetRecords();
  if (boxes.size() < _boxesReported) _boxesReported = 0;
  for (; _boxesReported < boxes.size(); ++_boxesReported) {
    const QorDlgBoxRecord& box = boxes[_boxesReported];
    // A box the prompt showed already only needs its answer.
    if (box.blocking && !_promptedBoxes.empty() && SameBox(_promptedBoxes.front(), box)) {
      _out << "  -> " << QorButtonName(box.answer) << '\n';
      _promptedBoxes.erase(_promptedBoxes.begin());
      continue;
    }
    PrintBox(_out, box);
  }
  // The log tells of a box when it opens; one that stays on the screen is told of again when it goes.
  std::vector<ShownWindow> boxesNow = ShownWindows(true);
  for (const ShownWindow& before : _shownBoxes)
    if (std::find(boxesNow.begin(), boxesNow.end(), before) == boxesNow.end())
      _out << "box closed: " << before.name << '\n';
  unsigned long long front = _stackingSeen;
  // A box asked for again while it is open comes forward instead of a second one.
  for (const ShownWindow& after : boxesNow) {
    front = std::max(front, after.window->GetStackingOrder());
    if (std::find(_shownBoxes.begin(), _shownBoxes.end(), after) != _shownBoxes.end() &&
        after.window->GetStackingOrder() > _stackingSeen)
      _out << "box brought forward: " << QorDlgUser::GetWindowPath(after.window).str() << '\n';
  }
  _shownBoxes = std::move(boxesNow);
  std::vector<ShownWindow> now = ShownWindows();
  for (const ShownWindow& before : _shownWindows)
    if (std::find(now.begin(), now.end(), before) == now.end())
      _out << "window closed: " << before.name << '\n';
  for (const ShownWindow& after : now) {
    front = std::max(front, after.window->GetStackingOrder());
    if (std::find(_shownWindows.begin(), _shownWindows.end(), after) == _shownWindows.end())
      _out << "window opened: " << QorDlgUser::GetWindowPath(after.window).str() << " \""
           << QorUtf8(after.window->GetTitle()) << "\"\n";
    else if (after.window->GetStackingOrder() > _stackingSeen)
      _out << "window brought forward: " << QorDlgUser::GetWindowPath(after.window).str() << '\n';
  }
  _stackingSeen = front;
  _shownWindows = std::move(now);
}

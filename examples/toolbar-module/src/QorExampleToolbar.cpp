// The example module's load-time work. The frame opens the library by name (qorframe --module
// QorExampleToolbar) once it is built and the customisation module is loaded; the static objects below are
// then made in the order they are written, and destroyed in the reverse order when the library is unloaded.
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorExampleCommand.h"
#include "QorFrameEnvironment.h"
#include "QorIAfrCustomize.h"
#include "QorMsgCatalog.h"
#include "QorSystem.h"

namespace {

// The toolbar's name keys the user's customisation of it: it must never change.
constexpr const char* ToolbarName = "QorExampleToolbar";

struct ExampleCommand {
  const char* id;
  const char* action;
  const char* titleKey;
  const char* defaultTitle;
};

constexpr ExampleCommand Commands[] = {{"QorExampleHello", "Hello", "Hello.Title", "Hello"},
                                       {"QorExampleCount", "Count", "Count.Title", "Count commands"}};

// One header per command; the frame owns them from their construction and releases them with itself. A
// header of the same identifier (the module loaded again) is kept as it is.
void AddHeaders() {
  for (const ExampleCommand& command : Commands) {
    if (QorCommandHeader::GetHeaderFromList(command.id, 0)) continue;
    auto* header =
        new QorCommandHeader(command.id, QorExampleLibrary, QorExampleCommandClass, command.action, 1);
    const QorUnicodeString title = QorExampleText(command.titleKey, command.defaultTitle);
    header->SetDefaultTitle(title);
    header->SetTitle(title);
    header->SetOrigin(QorExampleLibrary);
    // As the frame does for its own headers once their defaults are set: the accelerator, title, alias and
    // icons the user gives the command are kept in the settings, and those kept by earlier runs come back.
    header->KeepAcceleratorInSettings();
    header->KeepPresentationInSettings();
  }
}

// The toolbar is the module's own, as a definition's toolbars are the application's: made whole at each
// load, standard, with standard starters.
QorCmdContainer* MakeToolbar() {
  auto* toolbar = new QorCmdContainer(ToolbarName);
  toolbar->SetTitle(QorExampleText("Toolbar.Title", "Example"), 0);
  for (const ExampleCommand& command : Commands) {
    auto* starter = new QorCmdStarter(command.id);
    starter->SetCommand(command.id, 1);
    toolbar->AddChild(starter);
  }
  return toolbar;
}

// True when this module's toolbar is at frame level already: the module was loaded before in this run.
bool IsToolbarThere(const l_QorApplicationFrame& frame) {
  for (QorCmdAccess* child = frame.GetChild(); child; child = child->GetNext()) {
    const auto* section = dynamic_cast<QorCmdContainer*>(child);
    if (section && section->GetName() == ToolbarName && section->GetPersistence() != 0 &&
        section->GetModule() == QorExampleLibrary)
      return true;
  }
  return false;
}

// The toolbar goes at frame level, in every workshop and workbench, through the customisation interface
// that the customisation module offers on the frame object: this module does not link to it. As a module's
// section it is standard: nothing of it is saved until the user customises it, then only the user's changes,
// which come back with the module at the next start; a session without the module shows none of it.
void AddToolbar() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || IsToolbarThere(*frame)) return;
  QorSmartPtr<QorIAfrCustomize> customize = QorQuery<QorIAfrCustomize>(frame, IID_QorIAfrCustomize);
  if (!customize) {
    QorReportError(QorExampleText("NoCustomization",
                                  "The example toolbar needs the customisation module, which "
                                  "is not loaded: the toolbar is not added.")
                       .ConvertToUTF8());
    return;
  }
  QorCmdContainer* toolbar = MakeToolbar();
  if (const int answer = customize->AddModuleSection(toolbar, QorExampleLibrary, nullptr); answer != 0) {
    const QorUnicodeString code = QorUnicodeString::FromInt(answer);
    QorReportError(
        QorExampleText("NotAdded", "The example toolbar could not be added (answer {1}).", &code, 1)
            .ConvertToUTF8());
    toolbar->Release();
  }
}

// The module's texts are installed in the module folder's "resources", searched after the host's.
struct ExampleModule {
  ExampleModule() {
    QorMsgCatalog::AddSearchDirectory(QorMakePath(QorFrameEnvironment::GetModuleDirectory(), "resources"));
    AddHeaders();
    AddToolbar();
  }
};

// The factory first, so that the buttons can start their command as soon as they exist.
const QorFillDictionary CommandEntry(QorExampleCommandClass, QorExampleLibrary, &QorCreateExampleCommand);
const ExampleModule Module;

}  // namespace

// The module's load-time initialisation. The frame loads the module by name; the static objects below are
// then made in the order they are written here, before the frame can call in, and destroyed in the reverse
// order when the frame unloads the module. Keeping them in this one source is what fixes that order: the
// registrations come last, so that nothing the frame may create from them meets a channel, a record level or
// a name that is not made yet, and they go first at unload, so that nothing new is created while the rest
// goes (docs/module.md).
#include "QorAfrCustomizeModule.h"

#include "QorAfrAcceleratorImplCmd.h"
#include "QorAfrCustomFiltersCmd.h"
#include "QorAfrCustomFiltersStore.h"
#include "QorAfrCustomizeImpl.h"
#include "QorAfrFileOpenPanelDlg.h"
#include "QorAfrFilterNameCmd.h"
#include "QorAfrFolderOpenPanelDlg.h"
#include "QorDictionary.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorModuleStartup.h"
#include "QorMsgCatalog.h"
#include "QorRecord.h"
#include "QorRenameToolBar.h"
#include "QorRenameWorkbench.h"
#include "QorRestoreToolBar.h"
#include "QorSystem.h"

// 1. Trace channels.
QorTrace TraFRAMECUSTO("FRAMECUSTO", "STDERR", 1024);
QorTrace TraViewToolBars("ViewToolBars", "STDERR", 1024);
QorTrace TraFRAME("FRAME", "STDERR", 1024);
QorTrace TraMOREFRAME("MOREFRAME", "STDERR", 1024);
QorTrace TraRenameToolBar("RenameToolBar", "STDERR", 1024);

// The module's own texts, copied beside the library by the build, searched after the host's.
namespace {
struct QorAfrCustomizeTexts {
  QorAfrCustomizeTexts() {
    QorMsgCatalog::AddSearchDirectory(QorMakePath(QorFrameEnvironment::GetModuleDirectory(), "resources"));
  }
} const QorAfrCustomizeTextsFolder;
}  // namespace

// 2. Versioned behaviours, as the frame's record levels stand when the module loads.
const bool QorAfrNoOtherButton = GetAfrVersionningRecordLevel("AFR_NO_OTHER_BUTTON", 1) != 0;
const bool QorAfrNewMyAppListVersion1 = GetAfrVersionningRecordLevel("AFR_NEW_MYAPPLIST_VERSION", 1) != 0;
const bool QorAfrNewMyAppListVersion2 = GetAfrVersionningRecordLevel("AFR_NEW_MYAPPLIST_VERSION", 2) != 0;

// 3. Static command names.
const QorString QorAfrRenameToolBarCommand("RenameToolBar");
const QorString QorAfrDeleteToolBarCommand("DeleteToolBar");
const QorString QorAfrRestoreToolBarCommand("RestoreToolBar");

// 4. Factories of the class-name dictionary, one per startable class, each entered here as its class joins
// the module, in this order: QorDnDCustomize, QorRenameToolBar, QorRestoreToolBar, QorRenameWorkbench,
// QorAfrAcceleratorImplCmd, QorAfrCustomFiltersCmd, QorAfrFilterNameCmd,
// QorAfrFileOpenPanelDlgSYPMetaClassBuilder, QorAfrFolderOpenPanelDlgSYPMetaClassBuilder. Each is
//   const QorFillDictionary <name>Entry("<name>", QorAfrCustomizeLibrary, &fctCreate<name>);
const QorFillDictionary QorDnDCustomizeEntry("QorDnDCustomize", QorAfrCustomizeLibrary,
                                            &fctCreateQorDnDCustomize);
const QorFillDictionary QorRenameToolBarEntry("QorRenameToolBar", QorAfrCustomizeLibrary,
                                             &fctCreateQorRenameToolBar);
const QorFillDictionary QorRestoreToolBarEntry("QorRestoreToolBar", QorAfrCustomizeLibrary,
                                              &fctCreateQorRestoreToolBar);
const QorFillDictionary QorRenameWorkbenchEntry("QorRenameWorkbench", QorAfrCustomizeLibrary,
                                               &fctCreateQorRenameWorkbench);
const QorFillDictionary QorAfrAcceleratorImplCmdEntry("QorAfrAcceleratorImplCmd", QorAfrCustomizeLibrary,
                                                     &fctCreateQorAfrAcceleratorImplCmd);
const QorFillDictionary QorAfrCustomFiltersCmdEntry("QorAfrCustomFiltersCmd", QorAfrCustomizeLibrary,
                                                   &fctCreateQorAfrCustomFiltersCmd);
const QorFillDictionary QorAfrFilterNameCmdEntry("QorAfrFilterNameCmd", QorAfrCustomizeLibrary,
                                                &fctCreateQorAfrFilterNameCmd);
const QorFillDictionary QorAfrFileOpenPanelDlgSYPMetaClassBuilderEntry(
    "QorAfrFileOpenPanelDlgSYPMetaClassBuilder", QorAfrCustomizeLibrary,
    &fctCreateQorAfrFileOpenPanelDlgSYPMetaClassBuilder);
const QorFillDictionary QorAfrFolderOpenPanelDlgSYPMetaClassBuilderEntry(
    "QorAfrFolderOpenPanelDlgSYPMetaClassBuilder", QorAfrCustomizeLibrary,
    &fctCreateQorAfrFolderOpenPanelDlgSYPMetaClassBuilder);

// 5. The interface implementation: its meta-class, then its registration as the frame object's
// QorIAfrCustomize.
const QorMetaObject QorAfrCustomizeImplMeta("QorAfrCustomizeImpl", QorBaseUnknown::MetaObject(),
                                            "AfrCustomization");

namespace {

const QorExtensionEntry QorIAfrCustomizeOnFrame("l_QorApplicationFrame", IID_QorIAfrCustomize,
                                                &CreateBOAQorIAfrCustomizeQorAfrCustomizeImpl);

}  // namespace

// 6. The frame's start function: the custom filters' own headers are not kept by the frame, so each frame
// made while the module is loaded, and the one that exists when it loads, gets them from the filter store.
const QorFrameStartEntry QorAfrFilterHeadersEntry(&QorAfrCustomFiltersStore::MakeHeaders);

#pragma once

#include "QorBaseUnknown.h"
#include "QorDiagnostics.h"
#include "QorString.h"

// The module-wide objects, made when the frame loads the module and destroyed in reverse order when it
// unloads it (QorAfrCustomizeModule.cpp, docs/module.md). Nothing may use them before the module has loaded:
// no other source of the module reads them while its own static objects are made.

// The library the frame loads by name; the factories of the class-name dictionary name it.
inline constexpr const char* QorAfrCustomizeLibrary = "QorAfrCustomize";

// Trace channels: output "STDERR", a buffer of 1024.
extern QorTrace TraFRAMECUSTO;     // accelerator editor, command properties panel
extern QorTrace TraViewToolBars;   // toolbar dialogs, user command maker, the Customize dialog's operations
extern QorTrace TraFRAME;          // frame-settings save, drag into the command list
extern QorTrace TraMOREFRAME;      // the Customize dialog's source
extern QorTrace TraRenameToolBar;  // the Rename toolbar and Rename workbench dialogs

// Versioned behaviours, read once as the module loads.
extern const bool QorAfrNoOtherButton;         // "AFR_NO_OTHER_BUTTON" at level 1
extern const bool QorAfrNewMyAppListVersion1;  // "AFR_NEW_MYAPPLIST_VERSION" at level 1
extern const bool QorAfrNewMyAppListVersion2;  // "AFR_NEW_MYAPPLIST_VERSION" at level 2

// The commands of the Toolbars page's buttons, handed to its callback as data.
extern const QorString QorAfrRenameToolBarCommand;   // "RenameToolBar"
extern const QorString QorAfrDeleteToolBarCommand;   // "DeleteToolBar"
extern const QorString QorAfrRestoreToolBarCommand;  // "RestoreToolBar"

// The meta-class of QorAfrCustomizeImpl, the implementation of QorIAfrCustomize on the frame object.
extern const QorMetaObject QorAfrCustomizeImplMeta;

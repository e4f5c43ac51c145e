#pragma once

#include "QorBaseUnknown.h"
#include "QorCmdAccess.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorCommandHeader;
class QorDlgDialog;
class QorDlgSelectorList;
class QorIScriptContainer;

QOR_DEFINE_IID(QorIAfrCustomize);

// The customisation facility of the frame, offered on the frame object by the customisation module once it
// is loaded (docs/module.md): ask l_QorApplicationFrame::GetFrame() for IID_QorIAfrCustomize. Through it any
// module reaches the customisation services and the open Customize dialog without linking to the module.
//
// The dialog operations act on the open Customize dialog (the frame global CustomizeCommand) and do nothing
// (or answer null) while none is open. The editing operations answer the services' own results: 0 done,
// 1 refused or failed, 2 the command may not go there, 3 the container refuses customisation
// (docs/customization-services.md). The operations keep their order: it is the order of the slots.
class QOR_FRAME_API QorIAfrCustomize : public QorBaseUnknown {
 public:
  // The open Customize dialog, or null.
  virtual QorDlgDialog* GetCustomizeCommand() = 0;
  virtual void UpdateAcceleratorEditor(QorCommandHeader* header, unsigned long accelerator) = 0;
  virtual void EnableAcceleratorEditor() = 0;
  // The dialog's list of commands, or null.
  virtual QorDlgSelectorList* GetCommandsList() = 0;
  // A toolbar button (the access) of the command header was selected while the dialog is open.
  virtual void ButtonSelected(QorCommandHeader& header, QorCmdAccess& access) = 0;
  virtual void UpdatePages() = 0;
  virtual void SaveCustomization(QorCmdAccess* access) = 0;
  virtual void DelSavedCustomization(QorCmdAccess* access) = 0;

  // Empties names, then appends the name of each program of container. E_FAIL for a null container; else
  // the container's answer: that of the program count when it fails or is 0, else that of the last name.
  virtual HRESULT GetProgramNames(QorIScriptContainer* container, QorListValQorUnicodeString& names) = 0;
  // S_OK when id is the identifier of a macro command of the current script container: its path, a
  // backslash, the program name and "ID". The programs are those read at the last call with refresh true
  // (none before the first one); E_FAIL when nothing matches.
  virtual HRESULT IsMacroCommandID(const QorUnicodeString& id, bool refresh) = 0;

  // Sections.
  virtual int AddSection(QorCmdContainer* newSection, QorCmdContainer*& localCopy, QorCmdContainer* reference,
                         QorCmdWorkshop* workshop, QorCmdWorkbench* workbench) = 0;
  virtual int RemoveSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) = 0;
  // Adds the detached group below parentGroup (null: container) before access (null: at the end). The
  // caller's group variable is never changed; the group belongs to the section afterwards.
  virtual int AddGroup(QorCmdContainer* container, QorCmdContainer* group, QorCmdContainer* parentGroup,
                       QorCmdAccess* access, float weight) = 0;
  virtual int RemoveGroup(QorCmdContainer* container, QorCmdContainer* group) = 0;
  virtual int RestoreSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) = 0;
  virtual int RestoreAllSections(QorListPtrQorBaseUnknown& removed) = 0;
  virtual int RenameSection(QorCmdContainer* section, QorUnicodeString title) = 0;

  // Commands.
  virtual int AddCommand(QorCmdContainer* container, QorString command, QorCmdContainer* group,
                         QorCmdAccess* access, float weight, QorString starterName) = 0;
  virtual int RemoveCommand(QorCmdContainer* container, QorCmdStarter* starter) = 0;
  virtual int RemoveLightweightAccessInGroup(QorCmdContainer* group) = 0;
  virtual int ChangePriority(QorCmdContainer* container, QorCmdStarter* starter, float weight) = 0;

  // Writes the frame configuration (the saved customisation, the user command headers, the forbidden
  // workbenches) to its repository: 0 written, 1 not.
  virtual int SaveFrameSettings() = 0;
  // 1 when command may be added below container, 0 when it may not.
  virtual int CanAddCommand(QorString command, QorCmdContainer* container) = 0;

  // A module adds a section of its own, standard as the application's sections are
  // (l_QorApplicationFrame::AddModuleSection): in every context, never saved until the user customises it,
  // and then only the user's changes; gone in a run without the module. module names the module (its library
  // name); reference the section it goes before (null: at the end). 0 done, the frame owning the section; 1
  // refused, the section left to the caller.
  virtual int AddModuleSection(QorCmdContainer* newSection, QorString module, QorCmdContainer* reference) = 0;
  // Carrying the customisation (docs/customization-files.md). Export writes everything the user changed
  // into the file at path: S_OK, or E_FAIL with the reason in report.
  virtual HRESULT ExportCustomization(const QorString& path, QorString& report) = 0;
  // Imports the file at path (replace 1: the file's customisation replaces the user's; 0: merges into it).
  // report receives the changes and conflicts, one a line. With preview 1 nothing is applied; otherwise
  // the import is applied all or nothing: S_OK done, S_FALSE conflicts not accepted, E_FAIL the file
  // cannot be read or the result cannot be saved (nothing changed).
  virtual HRESULT ImportCustomization(const QorString& path, int replace, int preview, int acceptConflicts,
                                      QorString& report) = 0;
  // The conflicts over every workshop and workbench, and the changes against the definition, one a line.
  virtual QorString GetConflictReport() = 0;
  virtual QorString GetCustomizationDiff() = 0;
};

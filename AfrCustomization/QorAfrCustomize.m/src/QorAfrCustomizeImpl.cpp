/*
 * Answers the QorIAfrCustomize interface mostly by passing calls on. Dialog calls go to the open
 * Customize dialog and do nothing without one, section and command edits go to the editing
 * services, and export, import and reports go to the porter and the report class, whose lists are
 * joined into text here. Since the instances hold no state, what they share lies outside them: the
 * CustomizeCommand pointer and the macro programs that IsMacroCommandID remembers between calls.
 * Those programs must have been read once with refresh set before an identifier can match.
 */
#include "QorAfrCustomizeImpl.h"

#include <new>

#include "QorAfrCustomizationPorter.h"
#include "QorAfrCustomizationReport.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorApplicationFrame.h"
#include "QorDnDCustomize.h"
#include "QorScriptServices.h"

QorAfrCustomizeImpl::~QorAfrCustomizeImpl() = default;

// The static and the virtual form return the same object, so a class and its instances report one
// identity.
const QorMetaObject* QorAfrCustomizeImpl::MetaObject() {
  return &QorAfrCustomizeImplMeta;
}

const QorMetaObject* QorAfrCustomizeImpl::GetMetaObject() const {
  return &QorAfrCustomizeImplMeta;
}

HRESULT QorAfrCustomizeImpl::QueryInterface(const QorIID& iid, void** out) {
  if (out && iid == IID_QorIAfrCustomize) {
    // The reference is counted before the pointer is handed out, and it is the caller's to
    // release. A null out or another interface goes to the base class.
    AddRef();
    *out = static_cast<QorIAfrCustomize*>(this);
    return S_OK;
  }
  return QorBaseUnknown::QueryInterface(iid, out);
}

// --- The open Customize dialog ---
// CustomizeCommand designates the open dialog. The operations below reach it only while it is open, and
// only when it is the module's Customize dialog.

namespace {

// The cast gives null both when no dialog is open and when the open one is of another kind, so one
// test in the callers covers both cases. The dialog is looked up again at each call and not kept,
// because it can close in between.
QorDnDCustomize* OpenCustomizeDialog() {
  return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
}

}  // namespace

// Gives the dialog as it stands, with no check of its kind, so it may be null or a dialog that the
// operations below would ignore.
QorDlgDialog* QorAfrCustomizeImpl::GetCustomizeCommand() {
  return CustomizeCommand;
}

void QorAfrCustomizeImpl::UpdateAcceleratorEditor(QorCommandHeader* header, unsigned long accelerator) {
  if (QorDnDCustomize* dialog = OpenCustomizeDialog()) dialog->UpdateAcceleratorEditor(header, accelerator);
}

void QorAfrCustomizeImpl::EnableAcceleratorEditor() {
  if (QorDnDCustomize* dialog = OpenCustomizeDialog()) dialog->EnableAcceleratorEditor();
}

// A null result means that there is no Customize dialog to ask, or that the dialog itself gave no
// list.
QorDlgSelectorList* QorAfrCustomizeImpl::GetCommandsList() {
  QorDnDCustomize* dialog = OpenCustomizeDialog();
  return dialog ? dialog->GetCommandsList() : nullptr;
}

void QorAfrCustomizeImpl::ButtonSelected(QorCommandHeader& header, QorCmdAccess& access) {
  if (QorDnDCustomize* dialog = OpenCustomizeDialog()) dialog->ButtonSelected(header, access);
}

void QorAfrCustomizeImpl::UpdatePages() {
  if (QorDnDCustomize* dialog = OpenCustomizeDialog()) dialog->UpdatePages();
}

void QorAfrCustomizeImpl::SaveCustomization(QorCmdAccess* access) {
  if (QorDnDCustomize* dialog = OpenCustomizeDialog()) dialog->SaveCustomization(access);
}

void QorAfrCustomizeImpl::DelSavedCustomization(QorCmdAccess* access) {
  if (QorDnDCustomize* dialog = OpenCustomizeDialog()) dialog->DelSavedCustomization(access);
}

// --- Macro programs ---

HRESULT QorAfrCustomizeImpl::GetProgramNames(QorIScriptContainer* container,
                                             QorListValQorUnicodeString& names) {
  // Emptied before the first check, so an early return never leaves the caller with old names.
  names.RemoveAll();
  if (!container) return E_FAIL;
  int count = 0;
  HRESULT result = container->GetNbPrograms(count);
  // A container without programs is no failure: its success code is returned with an empty list.
  if (FAILED(result) || count <= 0) return result;
  // The container counts its programs from 0, unlike the lists of names, which are read from 1.
  for (int index = 0; index < count; ++index) {
    QorUnicodeString name;
    result = container->GetProgramName(index, name);
    // A program whose name cannot be read is skipped and the loop goes on, so names may hold fewer
    // entries than count. The code returned at the end is that of the last program asked.
    if (SUCCEEDED(result)) names.Append(name);
  }
  return result;
}

// Compares the identifier with those built from the remembered programs. Without refresh, the
// answer reflects the container as it was at the last refresh, and nothing matches before the
// first one.
HRESULT QorAfrCustomizeImpl::IsMacroCommandID(const QorUnicodeString& id, bool refresh) {
  // Kept for the life of the module, shared by every QorAfrCustomizeImpl: the programs read at the last
  // refresh and the path of their container. The runtime makes them once, on the first call.
  static QorListValQorUnicodeString programNames;
  static QorUnicodeString containerPath;
  if (refresh) ReadMacroPrograms(programNames, containerPath);
  QorString wanted = id.ConvertToUTF8();
  QorString prefix = containerPath.ConvertToUTF8() + "\\";
  // An identifier is the container's path, a backslash, the program's name and "ID": program Main
  // in the container Tools has the identifier Tools\MainID. The whole text must match, including
  // case as QorString compares it.
  for (int i = 1; i <= programNames.Size(); ++i)
    if (prefix + programNames[i].ConvertToUTF8() + "ID" == wanted) return S_OK;
  // Here the failure code simply means that no remembered program has this identifier.
  return E_FAIL;
}

void QorAfrCustomizeImpl::ReadMacroPrograms(QorListValQorUnicodeString& names, QorUnicodeString& path) {
  // Both results are cleared first, so that a step that yields nothing leaves no programs or path
  // of an earlier container for IsMacroCommandID to match.
  names.RemoveAll();
  path = QorUnicodeString();
  QorIScriptServices* rawServices = nullptr;
  GetScriptServices(rawServices);
  // The smart pointer takes over the reference at once, so the early returns below need no release
  // of their own. The container is handled the same way.
  QorSmartPtr<QorIScriptServices> services = QorAdopt(rawServices);
  if (!services) return;
  QorIScriptContainer* rawContainer = nullptr;
  services->GetCurrentContainer(rawContainer);
  QorSmartPtr<QorIScriptContainer> container = QorAdopt(rawContainer);
  if (!container) return;
  // Through the interface, so that a class deriving from this one reads the names its own way.
  QorIAfrCustomize* customize = this;
  customize->GetProgramNames(container.get(), names);
  // Read from the same container as the names, since IsMacroCommandID joins the two into one
  // identifier.
  container->GetPath(path);
}

// --- Editing services: their results pass through unchanged ---

int QorAfrCustomizeImpl::AddSection(QorCmdContainer* newSection, QorCmdContainer*& localCopy,
                                    QorCmdContainer* reference, QorCmdWorkshop* workshop,
                                    QorCmdWorkbench* workbench) {
  return QorAfrCustomizeServices::AddSection(newSection, localCopy, reference, workshop, workbench);
}

// The section is passed on by reference, so the service can change the caller's own pointer.
// RestoreSection works the same way, and the list of removed objects is shared with the caller in
// both.
int QorAfrCustomizeImpl::RemoveSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) {
  return QorAfrCustomizeServices::RemoveSection(section, removed);
}

int QorAfrCustomizeImpl::AddGroup(QorCmdContainer* container, QorCmdContainer* group,
                                  QorCmdContainer* parentGroup, QorCmdAccess* access, float weight) {
  // The service is handed this call's own copy of the group pointer: whatever it does with the variable,
  // the caller's stays as it was.
  return QorAfrCustomizeServices::AddGroup(container, group, parentGroup, access, weight);
}

int QorAfrCustomizeImpl::RemoveGroup(QorCmdContainer* container, QorCmdContainer* group) {
  return QorAfrCustomizeServices::RemoveGroup(container, group);
}

int QorAfrCustomizeImpl::RestoreSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) {
  return QorAfrCustomizeServices::RestoreSection(section, removed);
}

int QorAfrCustomizeImpl::RestoreAllSections(QorListPtrQorBaseUnknown& removed) {
  return QorAfrCustomizeServices::RestoreAllSections(removed);
}

int QorAfrCustomizeImpl::RenameSection(QorCmdContainer* section, QorUnicodeString title) {
  return QorAfrCustomizeServices::RenameSection(section, std::move(title));
}

// The strings arrive as this call's own copies and are moved on, as they are not used again here.
// RenameSection and CanAddCommand do the same.
int QorAfrCustomizeImpl::AddCommand(QorCmdContainer* container, QorString command, QorCmdContainer* group,
                                    QorCmdAccess* access, float weight, QorString starterName) {
  return QorAfrCustomizeServices::AddCommand(container, std::move(command), group, access, weight,
                                             std::move(starterName));
}

int QorAfrCustomizeImpl::RemoveCommand(QorCmdContainer* container, QorCmdStarter* starter) {
  return QorAfrCustomizeServices::RemoveCommand(container, starter);
}

int QorAfrCustomizeImpl::RemoveLightweightAccessInGroup(QorCmdContainer* group) {
  return QorAfrCustomizeServices::RemoveLightweightAccessInGroup(group);
}

int QorAfrCustomizeImpl::ChangePriority(QorCmdContainer* container, QorCmdStarter* starter, float weight) {
  return QorAfrCustomizeServices::ChangePriority(container, starter, weight);
}

// When no Customize dialog is open the cast gives null, and the settings are saved without that
// first step. When one is open, its edits must be applied before the save, or they would come too
// late to be written.
int QorAfrCustomizeImpl::SaveFrameSettings() {
  // A session may end with the Customize dialog open: what its Start Menu page holds is saved too.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->ApplyStartMenuEdits();
  return QorAfrCustomizePrivateServices::SaveFrameSettings();
}

int QorAfrCustomizeImpl::CanAddCommand(QorString command, QorCmdContainer* container) {
  return QorAfrCustomizeServices::CanAddCommand(std::move(command), container);
}

// A module's own section is standard: the frame keeps it as it keeps the definition's, and nothing is saved.
int QorAfrCustomizeImpl::AddModuleSection(QorCmdContainer* newSection, QorString module,
                                          QorCmdContainer* reference) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // The HRESULT is reduced to the int the interface uses: 0 when the frame took the section, 1
  // when there is no frame or it refused. The caller cannot tell these two apart.
  return frame && SUCCEEDED(frame->AddModuleSection(newSection, module, reference)) ? 0 : 1;
}

namespace {

// Every line gets its own line end, the last one too, so more lines can be added straight after
// the result, as ImportCustomization does. An empty list gives an empty text.
QorString Lines(const std::vector<QorString>& lines) {
  QorString text;
  for (const QorString& line : lines) text += line + "\n";
  return text;
}

}  // namespace

HRESULT QorAfrCustomizeImpl::ExportCustomization(const QorString& path, QorString& report) {
  return QorAfrCustomizationPorter::Export(path, report);
}

// The int arguments act as flags, where a value other than 0 means yes. With preview set the file
// is compared but not imported, and acceptConflicts plays no part.
HRESULT QorAfrCustomizeImpl::ImportCustomization(const QorString& path, int replace, int preview,
                                                 int acceptConflicts, QorString& report) {
  int mode = replace ? QorAfrCustomizationPorter::Replace : QorAfrCustomizationPorter::Merge;
  QorAfrImportPreview changes;
  QorString problem;
  HRESULT result = preview ? QorAfrCustomizationPorter::Preview(path, mode, changes, problem)
                           : QorAfrCustomizationPorter::Import(path, mode, acceptConflicts != 0, changes, problem);
  // The report is replaced, not added to, and it is built whatever the result, so a failed import
  // still tells the caller what was found. Changes come first, then the conflicts with their
  // prefix, then the problem if there is one.
  report = Lines(changes.changes);
  for (const QorString& conflict : changes.conflicts) report += "conflict: " + conflict + "\n";
  if (!problem.IsEmpty()) report += problem + "\n";
  return result;
}

QorString QorAfrCustomizeImpl::GetConflictReport() {
  return Lines(QorAfrCustomizationReport::GetConflicts());
}

QorString QorAfrCustomizeImpl::GetCustomizationDiff() {
  return Lines(QorAfrCustomizationReport::GetDiff());
}

// With nothrow, a lack of memory gives null instead of an exception. The extended object is left
// unused, because the implementation asks for the current frame when it needs one.
QorBaseUnknown* CreateBOAQorIAfrCustomizeQorAfrCustomizeImpl(QorBaseUnknown*) {
  return new (std::nothrow) QorAfrCustomizeImpl;
}

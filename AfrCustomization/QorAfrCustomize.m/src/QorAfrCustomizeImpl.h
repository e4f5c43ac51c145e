#pragma once

#include "QorFrameExport.h"
#include "QorIAfrCustomize.h"

// The module's implementation of QorIAfrCustomize on the frame object. It keeps no state of its own: the
// frame makes one whenever it is asked for the interface, and any number may live at once.
class QorAfrCustomizeImpl : public QorIAfrCustomize {
 public:
  QorAfrCustomizeImpl() = default;
  ~QorAfrCustomizeImpl() override;

  static const QorMetaObject* MetaObject();
  const QorMetaObject* GetMetaObject() const override;
  HRESULT QueryInterface(const QorIID& iid, void** out) override;

  QorDlgDialog* GetCustomizeCommand() override;
  void UpdateAcceleratorEditor(QorCommandHeader* header, unsigned long accelerator) override;
  void EnableAcceleratorEditor() override;
  QorDlgSelectorList* GetCommandsList() override;
  void ButtonSelected(QorCommandHeader& header, QorCmdAccess& access) override;
  void UpdatePages() override;
  void SaveCustomization(QorCmdAccess* access) override;
  void DelSavedCustomization(QorCmdAccess* access) override;
  HRESULT GetProgramNames(QorIScriptContainer* container, QorListValQorUnicodeString& names) override;
  HRESULT IsMacroCommandID(const QorUnicodeString& id, bool refresh) override;
  int AddSection(QorCmdContainer* newSection, QorCmdContainer*& localCopy, QorCmdContainer* reference,
                 QorCmdWorkshop* workshop, QorCmdWorkbench* workbench) override;
  int RemoveSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) override;
  int AddGroup(QorCmdContainer* container, QorCmdContainer* group, QorCmdContainer* parentGroup,
               QorCmdAccess* access, float weight) override;
  int RemoveGroup(QorCmdContainer* container, QorCmdContainer* group) override;
  int RestoreSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed) override;
  int RestoreAllSections(QorListPtrQorBaseUnknown& removed) override;
  int RenameSection(QorCmdContainer* section, QorUnicodeString title) override;
  int AddCommand(QorCmdContainer* container, QorString command, QorCmdContainer* group, QorCmdAccess* access,
                 float weight, QorString starterName) override;
  int RemoveCommand(QorCmdContainer* container, QorCmdStarter* starter) override;
  int RemoveLightweightAccessInGroup(QorCmdContainer* group) override;
  int ChangePriority(QorCmdContainer* container, QorCmdStarter* starter, float weight) override;
  int SaveFrameSettings() override;
  int CanAddCommand(QorString command, QorCmdContainer* container) override;
  int AddModuleSection(QorCmdContainer* newSection, QorString module, QorCmdContainer* reference) override;
  HRESULT ExportCustomization(const QorString& path, QorString& report) override;
  HRESULT ImportCustomization(const QorString& path, int replace, int preview, int acceptConflicts,
                              QorString& report) override;
  QorString GetConflictReport() override;
  QorString GetCustomizationDiff() override;

 private:
  // Reads the programs of the current script container into names and its path into path; both stay empty
  // when a step yields nothing.
  void ReadMacroPrograms(QorListValQorUnicodeString& names, QorUnicodeString& path);
};

// The creation function of the interface extension: a new QorAfrCustomizeImpl for the frame object, with
// one reference, or null when it cannot be made.
QOR_MODULE_API QorBaseUnknown* CreateBOAQorIAfrCustomizeQorAfrCustomizeImpl(QorBaseUnknown* extended);

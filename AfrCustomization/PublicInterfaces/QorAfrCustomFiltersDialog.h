#pragma once

#include "QorBaseUnknown.h"
#include "QorDlgWindow.h"
#include "QorFrameExport.h"
#include "QorSettingRepository.h"
#include "QorString.h"

class QorAfrCustomFiltersCmd;
class QorAfrFilterCustomizationDialog;
class QorDlgMultiList;
class QorDlgPushButton;

// The dialog "Custom Filters" (docs/custom-filters.md): the user's custom selection filters, one line each
// (number, title, accelerator), and the buttons New, Edit, Delete and Apply. New and Edit show the filter
// customisation dialog, which it owns; Delete takes the selected filter out of the store and its header out
// of the frame; Apply resets the selection filter, starts "Select", then the filter's commands, and ends the
// dialog. Closing the window ends it too.
class QOR_MODULE_API QorAfrCustomFiltersDialog : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  // Empty until Build, with the repository "CustomFiltersConfig".
  QorAfrCustomFiltersDialog();
  // Saves the repository and ends the customisation dialog; the command that showed it hears of it.
  ~QorAfrCustomFiltersDialog() override;

  // Hides the dialog; answers 0.
  int Cancel(QorCommand* fromClient, QorNotification* notification) override;
  // "QorAfrCustomFiltersDialog" at level 0, then the files of a QorDlgDialog.
  QorString GetResourceFilename(int level) const override;

  // Makes the widgets and the customisation dialog, and fills the list. Once.
  void Build();
  // (Re)fills the list from the store; Edit, Delete and Apply are usable while a filter is stored.
  void FillFilterList();
  QorAfrFilterCustomizationDialog* GetCustomizationDialog() const { return _customization.get(); }
  // The command that shows the dialog, told when the dialog goes; null: none.
  void SetCommand(QorAfrCustomFiltersCmd* command) { _command = command; }
  QorAfrCustomFiltersCmd* GetCommand() const { return _command; }
  // The dialog of this run that is not destroyed yet, or null: the command shows it again rather than
  // opening a second one.
  static QorAfrCustomFiltersDialog* GetOpenDialog();

  void NewCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void EditCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DeleteCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ApplyCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CloseCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  static constexpr QorDlgStyle Style = 0x4201;

 private:
  QorDlgPushButton* MakeButton(const char* name, int row,
                               void (QorAfrCustomFiltersDialog::*callback)(QorCommand*, QorNotification*,
                                                                           QorCallbackData));
  // The selected filter's 0-based index, or -1 unless exactly one line is selected and filters are stored.
  int SelectedFilter() const;
  void SetActionsSensitivity(bool usable);
  void End();

  // Held: the main window destroys both dialogs in any order when the frame goes.
  QorSmartPtr<QorAfrFilterCustomizationDialog> _customization;
  QorDlgMultiList* _filterList = nullptr;
  QorDlgPushButton* _new = nullptr;
  QorDlgPushButton* _edit = nullptr;
  QorDlgPushButton* _delete = nullptr;
  QorDlgPushButton* _apply = nullptr;
  QorSmartPtr<QorSettingRepository> _repository;
  int _filterCount = 0;
  int _selectedIndex = 0;
  QorAfrCustomFiltersCmd* _command = nullptr;
  static QorAfrCustomFiltersDialog* _openDialog;
};

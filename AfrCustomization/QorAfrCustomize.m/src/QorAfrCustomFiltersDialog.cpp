// The custom filters dialog (docs/custom-filters.md).
#include "QorAfrCustomFiltersDialog.h"

#include <vector>

#include "QorAfrCustomFiltersCmd.h"
#include "QorAfrCustomFiltersStore.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrFilterCustomizationDialog.h"
#include "QorAfrFilterNameCmd.h"
#include "QorApplicationFrame.h"
#include "QorDictionary.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDnDCustomize.h"
#include "QorTwoListFrame.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrCustomFiltersDialog"

QOR_IMPLEMENT_CLASS(QorAfrCustomFiltersDialog, QorDlgDialog, "AfrCustomization")

namespace {

constexpr QorDlgStyle ListStyle = 0xC0000;
constexpr QorDlgStyle ButtonsFrameStyle = 0xC0001;
constexpr QorDlgStyle ButtonStyle = 1;
constexpr int ButtonJustification = QorDlgJustifyLeft | QorDlgJustifyRight;
constexpr int ColumnWidths[] = {10, 10, 10};
// The list shows the title in the column the user selects lines by.
constexpr int TitleColumn = 1;

// Null when no frame exists; the constructor then hands a null parent to its base class.
QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// The dialog's name is put before each key, so "CustomFilterDlg.Title" is looked up as
// "QorAfrCustomFiltersDialog.CustomFilterDlg.Title". The default text goes along with the lookup.
QorUnicodeString Text(const char* key, const char* defaultText) {
  return GetCustomFiltersText(QorString("QorAfrCustomFiltersDialog.") + key, QorUnicodeString(defaultText));
}

}  // namespace

// Set by the constructor and cleared by the destructor, without ownership.
// QorAfrCustomFiltersCmd::Build reads it to take over an open dialog instead of making a second
// one.
QorAfrCustomFiltersDialog* QorAfrCustomFiltersDialog::_openDialog = nullptr;

// Makes no controls: the creator must call Build before showing the dialog. Until then the list
// and button pointers are not usable.
QorAfrCustomFiltersDialog::QorAfrCustomFiltersDialog()
    : QorDlgDialog(MainWindow(), "Custom Filters", Style),
      _repository(QorAfrCustomFiltersStore::GetRepository()) {
  // The first instance stays the registered one. The destructor compares with this for the same
  // reason, so that a later instance going away does not unregister it.
  if (!_openDialog) _openDialog = this;
  RequestStatusChange(QorCmdRequestActivate);
}

QorAfrCustomFiltersDialog* QorAfrCustomFiltersDialog::GetOpenDialog() {
  return _openDialog;
}

QorAfrCustomFiltersDialog::~QorAfrCustomFiltersDialog() {
  if (_openDialog == this) _openDialog = nullptr;
  if (_repository) _repository->SaveRepository();
  if (_customization) {
    // The customization dialog was given this object as its owner, and its destruction is only
    // requested here, so it can outlive this destructor. It has to drop the owner first.
    _customization->ForgetOwner();
    _customization->RequestDelayedDestruction();
  }
  _filterList = nullptr;
  _new = _edit = _delete = _apply = nullptr;
  // The link is cut on both sides: _command is cleared before the call, and DialogGone clears the
  // command's own pointer before asking for its end. The command's destructor therefore does not
  // call SetCommand on a destroyed dialog.
  if (QorAfrCustomFiltersCmd* command = _command) {
    _command = nullptr;
    command->DialogGone();
  }
}

// Only hides: the object, its registration as open dialog and its command stay. Closing the window
// goes through End instead, which destroys the dialog.
int QorAfrCustomFiltersDialog::Cancel(QorCommand*, QorNotification*) {
  SetVisibility(QorDlgHide);
  return 0;
}

// Level 0 is this class and higher levels climb the base classes: level 1 becomes level 0 of
// QorDlgDialog.
QorString QorAfrCustomFiltersDialog::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorAfrCustomFiltersDialog") : QorDlgDialog::GetResourceFilename(level - 1);
}

void QorAfrCustomFiltersDialog::Build() {
  SetTitle(Text("CustomFilterDlg.Title", "Custom Filters"));
  _filterList = new QorDlgMultiList(this, "CustomFilters", ListStyle);
  _filterList->SetGridConstraints(0, 0, 1, 2, QorDlgJustifyFill);
  const QorUnicodeString columns[] = {Text("frameButtons.No_Label.Title", "No"),
                                      Text("frameButtons.Title_Label.Title", "Title"),
                                      Text("frameButtons.Accelerator_Label.Title", "Accelerator")};
  _filterList->SetColumnTitles(columns, 3);
  _filterList->SetColumnTextWidths(ColumnWidths, 3);
  _filterList->SetVisibleColumnCount(3);
  _filterList->SetTextColumn(TitleColumn);
  _filterList->ClearLines();

  // Must exist before the first MakeButton call, which finds this frame by its name.
  auto* buttons = new QorDlgFrame(this, "frameButtons", ButtonsFrameStyle);
  buttons->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);
  _new = MakeButton("New", 0, &QorAfrCustomFiltersDialog::NewCB);
  _edit = MakeButton("Edit", 1, &QorAfrCustomFiltersDialog::EditCB);
  _delete = MakeButton("Delete", 2, &QorAfrCustomFiltersDialog::DeleteCB);
  _apply = MakeButton("Apply", 3, &QorAfrCustomFiltersDialog::ApplyCB);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorAfrCustomFiltersDialog::CloseCB, nullptr);

  if (!_customization) {
    // The main window holds the reference the dialog is made with; the owner holds one of its own.
    _customization = QorSmartPtr<QorAfrFilterCustomizationDialog>(
        new QorAfrFilterCustomizationDialog(this, _repository.get()));
    _customization->Build();
  }
  // Comes last because it writes to the list and sets the sensitivity of the buttons made above.
  FillFilterList();
}

// The name serves three times: as the control's name, within its title key and as default title.
// "New" gives the key "frameButtons.New.Title", which Text prefixes in turn.
QorDlgPushButton* QorAfrCustomFiltersDialog::MakeButton(
    const char* name, int row,
    void (QorAfrCustomFiltersDialog::*callback)(QorCommand*, QorNotification*, QorCallbackData)) {
  auto* frame = static_cast<QorDlgFrame*>(FindDescendant("frameButtons"));
  auto* button = new QorDlgPushButton(frame, name, ButtonStyle);
  button->SetFather(frame);
  button->SetGridConstraints(row, 0, 1, 1, ButtonJustification);
  button->SetTitle(Text((QorString("frameButtons.") + name + ".Title").str().c_str(), name));
  AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), callback, nullptr);
  return button;
}

void QorAfrCustomFiltersDialog::FillFilterList() {
  // Reset before anything can return early, so that SelectedFilter answers -1 after a failed read.
  _filterCount = 0;
  if (!_filterList) return;
  _filterList->ClearLines();
  std::vector<QorAfrCustomFilter> filters;
  if (!_repository || FAILED(QorAfrCustomFiltersStore::ReadFilters(_repository.get(), filters))) {
    SetActionsSensitivity(false);
    return;
  }
  _filterCount = static_cast<int>(filters.size());
  SetActionsSensitivity(_filterCount > 0);
  for (int line = 0; line < _filterCount; ++line) {
    _filterList->SetColumnItem(0, QorUnicodeString(QorString::FromInt(line + 1)), line);
    _filterList->SetColumnItem(1, filters[line].title, line);
    _filterList->SetColumnItem(2, filters[line].accelerator, line);
  }
}

// New is left out, since it needs no existing filter and must work on an empty list.
void QorAfrCustomFiltersDialog::SetActionsSensitivity(bool usable) {
  for (QorDlgPushButton* button : {_edit, _delete, _apply})
    if (button) button->SetSensitivity(usable ? QorDlgEnable : QorDlgDisable);
}

int QorAfrCustomFiltersDialog::SelectedFilter() const {
  if (!_filterList || !_repository || _filterCount == 0 || _filterList->GetSelectCount() != 1) return -1;
  const int line = _filterList->GetFirstSelect();
  return line < _filterCount ? line : -1;
}

void QorAfrCustomFiltersDialog::NewCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_customization) return;
  // One customization dialog serves both New and Edit, so it is reset before being shown for a new
  // filter.
  _customization->Reset();
  _customization->SetMode(0, 0);
  _customization->SetVisibility(QorDlgShow);
}

// The filter is read again from the repository rather than from the list's columns, which do not
// hold its icon.
void QorAfrCustomFiltersDialog::EditCB(QorCommand*, QorNotification*, QorCallbackData) {
  const int selected = SelectedFilter();
  if (selected < 0 || !_customization) return;
  _selectedIndex = selected;
  std::vector<QorAfrCustomFilter> filters;
  if (SUCCEEDED(QorAfrCustomFiltersStore::ReadFilters(_repository.get(), filters)) &&
      selected < static_cast<int>(filters.size())) {
    const QorAfrCustomFilter& filter = filters[selected];
    _customization->LoadFilter(filter.title, filter.accelerator, filter.icon);
  }
  _customization->SetMode(1, selected);
  _customization->SetVisibility(QorDlgShow);
}

// No confirmation: a filter is made again in a moment.
void QorAfrCustomFiltersDialog::DeleteCB(QorCommand*, QorNotification*, QorCallbackData) {
  const int selected = SelectedFilter();
  if (selected < 0) return;
  _selectedIndex = selected;
  std::vector<QorAfrCustomFilter> filters;
  // A list that cannot be read is never written back: what is stored would be lost.
  if (FAILED(QorAfrCustomFiltersStore::ReadFilters(_repository.get(), filters)) ||
      selected >= static_cast<int>(filters.size()))
    return;
  // A copy, not a reference: erasing shifts the following filters down, so after deleting index 1
  // of 3 that slot holds the former index 2. The steps below still need the deleted title, which
  // is their key to the commands and header.
  const QorUnicodeString title = filters[selected].title;
  filters.erase(filters.begin() + selected);
  // A list the settings refuse to change keeps the filter whole: its commands and header stay.
  if (FAILED(QorAfrCustomFiltersStore::WriteFilters(_repository.get(), filters))) return;
  QorAfrCustomFiltersStore::DeleteCommands(_repository.get(), title);
  _repository->SaveRepository();
  QorAfrCustomFiltersStore::ReleaseHeader(title);
  // The remaining filters need new numbers and indices: after deleting the first, the former "2"
  // becomes "1".
  FillFilterList();
  // An open Customize dialog takes the deletion as a step of its undo history.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

void QorAfrCustomFiltersDialog::ApplyCB(QorCommand*, QorNotification*, QorCallbackData) {
  // Both calls come before the selection is checked, so they take effect even when no filter can
  // be applied and the dialog stays open.
  QorAfrFilterNameCmd::ResetSelectionFilter();
  QorAfrFilterNameCmd::StartHeader("Select", false);
  const int selected = SelectedFilter();
  if (selected < 0) return;
  std::vector<QorAfrCustomFilter> filters;
  if (FAILED(QorAfrCustomFiltersStore::ReadFilters(_repository.get(), filters)) ||
      selected >= static_cast<int>(filters.size()))
    return;
  QorListValQorUnicodeString ids;
  QorAfrCustomFiltersStore::ReadCommands(_repository.get(), filters[selected].title, ids);
  // The identifiers are passed by address and live only until this method returns. The dialog
  // keeps no pointer to the command and releases its reference at once.
  if (QorBaseUnknown* command = QorCreateExternalObject("QorAfrFilterNameCmd", QorAfrCustomizeLibrary, &ids))
    command->Release();
  End();
}

void QorAfrCustomFiltersDialog::CloseCB(QorCommand*, QorNotification*, QorCallbackData) {
  End();
}

// Destruction is delayed because this runs inside the dialog's own callbacks. Hiding first takes
// the window away at once; the destructor later saves the repository and tells the command.
void QorAfrCustomFiltersDialog::End() {
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
}

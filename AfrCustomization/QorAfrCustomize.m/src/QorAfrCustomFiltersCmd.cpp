// The command of the custom filters dialog (docs/custom-filters.md).
#include "QorAfrCustomFiltersCmd.h"

#include <new>

#include "QorAfrCustomFiltersDialog.h"
#include "QorAfrFilterCustomizationDialog.h"
#include "QorApplicationFrame.h"

QOR_IMPLEMENT_CLASS(QorAfrCustomFiltersCmd, QorCommand, "AfrCustomization")

QorAfrCustomFiltersCmd::QorAfrCustomFiltersCmd() : QorCommand(nullptr), QorCommandHeader() {}

QorAfrCustomFiltersCmd::~QorAfrCustomFiltersCmd() {
  if (_dialog) _dialog->SetCommand(nullptr);
  _dialog = nullptr;
}

// One dialog at a time: a second start takes the open dialog over, as it stands, from the command that
// showed it, which ends.
void QorAfrCustomFiltersCmd::Build() {
  if (QorAfrCustomFiltersDialog* open = QorAfrCustomFiltersDialog::GetOpenDialog()) {
    QorAfrCustomFiltersCmd* previous = open->GetCommand();
    open->SetCommand(this);
    _dialog = open;
    if (previous && previous != this) previous->DialogGone();
    return;
  }
  _dialog = new QorAfrCustomFiltersDialog();
  _dialog->SetCommand(this);
  _dialog->Build();
}

int QorAfrCustomFiltersCmd::Activate(QorCommand*, QorNotification*) {
  if (_dialog) _dialog->SetVisibility(QorDlgShow);
  return 0;
}

int QorAfrCustomFiltersCmd::Desactivate(QorCommand*, QorNotification*) {
  if (!_dialog) return 0;
  _dialog->SetVisibility(QorDlgHide);
  if (QorAfrFilterCustomizationDialog* customization = _dialog->GetCustomizationDialog())
    customization->SetVisibility(QorDlgHide);
  return 0;
}

int QorAfrCustomFiltersCmd::Cancel(QorCommand*, QorNotification*) {
  return 0;
}

QorString QorAfrCustomFiltersCmd::GetResourceFile(int level) const {
  static const QorString name("QorAfrCustomFiltersCmd");
  return level == 0 ? name : QorCommandHeader::GetResourceFile(level - 1);
}

QorString QorAfrCustomFiltersCmd::GetFW() const {
  return "AfrCustomization";
}

// A closed dialog is never shown again: the command that showed it has done its work.
void QorAfrCustomFiltersCmd::DialogGone() {
  _dialog = nullptr;
  if (GetState() != QorCommandState::Ended) RequestStatusChange(QorCmdRequestEnd);
}

QorBaseUnknown* fctCreateQorAfrCustomFiltersCmd(void*) {
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  auto* command = new (std::nothrow) QorAfrCustomFiltersCmd();
  if (!command) return nullptr;
  command->Build();
  command->RequestStatusChange(QorCmdRequestActivate);
  return static_cast<QorCommand*>(command);
}

#include "QorAfrAcceleratorImplCmd.h"

#include <new>

#include "QorAfrCustomFiltersStore.h"
#include "QorAfrFilterNameCmd.h"

QOR_IMPLEMENT_CLASS(QorAfrAcceleratorImplCmd, QorCommand, "AfrCustomization")

QorAfrAcceleratorImplCmd::QorAfrAcceleratorImplCmd(const QorString* filterName)
    : QorCommand(nullptr), _repository(QorAfrCustomFiltersStore::GetRepository()) {
  if (filterName) _filterName = *filterName;
}

QorAfrAcceleratorImplCmd::~QorAfrAcceleratorImplCmd() {
  if (_repository) _repository->SaveRepository();
}

int QorAfrAcceleratorImplCmd::Activate(QorCommand*, QorNotification*) {
  QorAfrFilterNameCmd::ResetSelectionFilter();
  int status = 1;
  if (_repository && !_filterName.IsEmpty()) {
    // A filter whose commands cannot be read applies as an empty one: the reset alone.
    QorListValQorUnicodeString ids;
    QorAfrCustomFiltersStore::ReadCommands(_repository.get(), QorUnicodeString(_filterName), ids);
    for (const QorUnicodeString& id : ids) QorAfrFilterNameCmd::StartHeader(id.ConvertToChar(), false);
    status = 0;
  }
  // One-shot in every case, so that the header does not keep a command that would never end.
  RequestStatusChange(QorCmdRequestEnd);
  return status;
}

int QorAfrAcceleratorImplCmd::Desactivate(QorCommand*, QorNotification*) {
  return 0;
}

int QorAfrAcceleratorImplCmd::Cancel(QorCommand*, QorNotification*) {
  return 0;
}

QorBaseUnknown* fctCreateQorAfrAcceleratorImplCmd(void* argument) {
  auto* command = new (std::nothrow) QorAfrAcceleratorImplCmd(static_cast<const QorString*>(argument));
  if (!command) return nullptr;
  command->RequestStatusChange(QorCmdRequestActivate);
  return command;
}

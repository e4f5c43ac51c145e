#pragma once

#include "QorCommand.h"
#include "QorFrameExport.h"
#include "QorSettingRepository.h"
#include "QorString.h"

// The one-shot command of a custom selection filter's own header, started by the filter's accelerator: it
// resets the frame's selection filter, then starts the filter's commands as the store holds them at that
// moment, and ends (docs/custom-filters.md).
class QOR_MODULE_API QorAfrAcceleratorImplCmd : public QorCommand {
  QOR_DECLARE_CLASS
 public:
  // filterName: the filter's title as UTF-8, the argument of its header; null or empty names no filter.
  explicit QorAfrAcceleratorImplCmd(const QorString* filterName);
  // Saves the repository.
  ~QorAfrAcceleratorImplCmd() override;

  // Applies the filter and ends the command: 0, or 1 when there is no repository or no filter name (the
  // selection filter is then only reset).
  int Activate(QorCommand* fromClient, QorNotification* notification) override;
  int Desactivate(QorCommand* fromClient, QorNotification* notification) override;
  int Cancel(QorCommand* fromClient, QorNotification* notification) override;

 private:
  // Held, so that the save at destruction never meets a repository the settings cache let go.
  QorSmartPtr<QorSettingRepository> _repository;
  // A copy: the command does not depend on how long its header keeps the argument.
  QorString _filterName;
};

// Argument: a QorString*, the filter's name (may be null). Answers the command, which has applied the filter
// and ended, or null when it cannot be allocated.
QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrAcceleratorImplCmd(void* argument);

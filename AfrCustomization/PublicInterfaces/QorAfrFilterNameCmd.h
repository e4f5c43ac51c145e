#pragma once

#include "QorCommand.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"

// The one-shot command that applies a custom selection filter given as the identifiers of its selection type
// and mode headers. The factory does the work: it makes each header of the list available and starts it,
// in order, and ends the command before answering it (docs/custom-filters.md).
class QOR_MODULE_API QorAfrFilterNameCmd : public QorCommand {
  QOR_DECLARE_CLASS
 public:
  // A null list gives a command that starts nothing.
  explicit QorAfrFilterNameCmd(const QorListValQorUnicodeString* ids);
  ~QorAfrFilterNameCmd() override;

  int Activate(QorCommand* fromClient, QorNotification* notification) override;
  int Desactivate(QorCommand* fromClient, QorNotification* notification) override;
  int Cancel(QorCommand* fromClient, QorNotification* notification) override;

  // Puts the frame's selection filter back to its start: starts "ResetSelectionFilter", then switches off
  // whichever of the toggles "UntrimFilterHead", "TrimFilterHead" and "QorStSnapOnVertexHead" is on.
  // Missing headers are skipped.
  static void ResetSelectionFilter();
  // Starts the command of the frame's header of identifier id, made available first when asked; answers
  // false when the frame has no such header.
  static bool StartHeader(const QorString& id, bool makeAvailable);

  // Makes each header of the list available and starts it, in order; identifiers without a header are
  // skipped. The factory calls it once.
  void Apply();

 private:
  QorListValQorUnicodeString _ids;
};

// Argument: a QorListValQorUnicodeString* (may be null). Answers the ended command, or null when it cannot
// be allocated.
QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrFilterNameCmd(void* argument);

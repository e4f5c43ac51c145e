/*
 * Starts the selection commands of a filter, one after the other, and ends at once. The creation
 * function copies the identifiers passed as its argument into the command, applies them and
 * requests the end, so the activation methods have nothing to do. A separate reset starts the
 * general reset header and then switches off toggles left on.
 */
#include "QorAfrFilterNameCmd.h"

#include <new>

#include "QorCommandHeader.h"

QOR_IMPLEMENT_CLASS(QorAfrFilterNameCmd, QorCommand, "AfrCustomization")

namespace {

// Toggles that a filter could have left on, in the order the reset switches them off.
constexpr const char* FilterToggles[] = {"UntrimFilterHead", "TrimFilterHead", "QorStSnapOnVertexHead"};

}  // namespace

QorAfrFilterNameCmd::QorAfrFilterNameCmd(const QorListValQorUnicodeString* ids) : QorCommand(nullptr) {
  // Copied, so the caller's list need not outlive the command. Null leaves the list empty and
  // Apply does nothing.
  if (ids) _ids = *ids;
}

QorAfrFilterNameCmd::~QorAfrFilterNameCmd() = default;

int QorAfrFilterNameCmd::Activate(QorCommand*, QorNotification*) {
  return 0;
}

int QorAfrFilterNameCmd::Desactivate(QorCommand*, QorNotification*) {
  return 0;
}

int QorAfrFilterNameCmd::Cancel(QorCommand*, QorNotification*) {
  return 0;
}

void QorAfrFilterNameCmd::ResetSelectionFilter() {
  StartHeader("ResetSelectionFilter", false);
  for (const char* id : FilterToggles) {
    auto* toggle = dynamic_cast<QorCheckHeader*>(QorCommandHeader::GetHeaderFromList(id, 1));
    // Starting a toggle flips it, so only those that are on are started.
    if (toggle && toggle->GetCheckState() != 0) toggle->StartCommand();
  }
}

bool QorAfrFilterNameCmd::StartHeader(const QorString& id, bool makeAvailable) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(id, 1);
  // An unknown identifier is skipped and the rest still run.
  if (!header) return false;
  if (makeAvailable) header->BecomeAvailable();
  header->StartCommand();
  return true;
}

void QorAfrFilterNameCmd::Apply() {
  for (const QorUnicodeString& id : _ids) StartHeader(id.ConvertToChar(), true);
}

QorBaseUnknown* fctCreateQorAfrFilterNameCmd(void* argument) {
  auto* command =
      new (std::nothrow) QorAfrFilterNameCmd(static_cast<const QorListValQorUnicodeString*>(argument));
  if (!command) return nullptr;
  command->Apply();
  command->RequestStatusChange(QorCmdRequestEnd);
  return command;
}

#pragma once

#include "QorCommand.h"
#include "QorCommandHeader.h"
#include "QorFrameExport.h"
#include "QorString.h"

class QorAfrCustomFiltersDialog;

// The command that shows the custom filters dialog, and a header at once (made without identifier, in no
// list: its texts come from "QorAfrCustomFiltersCmd"). The factory builds the dialog, hidden, and activates
// the command, which shows it; the command ends when its dialog goes (closed, or after Apply).
class QOR_MODULE_API QorAfrCustomFiltersCmd : public QorCommand, public QorCommandHeader {
  QOR_DECLARE_CLASS
 public:
  QorAfrCustomFiltersCmd();
  // Forgets the dialog without destroying it: it belongs to the main window.
  ~QorAfrCustomFiltersCmd() override;

  // Shows the dialog; 0.
  int Activate(QorCommand* fromClient, QorNotification* notification) override;
  // Hides the dialog and the filter customisation dialog; 0.
  int Desactivate(QorCommand* fromClient, QorNotification* notification) override;
  int Cancel(QorCommand* fromClient, QorNotification* notification) override;

  // "QorAfrCustomFiltersCmd" at level 0, then the header's files one level up.
  QorString GetResourceFile(int level) const override;
  // "AfrCustomization".
  QorString GetFW() const override;

  // Builds the dialog, or takes the open one over from the command that showed it; the factory calls it
  // once.
  void Build();
  QorAfrCustomFiltersDialog* GetDialog() const { return _dialog; }
  // The dialog is being destroyed: the command forgets it and ends.
  void DialogGone();

 private:
  QorAfrCustomFiltersDialog* _dialog = nullptr;
};

// No argument. Answers the active command (its QorCommand part), or null without a frame or memory.
QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrCustomFiltersCmd(void* argument);

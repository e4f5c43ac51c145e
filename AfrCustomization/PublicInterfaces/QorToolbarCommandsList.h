#pragma once

#include <memory>

#include "QorDlgWindow.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"

class QorCmdContainer;
class QorDlgLabel;
class QorDlgSelectorList;

// The remove-commands dialog "Toolbar_list_of_commands" (docs/toolbar-commands-list.md): lists by title the
// commands of one toolbar or action-bar section, lets the user select some and shows the help of the first
// one selected. It changes nothing itself: OK, or a double click on a line, is passed on to its father (the
// Customize dialog), which reads GetSelectedCommands and removes them. Cancel and the close box end it.
class QOR_MODULE_API QorToolbarCommandsList : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  // The commands are collected once, here. Without a toolbar the dialog stays empty and hidden.
  explicit QorToolbarCommandsList(QorCmdContainer* toolbar);
  ~QorToolbarCommandsList() override;

  // The identifiers of the selected lines' commands, in the order of the lines; owned by the caller.
  std::unique_ptr<QorListValQorString> GetSelectedCommands() const;

  // OK and double click: OK becomes usable and the confirmation goes on to the father as an OK notification.
  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // A change of selection: OK becomes usable, the help label shows the first selected command's help.
  void SelectCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Cancel and the close box: the dialog goes.
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // "QorToolbarCommandsList" at level 0, then the files of the classes it derives from.
  QorString GetResourceFilename(int level) const override;

  // OK (the default button), Cancel, independent, resizable.
  static constexpr QorDlgStyle Style = 0x1001E00;

 private:
  void CollectCommands(QorCmdContainer* toolbar);
  void FillList();

  QorDlgSelectorList* _commandSelector = nullptr;
  QorDlgLabel* _helpText = nullptr;
  // Line i of the list shows the command of entry i + 1.
  QorListValQorString _commands;
  QorCmdContainer* _toolbar = nullptr;
};

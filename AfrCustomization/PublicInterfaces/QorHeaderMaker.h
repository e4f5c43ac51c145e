#pragma once

#include "QorFrameExport.h"
#include "QorFrmDialog.h"
#include "QorUnicodeString.h"

class QorDlgEditor;
class QorDlgFrame;
class QorDlgLabel;
class QorDlgSeparator;

// The user command maker "HeaderMaker" (docs/user-commands.md): the user names a command of his own and gives
// the two strings of its runtime header (library, command class) and its argument. OK makes the runtime
// header, in the category "User" with the icon "I_UserCmd", and appends its record to the frame's chain of
// user headers, so that the frame makes it again in the next run. A name whose identifier is taken is refused
// with the box "NoUCmd". The maker ends itself at OK, at Cancel and when its window is closed; as it goes it
// refreshes the open Customize dialog.
class QOR_MODULE_API QorHeaderMaker : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  QorHeaderMaker();
  ~QorHeaderMaker() override;

  // Hides the maker and ends it; answers 0.
  int Cancel(QorCommand* from, QorNotification* notification) override;
  // "QorHeaderMaker" at level 0, then the files of the classes it derives from.
  QorString GetResourceFilename(int level) const override;

  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // OK of the "NoUCmd" box (from): the name goes back to the proposal and the box goes.
  void NoUCmdOKCB(QorCommand* from, QorNotification* notification, QorCallbackData data);

  static constexpr QorDlgStyle Style = 0x1001E00;

 private:
  void BuildWidgets();
  void CreateUserCommand(const QorUnicodeString& name, const QorString& id);
  void ShowNameTaken();

  QorDlgFrame* _frame = nullptr;
  QorDlgLabel* _labels[4] = {nullptr, nullptr, nullptr, nullptr};
  QorDlgEditor* _ed1 = nullptr;
  QorDlgEditor* _ed2 = nullptr;
  QorDlgEditor* _ed3 = nullptr;
  QorDlgEditor* _ed4 = nullptr;
  QorDlgSeparator* _separator = nullptr;
  QorUnicodeString _defaultName;
};

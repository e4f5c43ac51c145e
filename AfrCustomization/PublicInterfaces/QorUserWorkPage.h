#pragma once

#include "QorBaseUnknown.h"
#include "QorDlgContainer.h"
#include "QorFrameExport.h"

class QorCmdWorkbench;
class QorDlgPushButton;
class QorDlgSelectorList;
class l_QorApplicationFrame;

// The frame interface a workshop offers when it handles workbench transitions, through an extension of the
// late type "<workshop name>_trans": user workbenches are made only in such workshops.
QOR_DEFINE_IID(QorIWorkbenchTransition);

// The User Workbenches page "UserWorkPage" of the Customize dialog (docs/user-workbenches.md): the titles of
// the user workbenches of every workshop, read again from the registry at each RefreshList, and the buttons
// New, Delete and Rename, which open the workbench dialogs. The page keeps no copy of the registry.
class QOR_MODULE_API QorUserWorkPage : public QorDlgTabPage {
  QOR_DECLARE_CLASS
 public:
  // parent: the Customize dialog's tab container.
  QorUserWorkPage(QorDialog* parent, QorDlgStyle style);
  ~QorUserWorkPage() override;

  // "QorUserWorkPage" for level 0; the tab page's files below.
  QorString GetResourceFilename(int level) const override;

  // Rebuilds the list from the registry, selects the line that follows the change, and sets the buttons.
  void RefreshList();
  // Sets the buttons for the selected line.
  void SelectCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ButtonCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The workbench of the current workshop whose title is the selected line's; null when none.
  QorCmdWorkbench* GetSelectedWorkbench() const;

 private:
  void BuildHelp();
  QorDlgPushButton* Button(QorDialog* frame, const char* name, int row, int justification);
  void SetDeleteFromRegistry(const QorUnicodeString& selected);
  void NewCB();
  void DeleteCB();

  l_QorApplicationFrame* _frame = nullptr;
  QorDlgSelectorList* _sList = nullptr;
  QorDlgPushButton* _newPb = nullptr;
  QorDlgPushButton* _delPb = nullptr;
  QorDlgPushButton* _renPb = nullptr;
};

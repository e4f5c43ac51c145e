#pragma once

#include "QorDlgContainer.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorAcceleratorFrame;
class QorCmdWorkshop;
class QorTwoListFrame;
class QorWorkbench;
class l_QorAfrApp;
class l_QorApplicationFrame;

// The Start Menu page of the Customize dialog (docs/start-menu.md): the user picks and orders the favourite
// workbenches of the start menu in a two-list frame, locks workbenches for the next runs and gives the
// selected favourite an accelerator. The page keeps no copy of the favourites: it reads the frame's workbench
// and app registry at every refresh and hands every change back to it at once, but for the accelerator being
// typed, which it hands over once the user is done with it (ApplyAccelerator).
//
// What the lists show depends on the record "AFR_NEW_MYAPPLIST_VERSION" as the module loaded: workbench
// titles (level 0), the titles of their apps (level 1) or the favourite apps themselves (level 2).
class QOR_MODULE_API QorFavWorkPage : public QorDlgTabPage {
  QOR_DECLARE_CLASS
 public:
  // parent: the Customize dialog's tab container.
  QorFavWorkPage(QorDialog* parent, QorDlgStyle style);
  ~QorFavWorkPage() override;

  // "QorFavWorkPage" at level 0, then the files of a tab page.
  QorString GetResourceFilename(int level) const override;

  // Reads the favourites and the available entries again and shows them.
  void RefreshLists();
  // Hands the locks the user set to the frame (the Customize dialog calls it at each tab change and at OK).
  void ApplyForbiddenWorkbenches();
  // Gives the favourite being edited the accelerator the user typed, once accepted (the Customize dialog
  // calls it with ApplyForbiddenWorkbenches; another selection calls it too).
  void ApplyAccelerator();
  // After the Customize dialog's Undo or Redo put the registry back: the lists again, and the favourite
  // being edited shows its accelerator as it is now, nothing typed before being handed over any more.
  void ShowPutBack();
  // True while the page holds locks or an accepted accelerator it has not handed to the frame yet.
  bool HasPendingEdits() const;

  // Callbacks of the two-list frame and of the accelerator frame.
  void FavoritesModifyCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void FavoriteSelectCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void AcceleratorModifyCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void LocksModifyCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

 private:
  friend class QorFavWorkPageTestAccess;

  // Module-wide: the titles the last ApplyForbiddenWorkbenches unlocked, kept offered for the whole run.
  static QorListOfQorUnicodeString& RecentlyUnlocked();
  // The favourites model in use (0, 1 or 2), from the module's record flags unless a test chose one.
  static int& ModelLevelOverride();
  static int ModelLevel();

  void BuildLists(QorListOfQorUnicodeString& available, QorListOfQorUnicodeString& favourites) const;
  void BuildWidgets(const QorListOfQorUnicodeString& available, const QorListOfQorUnicodeString& favourites);
  void BuildHelp();
  // The workbench shown under the only selected favourite (its own title, or its app's); null when there is
  // no single selection or no such workbench or app (appFound tells which).
  QorWorkbench* SelectedFavouriteWorkbench(bool& appFound) const;
  // The favourite whose accelerator the accelerator frame edits from now on (null: none).
  void EditAcceleratorOf(const QorWorkbench* workbench);

  QorTwoListFrame* _twoList = nullptr;
  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _currentWorkshop = nullptr;
  QorAcceleratorFrame* _accelFrame = nullptr;
  // The name of the workbench whose accelerator is edited, and whether the editor accepted one for it.
  QorString _editedWorkbench;
  bool _acceleratorAccepted = false;
};

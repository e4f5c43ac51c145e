#pragma once

#include <vector>

#include "QorFrameExport.h"
#include "QorFrmDialog.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCallbackManager;
class QorCmdAccess;
class QorCmdContainer;
class QorCmdStarter;
class QorCmdWorkbench;
class QorCmdWorkshop;
class QorDlgCheckButton;
class QorDlgEditor;
class QorDlgSelectorList;
class l_QorApplicationFrame;

// The New toolbar dialog "NewToolbar" (docs/toolbar-dialogs.md), opened by the Toolbars page of the Customize
// dialog. It proposes a title no toolbar uses yet, lets the user change it or start from a copy of a toolbar
// of another workbench of the current workshop, and on OK hands the new toolbar to
// QorAfrCustomizeServices::AddSection, which puts it at frame level and into the current workbench or
// workshop. It is an independent window that destroys itself when it is done.
class QOR_MODULE_API QorAddToolBar : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  // Builds and shows the dialog, with the toolbar it would add (detached, not on screen).
  QorAddToolBar();
  ~QorAddToolBar() override;

  // OK: data, a QorUnicodeString* when given, replaces the text of "NewName".
  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Cancel and the close box: the new toolbar is released, nothing is added.
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // A workbench chosen in "WorkbenchList": "CopyName" lists its toolbars.
  void BenchListCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // A toolbar chosen in "CopyName" (or data, a QorCmdContainer*, when given): the new toolbar becomes a copy
  // of its commands and takes its title.
  void LSelectCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // "CopyFrom" switched: copying on, or the new toolbar back to its placeholder and default title.
  void CopyCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // OK of a message box (sender): unsubscribes from it and destroys it.
  void NotifyModeCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // For a callback manager: sends the dialog's own Cancel notification to itself.
  void CloseBarCB(QorCallbackManager* manager, const QorString& event, QorNotification* notification,
                  void* eventData, void* flag);

  // "QorAddToolBar" at level 0; the dialog base's files below.
  QorString GetResourceFilename(int level) const override;

  // The window style: OK (the default button), Cancel, grid.
  static constexpr QorDlgStyle Style = 0xE01;

 private:
  // The toolbar chosen in the two lists, when it belongs to a workbench other than the current one.
  QorCmdContainer* GetSelectedToolbar();

  QorUnicodeString ReadTitleRoot();
  QorString FindSuffix(const QorUnicodeString& titleRoot) const;
  void BuildCopyWidgets();
  void FillWorkbenchList();
  void BuildDeveloperWidgets(int row);
  void MakeNewToolbar(const QorString& suffix);
  // The title a workbench is shown under: its app's title when the registry knows one.
  static QorUnicodeString DisplayedTitle(QorCmdWorkbench* workbench);
  QorCmdWorkbench* FindWorkbench(const QorUnicodeString& title, bool visibleOnly) const;
  // The new toolbar's title, here and on its toolbar widget when it is on screen.
  void RetitleNewToolbar(const QorUnicodeString& title);
  // The new toolbar's children replaced by chain (detached); the former ones are released.
  void ReplaceNewToolbarChildren(QorCmdAccess* chain);
  void ShowTakenTitle(const QorUnicodeString& title);
  void AddNewToolbar();

  l_QorApplicationFrame* _frame = nullptr;
  QorCmdWorkshop* _workshop = nullptr;
  QorCmdWorkbench* _workbench = nullptr;
  QorDlgEditor* _newName = nullptr;
  QorDlgEditor* _devName = nullptr;
  QorDlgSelectorList* _copyName = nullptr;
  QorDlgCheckButton* _copyFrom = nullptr;
  QorUnicodeString _defaultName;
  QorDlgSelectorList* _workbenchList = nullptr;
  std::vector<QorUnicodeString> _toolbarTitles;
  int _developerMode = 0;
  // Held by the dialog until OK hands it to the tree.
  QorCmdContainer* _newToolbar = nullptr;
  QorCmdContainer* _group = nullptr;
  QorCmdStarter* _templateStarter = nullptr;
  int _firstFill = 1;
  int _cancelled = 0;
};

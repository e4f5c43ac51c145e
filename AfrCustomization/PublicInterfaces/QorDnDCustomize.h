#pragma once

#include <memory>
#include <vector>

#include "QorFrameExport.h"
#include "QorFrmDialog.h"
#include "QorLists.h"
#include "QorMsgCatalog.h"
#include "QorUnicodeString.h"
#include "QorWatchedContainer.h"

class QorAfrCommandLines;
class QorCmdAccess;
class QorCmdContainer;
class QorCmdStarter;
class QorCmdWorkbench;
class QorCmdWorkshop;
class QorCommandHeader;
class QorDlgEditor;
class QorDlgCheckButton;
class QorDlgCombo;
class QorDlgFile;
class QorDlgFrame;
class QorCommandsList;
class QorCustomizeHistory;
class QorDlgLabel;
class QorDlgLock;
class QorDlgPushButton;
class QorDlgSelectorList;
class QorDlgTabContainer;
class QorDlgTabPage;
class QorFavWorkPage;
class QorHeaderResources;
class QorIScriptContainer;
class QorInteractiveApplication;
class QorSettingRepository;
class QorToolbarCommandsList;
class l_QorApplicationFrame;

// The toolbar the next toolbar dialog works on (Rename, Delete, Restore read it), or the toolbar the
// Toolbars page selects at its next rebuild (the New toolbar dialog sets it to the toolbar it made). Lives
// for the module, null at load time, and null again once its toolbar has gone.
QOR_MODULE_API extern QorWatchedContainer QorCurrentContainer;

// The Customize dialog "DragDropCustomize" (docs/customize-dialog.md). While it is open the frame is in
// customise mode: CustomizeCommand designates it, QorFrmCustomizeMode is 1, every displayed toolbar palette
// takes dragged commands and the user can drag. Its tabs hold the pages; the frame reaches the dialog through
// CustomizeCommand or QorIAfrCustomize. It ends itself when the user presses OK or the close box: its
// callback returns first, then the toolkit destroys it, and its destructor leaves customise mode and writes
// the frame configuration.
class QOR_MODULE_API QorDnDCustomize : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  // page: 1 opens on the Toolbars page, 2 on the Action Pad page, 3 on the Commands page; anything else, or
  // null, on the first tab.
  explicit QorDnDCustomize(int* page);
  ~QorDnDCustomize() override;

  int Cancel(QorCommand* from, QorNotification* notification) override;
  // Notifications stop at the dialog: 1 for every one.
  int AnalyseNotification(QorCommand* sender, QorNotification* notification) override;
  // "QorDnDCustomize" for level 0 and below; the dialog base's files above.
  QorString GetResourceFilename(int level) const override;

  // Refreshes every page that exists, after a change made through a sub-dialog or from outside.
  void UpdatePages();
  // A toolbar button of header was selected: on the Toolbars page the line of its toolbar is selected.
  void ButtonSelected(QorCommandHeader& header, QorCmdAccess& access);

  void SaveCustomization(QorCmdAccess* access);
  void DelSavedCustomization(QorCmdAccess* access);
  std::unique_ptr<QorRawCollPV> GetBranch(QorCmdAccess* access);

  // Hands the Start Menu page's pending edits (locks, the favourite's accelerator) to the frame.
  void ApplyStartMenuEdits();

  // Keeps the present customisation as a step of the undo history when an edit changed it, and sets the
  // Undo and Redo buttons; every refresh of the pages does it. Edits with the same merge key one after the
  // other (the keys typed into one field of the properties panel) make one step.
  void RecordEdit(const QorString& mergeKey = QorString());
  // Sets the Undo and Redo buttons: Undo is usable too while the Start Menu page holds an edit it has not
  // handed to the frame yet (a lock, an accepted accelerator), which Undo hands over first.
  void UpdateUndoButtons();

  // Imports the customisation file at path (docs/customization-files.md) while the dialog is open: the
  // pages let go of the tree first, the undo history ends (the import is not a step of it) and the pages are
  // refreshed. The porter's answers: S_OK, S_FALSE conflicts not accepted, E_FAIL (problem says why); all
  // but S_OK change nothing.
  HRESULT ImportCustomizationFile(const QorString& path, int mode, bool acceptConflicts, QorString& problem);

  // --- Toolbars page ---
  // The number of lines of "barList" showing name; 0 without the list.
  int NbOccurToolBarName(const QorUnicodeString& name) const;
  // While the Toolbars page is selected, selects the line of that title with notification.
  void SelectToolBar(QorUnicodeString& name);
  // The container of the line selected in "barList", found back by title; null when none.
  QorCmdContainer* GetSelectedBar() const;
  void UpdateBarList();
  void UpdateToolbarButtons(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // --- Commands page ---
  // The categories ("catList") and the commands of the chosen one ("comList"), rebuilt by UpdatePages.
  void UpdateCatList();
  void UpdateComList(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The icon and help of the selected command.
  void UpdateIconFrame(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The header of the line selected in "comList"; null without one.
  QorCommandHeader* GetSelectedCommand() const;
  // Chooses the header's category; the next rebuild of the command list selects the header's title.
  void SelectCommand(QorCommandHeader& header);
  // The selected command takes the icon for its normal state, and its "IF_" and "IP_" forms for the focused
  // and pressed states.
  void IconSelected(QorString& name);
  QorDlgSelectorList* GetCommandsList() const { return _comList; }
  QorUnicodeString GetCurrentCategory() const { return _currentCategory; }
  QorUnicodeString GetAllCmdsStr() const { return _allCmdsStr; }
  QorUnicodeString GetMacCmdsStr() const { return _macCmdsStr; }
  // The frame's accelerator hooks: the properties panel's accelerator editor follows the selected command.
  void UpdateAcceleratorEditor(QorCommandHeader* header, unsigned long state);
  void EnableAcceleratorEditor();
  void UserCommandCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void MappingCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Dragging a command from "comList" onto a toolbar, and a toolbar button back onto the list.
  void ListDragCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ListEndDropCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DragTrashCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // Macros and PRM user commands: each gets a runtime header and a user header record, then an entry of the
  // command list; count grows by the entries added.
  void UpdateComListWithNewMacros(int& count);
  void UpdateComListWithPRMCommands(int& count);
  // The paths and names of "SettingsPRMUserCommand"; E_FAIL when a value is missing or the lists differ.
  static HRESULT ReadAllPRMCommands(QorListValQorUnicodeString*& paths, QorListValQorUnicodeString*& names);
  // The reference text of the program at index (from 0) of container.
  static HRESULT GetProgramRef(QorIScriptContainer* container, QorUnicodeString& reference, int index);

  // --- Command properties panel ---
  // The panel below the tabs, made hidden with the dialog.
  QorHeaderResources* GetResourcesPanel() const { return _resourcesPanel; }
  // --- Adding and removing toolbar commands ---
  // "pbAddCmd": opens the frame's command picker for the toolbar selected.
  void AddCmdCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The picker's OK. data: the identifiers to add (a QorListValQorString*), else those picked. A toolbar with
  // a global section takes them through the services, those refused told in the warning "ntfWarning"; a
  // classic toolbar without one is edited directly. The picker then goes and the pages are refreshed.
  void CommandsListCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The picker's Cancel and close box: the picker goes.
  void CommandsListCancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Adds the commands to a classic toolbar: a standard one first keeps a copy of its standard state behind
  // it; a placeholder "NoCmd" gives way; a toolbar of the frame's own commands skips workbench commands.
  void DeprecatedVersionnedAddCommand(QorCmdContainer* toolbar, QorListValQorString* identifiers);
  // "pbRemCmd": opens the list of the selected toolbar's commands.
  void RemCmdCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The list's OK. data: the identifiers to remove, else those selected in the list. A toolbar with a global
  // section loses them through the services; a classic toolbar without one is edited directly. Either way
  // the last command of a classic toolbar becomes its placeholder "NoCmd".
  void ToolbarCommandsListCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // The window style: OK (the default button), independent, reopens in place, resizable.
  static constexpr QorDlgStyle Style = 0x1401400;
  // The warning listing the commands a section refused: warning, several lines, scrolled, OK.
  static constexpr QorDlgStyle WarningStyle = 0x8140200;

 private:
  void ReadResources();
  void LeaveCustomizeMode();
  void BuildTabs();
  // Puts every palette below the frame, the workshop and the workbench in drag-and-drop mode (on) or out.
  void SetPalettesDragDropMode(QorCmdWorkshop* workshop, QorCmdWorkbench* workbench, bool on);
  void SelectFirstPage(const int* page);

  void PageSelectionCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The help at the foot of a page, a separator at row and the frame "frameHelp" below it: the help icon and
  // the lines "LabelHelp1" to "LabelHelp3", which it answers in that order.
  std::vector<QorDlgLabel*> BuildHelpLines(QorDialog* page, int row);

  // --- Command properties panel ---
  // "properties" and a double click in "comList": shows or hides the panel.
  void HdrResCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ShowResourcesPanel();
  void HideResourcesPanel();

  // --- Toolbars page ---
  void BuildToolbarsPage();
  void BuildToolbarsHelp();
  void SubscribeToolbarButtons();
  QorDlgPushButton* ToolbarButton(QorDialog* frame, const char* name, int row);
  void ShowPb5DuringReplay();
  void SelectAfterRebuild(const QorUnicodeString& previous);
  void UpdateBarListLabel();
  void UpdateDeleteRestoreButtons(QorCmdContainer* toolbar);
  void ShowHideCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void UndockCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // data: the command name of the button (QorAfrRenameToolBarCommand...); opens its toolbar dialog.
  void CommandToolbarCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void RestoreWorkshopCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void RestoreTlbPosition(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // --- Commands page ---
  void BuildCommandsPage();
  void BuildCommandLists(QorDialog* framePrinc);
  void BuildCommandArea();
  void BuildCommandsHelp();
  void GatherCommands();
  void GatherCurrentAppCommands();
  void GatherCategoryCommands();
  // Adds an entry to those gathered for the command list (_commandIds, _commandPositions, _commandLines):
  // header is the one it stands for.
  void ListCommand(const QorString& id, int position, QorCommandHeader* header);
  void SelectAfterCommandRebuild();
  void RemoveStaleMacroRecords(const QorString& path, const QorListValQorUnicodeString& programs);
  void CreateMacroHeaders(QorIScriptContainer* container, const QorString& path,
                          const QorListValQorUnicodeString& programs);
  void ListMacros(const QorString& path, const QorListValQorUnicodeString& programs, int& count);

  QorDlgSelectorList* _comList = nullptr;
  QorUnicodeString _currentCategory;
  QorUnicodeString _allCmdsStr;
  QorUnicodeString _macCmdsStr;
  QorUnicodeString _prmCmdsStr;
  int _commandsBuilt = 0;
  int _pendingSelection = 0;
  QorUnicodeString _pendingTitle;
  QorDlgPushButton* _properties = nullptr;
  QorDlgPushButton* _buttonCustomize = nullptr;
  QorDlgPushButton* _userCommand = nullptr;
  QorDlgSelectorList* _catList = nullptr;
  QorDlgLabel* _thePB = nullptr;
  QorDlgEditor* _theLab = nullptr;
  QorDlgLabel* _tutu = nullptr;
  QorDlgLabel* _toto = nullptr;
  QorListValQorString _commandIds;
  QorRawCollint _commandPositions;
  // Reads the gathered headers as the gathering walk meets them, and keeps its memory between rebuilds.
  std::unique_ptr<QorAfrCommandLines> _commandLines;
  QorUnicodeString _showPropertiesText;
  QorUnicodeString _hidePropertiesText;
  // --- Options page ---
  void BuildOptionsPage();
  void BuildIconsOption();
  void BuildTooltipsOption();
  void BuildLanguageOption();
  void BuildToolbarLockOption();
  QorDlgFrame* OptionFrame(const char* name, int row);
  // The lock at the left of an option's frame, over its first rows.
  QorDlgLock* OptionLock(QorDialog* frame, const char* name, const QorListValQorString& attributes,
                         int rows = 1);
  // A check button of an option's frame at row, right of the lock, whose changes go to callback.
  QorDlgCheckButton* OptionCheckButton(QorDialog* frame, const char* name, int row, int justification,
                                       void (QorDnDCustomize::*callback)(QorCommand*, QorNotification*,
                                                                         QorCallbackData));
  void FillLanguages();
  // Refreshes the options from the frame and "FrameGeneral".
  void UpdateOptions();
  // A change of icon size, tooltips, long help or language: written to "FrameGeneral", then the restart
  // message.
  void OptionsCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Returns false when a missing widget's check says to stop.
  bool ChangeTooltips();
  void ChangeLanguage();
  void ShowRestartMessage();
  // The toolbar lock takes effect at once: no restart message.
  void LockUnlockTlbPosition(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // Writes into "FrameGeneral" unless it is missing or the administrator locked the key.
  void WriteFrameSetting(const char* key, const char* value);
  void WriteFrameSetting(const char* key, int value);
  // OK of the dialog's message boxes: the box goes.
  void NotifyModeCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // --- Adding and removing toolbar commands ---
  void AddToSection(QorCmdContainer* globalSection, const QorListValQorString& identifiers);
  void ShowRefusedCommands(const QorListValQorString& refused);
  void RemoveFromClassicToolbar(QorCmdContainer* toolbar, const QorListValQorString& identifiers);
  void RemoveFromSection(QorCmdContainer* globalSection, const QorListValQorString& identifiers);
  // The picker and the commands list end with the dialog.
  void CloseCommandDialogs();

  // --- Action Pad page ---
  void BuildActionPadPage();
  QorDlgPushButton* ActionPadButton(QorDialog* frame, const char* name, int row);
  // The list shows the action pad's commands group by group, "---" between two groups.
  void UpdateActionPadList();
  // Draws the action pad again: its section's views and the component "AfrActionPad".
  void RefreshActionPad();
  // The action pad section; with create, made (with its first group) when there is none.
  QorCmdContainer* GetActionPadContainer(const unsigned char& create);
  // The group of a line of the list and the starter it shows (null for a separator line, which stands for
  // the group before it, and for the line after the last, which stands for the last group).
  QorCmdContainer* GetActionPadContainerAtPosition(const int& line, QorCmdStarter*& starter);
  // The largest number n of the groups "ActionPadCont<n>", 0 when none.
  int GetHigherGroupIndexInActionPad();
  void ActionPadAddCommand(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The picker's OK. data: the identifiers to add (a QorListValQorString*), else those picked.
  void ActionPadCommandsListCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActionPadAddSeparator(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActionPadRemove(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActionPadRemoveAll(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActionPadSelectLineCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActionPadDragCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActionPadDropCB(QorNotification* notification);
  // Moves the starters shown from first on (through its following siblings) into group, in order.
  void MoveActionPadCommands(QorCmdContainer* section, QorCmdAccess* first, QorCmdContainer* group);
  void ShowActionPadRemoveAllWarning(const std::vector<QorCmdStarter*>& kept);

  int _toolbarsBuilt = 0;
  int _optionsBuilt = 0;
  QorDlgLock* _lkIconsChoice = nullptr;
  QorDlgCheckButton* _iconsChoice = nullptr;
  QorDlgLock* _lkShelpChoice = nullptr;
  QorDlgCheckButton* _shelpChoice = nullptr;
  QorDlgCheckButton* _longHelpChoice = nullptr;
  QorDlgLock* _lkBtnLockLang = nullptr;
  QorDlgLabel* _lblLang = nullptr;
  QorDlgCombo* _comboLang = nullptr;
  QorDlgLock* _lkBtnLockPos = nullptr;
  QorDlgCheckButton* _btnLockPos = nullptr;
  int _customizeModeLeft = 0;
  l_QorApplicationFrame* _frame = nullptr;
  QorInteractiveApplication* _application = nullptr;
  QorDlgTabContainer* _tabCont = nullptr;
  QorFavWorkPage* _favPage = nullptr;
  QorDlgTabPage* _toolbarPage = nullptr;
  QorDlgTabPage* _commandPage = nullptr;
  QorDlgTabPage* _optionsPage = nullptr;
  QorDlgTabPage* _actionPadPage = nullptr;
  QorDlgPushButton* _pb1 = nullptr;
  QorDlgPushButton* _pb2 = nullptr;
  QorDlgPushButton* _pb3 = nullptr;
  QorDlgPushButton* _pb4 = nullptr;
  QorDlgPushButton* _pb4plus = nullptr;
  QorDlgPushButton* _pb5 = nullptr;
  QorDlgPushButton* _pbRestorePos = nullptr;
  QorDlgPushButton* _pbAddCmd = nullptr;
  QorDlgPushButton* _pbRemCmd = nullptr;
  QorDlgSelectorList* _barList = nullptr;
  QorDlgLabel* _tata = nullptr;
  QorUnicodeString _showText;
  QorUnicodeString _hideText;
  QorSettingRepository* _frameSettings = nullptr;
  int _savedDragAvailability = 1;
  QorMsg _toolbarsLabelMsg;
  QorUnicodeString _toolbarsLabelText;
  QorHeaderResources* _resourcesPanel = nullptr;
  // 1 while the user wants the panel on the Commands page; leaving the page hides it, coming back shows it.
  int _propertiesShown = 0;
  // The add-commands and remove-commands dialogs, while open. The references keep a dialog that ended itself
  // (its Cancel) safe to look at: it then says its destruction was requested.
  QorSmartPtr<QorCommandsList> _commandsList;
  QorDlgPushButton* _ap1 = nullptr;
  QorDlgPushButton* _ap2 = nullptr;
  QorDlgPushButton* _ap3 = nullptr;
  QorDlgPushButton* _ap4 = nullptr;
  QorDlgSelectorList* _actionPadList = nullptr;
  // The lines selected when a drag started in "ActionPadList", ascending.
  QorRawCollint _draggedLines;
  QorSmartPtr<QorToolbarCommandsList> _toolbarCommandsList;

  void BuildUndoButtons();
  void UndoCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void RedoCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void PrepareForPutBack();
  void AfterPutBack(QorCommandHeader* selected);
  std::unique_ptr<QorCustomizeHistory> _history;
  QorDlgPushButton* _pbUndo = nullptr;
  QorDlgPushButton* _pbRedo = nullptr;

  void BuildFileButtons(QorDlgFrame* frame);
  QorDlgFile* OpenFileDialog(const QorString& name);
  void ExportCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ImportCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ExportFileChosenCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ImportFileChosenCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void FileDialogClosedCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The file chosen in the dialog that sent the notification, the dialog closed and the Start Menu page's
  // pending edits handed to the frame; empty when nothing was chosen.
  QorString TakeChosenFile(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ShowFileMessage(const QorString& key, const QorUnicodeString& text, bool warning);
  QorDlgPushButton* _pbExport = nullptr;
  QorDlgPushButton* _pbImport = nullptr;
};

// The factory of the class-name dictionary: the dialog opened on the page the int page points to (may be
// null). From a header without a pointer argument it receives the header's argument string, whose text then
// gives the page. Null without a frame.
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorDnDCustomize(void* page);

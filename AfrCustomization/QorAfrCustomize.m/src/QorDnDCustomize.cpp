// The Customize dialog: its shell (customise mode, tabs, closing) and its Toolbars page
// (docs/customize-dialog.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomize"

#include "QorDnDCustomize.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QorAddToolBar.h"
#include "QorAfrCommandLines.h"
#include "QorAfrAccessServices.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrMenuBar.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorCommandsList.h"
#include "QorCustomizeHistory.h"
#include "QorDeleteToolBar.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgLock.h"
#include "QorFavWorkPage.h"
#include "QorHeaderResources.h"
#include "QorIAfrCustomize.h"
#include "QorIconBrowse.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorRenameToolBar.h"
#include "QorRestoreAll.h"
#include "QorRestoreToolBar.h"
#include "QorSettingRepository.h"
#include "QorSystem.h"
#include "QorToolbarCommandsList.h"
#include "QorUserWorkPage.h"

QorWatchedContainer QorCurrentContainer;

QOR_IMPLEMENT_CLASS(QorDnDCustomize, QorFrmDialog, "AfrCustomization")

namespace {

QorDialog* ApplicationDocument() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetApplicationDocument() : nullptr;
}

QorCmdContainer* AsContainer(QorCmdAccess* node) {
  return dynamic_cast<QorCmdContainer*>(node);
}

// The first child of root and its visible siblings, in order.
template <typename Visit>
void ForEachVisibleChild(QorCmdAccess* root, Visit visit) {
  for (QorCmdAccess* node = root ? root->GetChild() : nullptr; node; node = node->GetNextVisible())
    visit(node);
}

// A chain that starts at first and follows the visible siblings.
template <typename Visit>
void ForEachInChain(QorCmdAccess* first, Visit visit) {
  for (QorCmdAccess* node = first; node; node = node->GetNextVisible()) visit(node);
}

}  // namespace

QorDnDCustomize::QorDnDCustomize(int* page)
    : QorFrmDialog(ApplicationDocument(), "DragDropCustomize", Style),
      _frame(l_QorApplicationFrame::GetFrame()),
      _application(QorApplication::MainApplication()),
      _frameSettings(QorSettingRepository::GetRepository("FrameGeneral", 0, 1, nullptr)) {
  _usingCustomize = 1;
  QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  QorCmdWorkbench* workbench = nullptr;
  if (workshop) {
    _staticCurrentLoader = 0;
    workshop->LoadWorkbenches();
    workbench = workshop->GetCurrentWorkbench();
  }
  ReadResources();
  QorFrmCustomizeMode = 1;
  CustomizeCommand = this;
  if (_application) _savedDragAvailability = _application->GetDragAvailability();
  BuildTabs();
  BuildUndoButtons();
  SelectFirstPage(page);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorDnDCustomize::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorDnDCustomize::CancelCB, nullptr);
  SetPalettesDragDropMode(workshop, workbench, true);
  if (_toolbarsBuilt && _barList) _barList->SetSelect(0);
  SetVisibility(QorDlgShow);
  SetSensitivity(QorDlgEnable);
  UpdatePages();
  if (_application) {
    _application->SetDragAvailability(1);
    _application->SetBusyCursor();
  }
}

QorDnDCustomize::~QorDnDCustomize() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::~QorDnDCustomize");
  LeaveCustomizeMode();
}

// The header that started the dialog keeps its reference until it next looks at its commands, so the
// destruction may come well after the close: customise mode ends as the dialog ends, once, and the
// destructor ends it only for a dialog destroyed without being closed.
void QorDnDCustomize::LeaveCustomizeMode() {
  if (_customizeModeLeft) return;
  _customizeModeLeft = 1;
  _usingCustomize = 0;
  // A dialog destroyed with its frame finds none: no palette is left to take out of customise mode, nothing
  // to save.
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame()) {
    QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
    SetPalettesDragDropMode(workshop, workshop ? workshop->GetCurrentWorkbench() : nullptr, false);
  }
  if (_application && _savedDragAvailability == 0) _application->SetDragAvailability(0);
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame()) {
    if (auto customize = QorQuery<QorIAfrCustomize>(frame, IID_QorIAfrCustomize))
      customize->SaveFrameSettings();
    if (_frameSettings) _frameSettings->SaveRepository();
  }
  QorFrmCustomizeMode = 0;
  if (CustomizeCommand == this) CustomizeCommand = nullptr;
}

QorString QorDnDCustomize::GetResourceFilename(int level) const {
  // The dialog's own file first; past it, the files of the dialog classes it derives from.
  return level <= 0 ? QorString("QorDnDCustomize") : QorFrmDialog::GetResourceFilename(level);
}

int QorDnDCustomize::AnalyseNotification(QorCommand*, QorNotification*) {
  return 1;
}

void QorDnDCustomize::ReadResources() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::ReadResources");
  QorMsgCatalog catalog;
  if (FAILED(catalog.LoadMsgCatalog("QorDnDCustomize"))) return;
  auto text = [&catalog](const char* key, QorUnicodeString& member) {
    QorMsg message = catalog.GetCatalogMsg(key);
    if (!message.IsEmpty()) member = message.BuildMessage();
  };
  text("ShowButton.Title", _showText);
  text("HideButton.Title", _hideText);
  text("ShowPropertiesButton.Title", _showPropertiesText);
  text("HidePropertiesButton.Title", _hidePropertiesText);
  text("All.Category.Title", _allCmdsStr);
  text("Macros.Category.Title", _macCmdsStr);
  text("PRMCommand.Category.Title", _prmCmdsStr);
  _toolbarsLabelMsg = catalog.GetCatalogMsg("ToolbarsLabel.Title");
}

// The tabs follow the order the pages are made in: Start Menu, Toolbars, Action Pad, Commands, Options.
void QorDnDCustomize::BuildTabs() {
  _tabCont = new QorDlgTabContainer(this, "tabCont", 0);
  _tabCont->SetAttachment(QorDlgSide::Top, 0, 1);
  _tabCont->SetAttachment(QorDlgSide::Bottom, 3, 4);
  _tabCont->SetAttachment(QorDlgSide::Left, 0, 1);
  _tabCont->SetAttachment(QorDlgSide::Right, 5, 4);
  AddAnalyseNotificationCB(_tabCont, _tabCont->GetTabSelectNotification(), &QorDnDCustomize::PageSelectionCB,
                           nullptr);
  SetDefaultButton(QorDlgNoButton);
  _favPage = new QorFavWorkPage(_tabCont, QorDlgGridLayout);
  // User workbenches only where the application allows them and its kind of interface can show them.
  if ((QorGetEnv("ZUK_RIV_IN") || QorGetEnv("QorAfrUserWorkbenchAllowed")) && _application &&
      (_application->GetUIClass() == 2 || _application->GetUIClass() == 3))
    new QorUserWorkPage(_tabCont, 1);
  _toolbarPage = new QorDlgTabPage(_tabCont, "toolbarPage", QorDlgGridLayout);
  _actionPadPage = new QorDlgTabPage(_tabCont, "actionPadPage", QorDlgGridLayout);
  _commandPage = new QorDlgTabPage(_tabCont, "commandPage", QorDlgGridLayout);
  _optionsPage = new QorDlgTabPage(_tabCont, "optionsPage", QorDlgGridLayout);
  BuildToolbarsPage();
  BuildCommandsPage();
  _resourcesPanel = new QorHeaderResources(this, nullptr, this);
  _resourcesPanel->SetVisibility(QorDlgHide);
  BuildActionPadPage();
  BuildOptionsPage();
}

void QorDnDCustomize::SelectFirstPage(const int* page) {
  if (!page) return;
  QorDlgTabPage* chosen = *page == 1   ? _toolbarPage
                          : *page == 2 ? _actionPadPage
                          : *page == 3 ? _commandPage
                                       : nullptr;
  if (chosen) _tabCont->SetSelectedPage(chosen, 1);
}

void QorDnDCustomize::SetPalettesDragDropMode(QorCmdWorkshop* workshop, QorCmdWorkbench* workbench, bool on) {
  QorCmdAccess* roots[] = {l_QorApplicationFrame::GetFrame(), workshop, workbench};
  for (QorCmdAccess* root : roots)
    ForEachVisibleChild(root, [on](QorCmdAccess* node) {
      QorPalette* palette = QorGetPalette(node);
      if (!palette) return;
      if (on)
        palette->SetDragDropMode();
      else
        palette->UnsetDragDropMode();
    });
}

void QorDnDCustomize::PageSelectionCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  if (!_favPage && QorSysCheckFailure("ExpressionCheck:_favPage", QOR_SOURCE_PATH, __LINE__)) return;
  ApplyStartMenuEdits();
  auto* tabs = dynamic_cast<QorDlgTabContainer*>(sender);
  QorDlgTabPage* selected = tabs ? tabs->GetSelectedPage() : nullptr;
  if (auto* userWorkPage = dynamic_cast<QorUserWorkPage*>(selected)) userWorkPage->RefreshList();
  if (selected && selected == _toolbarPage) {
    if (!_toolbarsBuilt)
      BuildToolbarsPage();
    else if (_pbRestorePos)
      _pbRestorePos->SetSensitivity(QorDlgToolBar::ToolBarsAreLocked() ? QorDlgDisable : QorDlgEnable);
  }
  if (selected && selected == _commandPage && !_commandsBuilt) BuildCommandsPage();
  if (!_resourcesPanel || !_properties) return;
  if (selected != _commandPage && _resourcesPanel->GetVisibility() == QorDlgShow)
    HideResourcesPanel();
  else if (selected == _commandPage && _propertiesShown == 1)
    ShowResourcesPanel();
}

// The locks and the accelerator being typed on the Start Menu page reach the frame when the user leaves the
// page, closes the dialog, or the frame settings are saved while the dialog is open (the end of a session).
void QorDnDCustomize::ApplyStartMenuEdits() {
  if (!_favPage) return;
  _favPage->ApplyForbiddenWorkbenches();
  _favPage->ApplyAccelerator();
}

void QorDnDCustomize::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (_resourcesPanel && _resourcesPanel->GetVisibility() == QorDlgShow && _tabCont &&
      _tabCont->GetSelectedPage() == _commandPage && GetSelectedCommand())
    _resourcesPanel->ApplyPendingEdits();
  if (!_favPage && QorSysCheckFailure("ExpressionCheck:_favPage", QOR_SOURCE_PATH, __LINE__)) return;
  ApplyStartMenuEdits();
  if (QorSettingRepository* accelerators =
          QorSettingRepository::GetRepository("AfrCommandsAccelerators", 0, 1))
    accelerators->SaveRepository();
  if (QorSettingRepository* presentation =
          QorSettingRepository::GetRepository("AfrCommandsPresentation", 0, 1))
    presentation->SaveRepository();
  CustomizeWasUsed = 1;
  Cancel(nullptr, nullptr);
}

int QorDnDCustomize::Cancel(QorCommand*, QorNotification*) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::Cancel");
  // Ending the command lets the header that started the dialog release it; the end calls Cancel again,
  // which then only asks for the destruction.
  if (GetState() != QorCommandState::Ended) return RequestStatusChange(QorCmdRequestEnd);
  if (_resourcesPanel) {
    if (QorIconBrowse* browser = _resourcesPanel->GetIconBrowser()) browser->Cancel(nullptr, nullptr);
    _resourcesPanel->SetVisibility(QorDlgHide);
  }
  CloseCommandDialogs();
  RequestDelayedDestruction();
  LeaveCustomizeMode();
  return 0;
}

// --- The command properties panel ---

void QorDnDCustomize::HdrResCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::HdrResCB");
  if (!_comList || !GetSelectedCommand() || !_properties) return;
  if (!_resourcesPanel) {
    QorApplicationFrame::SetBusyCursor();
    _properties->SetTitle(_hidePropertiesText);
    return;
  }
  if (_resourcesPanel->GetVisibility() == QorDlgShow) {
    HideResourcesPanel();
    _propertiesShown = 0;
  } else {
    ShowResourcesPanel();
    _propertiesShown = 1;
  }
}

// The panel stands below the tab pages, across the dialog.
void QorDnDCustomize::ShowResourcesPanel() {
  _resourcesPanel->SetVisibility(QorDlgShow);
  _properties->SetTitle(_hidePropertiesText);
  _resourcesPanel->SetAttachment(QorDlgSide::Top, 5, QorDlgAttachFixed);
  _resourcesPanel->SetAttachment(QorDlgSide::Left, 0, QorDlgAttachFixed);
  _resourcesPanel->SetAttachment(QorDlgSide::Right, 5, QorDlgAttachStretch);
}

void QorDnDCustomize::HideResourcesPanel() {
  _resourcesPanel->SetVisibility(QorDlgHide);
  _properties->SetTitle(_showPropertiesText);
  _resourcesPanel->ResetAttachment();
}

void QorDnDCustomize::UpdatePages() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdatePages");
  if (_toolbarsBuilt) {
    UpdateBarList();
    UpdateToolbarButtons(nullptr, nullptr, nullptr);
  }
  if (_commandsBuilt) {
    UpdateCatList();
    UpdateComList(nullptr, nullptr, nullptr);
  }
  if (auto* userWorkPage =
          dynamic_cast<QorUserWorkPage*>(_tabCont ? _tabCont->FindDescendant("UserWorkPage") : nullptr))
    userWorkPage->RefreshList();
  if (_favPage) _favPage->RefreshLists();
  if (_optionsBuilt) UpdateOptions();
  UpdateActionPadList();
}

void QorDnDCustomize::ButtonSelected(QorCommandHeader& header, QorCmdAccess& access) {
  if (_tabCont && _tabCont->GetSelectedPage() == _commandPage) SelectCommand(header);
  if (!_tabCont || !_barList || _tabCont->GetSelectedPage() != _toolbarPage) return;
  int line = _barList->LocateLine(access.GetTitle());
  if (line >= 0) _barList->SetSelect(line, 1);
}

void QorDnDCustomize::SaveCustomization(QorCmdAccess* access) {
  QorAfrCustomizePrivateServices::SaveCustomization(access);
}

void QorDnDCustomize::DelSavedCustomization(QorCmdAccess* access) {
  QorAfrCustomizePrivateServices::DelSavedCustomization(access);
}

std::unique_ptr<QorRawCollPV> QorDnDCustomize::GetBranch(QorCmdAccess* access) {
  return QorAfrCustomizePrivateServices::GetBranch(access, 0);
}

// --- The Toolbars page ---

namespace {

// The buttons that change the tree are greyed while the administrator locks the frame configuration, since
// none of their changes could be saved. The lock shows only when it holds.
void LockWhatCannotBeSaved(QorDialog* frame, std::initializer_list<QorDialog*> buttons) {
  QorListValQorString keys;
  keys.Append("Version");
  keys.Append("FrameConfiguration");
  auto* lock = new QorDlgLock(frame, "lkCustomization", QorFrmCfgSettings, keys);
  lock->SetGridConstraints(9, 0, 1, 1, QorDlgJustifyLeft);
  for (QorDialog* button : buttons) lock->AddAssociatedDialog(button);
  if (!lock->IsLocked()) lock->SetVisibility(QorDlgHide);
}

}  // namespace

QorDlgPushButton* QorDnDCustomize::ToolbarButton(QorDialog* frame, const char* name, int row) {
  auto* button = new QorDlgPushButton(frame, name, 1);
  button->SetGridConstraints(row, 0, 1, 1, QorDlgJustifyLeft | QorDlgJustifyRight);
  button->SetFather(_toolbarPage);
  return button;
}

void QorDnDCustomize::BuildToolbarsPage() {
  if (!_toolbarPage) return;
  _toolbarPage->SetGridRowResizable(0);
  _toolbarPage->SetGridColumnResizable(0);
  auto* framePrinc = new QorDlgFrame(_toolbarPage, "framePrinc", 0xc0001);
  framePrinc->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  framePrinc->SetGridRowResizable(1);
  framePrinc->SetGridColumnResizable(0);
  _tata = new QorDlgLabel(framePrinc, "tata", 0);
  _tata->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyRight);
  _barList = new QorDlgSelectorList(framePrinc, "barList", 1);
  _barList->SetVisibleTextWidth(22);
  _barList->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _barList->SetFather(_toolbarPage);
  AddAnalyseNotificationCB(_barList, _barList->GetListSelectNotification(),
                           &QorDnDCustomize::UpdateToolbarButtons, nullptr);
  AddAnalyseNotificationCB(_barList, _barList->GetListActivateNotification(), &QorDnDCustomize::UndockCB,
                           nullptr);
  auto* frameButtons = new QorDlgFrame(framePrinc, "frameButtons", 0xc0001);
  frameButtons->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  _pb1 = ToolbarButton(frameButtons, "pb1", 0);
  _pb2 = ToolbarButton(frameButtons, "pb2", 1);
  _pb3 = ToolbarButton(frameButtons, "pb3", 2);
  _pb4 = ToolbarButton(frameButtons, "pb4", 3);
  _pb4plus = ToolbarButton(frameButtons, "pb4plus", 4);
  _pbRestorePos = ToolbarButton(frameButtons, "pbRestorePos", 5);
  _pb5 = ToolbarButton(frameButtons, "pb5", 6);
  _pbAddCmd = ToolbarButton(frameButtons, "pbAddCmd", 7);
  _pbRemCmd = ToolbarButton(frameButtons, "pbRemCmd", 8);
  LockWhatCannotBeSaved(frameButtons, {_pb1, _pb2, _pb3, _pb4, _pb4plus, _pbAddCmd, _pbRemCmd});
  SubscribeToolbarButtons();
  ShowPb5DuringReplay();
  BuildToolbarsHelp();
  UpdateBarList();
  UpdateToolbarButtons(nullptr, nullptr, nullptr);
  _toolbarsBuilt = 1;
}

void QorDnDCustomize::SubscribeToolbarButtons() {
  // The New toolbar dialog is an independent window of the application: it ends itself.
  AddAnalyseNotificationCB(
      _pb1, _pb1->GetPushBActivateNotification(),
      [](QorCommand*, QorNotification*, QorCallbackData) {
        if (!QorDlgWindow::BringForwardShown("QorAddToolBar")) new QorAddToolBar();
      },
      nullptr);
  auto command = [](const QorString& name) { return const_cast<QorString*>(&name); };
  AddAnalyseNotificationCB(_pb2, _pb2->GetPushBActivateNotification(), &QorDnDCustomize::CommandToolbarCB,
                           command(QorAfrRenameToolBarCommand));
  AddAnalyseNotificationCB(_pb3, _pb3->GetPushBActivateNotification(), &QorDnDCustomize::CommandToolbarCB,
                           command(QorAfrDeleteToolBarCommand));
  AddAnalyseNotificationCB(_pb4, _pb4->GetPushBActivateNotification(), &QorDnDCustomize::CommandToolbarCB,
                           command(QorAfrRestoreToolBarCommand));
  AddAnalyseNotificationCB(_pb4plus, _pb4plus->GetPushBActivateNotification(),
                           &QorDnDCustomize::RestoreWorkshopCB, nullptr);
  AddAnalyseNotificationCB(_pbRestorePos, _pbRestorePos->GetPushBActivateNotification(),
                           &QorDnDCustomize::RestoreTlbPosition, nullptr);
  AddAnalyseNotificationCB(_pb5, _pb5->GetPushBActivateNotification(), &QorDnDCustomize::ShowHideCB, nullptr);
  AddAnalyseNotificationCB(_pbAddCmd, _pbAddCmd->GetPushBActivateNotification(), &QorDnDCustomize::AddCmdCB,
                           nullptr);
  AddAnalyseNotificationCB(_pbRemCmd, _pbRemCmd->GetPushBActivateNotification(), &QorDnDCustomize::RemCmdCB,
                           nullptr);
}

std::vector<QorDlgLabel*> QorDnDCustomize::BuildHelpLines(QorDialog* page, int row) {
  (new QorDlgSeparator(page, "sepHelp", 0))->SetGridConstraints(row, 0, 1, 1, QorDlgJustifyFill);
  auto* frameHelp = new QorDlgFrame(page, "frameHelp", 0xc0001);
  frameHelp->SetGridConstraints(row + 1, 0, 1, 1, QorDlgJustifyFill);
  frameHelp->SetGridColumnResizable(1);
  auto* icon = new QorDlgLabel(frameHelp, "icoHelp", 0);
  icon->SetIconName("I_HelpOnPanel");
  icon->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  std::vector<QorDlgLabel*> lines;
  int line = 0;
  for (const char* name : {"LabelHelp1", "LabelHelp2", "LabelHelp3"}) {
    auto* label = new QorDlgLabel(frameHelp, name, 0);
    label->SetGridConstraints(line++, 1, 1, 1, QorDlgJustifyLeft | QorDlgJustifyBottom);
    lines.push_back(label);
  }
  return lines;
}

void QorDnDCustomize::BuildToolbarsHelp() {
  BuildHelpLines(_toolbarPage, 1).back()->SetVisibility(QorDlgHide);
}

// Showing and hiding toolbars is the palettes' own business; the button only serves the replay of a
// recording made where it was shown, which the record's level tells.
void QorDnDCustomize::ShowPb5DuringReplay() {
  if (!_application || !_application->IsReplay()) {
    _pb5->SetVisibility(QorDlgHide);
    return;
  }
  QorRecord* record = QorRecord::GetMain();
  if ((record ? record->GetSoftwareRecordLevel("IADRecordLevel") : 0) >= 1) _pb5->SetVisibility(QorDlgHide);
}

namespace {

bool IsBottomToolbar(QorCmdContainer* container) {
  return dynamic_cast<QorAfrBottomToolbar*>(container) != nullptr;
}

// An empty container of the user's own, a section without groups or a displayed toolbar: something the user
// may customise.
bool IsCandidate(QorCmdContainer* container) {
  QorCmdAccess* child = container->GetChild();
  if (AsContainer(child)) return true;
  if (QorGetPalette(container) && !IsBottomToolbar(container)) return true;
  return !child && !QorAfrCustomizePrivateServices::IsAnOldToolbar(container) &&
         container->GetPersistence() == 0;
}

bool Contains(const QorListValQorString& names, const QorString& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// In the action-bar presentation a global section is listed when the context shows it and it may be
// customised, when it is an old-style toolbar that may be, or when it is an empty one of the user's own.
bool IsListedInActionBar(QorCmdContainer* container, const QorListValQorString& displayed) {
  bool custo = !container->IsNoCusto();
  bool old = QorAfrCustomizePrivateServices::IsAnOldToolbar(container);
  if (Contains(displayed, container->GetName()) && custo) return true;
  if (old && custo && !IsBottomToolbar(container)) return true;
  return !container->GetChild() && !old && container->GetPersistence() == 0;
}

// The frame's own sections, when its first child is a container.
QorCmdAccess* FrameSections(l_QorApplicationFrame* frame) {
  return frame && AsContainer(frame->GetChild()) ? frame->GetChild() : nullptr;
}

// The first container of chain whose title is title, among those accepted.
template <typename Accept>
QorCmdContainer* FindByTitle(QorCmdAccess* first, const QorUnicodeString& title, Accept accept) {
  for (QorCmdAccess* node = first; node; node = node->GetNextVisible()) {
    QorCmdContainer* container = AsContainer(node);
    if (container && accept(container) && container->GetTitle() == title) return container;
  }
  return nullptr;
}

// The toolbar the user sees is the frame-level section of that name, the first of its name, in front of its
// standard copy when it has one; the copies the services keep in the workbench or the workshop have none
// behind them.
QorCmdContainer* SeenSection(QorCmdContainer* found) {
  QorCmdContainer *local = nullptr, *global = nullptr;
  QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(found, local, global);
  return global ? global : found;
}

bool IsActionBarOrDialogBar(QorCmdContainer* container) {
  const QorString& type = container->GetRepresentationType();
  return type.SearchSubString("ActionBar") >= 0 || type.SearchSubString("AfrDialogRepType") >= 0;
}

}  // namespace

void QorDnDCustomize::UpdateBarList() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateBarList");
  if (!_barList) return;
  int selected = _barList->GetFirstSelect();
  QorUnicodeString previous = selected >= 0 ? _barList->GetLine(selected) : QorUnicodeString();
  _barList->ClearLines();
  QorListValQorString displayed, toolbars;
  QorAfrAccessServices::GetDisplayedContainerNames(displayed, toolbars);
  const bool toolLine = IsToolLineActive();
  int globalLines = 0;
  auto listGlobal = [&](QorCmdAccess* node) {
    QorCmdContainer* container = AsContainer(node);
    if (!container || !IsCandidate(container)) return;
    if (toolLine && !IsListedInActionBar(container, displayed)) return;
    _barList->SetLine(container->GetTitle(), -1, QorDlgLineAppend);
    ++globalLines;
  };
  std::vector<QorUnicodeString> sorted;
  auto sortLocal = [&sorted](QorCmdAccess* node) {
    QorCmdContainer* container = AsContainer(node);
    if (container && IsCandidate(container)) sorted.push_back(container->GetTitle());
  };
  ForEachInChain(QorAfrCustomizePrivateServices::GetSectionsMergedInGlobalWorkshop(), listGlobal);
  QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  if (!toolLine && workshop) {
    ForEachVisibleChild(workshop, sortLocal);
    ForEachVisibleChild(workshop->GetCurrentWorkbench(), sortLocal);
  } else if (toolLine && QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated()) {
    ForEachInChain(FrameSections(_frame), listGlobal);
  }
  // The workshop's and workbench's toolbars follow the global ones in alphabetical order; a title listed in
  // both parts is shown once, in the sorted part.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QorUnicodeString& a, const QorUnicodeString& b) { return a.Compare(b) < 0; });
  for (const QorUnicodeString& title : sorted) {
    int line = _barList->LocateLine(title);
    if (line >= 0 && line < globalLines) {
      _barList->ClearLine(line);
      --globalLines;
    }
    _barList->SetLine(title, -1, QorDlgLineAppend);
  }
  SelectAfterRebuild(previous);
  UpdateBarListLabel();
}

void QorDnDCustomize::SelectAfterRebuild(const QorUnicodeString& previous) {
  if (QorCurrentContainer) {
    int line = _barList->LocateLine(QorCurrentContainer->GetTitle());
    QorCurrentContainer = nullptr;
    if (line >= 0) {
      _barList->SetSelect(line);
      _barList->SetFirstLine(line);
      return;
    }
  }
  int line = previous.IsEmpty() ? -1 : _barList->LocateLine(previous);
  if (_barList->GetLineCount() > 0) _barList->SetSelect(line >= 0 ? line : 0);
}

void QorDnDCustomize::UpdateBarListLabel() {
  QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  QorCmdWorkbench* workbench = workshop ? workshop->GetCurrentWorkbench() : nullptr;
  QorCmdAccess* context = workbench ? static_cast<QorCmdAccess*>(workbench) : workshop;
  if (!context) context = _frame;
  QorUnicodeString title = context ? context->GetTitle() : QorUnicodeString();
  _toolbarsLabelText =
      _toolbarsLabelMsg.IsEmpty() ? QorUnicodeString("Toolbars") : _toolbarsLabelMsg.BuildMessage(&title, 1);
  if (_tata) _tata->SetTitle(_toolbarsLabelText);
}

QorCmdContainer* QorDnDCustomize::GetSelectedBar() const {
  if (!_barList) return nullptr;
  int selected = _barList->GetFirstSelect();
  QorUnicodeString title = selected >= 0 ? _barList->GetLine(selected) : QorUnicodeString();
  if (!IsToolLineActive()) {
    auto any = [](QorCmdContainer*) { return true; };
    QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
    QorCmdWorkbench* workbench = workshop ? workshop->GetCurrentWorkbench() : nullptr;
    for (QorCmdAccess* root : {static_cast<QorCmdAccess*>(workbench), static_cast<QorCmdAccess*>(workshop),
                               static_cast<QorCmdAccess*>(_frame)})
      if (QorCmdContainer* found = root ? FindByTitle(root->GetChild(), title, any) : nullptr)
        return SeenSection(found);
    return nullptr;
  }
  QorCmdContainer* found = FindByTitle(QorAfrCustomizePrivateServices::GetSectionsMergedInGlobalWorkshop(),
                                       title, IsActionBarOrDialogBar);
  return found ? found : FindByTitle(FrameSections(_frame), title, IsActionBarOrDialogBar);
}

void QorDnDCustomize::UpdateToolbarButtons(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateToolbarButtons");
  if (!_pb3 || !_pb4 || !_pb5 || !_pbAddCmd || !_pbRemCmd) return;
  QorCmdContainer* toolbar = GetSelectedBar();
  if (!toolbar) return;
  _pb5->SetTitle(toolbar->IsDisplayed() ? _hideText : _showText);
  UpdateDeleteRestoreButtons(toolbar);
  int custo = toolbar->IsNoCusto() ? QorDlgDisable : QorDlgEnable;
  _pbAddCmd->SetSensitivity(custo);
  _pbRemCmd->SetSensitivity(custo);
}

// A standard toolbar changed through the dialog keeps the copy of its standard state as its next sibling,
// hidden behind it: that copy is what restoring gives back.
void QorDnDCustomize::UpdateDeleteRestoreButtons(QorCmdContainer* toolbar) {
  int remove = QorDlgDisable, restore = QorDlgDisable;
  if (toolbar->GetPersistence() == 0) {
    QorCmdAccess* next = toolbar->GetNext();
    QorCmdAccess* nextVisible = toolbar->GetNextVisible();
    if (next == nextVisible) {
      remove = QorDlgEnable;
    } else if (next) {
      remove = next->GetPersistence() == 0 ? QorDlgEnable : QorDlgDisable;
      restore = QorDlgEnable;
    } else {
      restore = QorDlgEnable;
    }
  }
  // The Restore toolbar box leaves the menu bar alone: it is not offered ("Restore all" gives it back).
  if (QorAfrIsMenuBar(toolbar)) restore = QorDlgDisable;
  _pb3->SetSensitivity(remove);
  _pb4->SetSensitivity(restore);
}

void QorDnDCustomize::ShowHideCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorCmdContainer* toolbar = GetSelectedBar();
  if (!toolbar) return;
  if (toolbar->IsDisplayed()) {
    toolbar->Hide(1);
    _pb5->SetTitle(_showText);
  } else {
    toolbar->Show(_frame ? _frame->GetApplicationDocument() : nullptr);
    _pb5->SetTitle(_hideText);
  }
}

void QorDnDCustomize::UndockCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorCmdContainer* toolbar = GetSelectedBar();
  QorPalette* palette = toolbar ? QorGetPalette(toolbar) : nullptr;
  if (palette && palette->GetPosition() != QorPalette::Undocked) palette->SetPosition(QorPalette::Undocked);
}

// The toolbar dialogs find their toolbar in QorCurrentContainer; the main window holds each dialog, which
// ends itself.
void QorDnDCustomize::CommandToolbarCB(QorCommand*, QorNotification*, QorCallbackData data) {
  const auto* command = static_cast<const QorString*>(data);
  if (!command) return;
  // A toolbar dialog that is open already comes forward, still on its toolbar, instead of a second copy.
  const char* dialogClass = *command == QorAfrRenameToolBarCommand   ? "QorRenameToolBar"
                            : *command == QorAfrDeleteToolBarCommand ? "QorDeleteToolBar"
                                                                     : "QorRestoreToolBar";
  if (QorDlgWindow::BringForwardShown(dialogClass)) return;
  QorCurrentContainer = GetSelectedBar();
  if (*command == QorAfrRenameToolBarCommand)
    new QorRenameToolBar;
  else if (*command == QorAfrDeleteToolBarCommand)
    new QorDeleteToolBar;
  else if (*command == QorAfrRestoreToolBarCommand)
    new QorRestoreToolBar;
}

// A Restore all box that is open already comes forward instead of a second copy.
void QorDnDCustomize::RestoreWorkshopCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (QorRestoreAll::BringForwardShown("contents")) return;
  QorCurrentContainer = nullptr;
  new QorRestoreAll("contents");
}

void QorDnDCustomize::RestoreTlbPosition(QorCommand*, QorNotification*, QorCallbackData) {
  if (QorRestoreAll::BringForwardShown("position")) return;
  new QorRestoreAll("position");
}

int QorDnDCustomize::NbOccurToolBarName(const QorUnicodeString& name) const {
  if (!_barList) return 0;
  int count = 0;
  for (int line = 0; line < _barList->GetLineCount(); ++line)
    if (_barList->GetLine(line) == name) ++count;
  return count;
}

void QorDnDCustomize::SelectToolBar(QorUnicodeString& name) {
  if (!_tabCont || !_barList || _tabCont->GetSelectedPage() != _toolbarPage) return;
  int line = _barList->LocateLine(name);
  if (line >= 0) _barList->SetSelect(line, 1);
}

namespace {

// A header made without a pointer argument hands the factory its argument string instead of an int: the
// string's text then gives the page ("1" to "3"). Anything that is not a header's string is the int.
int* PageSelector(void* argument, int& fromText) {
  if (!argument) return nullptr;
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (header && argument == &header->GetArgument()) {
      fromText = std::atoi(header->GetArgument().str().c_str());
      return &fromText;
    }
  }
  return static_cast<int*>(argument);
}

}  // namespace

// The application window holds the reference the dialog is made with; the header that starts the command
// holds the one answered here until the dialog ends.
QorBaseUnknown* fctCreateQorDnDCustomize(void* page) {
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  int fromText = 0;
  auto* dialog = new QorDnDCustomize(PageSelector(page, fromText));
  dialog->AddRef();
  return dialog;
}

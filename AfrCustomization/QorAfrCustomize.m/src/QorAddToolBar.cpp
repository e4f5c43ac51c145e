// The New toolbar dialog (docs/toolbar-dialogs.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAddToolBar"

#include "QorAddToolBar.h"

#include <cstdio>

#include "QorAfrAccessServices.h"
#include "QorAfrApp.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotification.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorPalette.h"
#include "QorRecord.h"
#include "QorSystem.h"
#include "QorWorkbench.h"

// Builds the dialog that creates a toolbar, with a free default name and optionally a copy of
// another workbench's toolbar. The constructor settles the name, builds the widgets and then makes
// a hidden toolbar model, _newToolbar, which the callbacks retitle and refill while the dialog is
// open. OK checks the name and hands that model to the customisation services; Cancel, a window
// close or a refusal releases it. _newToolbar therefore marks who owns the toolbar: while it is
// set the dialog must release it, and once it is null the callbacks that need it do nothing. The
// name root and the last suffixes are shared by all dialogs of the module.
QOR_IMPLEMENT_CLASS(QorAddToolBar, QorFrmDialog, "AfrCustomization")

namespace {

// The root of the names of new toolbars. A recording of user actions names its toolbars "NewToolBar..." so
// that a replay finds them whatever the language; once a recording was seen the module keeps that root.
QorString RootName("CustomizeCreatedDefaultToolbarName");
// Both values outlive the dialog that computed them; the next dialog overwrites them.
QorString LastSuffix;
QorString LastTemplateStarterName;

constexpr int MaxSuffix = 999;

// Pads with zeros to at least three digits, so 7 gives "007" and 42 gives "042". The buffer has
// room for any 32-bit int with its sign.
QorString ThreeDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3d", n);
  return QorString(text);
}

// True while user actions are being captured or replayed; without a main record it is false.
bool IsRecording() {
  QorRecord* record = QorRecord::GetMain();
  return record && (record->IsCapture() || record->IsReplay());
}

// A node that is no container has no children to clash with, so it answers false. Name and title
// are looked up separately because a clash on either one rules the candidate out.
bool HasChild(QorCmdAccess* node, const QorString& name, const QorUnicodeString& title) {
  auto* container = dynamic_cast<QorCmdContainer*>(node);
  return container && (container->GetChild(name) || container->GetChild(title));
}

// The node and, for a workshop, each of its workbenches.
bool HasChildInContext(QorCmdAccess* node, const QorString& name, const QorUnicodeString& title) {
  if (HasChild(node, name, title)) return true;
  auto* workshop = dynamic_cast<QorCmdWorkshop*>(node);
  // For a node that is not a workshop the loop starts at null, so only the node itself counts.
  for (QorCmdAccess* bench = workshop ? workshop->GetWorkbench() : nullptr; bench; bench = bench->GetNext())
    if (HasChild(bench, name, title)) return true;
  return false;
}

// A candidate is used when the frame's sections, a workshop, a workbench or the saved customisation has a
// child of that name or title.
bool IsUsed(l_QorApplicationFrame* frame, const QorString& name, const QorUnicodeString& title) {
  const bool oneRoot = QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated();
  for (QorCmdAccess* node = frame; node; node = node->GetNext()) {
    // With a single root container the frame's sections are looked for under that root instead of
    // under the frame. Only the first node is replaced; its siblings are searched as they are.
    QorCmdAccess* context =
        node == frame && oneRoot ? QorAfrAccessServices::GetActionBarRootContainer() : node;
    if (HasChildInContext(context, name, title)) return true;
  }
  for (QorCmdAccess* saved = frame->GetPreferences(); saved; saved = saved->GetNext())
    if (HasChildInContext(saved, name, title)) return true;
  return false;
}

}  // namespace

QorAddToolBar::QorAddToolBar()
    : QorFrmDialog(
          l_QorApplicationFrame::GetFrame() ? l_QorApplicationFrame::GetFrame()->GetMainWindow() : nullptr,
          "NewToolbar", Style),
      _frame(l_QorApplicationFrame::GetFrame()) {
  // Each step depends on the one before: without a frame there is no workshop, and without a
  // workshop no workbench. The copy widgets are built only when both were found.
  _workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  _workbench = _workshop ? _workshop->GetCurrentWorkbench() : nullptr;
  // Only the presence of the variable counts, not its value.
  _developerMode = QorGetEnv("FRAMESOURCEDIR") ? 1 : 0;
  // This must come before FindSuffix, because ReadTitleRoot may change RootName, which the search
  // for a free suffix reads.
  QorUnicodeString titleRoot = ReadTitleRoot();
  QorString suffix = FindSuffix(titleRoot);
  _defaultName = titleRoot + QorUnicodeString(suffix);
  TraViewToolBars.TraPutLN(QorString("Create ") + _defaultName.ConvertToUTF8());

  auto* label = new QorDlgLabel(this, "NewNameLabel", 0);
  label->SetGridConstraints(0, 0, 2, 1, QorDlgJustifyLeft);
  _newName = new QorDlgEditor(this, "NewName", 0);
  _newName->SetVisibleTextWidth(12);
  _newName->SetGridConstraints(1, 0, 2, 1, QorDlgJustifyFill);
  _newName->SetText(_defaultName);
  if (_workshop && _workbench) BuildCopyWidgets();
  // The name label and editor fill rows 0 and 1, and the copy widgets rows 2 to 5. The developer
  // rows therefore start at 6 when the workbench list exists, otherwise at 2.
  if (_developerMode) BuildDeveloperWidgets(_workbenchList ? 6 : 2);

  // The toolbar takes its first title from the name editor, so the editor must already exist and
  // hold the default name. The suffix is the one used in that default name, which keeps internal
  // name and title in step.
  MakeNewToolbar(suffix);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorAddToolBar::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorAddToolBar::CancelCB, nullptr);
  // Closing the window takes the same path as Cancel, so the pending toolbar is released either
  // way.
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorAddToolBar::CancelCB, nullptr);
  RequestStatusChange(QorCmdRequestStart);
  SetVisibility(QorDlgShow);
}

QorAddToolBar::~QorAddToolBar() {
  // A dialog destroyed with its frame finds none: there is nothing left to refresh.
  auto* customize =
      l_QorApplicationFrame::GetFrame() ? dynamic_cast<QorDnDCustomize*>(CustomizeCommand) : nullptr;
  if (customize) customize->UpdatePages();
  // This is the original starter kept by the dialog; the toolbar only ever receives clones of it.
  if (_templateStarter) _templateStarter->Release();
  // A dialog destroyed before OK or Cancel (with its window) still holds its toolbar.
  if (_newToolbar) _newToolbar->Release();
}

QorString QorAddToolBar::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorAddToolBar") : QorFrmDialog::GetResourceFilename(level - 1);
}

QorUnicodeString QorAddToolBar::ReadTitleRoot() {
  QorMsgCatalog catalog;
  // Without the catalog the title root is empty, so the default name is the bare suffix, such as
  // "001", and RootName stays as it was.
  if (FAILED(catalog.LoadMsgCatalog("QorAddToolBar"))) return QorUnicodeString();
  const bool recording = IsRecording();
  if (recording) RootName = "NewToolBar";
  QorMsg message = catalog.GetCatalogMsg(recording ? "ToolbarNameRoot.Title" : "ToolbarDefaultName.Title");
  // When the catalog lacks the message, the internal root serves as the visible title too.
  return message.IsEmpty() ? QorUnicodeString(RootName) : message.BuildMessage();
}

QorString QorAddToolBar::FindSuffix(const QorUnicodeString& titleRoot) const {
  // The fallback is set first: if all of 001 to 999 are used, the loop ends without a break and
  // "999" is returned although it is taken. Otherwise the lowest free number wins: with 001 and
  // 002 used, the result is "003". Without a frame nothing can be checked and "001" is returned.
  LastSuffix = ThreeDigits(MaxSuffix);
  for (int n = 1; n <= MaxSuffix; ++n) {
    QorString candidate = ThreeDigits(n);
    if (!_frame || !IsUsed(_frame, RootName + candidate, titleRoot + QorUnicodeString(candidate))) {
      LastSuffix = candidate;
      break;
    }
  }
  return LastSuffix;
}

void QorAddToolBar::BuildCopyWidgets() {
  auto* blank = new QorDlgLabel(this, "blankLabel", 0);
  blank->SetGridConstraints(2, 0, 2, 1, QorDlgJustifyLeft);
  blank->SetVisibility(QorDlgHide);
  (new QorDlgLabel(this, "workbenchLabel", 0))->SetGridConstraints(3, 0, 1, 1, QorDlgJustifyLeft);
  (new QorDlgLabel(this, "toolbarsLabel", 0))->SetGridConstraints(3, 1, 1, 1, QorDlgJustifyLeft);
  _workbenchList = new QorDlgSelectorList(this, "WorkbenchList", 0);
  _workbenchList->SetVisibleTextWidth(14);
  _workbenchList->SetGridConstraints(4, 0, 1, 1, QorDlgJustifyFill);
  _copyName = new QorDlgSelectorList(this, "CopyName", 0);
  _copyName->SetVisibleTextWidth(17);
  _copyName->SetGridConstraints(4, 1, 1, 1, QorDlgJustifyFill);
  SetGridRowResizable(4);
  SetGridColumnResizable(0);
  SetGridColumnResizable(1);
  // The check button exists only during a replay whose "IADRecordLevel" is 0. In other sessions
  // _copyFrom is not created here, and the list selection alone drives the copy.
  QorRecord* record = QorRecord::GetMain();
  if (record && record->IsReplay() && record->GetSoftwareRecordLevel("IADRecordLevel") == 0) {
    _copyFrom = new QorDlgCheckButton(this, "CopyFrom", 0);
    _copyFrom->SetGridConstraints(5, 0, 1, 1, QorDlgJustifyFill);
    AddAnalyseNotificationCB(_copyFrom, _copyFrom->GetChkBModifyNotification(), &QorAddToolBar::CopyCB,
                             nullptr);
  }
  AddAnalyseNotificationCB(_workbenchList, _workbenchList->GetListSelectNotification(),
                           &QorAddToolBar::BenchListCB, nullptr);
  AddAnalyseNotificationCB(_copyName, _copyName->GetListSelectNotification(), &QorAddToolBar::LSelectCB,
                           nullptr);
  // The list is filled after the callbacks are registered, so that a selection made while filling
  // can already reach BenchListCB.
  FillWorkbenchList();
}

void QorAddToolBar::FillWorkbenchList() {
  for (QorCmdAccess* node = _workshop->GetWorkbench(); node; node = node->GetNextVisible()) {
    auto* bench = dynamic_cast<QorCmdWorkbench*>(node);
    // The current workbench is left out, and GetSelectedToolbar refuses it as well. The lines hold
    // displayed titles, the same text FindWorkbench compares when it turns a line back into a
    // workbench.
    if (bench && bench != _workbench) _workbenchList->SetLine(DisplayedTitle(bench), -1, QorDlgLineAppend);
  }
  if (_workbenchList->GetLineCount() > 0) _workbenchList->SetSelect(0, 1);
}

// Beside the name, or below the copy widgets when there are some.
void QorAddToolBar::BuildDeveloperWidgets(int row) {
  (new QorDlgSeparator(this, "devSep", 0))
      ->SetGridConstraints(row, 0, 2, 1, QorDlgJustifyLeft | QorDlgJustifyRight);
  (new QorDlgLabel(this, "devNameLabel", 0))->SetGridConstraints(row + 1, 0, 2, 1, QorDlgJustifyLeft);
  _devName = new QorDlgEditor(this, "devName", 0);
  _devName->SetGridConstraints(row + 2, 0, 2, 1, QorDlgJustifyFill);
  _devName->SetText(_defaultName);
}

// The new toolbar holds a group with a placeholder starter, so that it is never empty; the dialog keeps the
// placeholder's template to put it back when copying is switched off.
void QorAddToolBar::MakeNewToolbar(const QorString& suffix) {
  // The internal name is built from RootName and the suffix that FindSuffix tested, so the two
  // must be passed on unchanged.
  _newToolbar = new QorCmdContainer(RootName + suffix, 0);
  _newToolbar->SetTitle(_newName->GetText(), 0);
  if (IsToolLineActive() && !QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated())
    _newToolbar->SetRepresentationType("AfrActionBarSection");
  _group = new QorCmdContainer("UserCustoGroup", 0);
  _newToolbar->AddChild(_group);
  // Takes the first starter name the toolbar has no child of, "FirstButton001" when there is no
  // clash.
  for (int n = 1; n <= MaxSuffix; ++n) {
    LastTemplateStarterName = QorString("FirstButton") + ThreeDigits(n);
    if (!_newToolbar->GetChild(LastTemplateStarterName)) break;
  }
  _templateStarter = new QorCmdStarter(LastTemplateStarterName, 0);
  _templateStarter->SetCommand("NoCmd");
  // The group gets a clone, so the original survives when the toolbar's children are replaced and
  // CopyCB can clone it again.
  _group->AddChild(_templateStarter->Clone(0, nullptr));
}

// The application's title is preferred; the workbench's own title is used when there is no entry,
// no application or an empty title.
QorUnicodeString QorAddToolBar::DisplayedTitle(QorCmdWorkbench* workbench) {
  QorWorkbench* entry = QorWorkbench::GetWorkbench(workbench->GetName());
  QorAfrApp* app = entry ? entry->GetApp() : nullptr;
  if (app && !app->GetTitle().IsEmpty()) return app->GetTitle();
  return workbench->GetTitle();
}

// Finds a workbench by its displayed title, the first match winning when several share it. The
// flag only changes how the walk advances: the first workbench is examined in both modes.
QorCmdWorkbench* QorAddToolBar::FindWorkbench(const QorUnicodeString& title, bool visibleOnly) const {
  if (!_workshop) return nullptr;
  for (QorCmdAccess* node = _workshop->GetWorkbench(); node;
       node = visibleOnly ? node->GetNextVisible() : node->GetNext()) {
    auto* bench = dynamic_cast<QorCmdWorkbench*>(node);
    if (bench && DisplayedTitle(bench) == title) return bench;
  }
  return nullptr;
}

// The title lives in the model and, once the toolbar is displayed, also in its widget. A toolbar
// without a representation has no widget yet, and only the model is changed.
void QorAddToolBar::RetitleNewToolbar(const QorUnicodeString& title) {
  _newToolbar->SetTitle(title, 0);
  QorCmdContainerRep* rep = QorGetRep(_newToolbar);
  if (QorDlgToolBar* toolbar = rep ? rep->GetDlgToolBar() : nullptr) toolbar->SetTitle(title);
}

void QorAddToolBar::ReplaceNewToolbarChildren(QorCmdAccess* chain) {
  // The former chain must be fetched before SetChild replaces it, or there would be no pointer
  // left to release it by.
  QorCmdAccess* former = _newToolbar->GetChild();
  _newToolbar->SetChild(chain);
  // The former chain came back to us whole; its nodes are released one by one.
  while (former) {
    // The next node is read before the release, since the current one may be gone afterwards.
    QorCmdAccess* next = former->GetNext();
    former->Release();
    former = next;
  }
  // The old group was part of the released chain. A caller that installs a new group must set
  // _group after this call, as LSelectCB does.
  _group = nullptr;
}

void QorAddToolBar::OKCB(QorCommand*, QorNotification*, QorCallbackData data) {
  if (QOR_CHECK_POINTER_FAILED(_newName)) return;
  // A caller may pass the name through the callback data, which must then point to a
  // QorUnicodeString; otherwise the editor's text is used.
  QorUnicodeString name = data ? *static_cast<QorUnicodeString*>(data) : _newName->GetText();
  if (name.IsEmpty()) {
    auto* box = new QorDlgNotify(this, "warnNoName", 0x8000000);
    box->DisplayBlocked(box->GetResourceText("Text", "You must enter a toolbar name"),
                        box->GetResourceText("Title", "Warning"));
    box->RequestDelayedDestruction();
    return;
  }
  // The toolbar has already been added or cancelled, so a repeated OK must not add it again.
  if (!_newToolbar) return;
  if (!(name == _defaultName)) RetitleNewToolbar(name);
  if (_developerMode && _devName) _defaultName = _devName->GetText();
  auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
  // One existing toolbar of that name is enough to refuse. The return leaves _newToolbar in place
  // and the dialog open, so another name can be tried.
  if (customize && customize->NbOccurToolBarName(name) >= 1) {
    ShowTakenTitle(name);
    return;
  }
  AddNewToolbar();
}

void QorAddToolBar::AddNewToolbar() {
  QorCmdContainer* localCopy = nullptr;
  QorCmdContainer* toolbar = _newToolbar;
  if (QorAfrCustomizeServices::AddSection(toolbar, localCopy, nullptr, _workshop, _workbench) != 0) {
    // Refused: nothing was added, the toolbar goes with the dialog.
    CancelCB(nullptr, nullptr, nullptr);
    return;
  }
  // From here the toolbar no longer belongs to the dialog. Without this reset the destructor would
  // release a toolbar that is now in use; the local pointer serves for the remaining steps.
  _newToolbar = nullptr;
  if (!QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() && _frame)
    toolbar->FillViews(_frame->GetApplicationDocument());
  RequestDelayedDestruction();
  QorCurrentContainer = localCopy ? localCopy : toolbar;
}

void QorAddToolBar::ShowTakenTitle(const QorUnicodeString& title) {
  QorMsgCatalog catalog;
  if (FAILED(catalog.LoadMsgCatalog("QorAddToolBar"))) return;
  QorMsg message = catalog.GetCatalogMsg("AddErrorText");
  auto* box = new QorDlgNotify(this, "AddError", 0x10100200);
  box->SetText(message.IsEmpty() ? QorUnicodeString("?") : message.BuildMessage(&title, 1));
  // This box is shown without blocking, unlike the empty-name warning, so it cannot be destroyed
  // here; NotifyModeCB does that when its OK is pressed.
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorAddToolBar::NotifyModeCB, nullptr);
  box->SetVisibility(QorDlgShow);
}

void QorAddToolBar::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  _cancelled = 1;
  if (_newToolbar) {
    // Views are cleared while the toolbar still exists, then it is released and the pointer reset,
    // so that neither the destructor nor a second call releases it twice.
    _newToolbar->ClearViews(1);
    _newToolbar->Release();
    _newToolbar = nullptr;
    _group = nullptr;
  }
  RequestDelayedDestruction();
}

void QorAddToolBar::BenchListCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_workbenchList || !_copyName) return;
  int selected = _workbenchList->GetFirstSelect();
  QorCmdWorkbench* bench = selected >= 0 ? FindWorkbench(_workbenchList->GetLine(selected), false) : nullptr;
  // Returning before the lists are cleared keeps the previous toolbars when no workbench is found.
  if (!bench) return;
  _copyName->ClearLines();
  _toolbarTitles.clear();
  QorMsgCatalog catalog;
  const bool loaded = SUCCEEDED(catalog.LoadMsgCatalog(bench->GetName()));
  for (QorCmdAccess* child = bench->GetChild(); child; child = child->GetNextVisible()) {
    QorMsg message = loaded ? catalog.GetCatalogMsg(child->GetCustomerName() + ".Title") : QorMsg();
    QorUnicodeString line = message.IsEmpty() ? QorUnicodeString() : message.BuildMessage();
    _copyName->SetLine(line.IsEmpty() ? child->GetTitle() : line, -1, QorDlgLineAppend);
    _toolbarTitles.push_back(child->GetTitle());
  }
  // While _firstFill is set no toolbar line is selected, so this fill does not start a copy. Later
  // fills select the first line.
  if (!_firstFill && _copyName->GetLineCount() > 0) _copyName->SetSelect(0, 1);
  _firstFill = 0;
}

QorCmdContainer* QorAddToolBar::GetSelectedToolbar() {
  if (!_copyName || !_workbenchList) return nullptr;
  int selected = _copyName->GetFirstSelect();
  int bench = _workbenchList->GetFirstSelect();
  if (selected < 0 || bench < 0 || selected >= static_cast<int>(_toolbarTitles.size())) return nullptr;
  const QorUnicodeString& title = _toolbarTitles[static_cast<size_t>(selected)];
  QorCmdWorkbench* workbench = FindWorkbench(_workbenchList->GetLine(bench), true);
  // A different workbench's line can still resolve to the current one if they share a displayed
  // title, hence this test.
  if (!workbench || workbench == _workbench) return nullptr;
  auto* child = dynamic_cast<QorCmdContainer*>(workbench->GetChild(title));
  return child && child->GetTitle() == title ? child : nullptr;
}

void QorAddToolBar::LSelectCB(QorCommand*, QorNotification*, QorCallbackData data) {
  if (!_newToolbar) return;
  int selected = _copyName ? _copyName->GetFirstSelect() : -1;
  QorUnicodeString text = selected >= 0 ? _copyName->GetLine(selected) : QorUnicodeString();
  // The data, when given, must point to the container to copy; otherwise the selected line
  // decides. With no source, or one without commands, the children stay and only the title
  // changes.
  QorCmdContainer* source = data ? static_cast<QorCmdContainer*>(data) : GetSelectedToolbar();
  // A section's commands are those of its first group.
  QorCmdAccess* first = source ? source->GetChild() : nullptr;
  if (auto* group = dynamic_cast<QorCmdContainer*>(first)) first = group->GetChild();
  if (first) {
    const bool oneRoot = QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated();
    // A toolbar already on a palette is taken off it before its children change, and goes back to
    // the section representation unless there is a single root.
    if (QorGetPalette(_newToolbar)) {
      _newToolbar->ClearViews(1);
      if (!oneRoot) _newToolbar->SetRepresentationType("AfrActionBarSection");
    }
    // The search answers a position, so 0 or more means "ActionBar" occurs in the type. Such a
    // source is copied as a section, with its starters inside a new group.
    if (source->GetRepresentationType().SearchSubString("ActionBar") >= 0) {
      auto* group = new QorCmdContainer("UserCustoGroup", 0);
      group->SetChild(first->Clone(0, nullptr));
      ReplaceNewToolbarChildren(group);
      // Set after the replacement, which resets _group to null.
      _group = group;
    } else {
      // An old-style toolbar holds its starters directly and shows on its own palette.
      _newToolbar->AddView(1, 4);
      ReplaceNewToolbarChildren(first->Clone(0, nullptr));
      _newToolbar->SetRepresentationType("AfrDialogRepType");
    }
  }
  // Two levels are enough to reach the starters in either layout: directly under the toolbar, or
  // under its group.
  for (QorCmdAccess* child = _newToolbar->GetChild(); child; child = child->GetNext()) {
    child->SetPersistence(0);
    for (QorCmdAccess* below = child->GetChild(); below; below = below->GetNext()) below->SetPersistence(0);
  }
  if (_newName) _newName->SetText(text);
  RetitleNewToolbar(text);
}

void QorAddToolBar::CopyCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_copyName) return;
  if (_copyFrom && _copyFrom->GetState() == QorDlgCheck) {
    _copyName->SetSensitivity(QorDlgEnable);
    if (_copyName->GetLineCount() > 0) _copyName->SetSelect(0, 1);
    return;
  }
  _copyName->SetSensitivity(QorDlgDisable);
  if (_newToolbar && _templateStarter) {
    // The placeholder goes directly under the toolbar here, without a group, and _group stays
    // null. The default name is restored along with it, in the editor and on the toolbar.
    ReplaceNewToolbarChildren(_templateStarter->Clone(0, nullptr));
    if (_newName) _newName->SetText(_defaultName);
    RetitleNewToolbar(_defaultName);
  }
}

void QorAddToolBar::NotifyModeCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* box = dynamic_cast<QorDlgWindow*>(sender);
  if (QOR_CHECK_POINTER_FAILED(box)) return;
  // The callback is removed before the box goes, and the destruction is delayed because the box is
  // still sending this very notification.
  RemoveAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorAddToolBar::NotifyModeCB);
  box->RequestDelayedDestruction();
}

void QorAddToolBar::CloseBarCB(QorCallbackManager*, const QorString&, QorNotification*, void*, void*) {
  // Sends the dialog its own Cancel notification, so closing the bar runs CancelCB through the
  // registration made in the constructor.
  SendNotification(this, QorAdopt(new QorDlgDiaCANCELNotification).get());
}

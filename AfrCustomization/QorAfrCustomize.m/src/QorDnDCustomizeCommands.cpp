// The Customize dialog's Commands page: the categories, the commands of the chosen one, the icon and help of
// the selected command, and dragging a command onto a toolbar (docs/customize-dialog.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomize"

#include <algorithm>
#include <memory>
#include <vector>

#include "QorAfrCommandLines.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrFeatures.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDnDCustomize.h"
#include "QorHeaderMaker.h"
#include "QorHeaderResources.h"
#include "QorIAfrCustomize.h"
#include "QorInteractiveApplication.h"
#include "QorMsgCatalog.h"
#include "QorRecord.h"
#include "QorSystem.h"

namespace {

// The category of the commands the user made with the user command maker.
const QorUnicodeString UserCategory("User");
const QorUnicodeString NullAccelerator("QorAfrNull");

// Once on, for the life of the module: a test run (ZUK_RIV_REF) outside capture and replay.
bool testMode = false;

bool InTestMode() {
  if (!testMode && QorGetEnv("ZUK_RIV_REF")) {
    QorRecord* record = QorRecord::GetMain();
    if (!record || (!record->IsCapture() && !record->IsReplay())) testMode = true;
  }
  return testMode;
}

// The record's answer does not change while the module runs: read once, at the first rebuild.
bool HeadersWithoutTitleDropped() {
  static const bool dropped = IsNewRecordVersion("AFR_HEADER_WITHOUT_TITLE", 1);
  return dropped;
}

QorAfrCommandLines::Rules LineRules() {
  QorAfrCommandLines::Rules rules;
  if (InTestMode()) {
    rules.dropUntitled = true;
  } else if (HeadersWithoutTitleDropped()) {
    rules.dropUntitled = true;
    rules.printUntitled = QorGetEnv("AFR_HEADER_WITHOUT_TITLE") != nullptr;
  }
  return rules;
}

bool IsAdvancedFrame() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame && frame->IsAdvanced();
}

QorUnicodeString CurrentAppCategoryTitle() {
  return QorMsgCatalog::BuildMessage("QorDnDCustomize", "CurrentApp.Category", nullptr, 0, "");
}

// The icon of another state: the first "I_" of the name becomes that state's prefix.
QorString ForState(const QorString& name, const char* prefix) {
  int at = name.SearchSubString("I_");
  if (at < 0) return name;
  return name.SubString(0, at) + prefix + name.SubString(at + 2);
}

}  // namespace

// --- Building the page ---

void QorDnDCustomize::BuildCommandsPage() {
  if (!_commandPage) return;
  _commandPage->SetGridRowResizable(0);
  _commandPage->SetGridColumnResizable(0);
  auto* framePrinc = new QorDlgFrame(_commandPage, "framePrinc", 0xc0001);
  framePrinc->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  framePrinc->SetGridRowResizable(1);
  framePrinc->SetGridColumnResizable(0);
  framePrinc->SetGridColumnResizable(1);
  framePrinc->SetTitle(GetResourceText("Commands.framePrinc.Title"));
  BuildCommandLists(framePrinc);
  BuildCommandArea();
  BuildCommandsHelp();
  UpdateIconFrame(nullptr, nullptr, nullptr);
  _commandsBuilt = 1;
  _commandPage->SetVisibility(QorDlgShow);
}

void QorDnDCustomize::BuildCommandLists(QorDialog* framePrinc) {
  _tutu = new QorDlgLabel(framePrinc, "tutu", 0);
  _tutu->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _toto = new QorDlgLabel(framePrinc, "toto", 0);
  _toto->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyLeft);
  _catList = new QorDlgSelectorList(framePrinc, "catList", 1);
  _catList->SetVisibleTextWidth(14);
  _catList->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _catList->SetFather(_commandPage);
  AddAnalyseNotificationCB(_catList, _catList->GetListSelectNotification(), &QorDnDCustomize::UpdateComList,
                           nullptr);
  _comList = new QorDlgSelectorList(framePrinc, "comList", 1);
  _comList->SetVisibleTextWidth(28);
  _comList->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  _comList->SetFather(_commandPage);
  AddAnalyseNotificationCB(_comList, _comList->GetListSelectNotification(), &QorDnDCustomize::UpdateIconFrame,
                           nullptr);
  AddAnalyseNotificationCB(_comList, _comList->GetListActivateNotification(), &QorDnDCustomize::HdrResCB,
                           nullptr);
  AddAnalyseNotificationCB(_comList, _comList->GetDragButtonNotification(), &QorDnDCustomize::ListDragCB,
                           nullptr);
  for (QorNotification* end : {_comList->GetEndDropNotification(), _comList->GetDragCancelNotification()})
    AddAnalyseNotificationCB(_comList, end, &QorDnDCustomize::ListEndDropCB, nullptr);
  for (QorNotification* over : {_comList->GetDragEnterNotification(), _comList->GetDragOverNotification(),
                                _comList->GetDragLeaveNotification(), _comList->GetDropNotification()})
    AddAnalyseNotificationCB(_comList, over, &QorDnDCustomize::DragTrashCB, nullptr);
}

void QorDnDCustomize::BuildCommandArea() {
  auto* frameCmd = new QorDlgFrame(_commandPage, "frameCmd", 0xc0001);
  frameCmd->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  frameCmd->SetGridColumnResizable(0);
  frameCmd->SetGridColumnResizable(1);
  _theLab = new QorDlgEditor(frameCmd, "theLab", 0x4080000);
  _theLab->SetVisibleLineCount(3);
  _theLab->SetGridConstraints(0, 0, 2, 1, QorDlgJustifyFill);
  _theLab->SetVisibility(QorDlgHide);
  _thePB = new QorDlgLabel(frameCmd, "thePB", 0);
  _thePB->SetIconName("I_Empty");
  _thePB->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _thePB->SetVisibility(QorDlgShow);
  QorRecord* record = QorRecord::GetMain();
  if (_application && _application->IsReplay() &&
      (record ? record->GetSoftwareRecordLevel("IADRecordLevel") : 0) == 0) {
    auto* theFab = new QorDlgLabel(frameCmd, "theFab", 0);
    theFab->SetTitle("     ");
    theFab->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);
  }
  _properties = new QorDlgPushButton(frameCmd, "properties", 0);
  _properties->SetTitle(_showPropertiesText);
  _properties->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyRight);
  _properties->SetFather(_commandPage);
  AddAnalyseNotificationCB(_properties, _properties->GetPushBActivateNotification(),
                           &QorDnDCustomize::HdrResCB, nullptr);
  if (IsAdvancedFrame() && QorDevelopmentStage(0)) {
    _userCommand = new QorDlgPushButton(frameCmd, "userCommand", 0);
    _userCommand->SetGridConstraints(2, 1, 1, 1, QorDlgJustifyRight);
    _userCommand->SetFather(_commandPage);
    AddAnalyseNotificationCB(_userCommand, _userCommand->GetPushBActivateNotification(),
                             &QorDnDCustomize::UserCommandCB, nullptr);
  }
  if (QorCommandHeader::GetHeaderFromList("ShowButtonMapping", 0)) {
    _buttonCustomize = new QorDlgPushButton(frameCmd, "buttonCustomize", 0);
    _buttonCustomize->SetTitle(QorMsgCatalog::BuildMessage("QorSpaceCommandHeader",
                                                           "QorSpaceCommandHeader.ShowButtonMapping.Title",
                                                           nullptr, 0, "Button Customize..."));
    _buttonCustomize->SetGridConstraints(3, 1, 1, 1, QorDlgJustifyRight);
    _buttonCustomize->SetFather(_commandPage);
    AddAnalyseNotificationCB(_buttonCustomize, _buttonCustomize->GetPushBActivateNotification(),
                             &QorDnDCustomize::MappingCB, nullptr);
  }
}

// The help lines share their names with the Toolbars page's: their texts are the dialog's own
// "Commands.LabelHelp1"... entries.
void QorDnDCustomize::BuildCommandsHelp() {
  for (QorDlgLabel* label : BuildHelpLines(_commandPage, 2))
    label->SetTitle(GetResourceText("Commands." + label->GetName()));
}

// --- The categories ---

void QorDnDCustomize::UpdateCatList() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateCatList");
  if (!_catList) return;
  int selected = _catList->GetFirstSelect();
  _currentCategory = selected >= 0 ? _catList->GetLine(selected) : QorUnicodeString();
  _catList->ClearLines();
  std::vector<QorUnicodeString> categories;
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (header && header->GetVisibility() && !header->GetCategory2().IsEmpty())
      categories.push_back(header->GetCategory2());
  }
  std::sort(categories.begin(), categories.end());
  categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
  // The fixed categories follow, once each: "User" too, where the frame offers it.
  const bool advanced = IsAdvancedFrame();
  std::erase_if(categories, [this, advanced](const QorUnicodeString& category) {
    return category == _macCmdsStr || category == _prmCmdsStr || (advanced && category == UserCategory);
  });
  if (advanced) categories.push_back(UserCategory);
  for (const QorUnicodeString& title : {_macCmdsStr, _prmCmdsStr, _allCmdsStr, CurrentAppCategoryTitle()})
    categories.push_back(title);
  for (const QorUnicodeString& category : categories) _catList->SetLine(category, -1, QorDlgLineAppend);
  // A category that is gone leaves the first one chosen, so that the list of commands always has one.
  int line = _currentCategory.IsEmpty() ? 0 : _catList->LocateLine(_currentCategory);
  _catList->SetSelect(line >= 0 ? line : 0);
}

// --- The commands ---

void QorDnDCustomize::UpdateComList(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateComList");
  if (!_comList) return;
  QorApplicationFrame::SetBusyCursor();
  if (_catList) {
    int selected = _catList->GetFirstSelect();
    _currentCategory = selected >= 0 ? _catList->GetLine(selected) : QorUnicodeString();
  }
  _comList->ClearSelect();
  _comList->SetFirstLine(0);
  if (!_commandLines) _commandLines = std::make_unique<QorAfrCommandLines>();
  _commandLines->Start(LineRules());
  GatherCommands();
  // The lines of the last rebuild take the new texts, so that a rebuild of a long list does not make all its
  // lines again.
  std::vector<const QorUnicodeString*> titles;
  _commandLines->Finish(_commandIds, _commandPositions, &titles);
  _comList->SetLines(titles);
  SelectAfterCommandRebuild();
  UpdateIconFrame(nullptr, nullptr, nullptr);
}

// The identifiers of the last rebuild are overwritten in place, so that a rebuild of a long list makes and
// frees no string for most of them.
void QorDnDCustomize::GatherCommands() {
  _commandPositions.RemoveAll();
  int count = 0;
  const QorUnicodeString currentApp = CurrentAppCategoryTitle();
  if (_currentCategory == _macCmdsStr)
    UpdateComListWithNewMacros(count);
  else if (!currentApp.IsEmpty() && _currentCategory == currentApp)
    GatherCurrentAppCommands();
  else
    GatherCategoryCommands();
  if (_currentCategory == _prmCmdsStr) UpdateComListWithPRMCommands(count);
  while (_commandIds.Size() > _commandPositions.Size()) _commandIds.RemovePosition(_commandIds.Size());
}

void QorDnDCustomize::ListCommand(const QorString& id, int position, QorCommandHeader* header) {
  _commandPositions.Append(position);
  const int listed = _commandPositions.Size();
  if (listed > _commandIds.Size()) {
    _commandIds.Append(id);
  } else {
    _commandIds[listed] = id;
    // The string overwritten next is out of the caches in a large frame.
    if (listed + QorAfrCommandLines::Lookahead <= _commandIds.Size())
      __builtin_prefetch(_commandIds[listed + QorAfrCommandLines::Lookahead].str().data());
  }
  _commandLines->Add(_commandIds[listed], header);
}

// The commands the current workbench defines: those whose origin is its name.
void QorDnDCustomize::GatherCurrentAppCommands() {
  QorCmdWorkshop* workshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  QorCmdWorkbench* workbench = workshop ? workshop->GetCurrentWorkbench() : nullptr;
  if (!QorCommandHeaderList::GetCurrentList() || !workbench) return;
  const QorString& name = workbench->GetName();
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (header && header->GetVisibility() && header->GetOrigin() == name)
      ListCommand(header->GetID(), position, header);
  }
}

// Every visible header of the category (of any, for all commands). A command the user cannot see is not
// listed, and its accelerator is taken away so that no key starts it either.
void QorDnDCustomize::GatherCategoryCommands() {
  const bool all = _currentCategory == _allCmdsStr;
  auto customize = QorQuery<QorIAfrCustomize>(_frame, IID_QorIAfrCustomize);
  bool refreshMacros = true;
  const int count = QorCommandHeader::GetHeaderCount(1);
  // All commands lists nearly every header it meets: their signatures are asked for along with the walk.
  const auto reads = all ? QorAfrCommandLines::Reads::Both : QorAfrCommandLines::Reads::Walk;
  for (int position = 1; position <= count; ++position) {
    QorAfrCommandLines::Prefetch(position + 2 * QorAfrCommandLines::Lookahead,
                                 position + QorAfrCommandLines::Lookahead, reads);
    // A header listed at a position is found by its identifier too (itself, or one of its identifier
    // listed before it): no look-up is needed to know it is a command of the frame.
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (!header) continue;
    if (!header->GetVisibility()) {
      if (header->GetAccelerator() != NullAccelerator) header->SetAccelerator(NullAccelerator);
      continue;
    }
    if (!all && _currentCategory != header->GetCategory2()) continue;
    if (header->GetCategory2() == _macCmdsStr) {
      // A macro of another container, or one that is gone, is no command of this run.
      const bool macro = customize && SUCCEEDED(customize->IsMacroCommandID(QorUnicodeString(header->GetID()),
                                                                            refreshMacros));
      refreshMacros = false;
      if (!macro) continue;
    }
    ListCommand(header->GetID(), position, header);
  }
}

void QorDnDCustomize::SelectAfterCommandRebuild() {
  if (_pendingSelection) {
    int line = _comList->LocateLine(_pendingTitle);
    _comList->SetSelect(line);
    _comList->SetFirstLine(line >= 0 ? line : 0);
    _pendingSelection = 0;
  } else if (_comList->GetLineCount() > 0) {
    _comList->SetSelect(0);
  }
}

QorCommandHeader* QorDnDCustomize::GetSelectedCommand() const {
  if (!_comList) return nullptr;
  int line = _comList->GetFirstSelect();
  if (line < 0 || line >= _commandIds.Size() || line >= _commandPositions.Size()) return nullptr;
  // The line stands for the header at its position, which may not be the first of its identifier.
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(_commandPositions[line + 1]);
  if (header && header->GetID() == _commandIds[line + 1]) return header;
  return QorCommandHeader::GetHeaderFromList(_commandIds[line + 1], 1);
}

void QorDnDCustomize::SelectCommand(QorCommandHeader& header) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::SelectCommand");
  if (!_catList) return;
  const QorUnicodeString& category = header.GetCategory2();
  int line = _catList->LocateLine(category.IsEmpty() ? _allCmdsStr : category);
  // The pending title is set first, so that the rebuild the selection makes honours it. A category chosen
  // already sends no notification: the list is rebuilt at once.
  _pendingSelection = 1;
  _pendingTitle = header.GetTitle();
  if (line < 0) return;
  if (_catList->GetFirstSelect() == line)
    UpdateComList(nullptr, nullptr, nullptr);
  else
    _catList->SetSelect(line, 1);
}

// --- The selected command ---

void QorDnDCustomize::UpdateIconFrame(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateIconFrame");
  if (!_thePB || !_theLab) return;
  QorCommandHeader* header = GetSelectedCommand();
  // The panel edits the selected command only: with none selected it would change one the user no longer
  // sees, whose line the list would not follow.
  if (_resourcesPanel) _resourcesPanel->SetSensitivity(header ? QorDlgEnable : QorDlgDisable);
  if (!header) {
    _thePB->SetVisibility(QorDlgHide);
    _theLab->SetVisibility(QorDlgHide);
    return;
  }
  if (_resourcesPanel) _resourcesPanel->SetHeader(header);
  if (header->GetTitle().IsEmpty()) return;
  QorString icon = header->GetIconName(0);
  _thePB->SetIconName(icon.IsEmpty() ? QorString("I_Empty") : icon);
  const QorUnicodeString& longHelp = header->GetDialogLongHelp();
  if (header->GetHelp().IsEmpty() && longHelp.IsEmpty()) {
    _theLab->SetVisibility(QorDlgHide);
    _thePB->SetVisibility(QorDlgShow);
    return;
  }
  _theLab->ClearText();
  if (!longHelp.IsEmpty() && longHelp != QorUnicodeString(header->GetID()))
    _theLab->SetText(longHelp);
  else
    _theLab->SetLine(header->GetHelp());
  _theLab->SetVisibility(QorDlgShow);
  _thePB->SetVisibility(QorDlgShow);
}

void QorDnDCustomize::IconSelected(QorString& name) {
  int line = _comList ? _comList->GetFirstSelect() : -1;
  QorCommandHeader* header = line >= 0 ? GetSelectedCommand() : nullptr;
  if (header) {
    header->SetIconName(name, 0);
    header->SetIconName(ForState(name, "IF_"), 4);
    header->SetIconName(ForState(name, "IP_"), 2);
  }
  UpdateIconFrame(nullptr, nullptr, nullptr);
  RecordEdit();
}

// The frame greys the accelerator editor of the selected command (16) or makes it usable (8); greying is
// only for a command shown by exactly one button or menu entry.
void QorDnDCustomize::UpdateAcceleratorEditor(QorCommandHeader* header, unsigned long state) {
  if (!header || !_resourcesPanel || GetSelectedCommand() != header) return;
  if (state == QorDlgDisable && header->NbRep() != 1) return;
  _resourcesPanel->SetAcceleratorSensitivity(static_cast<int>(state));
}

void QorDnDCustomize::EnableAcceleratorEditor() {
  if (_resourcesPanel) _resourcesPanel->SetAcceleratorSensitivity(QorDlgEnable);
}

// --- The buttons ---

// The maker is an independent window of the application: it ends itself and refreshes the pages.
void QorDnDCustomize::UserCommandCB(QorCommand*, QorNotification*, QorCallbackData) {
  new QorHeaderMaker();
  if (!_catList) return;
  int line = _catList->LocateLine(UserCategory);
  if (line >= 0) _catList->SetSelect(line, 1);
}

void QorDnDCustomize::MappingCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::MappingCB");
  QorCommandHeader* mapping = QorCommandHeader::GetHeaderFromList("ShowButtonMapping", 0);
  if (mapping && mapping->GetCmdState() == 0) mapping->StartCommand();
}

// --- Drag and drop ---

void QorDnDCustomize::ListDragCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::ListDragCB");
  QorCommandHeader* header = GetSelectedCommand();
  if (!header) return;
  auto text = QorAdopt(new QorTextTempo(QorUnicodeString(header->GetID())));
  QorOpenDrag();
  QorSetDrag(text.get(), CommandBindNativeFormat());
  QorCloseDrag(0);
  if (_application) _application->StartDrag(QorGetSystemDrag(), QorDlgDropCopy | QorDlgDropMove);
}

void QorDnDCustomize::ListEndDropCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorOpenDrag();
  QorCloseDrag(0);
}

// A toolbar button dropped on the list is taken as a move: the palette it came from lets it go.
void QorDnDCustomize::DragTrashCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::DragTrashCB");
  TraFRAME.TraPut("   CurrentEffect");
  TraFRAME.TraPutLN(static_cast<long long>(QorDlgDropMove));
  if (_application) _application->SetDropEffect(QorDlgDropMove);
}

// The Action Pad page of the Customize dialog: the commands of the action pad, group by group, added, split,
// removed, reordered by dragging and emptied through the customisation services (docs/customize-dialog.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomize"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QorAfrComponent.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizeServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorCommandsList.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotification.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrmContext.h"
#include "QorInteractiveApplication.h"
#include "QorMsgCatalog.h"

namespace {

constexpr const char* GroupPrefix = "ActionPadCont";
constexpr QorDlgStyle RemoveAllWarningStyle = 0x8140200;
const QorUnicodeString SeparatorLine("---");

QorCmdContainer* AsContainer(QorCmdAccess* node) {
  return dynamic_cast<QorCmdContainer*>(node);
}

// One line of the list: a command (its group and starter), or the separator after a group (no starter).
struct PadLine {
  QorCmdContainer* group;
  QorCmdStarter* starter;
};

// The lines of the list, worked out from the section each time they are needed: the line the user points at
// is always the command it shows, whatever the section holds besides (ghosts, hidden starters).
std::vector<PadLine> PadLines(QorCmdContainer* section) {
  std::vector<PadLine> lines;
  QorCmdContainer* previous = nullptr;
  for (QorCmdAccess* node = section ? section->GetChild() : nullptr; node; node = node->GetNext()) {
    QorCmdContainer* group = AsContainer(node);
    if (!group || !QorAfrIsActionPadGroupShown(*group)) continue;
    if (previous) lines.push_back({previous, nullptr});
    for (QorCmdAccess* child = group->GetChild(); child; child = child->GetNext())
      if (QorAfrIsShownInActionPad(child)) lines.push_back({group, static_cast<QorCmdStarter*>(child)});
    previous = group;
  }
  return lines;
}

// The last group the list shows, else the section's last group.
QorCmdContainer* LastGroup(QorCmdContainer* section) {
  QorCmdContainer *shown = nullptr, *last = nullptr;
  for (QorCmdAccess* node = section ? section->GetChild() : nullptr; node; node = node->GetNext())
    if (QorCmdContainer* group = AsContainer(node)) {
      last = group;
      if (QorAfrIsActionPadGroupShown(*group)) shown = group;
    }
  return shown ? shown : last;
}

QorUnicodeString TitleOf(const QorCmdStarter& starter) {
  QorCommandHeader* header = starter.GetHeader(1);
  return header ? header->GetTitle() : QorUnicodeString(starter.GetCommand());
}

template <typename Dialog>
void CloseDialog(QorSmartPtr<Dialog>& dialog) {
  if (dialog && !dialog->IsDestructionRequested()) {
    dialog->SetVisibility(QorDlgHide);
    dialog->RequestDelayedDestruction();
  }
  dialog.Reset();
}

QorDlgWindow* ApplicationDocument() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetApplicationDocument() : nullptr;
}

void SendToController(QorCAfrComponent& component, const char* event) {
  if (!component.GetController()) return;
  auto arg = QorAdopt(new QorCAfrComponentControllerArg(&component, event));
  component.GetController()->ProcessEvent(*arg.get());
}

}  // namespace

QorDlgPushButton* QorDnDCustomize::ActionPadButton(QorDialog* frame, const char* name, int row) {
  auto* button = new QorDlgPushButton(frame, name, 1);
  button->SetGridConstraints(row, 0, 1, 1, QorDlgJustifyLeft | QorDlgJustifyRight);
  button->SetFather(_actionPadPage);
  return button;
}

void QorDnDCustomize::BuildActionPadPage() {
  if (!_actionPadPage) return;
  _actionPadPage->SetGridRowResizable(0);
  _actionPadPage->SetGridColumnResizable(0);
  auto* framePrinc = new QorDlgFrame(_actionPadPage, "framePrinc", 0xc0001);
  framePrinc->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  framePrinc->SetGridRowResizable(1);
  framePrinc->SetGridColumnResizable(0);
  // The Toolbars page has frames of the same names: these take their titles from keys of their own.
  framePrinc->SetTitle(GetResourceText("ActionPad.framePrinc.Title", "Action Pad"));
  _actionPadList = new QorDlgSelectorList(framePrinc, "ActionPadList", 0x40001);
  _actionPadList->SetVisibleTextWidth(22);
  _actionPadList->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _actionPadList->SetFather(_actionPadPage);
  AddAnalyseNotificationCB(_actionPadList, _actionPadList->GetListSelectNotification(),
                           &QorDnDCustomize::ActionPadSelectLineCB, nullptr);
  for (const char* kind : {"QorDlgDragButtonNotification", "QorDlgDropNotification"})
    AddAnalyseNotificationCB(_actionPadList, kind, &QorDnDCustomize::ActionPadDragCB, nullptr);
  // Lines dragged inside the list are moved: the list takes its own drag while the pointer is over it. A
  // toolbar button dropped here would be moved off its toolbar and land nowhere: the list refuses it.
  for (const char* kind : {"QorDlgDragEnterNotification", "QorDlgDragOverNotification"})
    AddAnalyseNotificationCB(
        _actionPadList, kind,
        [list = _actionPadList](QorCommand*, QorNotification* notification, QorCallbackData) {
          auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
          QorApplication::MainApplication()->SetDropEffect(drag && drag->GetSourceWidget() == list ? 2 : 0);
        },
        nullptr);
  auto* frameButtons = new QorDlgFrame(framePrinc, "frameButtons", 0xc0001);
  frameButtons->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  frameButtons->SetTitle(GetResourceText("ActionPad.frameButtons.Title", "Commands"));
  _ap1 = ActionPadButton(frameButtons, "ap1", 0);
  _ap2 = ActionPadButton(frameButtons, "ap2", 1);
  _ap3 = ActionPadButton(frameButtons, "ap3", 2);
  _ap4 = ActionPadButton(frameButtons, "ap4", 3);
  AddAnalyseNotificationCB(_ap1, _ap1->GetPushBActivateNotification(), &QorDnDCustomize::ActionPadAddCommand,
                           nullptr);
  AddAnalyseNotificationCB(_ap2, _ap2->GetPushBActivateNotification(),
                           &QorDnDCustomize::ActionPadAddSeparator, nullptr);
  AddAnalyseNotificationCB(_ap3, _ap3->GetPushBActivateNotification(), &QorDnDCustomize::ActionPadRemove,
                           nullptr);
  AddAnalyseNotificationCB(_ap4, _ap4->GetPushBActivateNotification(), &QorDnDCustomize::ActionPadRemoveAll,
                           nullptr);
  UpdateActionPadList();
}

void QorDnDCustomize::UpdateActionPadList() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateActionPadList");
  // Every refresh of the pages ends here, as every edit of the action pad does: the edit just made becomes
  // a step of the undo history.
  RecordEdit();
  if (!_actionPadList) return;
  std::vector<QorUnicodeString> texts;
  for (const PadLine& line : PadLines(GetActionPadContainer(0)))
    texts.push_back(line.starter ? TitleOf(*line.starter) : SeparatorLine);
  const int firstLine = _actionPadList->GetFirstLine();
  bool changed = static_cast<int>(texts.size()) != _actionPadList->GetLineCount();
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    changed = changed || _actionPadList->GetLine(i) != texts[i];
    _actionPadList->SetLine(texts[i], i, QorDlgLineReplace);
  }
  while (_actionPadList->GetLineCount() > static_cast<int>(texts.size()))
    _actionPadList->ClearLine(_actionPadList->GetLineCount() - 1);
  _actionPadList->SetFirstLine(std::min(firstLine, std::max(_actionPadList->GetLineCount() - 1, 0)));
  // A selection kept over lines that now show other commands would act on those.
  if (changed) _actionPadList->ClearSelect();
  const int usable = _actionPadList->GetLineCount() > 0 ? QorDlgEnable : QorDlgDisable;
  if (_ap2) _ap2->SetSensitivity(usable);
  if (_ap4) _ap4->SetSensitivity(usable);
  ActionPadSelectLineCB(nullptr, nullptr, nullptr);
}

// A changed action pad is drawn again; one the frame shows no component for yet (the user just made it) gets
// its component, set up and shown.
void QorDnDCustomize::RefreshActionPad() {
  QorCmdContainer* section = GetActionPadContainer(0);
  if (section && !_frame) return;
  if (section) {
    section->ClearViews(0);
    section->FillViews(ApplicationDocument());
  }
  QorCAfrComponent* component = QorCAfrComponentServices::QorCAfrGetComponent(QorAfrActionPadComponent);
  if (component && section) {
    SendToController(*component, "ContentChanged");
    component->Release();
    return;
  }
  if (!component)
    QorAfrPathComponent(QorAfrTemplatesFile, QorAfrActionPadComponent, QorAfrActionPadComponent,
                        QorAfrActionPadControllerClass, "NoAutoDeletion", component);
  if (!component) return;
  SendToController(*component, "FinalizeView");
  SendToController(*component, "EnterNewApp");
  component->Release();
}

QorCmdContainer* QorDnDCustomize::GetActionPadContainer(const unsigned char& create) {
  QorCmdContainer* section = QorAfrFindActionPadSection();
  if (!create) return section;
  if (!section) {
    auto* made = new QorCmdContainer(GroupPrefix, 0);
    made->SetRepresentationType("AfrActionPadSection");
    made->SetTitle(_actionPadPage ? _actionPadPage->GetTitle() : QorUnicodeString("Action Pad"));
    QorFrmContext* context = QorFrmContext::GetContext();
    QorCmdContainer* localCopy = nullptr;
    if (QorAfrCustomizeServices::AddSection(made, localCopy, nullptr,
                                            context ? context->GetWorkshop() : nullptr,
                                            context ? context->GetWorkbench() : nullptr) != 0)
      made->Release();
    section = QorAfrFindActionPadSection();
    if (!section) return nullptr;
  }
  if (!section->GetChild()) {
    auto* group = new QorCmdContainer(QorString(GroupPrefix) + "1", 0);
    if (QorAfrCustomizeServices::AddGroup(section, group, nullptr, nullptr, 1.0f) != 0) group->Release();
  }
  return section;
}

QorCmdContainer* QorDnDCustomize::GetActionPadContainerAtPosition(const int& line, QorCmdStarter*& starter) {
  starter = nullptr;
  QorCmdContainer* section = GetActionPadContainer(0);
  std::vector<PadLine> lines = PadLines(section);
  if (line < 0 || line >= static_cast<int>(lines.size())) return LastGroup(section);
  starter = lines[static_cast<std::size_t>(line)].starter;
  return lines[static_cast<std::size_t>(line)].group;
}

int QorDnDCustomize::GetHigherGroupIndexInActionPad() {
  QorCmdContainer* section = GetActionPadContainer(0);
  int highest = 0;
  for (QorCmdAccess* node = section ? section->GetChild() : nullptr; node; node = node->GetNext()) {
    const std::string& name = node->GetName().str();
    if (!name.starts_with(GroupPrefix)) continue;
    const char* digits = name.c_str() + std::string_view(GroupPrefix).size();
    char* end = nullptr;
    long number = std::strtol(digits, &end, 10);
    if (end != digits && *end == '\0' && number > highest && number < 1000000)
      highest = static_cast<int>(number);
  }
  return highest;
}

void QorDnDCustomize::ActionPadSelectLineCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (_ap3 && _actionPadList)
    _ap3->SetSensitivity(_actionPadList->GetSelectCount() > 0 ? QorDlgEnable : QorDlgDisable);
}

void QorDnDCustomize::ActionPadAddCommand(QorCommand*, QorNotification*, QorCallbackData) {
  CloseDialog(_commandsList);
  _commandsList = QorSmartPtr<QorCommandsList>(new QorCommandsList(1));
  _commandsList->SetFather(this);
  AddAnalyseNotificationCB(_commandsList.get(), _commandsList->GetDiaOKNotification(),
                           &QorDnDCustomize::ActionPadCommandsListCB, nullptr);
  AddAnalyseNotificationCB(_commandsList.get(), _commandsList->GetWindCloseNotification(),
                           &QorDnDCustomize::CommandsListCancelCB, nullptr);
  AddAnalyseNotificationCB(_commandsList.get(), _commandsList->GetDiaCANCELNotification(),
                           &QorDnDCustomize::CommandsListCancelCB, nullptr);
}

// The commands go before the selected line: before its command, at the end of the group before a separator,
// at the end of the last group without a selection.
void QorDnDCustomize::ActionPadCommandsListCB(QorCommand*, QorNotification*, QorCallbackData data) {
  std::unique_ptr<QorListValQorString> identifiers;
  if (data)
    identifiers = std::make_unique<QorListValQorString>(*static_cast<QorListValQorString*>(data));
  else if (_commandsList && !_commandsList->IsDestructionRequested())
    identifiers = _commandsList->ReturnSelectedNames();
  if (identifiers && !identifiers->IsEmpty() && _actionPadList) {
    const int line = _actionPadList->GetSelectCount() > 0 ? _actionPadList->GetFirstSelect()
                                                          : _actionPadList->GetLineCount();
    QorCmdContainer* section = GetActionPadContainer(1);
    QorCmdStarter* before = nullptr;
    QorCmdContainer* group = section ? GetActionPadContainerAtPosition(line, before) : nullptr;
    if (group)
      for (const QorString& id : *identifiers)
        QorAfrCustomizeServices::AddCommand(section, id, group, before, 1.0f, QorString());
  }
  CloseDialog(_commandsList);
  RefreshActionPad();
  UpdateActionPadList();
}

// Adding first keeps the group that receives the commands alive; each removal then takes only its own
// starter, or a group it leaves empty.
void QorDnDCustomize::MoveActionPadCommands(QorCmdContainer* section, QorCmdAccess* first,
                                            QorCmdContainer* group) {
  std::vector<QorCmdStarter*> moved;
  for (QorCmdAccess* node = first; node; node = node->GetNext())
    if (QorAfrIsShownInActionPad(node)) moved.push_back(static_cast<QorCmdStarter*>(node));
  for (QorCmdStarter* starter : moved) {
    if (QorAfrCustomizeServices::AddCommand(section, starter->GetCommand(), group, nullptr, 1.0f,
                                            QorString()) != 0)
      continue;
    QorAfrCustomizeServices::RemoveCommand(section, starter);
  }
}

void QorDnDCustomize::ActionPadAddSeparator(QorCommand*, QorNotification*, QorCallbackData) {
  auto* group = new QorCmdContainer(
      QorString(GroupPrefix) + QorString::FromInt(GetHigherGroupIndexInActionPad() + 1), 0);
  QorCmdContainer* section = GetActionPadContainer(1);
  const bool selected = _actionPadList && _actionPadList->GetSelectCount() > 0;
  QorCmdStarter* starter = nullptr;
  QorCmdContainer* at = section && selected
                            ? GetActionPadContainerAtPosition(_actionPadList->GetFirstSelect(), starter)
                            : nullptr;
  if (!section || (selected && !at)) {
    group->Release();
  } else if (QorAfrCustomizeServices::AddGroup(section, group, nullptr, at ? at->GetNext() : nullptr, 1.0f) !=
             0) {
    group->Release();
  } else if (starter) {
    MoveActionPadCommands(section, starter, group);
  }
  RefreshActionPad();
  UpdateActionPadList();
}

// From the last selected line to the first, so that the lines still to be handled keep their place. A
// separator line merges the group after it into the group before it.
void QorDnDCustomize::ActionPadRemove(QorCommand*, QorNotification*, QorCallbackData) {
  QorCmdContainer* section = GetActionPadContainer(0);
  if (!_actionPadList || !section || _actionPadList->GetSelectCount() == 0) return;
  std::vector<int> lines = _actionPadList->GetSelect();
  std::sort(lines.begin(), lines.end());
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    QorCmdStarter* starter = nullptr;
    QorCmdContainer* group = GetActionPadContainerAtPosition(*line, starter);
    if (starter) {
      QorAfrCustomizeServices::RemoveCommand(section, starter);
      continue;
    }
    QorCmdAccess* next = group ? group->GetNext() : nullptr;
    while (next && !(AsContainer(next) && QorAfrIsActionPadGroupShown(*AsContainer(next))))
      next = next->GetNext();
    if (!next) continue;
    MoveActionPadCommands(section, next->GetChild(), group);
    // An empty group left behind would keep its separator: it goes.
    for (QorCmdAccess* node = group->GetNext(); node; node = node->GetNext())
      if (QorCmdContainer* empty = AsContainer(node); empty && !empty->GetChild()) {
        QorAfrCustomizeServices::RemoveGroup(section, empty);
        break;
      } else if (empty && QorAfrIsActionPadGroupShown(*empty)) {
        break;
      }
  }
  RefreshActionPad();
  UpdateActionPadList();
}

void QorDnDCustomize::ActionPadRemoveAll(QorCommand*, QorNotification*, QorCallbackData) {
  QorCmdContainer* section = GetActionPadContainer(0);
  std::vector<QorCmdStarter*> local, kept;
  std::vector<QorCmdContainer*> empty;
  for (QorCmdAccess* node = section ? section->GetChild() : nullptr; node; node = node->GetNext()) {
    QorCmdContainer* group = AsContainer(node);
    if (!group) continue;
    if (!group->GetChild()) empty.push_back(group);
    for (QorCmdAccess* child = group->GetChild(); child; child = child->GetNext()) {
      if (!QorAfrIsShownInActionPad(child)) continue;
      auto* starter = static_cast<QorCmdStarter*>(child);
      // The groups of a customised section are marked as holders of local content: the starter tells.
      (starter->IsLocal(0) || starter->IsLocal(1) ? local : kept).push_back(starter);
    }
  }
  QorFrmContext* context = QorFrmContext::GetContext();
  const bool restore = kept.empty() || (context && !context->GetWorkshop() && !context->GetWorkbench());
  if (restore) {
    if (section) section->ClearViews(0);
    QorListPtrQorBaseUnknown removed;
    QorAfrCustomizeServices::RestoreSection(section, removed);
    for (QorBaseUnknown* object : removed)
      if (object) object->Release();
  } else {
    for (auto starter = local.rbegin(); starter != local.rend(); ++starter)
      QorAfrCustomizeServices::RemoveCommand(section, *starter);
    for (auto group = empty.rbegin(); group != empty.rend(); ++group)
      QorAfrCustomizeServices::RemoveGroup(section, *group);
  }
  RefreshActionPad();
  UpdateActionPadList();
  if (!restore) ShowActionPadRemoveAllWarning(kept);
}

// The commands of the application's own action pad stay: the warning names them.
void QorDnDCustomize::ShowActionPadRemoveAllWarning(const std::vector<QorCmdStarter*>& kept) {
  QorMsgCatalog catalog;
  const bool loaded = SUCCEEDED(catalog.LoadMsgCatalog("QorDnDCustomize"));
  auto message = [&](const char* key) {
    return loaded ? catalog.GetCatalogMsg(key).BuildMessage() : QorUnicodeString();
  };
  QorUnicodeString text = message("ActionPadRemoveAllWarning.Message");
  for (QorCmdStarter* starter : kept)
    if (QorCommandHeader* header = starter->GetHeader(0)) text += header->GetTitle() + "\n\n";
  text += message("ActionPadRemoveAllWarning.Message2");
  auto* box = new QorDlgNotify(this, "APRemoveAllWarning", RemoveAllWarningStyle);
  box->DisplayBlocked(text, message("ntfWarning.Title"));
  box->SetVisibility(QorDlgHide);
  box->RequestDelayedDestruction();
}

void QorDnDCustomize::ActionPadDragCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  if (dynamic_cast<QorDlgDropNotification*>(notification)) {
    ActionPadDropCB(notification);
    return;
  }
  if (!dynamic_cast<QorDlgDragButtonNotification*>(notification) || !_actionPadList) return;
  if (_actionPadList->GetSelectCount() == 0) return;
  std::vector<int> lines = _actionPadList->GetSelect();
  std::sort(lines.begin(), lines.end());
  _draggedLines = QorRawCollint();
  for (int line : lines) _draggedLines.Append(line);
  // The drag carries a command identifier, which a toolbar takes as well.
  QorCmdStarter* starter = nullptr;
  GetActionPadContainerAtPosition(lines.front(), starter);
  QorUnicodeString carried =
      starter ? QorUnicodeString(starter->GetCommand()) : _actionPadList->GetLine(lines.front());
  QorOpenDrag();
  QorSetDrag(QorAdopt(new QorTextTempo(carried)).get(), CommandBindNativeFormat());
  QorCloseDrag(0);
  QorApplication::MainApplication()->StartDrag(QorGetSystemDrag(), 2);
}

void QorDnDCustomize::ActionPadDropCB(QorNotification* notification) {
  TraViewToolBars.TraPutLN("QorDnDCustomize::DragTrashCB");
  QorApplication::MainApplication()->SetDropEffect(2);
  auto* drop = dynamic_cast<QorDlgDropNotification*>(notification);
  if (!drop || drop->GetTargetWidget() != _actionPadList || drop->GetSourceWidget() != _actionPadList) return;
  int x = 0, y = 0;
  drop->GetPoint(x, y);
  int target = _actionPadList->GetLineCount();
  for (int line = 0; line < _actionPadList->GetLineCount(); ++line) {
    QorDlgRect rect;
    if (SUCCEEDED(_actionPadList->GetItemRect(line, rect)) && rect.Contains(x, y)) {
      target = line;
      break;
    }
  }
  QorCmdContainer* section = GetActionPadContainer(0);
  std::vector<QorCmdStarter*> dragged;
  for (int line : _draggedLines) {
    QorCmdStarter* starter = nullptr;
    GetActionPadContainerAtPosition(line, starter);
    // A line dropped on the line right after it is where it goes already.
    if (starter && line + 1 != target) dragged.push_back(starter);
  }
  // Dropped on one of the lines it moves, the drag goes before the first line after them that stays.
  QorCmdStarter* before = nullptr;
  QorCmdContainer* group = GetActionPadContainerAtPosition(target, before);
  while (before && std::find(dragged.begin(), dragged.end(), before) != dragged.end()) {
    QorCmdAccess* next = before->GetNext();
    while (next && !QorAfrIsShownInActionPad(next)) next = next->GetNext();
    before = static_cast<QorCmdStarter*>(next);
  }
  if (section && group)
    for (QorCmdStarter* starter : dragged) {
      if (QorAfrCustomizeServices::AddCommand(section, starter->GetCommand(), group, before, 1.0f,
                                              QorString()) != 0)
        continue;
      QorAfrCustomizeServices::RemoveCommand(section, starter);
    }
  _draggedLines = QorRawCollint();
  RefreshActionPad();
  UpdateActionPadList();
}

// The remove-commands dialog of the Customize dialog's Toolbars page (docs/toolbar-commands-list.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorToolbarCommandsList"

#include "QorToolbarCommandsList.h"

#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotification.h"

QOR_IMPLEMENT_CLASS(QorToolbarCommandsList, QorDlgDialog, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

QorCommandHeader* HeaderOf(const QorString& id) {
  return QorCommandHeader::GetHeaderFromList(id, 1);
}

// A classic toolbar holds its starters directly: the user's copies of one, and the toolbars the user makes,
// say so by "AfrDialogRepType", the frame's own by an empty type.
bool IsClassicToolbar(const QorCmdContainer* toolbar) {
  const QorString& type = toolbar->GetRepresentationType();
  return type.IsEmpty() || type == "AfrDialogRepType";
}

constexpr int ListWidth = 15;
constexpr int ListLines = 12;

}  // namespace

QorToolbarCommandsList::QorToolbarCommandsList(QorCmdContainer* toolbar)
    : QorDlgDialog(MainWindow(), "Toolbar_list_of_commands", Style), _toolbar(toolbar) {
  if (!toolbar) return;
  _commandSelector = new QorDlgSelectorList(this, "ToolbarListOfCommands", 0x40000);
  _commandSelector->SetVisibleTextWidth(ListWidth);
  _commandSelector->SetVisibleLineCount(ListLines);
  CollectCommands(toolbar);
  FillList();

  auto* helpContainer = new QorDlgContainer(this, "HelpContainer", 0);
  helpContainer->SetRectDimensions(1, 1, 50, 50);
  _helpText = new QorDlgLabel(helpContainer, "HelpText", 0);
  _helpText->SetTitle(QorUnicodeString());
  // The list takes what the dialog gains in height; the help keeps its place below, between the same edges.
  _commandSelector->SetAttachment(QorDlgSide::Top, 0, QorDlgAttachFixed);
  _commandSelector->SetAttachment(QorDlgSide::Bottom, 1, QorDlgAttachStretch);
  _commandSelector->SetAttachment(QorDlgSide::Left, 0, QorDlgAttachFixed);
  _commandSelector->SetAttachment(QorDlgSide::Right, 1, QorDlgAttachStretch);
  helpContainer->SetAttachment(QorDlgSide::Top, 1, QorDlgAttachStretch);
  helpContainer->SetAttachment(QorDlgSide::Bottom, 2, QorDlgAttachStretch);
  helpContainer->SetAttachment(QorDlgSide::Left, 0, QorDlgAttachFixed);
  helpContainer->SetAttachment(QorDlgSide::Right, 1, QorDlgAttachStretch);

  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorToolbarCommandsList::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorToolbarCommandsList::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorToolbarCommandsList::OKCB, nullptr);
  AddAnalyseNotificationCB(_commandSelector, _commandSelector->GetListActivateNotification(),
                           &QorToolbarCommandsList::OKCB, nullptr);
  AddAnalyseNotificationCB(_commandSelector, _commandSelector->GetListSelectNotification(),
                           &QorToolbarCommandsList::SelectCB, nullptr);
  // Nothing to confirm until a line is chosen.
  if (QorDlgPushButton* ok = GetOKButton()) ok->SetSensitivity(QorDlgDisable);
  SetVisibility(QorDlgShow);
}

QorToolbarCommandsList::~QorToolbarCommandsList() = default;

// The base walks the meta-classes from this class: level 1 is already the class it derives from.
QorString QorToolbarCommandsList::GetResourceFilename(int level) const {
  return level <= 0 ? QorString("QorToolbarCommandsList") : QorDlgDialog::GetResourceFilename(level);
}

// A classic toolbar lists every command it holds, hidden starters included: the user may take away a
// command the toolbar keeps out of sight. A ghost starter holds no command: it marks one already taken away.
void QorToolbarCommandsList::CollectCommands(QorCmdContainer* toolbar) {
  if (!IsClassicToolbar(toolbar)) {
    QorAfrCustomizePrivateServices::GetAllComandsOfSection(toolbar, _commands, 1);
    return;
  }
  for (QorCmdAccess* child = toolbar->GetChild(); child; child = child->GetNext()) {
    auto* starter = dynamic_cast<QorCmdStarter*>(child);
    if (starter && !dynamic_cast<QorCmdGhostStarter*>(child)) _commands.Append(starter->GetCommand());
  }
}

// A command without a header has no title to show: it leaves the identifiers too, so that line i still
// names the command of entry i + 1.
void QorToolbarCommandsList::FillList() {
  QorListValQorString shown;
  for (const QorString& id : _commands) {
    QorCommandHeader* header = HeaderOf(id);
    if (!header) continue;
    shown.Append(id);
    _commandSelector->SetLine(header->GetTitle(), -1, QorDlgLineAppend);
  }
  _commands = shown;
}

void QorToolbarCommandsList::SelectCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_commandSelector && QorSysCheckFailure("ExpressionCheck:_commandSelector", QOR_SOURCE_PATH, __LINE__))
    return;
  if (QorDlgPushButton* ok = GetOKButton()) ok->SetSensitivity(QorDlgEnable);
  const std::vector<int>& selected = _commandSelector->GetSelect();
  if (selected.empty() || !_helpText) return;
  QorCommandHeader* header = HeaderOf(_commands[selected.front() + 1]);
  _helpText->SetTitle(header ? header->GetHelp() : QorUnicodeString());
}

// The father subscribes to this dialog's OK notification: a double click reaches it as an OK as well.
void QorToolbarCommandsList::OKCB(QorCommand*, QorNotification* notification, QorCallbackData) {
  if (QorDlgPushButton* ok = GetOKButton()) ok->SetSensitivity(QorDlgEnable);
  QorCommand* father = GetFather();
  if (!father) return;
  if (dynamic_cast<QorDlgDiaOKNotification*>(notification)) {
    SendNotification(father, notification);
    return;
  }
  SendNotification(father, QorAdopt(new QorDlgDiaOKNotification).get());
}

void QorToolbarCommandsList::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
}

std::unique_ptr<QorListValQorString> QorToolbarCommandsList::GetSelectedCommands() const {
  auto selection = std::make_unique<QorListValQorString>();
  if (!_commandSelector) return selection;
  for (int line : _commandSelector->GetSelect()) {
    if (line + 1 > _commands.Size()) continue;
    if (QorCommandHeader* header = HeaderOf(_commands[line + 1])) selection->Append(header->GetID());
  }
  return selection;
}

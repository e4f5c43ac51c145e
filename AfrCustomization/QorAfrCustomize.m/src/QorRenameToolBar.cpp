// The Rename toolbar dialog (docs/toolbar-dialogs.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorRenameToolBar"

#include "QorRenameToolBar.h"

#include <algorithm>

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizeModule.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDlgControls.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"

QOR_IMPLEMENT_CLASS(QorRenameToolBar, QorFrmDialog, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

QorDnDCustomize* OpenCustomizeDialog() {
  return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
}

// A toolbar title this short still leaves room to type a longer one.
constexpr int MinimumNameWidth = 12;

}  // namespace

QorRenameToolBar::QorRenameToolBar() : QorFrmDialog(MainWindow(), "RenameToolBar", Style) {
  RequestStatusChange(QorCmdRequestStart);
  _frame = l_QorApplicationFrame::GetFrame();
  (new QorDlgLabel(this, "NewNameLabel", 0))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyLeft);
  _newName = new QorDlgEditor(this, "NewName", 0);
  _newName->SetGridConstraints(0, 1, 1, 1, QorDlgJustifyFill);
  QorUnicodeString title;
  if (QorCurrentContainer) {
    title = QorCurrentContainer->GetTitle();
    _newName->SetText(title);
  }
  _newName->SetVisibleTextWidth(std::max(title.GetLengthInChar(), MinimumNameWidth));
  SetTitle(QorMsgCatalog::BuildMessage("QorRenameToolBar", "RenameTitle", &title, 1, "Rename {1}"));
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorRenameToolBar::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorRenameToolBar::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorRenameToolBar::CancelCB, nullptr);
  SetVisibility(QorDlgShow);
}

QorRenameToolBar::~QorRenameToolBar() {
  if (QorDnDCustomize* customize = OpenCustomizeDialog()) customize->UpdatePages();
}

QorString QorRenameToolBar::GetResourceFilename(int level) const {
  // Past its own file, the files of the dialog classes it derives from, the nearest first.
  return level <= 0 ? QorString("QorRenameToolBar") : QorFrmDialog::GetResourceFilename(level);
}

int QorRenameToolBar::Activate(QorCommand*, QorNotification*) {
  SetSensitivity(QorDlgEnable);
  return 0;
}

// Ending the command lets a header that started the dialog release it; the end calls Cancel again, which then
// takes the dialog away.
int QorRenameToolBar::Cancel(QorCommand*, QorNotification*) {
  if (GetState() != QorCommandState::Ended) return RequestStatusChange(QorCmdRequestEnd);
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
  return 0;
}

void QorRenameToolBar::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  Cancel(nullptr, nullptr);
}

void QorRenameToolBar::OKCB(QorCommand*, QorNotification*, QorCallbackData data) {
  if (!_newName) {
    QorSysCheckFailure("ExpressionCheck:_newName", QOR_SOURCE_PATH, __LINE__);
    return;
  }
  QorUnicodeString title = data ? *static_cast<QorUnicodeString*>(data) : _newName->GetText();
  // The Customize dialog lists every toolbar the user may reach: a title among them, the toolbar's own
  // included, would make two lines the page cannot tell apart.
  QorDnDCustomize* customize = OpenCustomizeDialog();
  if (customize && customize->NbOccurToolBarName(title) >= 1) {
    ShowRenameError(title);
    return;
  }
  if (QorCmdContainer* toolbar = QorCurrentContainer) {
    QorAfrCustomizeServices::RenameSection(toolbar, title);
    // Looked up once renamed: a standard toolbar has then become the user's copy, the one on screen.
    QorCmdContainer *section = nullptr, *globalSection = nullptr;
    QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(toolbar, section, globalSection);
    if (!QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() && globalSection && _frame)
      globalSection->FillViews(_frame->GetApplicationDocument());
  }
  Cancel(nullptr, nullptr);
}

void QorRenameToolBar::ShowRenameError(const QorUnicodeString& title) {
  QorMsgCatalog catalog;
  if (FAILED(catalog.LoadMsgCatalog("QorRenameToolBar"))) return;
  QorMsg message = catalog.GetCatalogMsg("RenameErrorText");
  auto* box = new QorDlgNotify(this, "RenameError", 0x10100200);
  box->SetText(message.IsEmpty() ? QorUnicodeString("?") : message.BuildMessage(&title, 1));
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorRenameToolBar::NotifyModeCB, nullptr);
  box->SetVisibility(QorDlgShow);
}

void QorRenameToolBar::NotifyModeCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* box = dynamic_cast<QorDlgNotify*>(sender);
  if (!box) return;
  RemoveAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorRenameToolBar::NotifyModeCB);
  box->RequestDelayedDestruction();
}

// The main window holds the reference the dialog is made with; the header that starts the command holds the
// one answered here until the dialog ends.
QorBaseUnknown* fctCreateQorRenameToolBar(void*) {
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  auto* dialog = new QorRenameToolBar;
  dialog->AddRef();
  return dialog;
}

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrFolderOpenPanelDlg"

#include "QorAfrFolderOpenPanelDlg.h"

#include <new>

#include "QorAfrOpenPanelSupport.h"
#include "QorInteractiveApplication.h"

namespace {

constexpr const char* ClassName = "QorAfrFolderOpenPanelDlg";

const QorAfrFolderOpenPanelDlg& Panel(const QorAfrModelView& view) {
  return static_cast<const QorAfrFolderOpenPanelDlg&>(view);
}

QorAfrFolderOpenPanelDlg& Panel(QorAfrModelView& view) {
  return static_cast<QorAfrFolderOpenPanelDlg&>(view);
}

int GetVisibility(const QorAfrModelView& view) {
  return Panel(view).GetVisibility() ? 1 : 0;
}

void SetVisibility(QorAfrModelView& view, int visible) {
  Panel(view).SetVisibility(visible != 0);
}

QorUnicodeString GetDirectory(const QorAfrModelView& view) {
  return Panel(view).GetDirectory();
}

void SetDirectory(QorAfrModelView& view, const QorUnicodeString& value) {
  Panel(view).SetDirectory(value);
}

QorUnicodeString GetTitle(const QorAfrModelView& view) {
  return Panel(view).GetTitle();
}

void SetTitle(QorAfrModelView& view, const QorUnicodeString& value) {
  Panel(view).SetTitle(value);
}

QorSYPEvent* HandleEventOf(QorAfrModelView& view) {
  return Panel(view).HandleEvent();
}

QorAfrModelView* CreatePanel() {
  return new (std::nothrow) QorAfrFolderOpenPanelDlg();
}

}  // namespace

QorBaseUnknown* fctCreateQorAfrFolderOpenPanelDlgSYPMetaClassBuilder(void*) {
  auto* builder = new (std::nothrow) QorSYPMetaClassBuilder(ClassName, "AfrCustomization");
  if (!builder) return nullptr;
  builder->SetProperties_int("Visibility", "bool", &GetVisibility, &SetVisibility);
  builder->SetProperties_QorUnicodeString("Directory", &GetDirectory, &SetDirectory);
  builder->SetProperties_QorUnicodeString("Title", &GetTitle, &SetTitle);
  builder->SetEvents("HandleEvent", &HandleEventOf);
  builder->CreateMetaClass(&CreatePanel, "QorAfrModelView");
  return builder;
}

QorAfrFolderOpenPanelDlg::QorAfrFolderOpenPanelDlg() : QorAfrModelView(nullptr, QorString()) {
  QorAfrFolderOpenPanelDlg::BuildDialog();
}

QorAfrFolderOpenPanelDlg::~QorAfrFolderOpenPanelDlg() {
  QorAfrFolderOpenPanelDlg::ReleaseDialog();
}

const QorMetaObject* QorAfrFolderOpenPanelDlg::GetMetaObject() const {
  const QorSYPMetaClass* meta = QorSYPMetaClass::Find(ClassName);
  return meta ? meta->GetClass() : QorAfrModelView::MetaObject();
}

QorAfrModelView* QorAfrFolderOpenPanelDlg::BuildDialog() {
  if (GetDialog()) return nullptr;
  auto* dialog = new QorDlgFile(QorApplication::MainApplication(), ClassName, Style);
  dialog->SetFather(this);
  if (_dialog) _dialog->Release();
  _dialog = dialog->GetComponentWeakRef();
  AddAnalyseNotificationCB(dialog, dialog->GetDiaOKNotification(), &QorAfrFolderOpenPanelDlg::OKCB, nullptr);
  AddAnalyseNotificationCB(dialog, dialog->GetDiaCANCELNotification(), &QorAfrFolderOpenPanelDlg::CancelCB,
                           nullptr);
  // The close box is the user's cancel too: the view must hear that the dialog went.
  AddAnalyseNotificationCB(dialog, dialog->GetWindCloseNotification(), &QorAfrFolderOpenPanelDlg::CancelCB,
                           nullptr);
  SetChild(dialog);
  // A dialog built again shows what the properties say, not an empty dialog behind them.
  ApplyAll(*dialog);
  return this;
}

void QorAfrFolderOpenPanelDlg::ReleaseDialog() {
  if (QorDlgFile* dialog = GetDialog()) dialog->RequestDelayedDestruction();
  if (_dialog) _dialog->Release();
  _dialog = nullptr;
  SetChild(nullptr);
}

QorDlgFile* QorAfrFolderOpenPanelDlg::GetDialog() const {
  return QorAfrPanelDialog(_dialog);
}

void QorAfrFolderOpenPanelDlg::SetDirectory(const QorUnicodeString& directory) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || directory == _directory) return;
  _directory = directory;
  dialog->SetDirectory(_directory);
  Announce("Directory");
}

void QorAfrFolderOpenPanelDlg::SetTitle(const QorUnicodeString& title) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || title == _title) return;
  _title = title;
  dialog->SetTitle(_title);
  Announce("Title");
}

void QorAfrFolderOpenPanelDlg::SetVisibility(bool visible) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || visible == _visibility) return;
  _visibility = visible;
  dialog->SetVisibility(_visibility ? QorDlgShow : QorDlgHide);
  Announce("Visibility");
}

void QorAfrFolderOpenPanelDlg::ApplyAll(QorDlgFile& dialog) const {
  if (!_directory.IsEmpty()) dialog.SetDirectory(_directory);
  if (!_title.IsEmpty()) dialog.SetTitle(_title);
  if (_visibility) dialog.SetVisibility(QorDlgShow);
}

void QorAfrFolderOpenPanelDlg::Announce(const char* property) {
  QorAfrAnnouncePanelProperty(*this, property, QOR_SOURCE_PATH);
}

QorSYPEvent* QorAfrFolderOpenPanelDlg::HandleEvent() {
  static QorSmartPtr<QorSYPEvent> event;
  if (!event) event = QorAdopt(QorAfrMakePanelEvent(*this, QOR_SOURCE_PATH));
  return event.get();
}

void QorAfrFolderOpenPanelDlg::OKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || sender != dialog) return;
  QorAfrReportPanelAnswer(*this, HandleEvent(), *dialog);
  ReleaseDialog();
}

void QorAfrFolderOpenPanelDlg::CancelCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || sender != dialog) return;
  QorAfrReportPanelCancel(*this, HandleEvent());
  ReleaseDialog();
}

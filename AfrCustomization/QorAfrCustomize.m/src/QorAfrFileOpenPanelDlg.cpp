#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrFileOpenPanelDlg"

#include "QorAfrFileOpenPanelDlg.h"

#include <new>
#include <vector>

#include "QorAfrOpenPanelSupport.h"
#include "QorInteractiveApplication.h"

namespace {

constexpr const char* ClassName = "QorAfrFileOpenPanelDlg";

const QorAfrFileOpenPanelDlg& Panel(const QorAfrModelView& view) {
  return static_cast<const QorAfrFileOpenPanelDlg&>(view);
}

QorAfrFileOpenPanelDlg& Panel(QorAfrModelView& view) {
  return static_cast<QorAfrFileOpenPanelDlg&>(view);
}

QorBaseUnknown* GetFilterExt(const QorAfrModelView& view) {
  return QorBoxingOfQorListOfQorUnicodeString::Box(Panel(view).GetFilterExt());
}

void SetFilterExt(QorAfrModelView& view, QorBaseUnknown* boxed) {
  QorListOfQorUnicodeString filter;
  if (QorBoxingOfQorListOfQorUnicodeString::Unbox(boxed, filter)) Panel(view).SetFilterExt(filter);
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

QorUnicodeString GetFileName(const QorAfrModelView& view) {
  return Panel(view).GetFileName();
}

void SetFileName(QorAfrModelView& view, const QorUnicodeString& value) {
  Panel(view).SetFileName(value);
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
  return new (std::nothrow) QorAfrFileOpenPanelDlg();
}

}  // namespace

QorBaseUnknown* fctCreateQorAfrFileOpenPanelDlgSYPMetaClassBuilder(void*) {
  auto* builder = new (std::nothrow) QorSYPMetaClassBuilder(ClassName, "AfrCustomization");
  if (!builder) return nullptr;
  builder->SetProperties("FilterExt", "QorListOfQorUnicodeString", &GetFilterExt, &SetFilterExt);
  builder->SetProperties_int("Visibility", "bool", &GetVisibility, &SetVisibility);
  builder->SetProperties_QorUnicodeString("Directory", &GetDirectory, &SetDirectory);
  builder->SetProperties_QorUnicodeString("FileName", &GetFileName, &SetFileName);
  builder->SetProperties_QorUnicodeString("Title", &GetTitle, &SetTitle);
  builder->SetEvents("HandleEvent", &HandleEventOf);
  builder->CreateMetaClass(&CreatePanel, "QorAfrModelView");
  return builder;
}

QorAfrFileOpenPanelDlg::QorAfrFileOpenPanelDlg() : QorAfrModelView(nullptr, QorString()) {
  QorAfrFileOpenPanelDlg::BuildDialog();
}

QorAfrFileOpenPanelDlg::~QorAfrFileOpenPanelDlg() {
  QorAfrFileOpenPanelDlg::ReleaseDialog();
}

const QorMetaObject* QorAfrFileOpenPanelDlg::GetMetaObject() const {
  const QorSYPMetaClass* meta = QorSYPMetaClass::Find(ClassName);
  return meta ? meta->GetClass() : QorAfrModelView::MetaObject();
}

QorAfrModelView* QorAfrFileOpenPanelDlg::BuildDialog() {
  if (GetDialog()) return nullptr;
  auto* dialog = new QorDlgFile(QorApplication::MainApplication(), ClassName, Style);
  dialog->SetFather(this);
  if (_dialog) _dialog->Release();
  _dialog = dialog->GetComponentWeakRef();
  AddAnalyseNotificationCB(dialog, dialog->GetDiaOKNotification(), &QorAfrFileOpenPanelDlg::OKCB, nullptr);
  AddAnalyseNotificationCB(dialog, dialog->GetDiaCANCELNotification(), &QorAfrFileOpenPanelDlg::CancelCB,
                           nullptr);
  // The close box is the user's cancel too: the view must hear that the dialog went.
  AddAnalyseNotificationCB(dialog, dialog->GetWindCloseNotification(), &QorAfrFileOpenPanelDlg::CancelCB,
                           nullptr);
  SetChild(dialog);
  // A dialog built again shows what the properties say, not an empty dialog behind them.
  ApplyAll(*dialog);
  return this;
}

void QorAfrFileOpenPanelDlg::ReleaseDialog() {
  if (QorDlgFile* dialog = GetDialog()) dialog->RequestDelayedDestruction();
  if (_dialog) _dialog->Release();
  _dialog = nullptr;
  SetChild(nullptr);
}

QorDlgFile* QorAfrFileOpenPanelDlg::GetDialog() const {
  return QorAfrPanelDialog(_dialog);
}

void QorAfrFileOpenPanelDlg::SetDirectory(const QorUnicodeString& directory) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || directory == _directory) return;
  _directory = directory;
  dialog->SetDirectory(_directory);
  Announce("Directory");
}

void QorAfrFileOpenPanelDlg::SetFileName(const QorUnicodeString& fileName) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || fileName == _fileName) return;
  _fileName = fileName;
  dialog->SetFileName(_fileName);
  Announce("FileName");
}

void QorAfrFileOpenPanelDlg::SetTitle(const QorUnicodeString& title) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || title == _title) return;
  _title = title;
  dialog->SetTitle(_title);
  Announce("Title");
}

void QorAfrFileOpenPanelDlg::SetVisibility(bool visible) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || visible == _visibility) return;
  _visibility = visible;
  dialog->SetVisibility(_visibility ? QorDlgShow : QorDlgHide);
  Announce("Visibility");
}

void QorAfrFileOpenPanelDlg::SetFilterExt(const QorListOfQorUnicodeString& filter) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || filter == _filter) return;
  _filter = filter;
  ApplyFilter(*dialog);
  Announce("FilterExt");
}

void QorAfrFileOpenPanelDlg::ApplyFilter(QorDlgFile& dialog) const {
  if (_filter.Size() % 2 != 0) return;
  std::vector<QorUnicodeString> labels;
  std::vector<QorString> patterns;
  for (int i = 1; i < _filter.Size(); i += 2) {
    labels.push_back(_filter[i]);
    patterns.push_back(_filter[i + 1].ConvertToChar());
  }
  dialog.SetFilterStrings(labels.data(), patterns.data(), _filter.Size() / 2);
}

void QorAfrFileOpenPanelDlg::ApplyAll(QorDlgFile& dialog) const {
  if (!_directory.IsEmpty()) dialog.SetDirectory(_directory);
  if (!_fileName.IsEmpty()) dialog.SetFileName(_fileName);
  if (!_title.IsEmpty()) dialog.SetTitle(_title);
  if (!_filter.IsEmpty()) ApplyFilter(dialog);
  if (_visibility) dialog.SetVisibility(QorDlgShow);
}

void QorAfrFileOpenPanelDlg::Announce(const char* property) {
  QorAfrAnnouncePanelProperty(*this, property, QOR_SOURCE_PATH);
}

QorSYPEvent* QorAfrFileOpenPanelDlg::HandleEvent() {
  static QorSmartPtr<QorSYPEvent> event;
  if (!event) event = QorAdopt(QorAfrMakePanelEvent(*this, QOR_SOURCE_PATH));
  return event.get();
}

void QorAfrFileOpenPanelDlg::OKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || sender != dialog) return;
  QorAfrReportPanelAnswer(*this, HandleEvent(), *dialog);
  ReleaseDialog();
}

void QorAfrFileOpenPanelDlg::CancelCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || sender != dialog) return;
  QorAfrReportPanelCancel(*this, HandleEvent());
  ReleaseDialog();
}

/*
 * Keeps the properties of an open panel apart from the dialog that shows them, so they outlast it.
 * Setters pass each change through Mirror; BuildDialog makes a dialog and applies the stored
 * values to it. When the user answers or cancels, the callback reports through the event shared by
 * the panel's class and then releases the dialog. BuildDialog can make a new one afterwards.
 */
#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrOpenPanelDlg"

#include "QorAfrOpenPanelDlg.h"

#include <map>

#include "QorAfrOpenPanelSupport.h"
#include "QorInteractiveApplication.h"

namespace {

const QorAfrOpenPanelDlg& Panel(const QorAfrModelView& view) {
  return static_cast<const QorAfrOpenPanelDlg&>(view);
}

QorAfrOpenPanelDlg& Panel(QorAfrModelView& view) {
  return static_cast<QorAfrOpenPanelDlg&>(view);
}

int VisibilityOf(const QorAfrModelView& view) {
  return Panel(view).GetVisibility() ? 1 : 0;
}

// The property is declared bool but travels as an int: any nonzero value means visible, and
// VisibilityOf gives back just 0 or 1.
void SetVisibilityOf(QorAfrModelView& view, int visible) {
  Panel(view).SetVisibility(visible != 0);
}

QorUnicodeString DirectoryOf(const QorAfrModelView& view) {
  return Panel(view).GetDirectory();
}

void SetDirectoryOf(QorAfrModelView& view, const QorUnicodeString& value) {
  Panel(view).SetDirectory(value);
}

QorUnicodeString TitleOf(const QorAfrModelView& view) {
  return Panel(view).GetTitle();
}

void SetTitleOf(QorAfrModelView& view, const QorUnicodeString& value) {
  Panel(view).SetTitle(value);
}

QorSYPEvent* HandleEventOf(QorAfrModelView& view) {
  return Panel(view).HandleEvent();
}

// The event of each panel class, by class name: the panels of one class share it, whose owner is that class.
std::map<QorString, QorSmartPtr<QorSYPEvent>>& EventsByClass() {
  static std::map<QorString, QorSmartPtr<QorSYPEvent>> events;
  return events;
}

}  // namespace

void QorAfrOpenPanelDlg::AddVisibility(QorSYPMetaClassBuilder& builder) {
  builder.SetProperties_int("Visibility", "bool", &VisibilityOf, &SetVisibilityOf);
}

void QorAfrOpenPanelDlg::AddDirectory(QorSYPMetaClassBuilder& builder) {
  builder.SetProperties_QorUnicodeString("Directory", &DirectoryOf, &SetDirectoryOf);
}

void QorAfrOpenPanelDlg::AddTitle(QorSYPMetaClassBuilder& builder) {
  builder.SetProperties_QorUnicodeString("Title", &TitleOf, &SetTitleOf);
}

void QorAfrOpenPanelDlg::AddHandleEvent(QorSYPMetaClassBuilder& builder) {
  builder.SetEvents("HandleEvent", &HandleEventOf);
}

QorAfrOpenPanelDlg::QorAfrOpenPanelDlg(const char* className, QorDlgStyle style, const char* source)
    : QorAfrModelView(nullptr, QorString()), _className(className), _style(style), _source(source) {}

QorAfrOpenPanelDlg::~QorAfrOpenPanelDlg() {
  // Named with its class, so the call is bound to this version whatever a derived class may
  // define.
  QorAfrOpenPanelDlg::ReleaseDialog();
}

const QorMetaObject* QorAfrOpenPanelDlg::GetMetaObject() const {
  const QorSYPMetaClass* meta = QorSYPMetaClass::Find(_className);
  // Until a metaclass is found under the class name, the view passes for a plain QorAfrModelView.
  return meta ? meta->GetClass() : QorAfrModelView::MetaObject();
}

// Returns null, changing nothing, while a dialog is still alive; otherwise returns this panel.
QorAfrModelView* QorAfrOpenPanelDlg::BuildDialog() {
  if (GetDialog()) return nullptr;
  auto* dialog = new QorDlgFile(QorApplication::MainApplication(), _className, _style);
  dialog->SetFather(this);
  // A weak reference can remain after its dialog is gone, so the old one is given up before being
  // replaced.
  if (_dialog) _dialog->Release();
  _dialog = dialog->GetComponentWeakRef();
  AddAnalyseNotificationCB(dialog, dialog->GetDiaOKNotification(), &QorAfrOpenPanelDlg::OKCB, nullptr);
  AddAnalyseNotificationCB(dialog, dialog->GetDiaCANCELNotification(), &QorAfrOpenPanelDlg::CancelCB,
                           nullptr);
  // The close box is the user's cancel too: the view must hear that the dialog went.
  AddAnalyseNotificationCB(dialog, dialog->GetWindCloseNotification(), &QorAfrOpenPanelDlg::CancelCB,
                           nullptr);
  SetChild(dialog);
  // A dialog built again shows what the properties say, not an empty dialog behind them.
  ApplyAll(*dialog);
  return this;
}

// The dialog is fetched through the weak reference, so that must be released last. Destruction is
// only requested, because this also runs inside the dialog's own callbacks, which still have to
// return. Calling it again without a dialog does no harm.
void QorAfrOpenPanelDlg::ReleaseDialog() {
  if (QorDlgFile* dialog = GetDialog()) dialog->RequestDelayedDestruction();
  if (_dialog) _dialog->Release();
  _dialog = nullptr;
  SetChild(nullptr);
}

QorDlgFile* QorAfrOpenPanelDlg::GetDialog() const {
  return QorAfrPanelDialog(_dialog);
}

void QorAfrOpenPanelDlg::SetDirectory(const QorUnicodeString& directory) {
  Mirror(_directory, directory, "Directory", [this](QorDlgFile& dialog) { dialog.SetDirectory(_directory); });
}

void QorAfrOpenPanelDlg::SetTitle(const QorUnicodeString& title) {
  Mirror(_title, title, "Title", [this](QorDlgFile& dialog) { dialog.SetTitle(_title); });
}

void QorAfrOpenPanelDlg::SetVisibility(bool visible) {
  Mirror(_visibility, visible, "Visibility",
         [this](QorDlgFile& dialog) { dialog.SetVisibility(_visibility ? QorDlgShow : QorDlgHide); });
}

// Empty texts are not applied, which leaves the dialog's own defaults in place. Nothing is hidden
// here either: a false visibility just means the dialog is not shown.
void QorAfrOpenPanelDlg::ApplyAll(QorDlgFile& dialog) const {
  if (!_directory.IsEmpty()) dialog.SetDirectory(_directory);
  if (!_title.IsEmpty()) dialog.SetTitle(_title);
  ApplyOwnProperties(dialog);
  // Last, so that the dialog is shown as it is meant to be.
  if (_visibility) dialog.SetVisibility(QorDlgShow);
}

void QorAfrOpenPanelDlg::Announce(const char* property) {
  QorAfrAnnouncePanelProperty(*this, property, _source);
}

QorSYPEvent* QorAfrOpenPanelDlg::HandleEvent() {
  // The first request for a class name creates an empty entry, filled just below; later panels of
  // that class get the same event. The map keeps its reference, and callers receive a plain
  // pointer.
  QorSmartPtr<QorSYPEvent>& event = EventsByClass()[_className];
  if (!event) event = QorAdopt(QorAfrMakePanelEvent(*this, _source));
  return event.get();
}

void QorAfrOpenPanelDlg::OKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = GetDialog();
  // Ignores a notification from anything but the current dialog, such as one already replaced.
  if (!dialog || sender != dialog) return;
  // Must precede the release, since the report reads the user's answer from the dialog.
  QorAfrReportPanelAnswer(*this, HandleEvent(), *dialog);
  ReleaseDialog();
}

void QorAfrOpenPanelDlg::CancelCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  QorDlgFile* dialog = GetDialog();
  if (!dialog || sender != dialog) return;
  QorAfrReportPanelCancel(*this, HandleEvent());
  ReleaseDialog();
}

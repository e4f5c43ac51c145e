/*
 * Reports the outcome of a panel's file or folder dialog as notifications dispatched by the panel,
 * and announces the panel's property changes. The caller makes an event first, then passes it on
 * with the dialog's answer or a cancel; both routes wrap it with a list of paths in one arguments
 * object. No state is kept here between calls.
 */
#include "QorAfrOpenPanelSupport.h"

#include "QorDiagnostics.h"

namespace {

void Report(QorAfrModelView& panel, QorSYPEvent* event, QorSYPObjectList paths, const char* name) {
  // QorAfrMakePanelEvent returns null after its own check report, so a missing event is passed
  // over here without a second one.
  if (!event) return;
  QorSmartPtr<QorCAfrListSYPEventArgs> arguments =
      QorAdopt(new QorCAfrListSYPEventArgs(event, std::move(paths), name, -1, nullptr, 0));
  panel.Dispatch(arguments.get());
}

}  // namespace

void QorAfrAnnouncePanelProperty(QorAfrModelView& panel, const QorString& property, const char* source) {
  auto introspectable = QorQuery<QorISYPIntrospectable>(&panel, IID_QorISYPIntrospectable);
  auto* adapter = dynamic_cast<QorSYPIntrospectableAdapter*>(introspectable.get());
  if (!adapter) {
    QorSysCheckFailure("Bad Introspectable implementation!", source, __LINE__);
    return;
  }
  adapter->DispatchModifyProperty(property);
}

QorSYPEvent* QorAfrMakePanelEvent(QorAfrModelView& panel, const char* source) {
  QorSYPEventFactory* pEventFactory = panel.GetEventFactory();
  if (!pEventFactory) {
    Check_Pointer_Failed__("pEventFactory", source, __LINE__);
    return nullptr;
  }
  return pEventFactory->NewEvent("HandleEvent", 1, QorCAfrListSYPEventArgs::MetaObject(),
                                 panel.GetMetaObject());
}

void QorAfrReportPanelAnswer(QorAfrModelView& panel, QorSYPEvent* event, const QorDlgFile& dialog) {
  const int count = dialog.GetSelectionCount();
  if (count <= 0) return;
  std::vector<QorUnicodeString> selected(static_cast<std::size_t>(count));
  // Only as many entries as GetSelection returns are boxed: with 3 selected and 2 returned, the
  // list holds 2 paths and no empty string.
  const int copied = dialog.GetSelection(selected.data(), count);
  QorSYPObjectList paths;
  for (int i = 0; i < copied; ++i)
    paths.push_back(QorAdopt(QorBoxingOfQorUnicodeString::Box(selected[static_cast<std::size_t>(i)])));
  Report(panel, event, std::move(paths), "DiaOKNotification");
}

void QorAfrReportPanelCancel(QorAfrModelView& panel, QorSYPEvent* event) {
  Report(panel, event, {}, "DiaCANCELNotification");
}

QorDlgFile* QorAfrPanelDialog(const QorSysWeakRef* dialog) {
  return dialog ? dynamic_cast<QorDlgFile*>(dialog->Get()) : nullptr;
}

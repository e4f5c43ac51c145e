#include "QorPaletteToolbar.h"

#include "QorApplicationFrame.h"
#include "QorApplicationFrameWindow.h"

// Placeholder until the dialog toolkit's QorDlgToolBar is available: without an application window no
// toolbar widget is made.
QorDlgToolBar* QorCreateToolbarWidget(QorDlgWindow*, const QorString&) {
  return nullptr;
}
void QorDestroyToolbarWidget(QorDlgToolBar*) {}
void QorSetToolbarWidgetTitle(QorDlgToolBar*, const QorUnicodeString&) {}
void QorShowToolbarWidget(QorDlgToolBar*, bool) {}
bool QorIsToolbarWidgetShown(const QorDlgToolBar*) {
  return false;
}
void QorShowToolbarButtons(QorDlgToolBar*, const QorList<QorPaletteButton>&) {}
void QorRefreshToolbarWindow() {}

QorDlgWindow* l_QorApplicationFrame::GetApplicationDocument() const {
  return nullptr;
}
QorDlgWindow* l_QorApplicationFrame::GetMainWindow() const {
  return nullptr;
}
HRESULT l_QorApplicationFrame::OpenApplicationWindow() {
  return E_FAIL;
}
void QorApplicationFrame::SetBusyCursor() {}

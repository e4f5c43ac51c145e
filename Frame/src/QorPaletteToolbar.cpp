/*
 * Carries out the palette's toolbar operations on the dialog widgets, and holds the frame's
 * methods for its application window. The palette code passes its widget in with each call, so no
 * palette state is kept here. Apart from creation, the toolbar functions use the widget without a
 * check and need a non-null one.
 */
#include "QorPaletteToolbar.h"

#include "QorApplicationFrame.h"
#include "QorApplicationFrameWindow.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorInteractiveApplication.h"

// Without a window the toolbar goes into the frame's application document; null is answered when
// there is no frame either.
QorDlgToolBar* QorCreateToolbarWidget(QorDlgWindow* window, const QorString& name) {
  if (!window) {
    l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
    window = frame ? frame->GetApplicationDocument() : nullptr;
  }
  return window ? new QorDlgToolBar(window, name) : nullptr;
}

void QorDestroyToolbarWidget(QorDlgToolBar* toolbar) {
  toolbar->Release();
}

void QorSetToolbarWidgetTitle(QorDlgToolBar* toolbar, const QorUnicodeString& title) {
  toolbar->SetTitle(title);
}

void QorShowToolbarWidget(QorDlgToolBar* toolbar, bool shown) {
  toolbar->SetVisibility(shown ? QorDlgShow : QorDlgHide);
}

bool QorIsToolbarWidgetShown(const QorDlgToolBar* toolbar) {
  return toolbar->GetVisibility() == QorDlgShow;
}

void QorShowToolbarButtons(QorDlgToolBar* toolbar, const QorList<QorPaletteButton>& buttons) {
  // The children are copied into a vector of their own first, so releasing a button cannot disturb
  // the loop.
  std::vector<QorDialog*> former = toolbar->GetDialogChildren();
  for (QorDialog* button : former) button->Release();
  toolbar->SetDefaultOrientation(QorDlgHorizontal);
  for (const QorPaletteButton& entry : buttons) {
    auto* button = new QorDlgPushButton(toolbar, entry.command);
    button->SetTitle(entry.title);
    if (!entry.icon.IsEmpty()) button->SetIconName(entry.icon);
  }
}

void QorSetToolbarWidgetPosition(QorDlgToolBar* toolbar, int position) {
  toolbar->SetDockPosition(position);
}

void QorRefreshToolbarWindow() {
  QorApplication::MainApplication()->RefreshDisplay();
}

QorDlgWindow* l_QorApplicationFrame::GetApplicationDocument() const {
  return _window->document;
}

QorDlgWindow* l_QorApplicationFrame::GetMainWindow() const {
  return _window->document;
}

HRESULT l_QorApplicationFrame::OpenApplicationWindow() {
  if (_window->open) return S_FALSE;
  // Set before the window is shown and filled, so a call that comes back here meanwhile gets
  // S_FALSE instead of filling the views twice.
  _window->open = true;
  _window->document->SetTitle(GetTitle());
  _window->document->SetVisibility(QorDlgShow);
  FillViews(_window->document);
  return S_OK;
}

// Tells whether the window was opened through OpenApplicationWindow, not whether it is visible at
// the moment.
bool l_QorApplicationFrame::IsApplicationWindowOpen() const {
  return _window->open;
}

void QorApplicationFrame::SetBusyCursor() {
  QorApplication::MainApplication()->SetBusyCursor();
}

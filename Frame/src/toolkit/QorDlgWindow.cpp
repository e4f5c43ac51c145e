/*
 * Gives windows their standard buttons, stacking order and closing notifications. A window starts
 * hidden, and its style bits become a mask from which the push buttons are created. Each showing
 * or BringForward takes a new number from one shared counter, and FindShownWindow uses those
 * numbers to pick the front window of a class. ButtonPressed turns a button number into the
 * matching notification.
 */
#include "QorDlgWindow.h"

#include "QorDiagnostics.h"
#include "QorDlgControls.h"
#include "QorInteractiveApplication.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgWindow.cpp"

QOR_IMPLEMENT_CLASS(QorDlgWindow, QorDlgContainer, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDialog, QorDlgWindow, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDocument, QorDlgWindow, "QorFrame")

namespace {

struct ButtonDescription {
  int button;
  const char* name;
  const char* title;
};

// In the order they stand below the contents.
constexpr ButtonDescription WindowButtons[] = {
    {QorDlgOKButton, "OK", "OK"},
    {QorDlgApplyButton, "Apply", "Apply"},
    {QorDlgCancelButton, "Cancel", "Cancel"},
    {QorDlgCloseButton, "Close", "Close"},
};

}  // namespace

QorDlgWindow::QorDlgWindow(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgWindow(parent, name, style, ButtonsOfStyle(style)) {
  // Set only if the OK button exists, as the close-only style removes it.
  if (style & QorDlgWndOKDefault && _buttons[QorDlgOKButton]) _defaultButton = QorDlgOKButton;
}

QorDlgWindow::QorDlgWindow(QorDialog* parent, const QorString& name, QorDlgStyle style, unsigned buttons)
    : QorDlgContainer(parent, name, style) {
  StartHidden();
  CreateButtons(buttons);
}

unsigned QorDlgWindow::ButtonsOfStyle(QorDlgStyle style) {
  unsigned buttons = 0;
  if (style & (QorDlgWndOK | QorDlgWndOKDefault | QorDlgWndConfirm)) buttons |= ButtonBit(QorDlgOKButton);
  if (style & (QorDlgWndCancel | QorDlgWndConfirm)) buttons |= ButtonBit(QorDlgCancelButton);
  if (style & QorDlgWndApply) buttons |= ButtonBit(QorDlgApplyButton);
  // Close replaces OK but leaves Cancel and Apply: confirm with close-only gives Cancel and Close.
  if (style & QorDlgWndCloseOnly) {
    buttons &= ~ButtonBit(QorDlgOKButton);
    buttons |= ButtonBit(QorDlgCloseButton);
  }
  return buttons;
}

void QorDlgWindow::CreateButtons(unsigned buttons) {
  for (const ButtonDescription& description : WindowButtons) {
    if (!(buttons & ButtonBit(description.button))) continue;
    auto* button = new QorDlgPushButton(this, description.name);
    button->MakeWindowButton(description.button, description.title);
    // Indexed by button number, not by position in the table, so GetButton can look it up
    // directly.
    _buttons[description.button] = button;
  }
}

namespace {

unsigned long long NextStackingOrder() {
  static unsigned long long last = 0;
  return ++last;
}

void CollectShown(QorDialog* dialog, const char* className, QorDlgWindow*& front) {
  // Searches the whole tree, including below hidden windows. The front window found so far is
  // passed by reference, so all levels compare against the same one, and the highest stacking
  // number wins.
  for (QorDialog* child : dialog->GetDialogChildren()) {
    auto* window = dynamic_cast<QorDlgWindow*>(child);
    if (window && window->GetVisibility() == QorDlgShow && window->IsAKindOf(className) &&
        (!front || window->GetStackingOrder() > front->GetStackingOrder()))
      front = window;
    CollectShown(child, className, front);
  }
}

}  // namespace

void QorDlgWindow::BringForward() {
  _stackingOrder = NextStackingOrder();
  Changed(QorDlgChange::Stacking);
}

void QorDlgWindow::VisibilityChanged() {
  // Showing a window again puts it in front of those shown earlier; hiding leaves its number
  // alone.
  if (GetVisibility() == QorDlgShow) _stackingOrder = NextStackingOrder();
}

QorDlgWindow* QorDlgWindow::FindShownWindow(const char* className) {
  QorDlgWindow* front = nullptr;
  if (className && *className) CollectShown(QorApplication::MainApplication(), className, front);
  return front;
}

bool QorDlgWindow::BringForwardShown(const char* className) {
  QorDlgWindow* window = FindShownWindow(className);
  if (window) window->BringForward();
  return window != nullptr;
}

QorDlgPushButton* QorDlgWindow::GetButton(int button) const {
  // Keeps numbers without a slot out of the array; callers get null for them, as for a button the
  // window lacks.
  if (button < QorDlgOKButton || button > QorDlgCloseButton) return nullptr;
  return _buttons[button];
}

void QorDlgWindow::SetDefaultButton(int button) {
  // No button is a valid value here and leaves the window without a default.
  if (QOR_CHECK_FAILED(button >= QorDlgNoButton && button <= QorDlgCloseButton)) return;
  _defaultButton = button;
  Changed(QorDlgChange::Other);
}

void QorDlgWindow::ButtonPressed(int button) {
  switch (button) {
    case QorDlgOKButton:
      // The temporary from QorAdopt lasts until the end of the statement, so the raw pointer is
      // valid throughout Notify.
      Notify(QorAdopt(new QorDlgDiaOKNotification).get());
      break;
    case QorDlgCancelButton:
      Notify(QorAdopt(new QorDlgDiaCANCELNotification).get());
      break;
    case QorDlgApplyButton:
      Notify(QorAdopt(new QorDlgDiaAPPLYNotification).get());
      break;
    // Close ends up here, as does any number not named above.
    default:
      Notify(QorAdopt(new QorDlgWindCloseNotification).get());
      break;
  }
}

QorDlgDialog::QorDlgDialog(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgWindow(parent, name, style) {}

QorDlgDocument::QorDlgDocument(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgWindow(parent, name, style) {}

namespace {
void ResetToolBars(QorDialog* dialog) {
  for (QorDialog* child : dialog->GetDialogChildren()) {
    if (auto* toolbar = dynamic_cast<QorDlgToolBar*>(child))
      toolbar->SetDockPosition(toolbar->GetInitialDockPosition());
    // Goes down through every child, toolbars included, so toolbars at any depth return to their
    // initial dock position.
    ResetToolBars(child);
  }
}
}  // namespace

void QorDlgDocumentProtected::ResetIconBoxToolBars(QorDlgDocument* document) {
  if (QOR_CHECK_POINTER_FAILED(document)) return;
  ResetToolBars(document);
}

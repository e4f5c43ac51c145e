#include "QorPaletteToolbar.h"

#include "QorApplicationFrame.h"
#include "QorApplicationFrameSettings.h"
#include "QorApplicationFrameWindow.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgNotification.h"
#include "QorIAfrCustomize.h"
#include "QorInteractiveApplication.h"

namespace {

QorSmartPtr<QorIAfrCustomize> Customization() {
  return QorQuery<QorIAfrCustomize>(l_QorApplicationFrame::GetFrame(), IID_QorIAfrCustomize);
}

// The command identifier the drag content carries; empty when it carries none.
QorString DraggedCommand() {
  QorUnicodeString text;
  if (FAILED(QorGetSystemDrag()->GetText(CommandBindNativeFormat(), text))) return QorString();
  return text.ConvertToUTF8();
}

// The first starter below first that shows command on the toolbar.
QorCmdStarter* ShownStarter(QorCmdAccess* first, const QorString& command) {
  for (QorCmdAccess* node = first; node; node = node->GetNext()) {
    auto* starter = dynamic_cast<QorCmdStarter*>(node);
    if (starter && !node->IsAKindOf("QorCmdGhostStarter") && starter->IsDisplayedWithCustomization() &&
        starter->GetCommand() == command)
      return starter;
    if (QorCmdStarter* found = ShownStarter(node->GetChild(), command)) return found;
  }
  return nullptr;
}

// A button dragged off a toolbar carries its command.
void StartButtonDrag(const QorPalette& palette, QorCommand* sender) {
  auto* button = dynamic_cast<QorDlgPushButton*>(sender);
  if (!palette.IsInDragDropMode() || !button) return;
  QorOpenDrag();
  QorSetDrag(QorAdopt(new QorTextTempo(QorUnicodeString(button->GetName()))).get(),
             CommandBindNativeFormat());
  QorCloseDrag(0);
  QorApplication::MainApplication()->StartDrag(QorGetSystemDrag(), 3);
}

bool IsWithin(const QorDialog* widget, const QorDialog* holder) {
  for (; widget; widget = widget->GetDialogParent())
    if (widget == holder) return true;
  return false;
}

// The drag of a toolbar button ends on its own toolbar, after the drop.
bool FromAToolbarButton(QorNotification* notification) {
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  for (const QorDialog* widget = drag ? drag->GetSourceWidget() : nullptr; widget;
       widget = widget->GetDialogParent())
    if (dynamic_cast<const QorDlgToolBar*>(widget)) return true;
  return false;
}

// Buttons are not put in another order on their own toolbar: a drag from the toolbar onto itself is refused.
bool AcceptsDrop(const QorPalette& palette, QorNotification* notification) {
  QorCmdContainer* container = palette.GetContainer();
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  bool fromItself =
      drag && palette.GetDlgToolBar() && IsWithin(drag->GetSourceWidget(), palette.GetDlgToolBar());
  return palette.IsInDragDropMode() && container && !container->IsNoCusto() && !fromItself &&
         !DraggedCommand().IsEmpty() && Customization();
}

void RefuseUnlessAccepted(const QorPalette& palette, QorNotification* notification) {
  if (!AcceptsDrop(palette, notification)) QorApplication::MainApplication()->SetDropEffect(0);
}

// A command dropped on the toolbar joins its container through the customisation services.
void DropCommand(const QorPalette& palette, QorNotification* notification) {
  if (!AcceptsDrop(palette, notification)) {
    QorApplication::MainApplication()->SetDropEffect(0);
    return;
  }
  QorCmdContainer* container = palette.GetContainer();
  QorSmartPtr<QorIAfrCustomize> customization = Customization();
  customization->AddCommand(container, DraggedCommand(), nullptr, nullptr, 1.0f, QorString());
  container->FillViews(nullptr);
  // The open Customize dialog shows the change and keeps it as one step its Undo can take back: a button
  // dragged from another toolbar may still leave it, so its own toolbar tells the dialog at the end of the
  // drag.
  if (!FromAToolbarButton(notification)) customization->UpdatePages();
}

// A button moved elsewhere leaves its toolbar.
void EndButtonDrag(const QorPalette& palette, QorCommand* sender, QorNotification* notification) {
  auto* button = dynamic_cast<QorDlgPushButton*>(sender);
  auto* drag = dynamic_cast<QorDlgDragNotification*>(notification);
  QorSmartPtr<QorIAfrCustomize> customization = Customization();
  if (!palette.IsInDragDropMode() || !button || !drag || drag->GetEffect() == 0 || !customization) return;
  QorCmdContainer* container = palette.GetContainer();
  QorCmdStarter* starter =
      container && drag->GetEffect() == 2 ? ShownStarter(container->GetChild(), button->GetName()) : nullptr;
  if (starter) {
    customization->RemoveCommand(container, starter);
    container->FillViews(nullptr);
  }
  customization->UpdatePages();
}

}  // namespace

std::vector<QorCallback> QorAttachPaletteDragDrop(QorPalette& palette, QorDlgToolBar* toolbar) {
  QorPalette* self = &palette;
  auto subscribe = [toolbar](const char* kind, QorCommand::Function function) {
    return toolbar->AddAnalyseNotificationCB(nullptr, kind, std::move(function), nullptr);
  };
  return {
      subscribe("QorDlgDragButtonNotification", [self](QorCommand* sender, QorNotification*,
                                                       QorCallbackData) { StartButtonDrag(*self, sender); }),
      subscribe("QorDlgDragEnterNotification",
                [self](QorCommand*, QorNotification* notification, QorCallbackData) {
                  RefuseUnlessAccepted(*self, notification);
                }),
      subscribe("QorDlgDragOverNotification",
                [self](QorCommand*, QorNotification* notification, QorCallbackData) {
                  RefuseUnlessAccepted(*self, notification);
                }),
      subscribe("QorDlgDropNotification", [self](QorCommand*, QorNotification* notification,
                                                 QorCallbackData) { DropCommand(*self, notification); }),
      subscribe("QorDlgEndDropNotification",
                [self](QorCommand* sender, QorNotification* notification, QorCallbackData) {
                  EndButtonDrag(*self, sender, notification);
                }),
  };
}

void QorDetachPaletteDragDrop(QorDlgToolBar* toolbar, const std::vector<QorCallback>& subscriptions) {
  for (QorCallback subscription : subscriptions) toolbar->RemoveAnalyseNotificationCB(subscription);
}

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

namespace {

// Told by name: the copies the user's changes make of the menu bar (the workbench's own among them) each
// draw it with a toolbar of their own, named after the container as every toolbar is.
bool IsMenuBar(const QorDlgToolBar* toolbar) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdContainer* menuBar = frame ? frame->GetFrameMenu() : nullptr;
  return menuBar && toolbar->GetName() == menuBar->GetName();
}

// The menu bar holds one titled frame per menu, side by side, its items one below the other, as the menus
// look when they are open; any other toolbar holds its buttons in one row.
QorDialog* HolderOf(QorDlgToolBar* toolbar, const QorPaletteButton& entry, bool menuBar) {
  if (!menuBar || entry.group.IsEmpty()) return toolbar;
  for (QorDialog* child : toolbar->GetDialogChildren())
    if (dynamic_cast<QorDlgFrame*>(child) && child->GetName() == entry.group) return child;
  auto* menu = new QorDlgFrame(toolbar, entry.group, QorDlgFrmTitled | QorDlgFrmBordered);
  menu->SetTitle(entry.groupTitle.IsEmpty() ? QorUnicodeString(entry.group) : entry.groupTitle);
  return menu;
}

}  // namespace

void QorShowToolbarButtons(QorDlgToolBar* toolbar, const QorList<QorPaletteButton>& buttons) {
  std::vector<QorDialog*> former = toolbar->GetDialogChildren();
  for (QorDialog* button : former) button->Release();
  toolbar->SetDefaultOrientation(QorDlgHorizontal);
  const bool menuBar = IsMenuBar(toolbar);
  for (const QorPaletteButton& entry : buttons) {
    auto* button = new QorDlgPushButton(HolderOf(toolbar, entry, menuBar), entry.command);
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
  _window->open = true;
  _window->document->SetTitle(GetTitle());
  _window->document->SetVisibility(QorDlgShow);
  FillViews(_window->document);
  QorOpenFrameComponents();
  return S_OK;
}

bool l_QorApplicationFrame::IsApplicationWindowOpen() const {
  return _window->open;
}

void QorApplicationFrame::SetBusyCursor() {
  QorApplication::MainApplication()->SetBusyCursor();
}

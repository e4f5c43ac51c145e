/*
 * Implements the widgets that hold other widgets: grid containers, frames, tabbed pages and tool
 * bars. A tab page registers with its parent container when it is constructed and leaves it when
 * it is destroyed, so the container's selected page follows the life of its pages. Tool bar
 * locking, icon size and tooltips belong to no single tool bar: they sit in function-local statics
 * that all tool bars of the process share.
 */
#include "QorDlgContainer.h"

#include <algorithm>

#include "QorDiagnostics.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgContainer.cpp"

QOR_IMPLEMENT_CLASS(QorDlgContainer, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgFrame, QorDlgContainer, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgTabContainer, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgTabPage, QorDlgContainer, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgToolBar, QorDlgContainer, "QorFrame")

QorDlgContainer::QorDlgContainer(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

void QorDlgContainer::SetGridRowResizable(int row, int resizable) {
  if (resizable)
    _resizableRows.insert(row);
  else
    _resizableRows.erase(row);
  Changed(QorDlgChange::Layout);
}

void QorDlgContainer::SetGridColumnResizable(int column, int resizable) {
  if (resizable)
    _resizableColumns.insert(column);
  else
    _resizableColumns.erase(column);
  Changed(QorDlgChange::Layout);
}

void QorDlgContainer::SetDefaultOrientation(int orientation) {
  // A refused value leaves the old orientation in place and announces nothing.
  if (QOR_CHECK_FAILED(orientation == QorDlgVertical || orientation == QorDlgHorizontal)) return;
  _orientation = orientation;
  Changed(QorDlgChange::Layout);
}

QorDlgFrame::QorDlgFrame(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgContainer(parent, name, style) {}

QorDlgTabContainer::QorDlgTabContainer(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

std::vector<QorDlgTabPage*> QorDlgTabContainer::GetPages() const {
  std::vector<QorDlgTabPage*> pages;
  // Children that are not tab pages are skipped, so a page's index here can differ from its index
  // among the children.
  for (QorDialog* child : GetDialogChildren())
    if (auto* page = dynamic_cast<QorDlgTabPage*>(child)) pages.push_back(page);
  return pages;
}

void QorDlgTabContainer::SetSelectedPage(QorDlgTabPage* page, int notify) {
  if (QOR_CHECK_POINTER_FAILED(page)) return;
  // Only a direct child may be selected. A dying page reports to its own parent, so a page of
  // another container would leave _selected dangling here.
  if (QOR_CHECK_FAILED(page->GetDialogParent() == this)) return;
  if (_selected == page) return;
  _selected = page;
  Changed(QorDlgChange::Page);
  if (notify) Notify(QorAdopt(new QorDlgTabSelectNotification).get());
}

QorDlgTabPage* QorDlgTabContainer::GetSelectedPage() const {
  return _selected;
}

void QorDlgTabContainer::PageCreated(QorDlgTabPage* page) {
  // The first page becomes the selected one silently, with neither Changed nor a notification.
  if (!_selected) _selected = page;
}

void QorDlgTabContainer::PageDestroyed(QorDlgTabPage* page) {
  if (_selected != page) return;
  _selected = nullptr;
  // The dying page's base destructor has not run yet, so the page can still be among the children
  // and must be passed over. The first other page takes its place, or none if it was the last.
  for (QorDlgTabPage* other : GetPages())
    if (other != page) {
      _selected = other;
      break;
    }
  Changed(QorDlgChange::Page);
}

QorDlgTabPage::QorDlgTabPage(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgContainer(parent, name, style) {
  QorDlgTabContainer* container = GetTabContainer();
  if (QOR_CHECK_FAILED(container != nullptr)) return;
  container->PageCreated(this);
}

QorDlgTabPage::~QorDlgTabPage() {
  if (QorDlgTabContainer* container = GetTabContainer()) container->PageDestroyed(this);
}

QorDlgTabContainer* QorDlgTabPage::GetTabContainer() const {
  return dynamic_cast<QorDlgTabContainer*>(GetDialogParent());
}

bool QorDlgTabPage::IsSelected() const {
  QorDlgTabContainer* container = GetTabContainer();
  // A page without a tab container counts as selected.
  return !container || container->GetSelectedPage() == this;
}

namespace {
bool& ToolBarsLocked() {
  static bool locked = false;
  return locked;
}

struct ToolbarLook {
  bool smallIcons = false;
  bool tooltips = true;
  bool longHelp = true;
};

ToolbarLook& Look() {
  static ToolbarLook look;
  return look;
}
}  // namespace

QorDlgToolBar::QorDlgToolBar(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgContainer(parent, name, style) {
  SetDefaultOrientation(QorDlgHorizontal);
}

void QorDlgToolBar::SetDockPosition(int position) {
  // The first call fixes the initial position, even when it equals the current one; later calls
  // move only _position.
  if (!_positionSet) _initialPosition = position;
  _positionSet = true;
  if (_position == position) return;
  _position = position;
  Changed(QorDlgChange::Layout);
}

void QorDlgToolBar::LockToolBars(int locked) {
  ToolBarsLocked() = locked != 0;
}

int QorDlgToolBar::ToolBarsAreLocked() {
  return ToolBarsLocked() ? 1 : 0;
}

void QorDlgToolBar::SetSmallIcons(int small) {
  Look().smallIcons = small != 0;
}

int QorDlgToolBar::HasSmallIcons() {
  return Look().smallIcons ? 1 : 0;
}

void QorDlgToolBar::ShowTooltips(int shown, int longHelp) {
  Look().tooltips = shown != 0;
  Look().longHelp = longHelp != 0;
}

int QorDlgToolBar::AreTooltipsShown() {
  return Look().tooltips ? 1 : 0;
}

int QorDlgToolBar::IsLongHelpShown() {
  // Long help needs tooltips: after ShowTooltips(0, 1) the stored longHelp is true, but this
  // returns 0.
  return Look().tooltips && Look().longHelp ? 1 : 0;
}

#include "QorCmdAccess.h"

#include <utility>

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/commands/QorCmdViews.cpp"

namespace {

// A container is seen on screen only as the first of its name among its siblings: the standard copy kept
// behind a user's copy is not.
bool IsFrontCopy(const QorCmdContainer& container) {
  const QorCmdAccess* parent = container.GetParent();
  if (!parent) return true;
  for (const QorCmdAccess* sibling = parent->GetChild(); sibling && sibling != &container;
       sibling = sibling->GetNext())
    if (sibling->GetName() == container.GetName()) return false;
  return true;
}

QorCmdViewMaker& TheViewMaker() {
  static QorCmdViewMaker maker;
  return maker;
}

}  // namespace

QorCmdViewMaker QorCmdContainer::SetViewMaker(const QorCmdViewMaker& maker) {
  return std::exchange(TheViewMaker(), maker);
}

bool QorCmdContainer::IsDisplayed() const {
  return _view && _view->IsShown();
}

void QorCmdContainer::SetTitle(const QorUnicodeString& title, int mode) {
  QorCmdAccess::SetTitle(title, mode);
  if (mode == 1 && _view) _view->SetToolbarTitle(GetTitle());
}

void QorCmdContainer::DropViews() {
  if (QorCmdContainerView* view = std::exchange(_view, nullptr)) view->Release();
}

void QorCmdContainer::AddView(int mode, int position) {
  if (_view && mode == 1) return;
  DropViews();
  const QorCmdViewMaker& maker = TheViewMaker();
  _view = maker.create ? maker.create(this, position) : nullptr;
  if (_view) _view->SetInitialVisibility(_shown ? 0 : 1);
}

void QorCmdContainer::Show(QorDlgWindow* window) {
  SetShownOnScreen(true);
  if (!_view) AddView(1, QorCmdContainerView::Top);
  if (!_view) return;
  if (!_view->HasToolbar()) _view->FillFrom(window, this);
  _view->ShowToolbar(true);
}

void QorCmdContainer::Hide(int mode) {
  if (mode == 1) SetShownOnScreen(false);
  if (_view) _view->ShowToolbar(false);
}

void QorCmdContainer::ClearViews(int mode) {
  DropViews();
  for (QorCmdAccess* child = _firstChild; child; child = child->GetNext())
    if (auto* container = dynamic_cast<QorCmdContainer*>(child)) container->ClearViews(0);
  if (mode == 1) SetShownOnScreen(false);
}

void QorCmdContainer::FillViews(QorDlgWindow* window) {
  if (_transactions > 0) return;
  // The frame may frame this container's sections first, or keep its views as they are for now.
  const QorCmdViewMaker& maker = TheViewMaker();
  if (maker.prepare && !maker.prepare(this, window)) return;
  if (!_view) AddView(1, QorCmdContainerView::Top);
  if (!_view) return;
  // The standard copy behind a user's copy keeps its palette (its place, its initial visibility) but no
  // toolbar: the window holds one toolbar of that name, the one the user sees, whatever order they were
  // made in. A restore that puts the standard copy in front rebuilds its views and gives it one again.
  if (!IsFrontCopy(*this)) {
    _view->Clear();
    return;
  }
  _view->FillFrom(window, this);
  _view->ShowToolbar(_shown && IsActive());
}

#include "QorAfrAccessServices.h"
#include "QorCmdAccess.h"
#include "QorPalette.h"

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

bool IsEditInProgress(const QorCmdContainer& root) {
  QorCmdContainerRep* rep = root.GetRep();
  auto view = QorQuery<QorIAfrActionBarV3>(rep ? rep->GetContainerView() : nullptr, IID_QorIAfrActionBarV3);
  return view && view->IsEditInProgress();
}

}  // namespace

QorPalette* QorCmdContainer::GetPalette() const {
  return _palette;
}

bool QorCmdContainer::IsDisplayed() const {
  return _palette && _palette->IsShown();
}

QorCmdContainerRep* QorCmdContainer::GetRep() const {
  return _palette ? _palette->GetRep() : nullptr;
}

void QorCmdContainer::SetTitle(const QorUnicodeString& title, int mode) {
  QorCmdAccess::SetTitle(title, mode);
  if (mode == 1 && _palette) _palette->SetToolbarTitle(GetTitle());
}

void QorCmdContainer::DropViews() {
  if (QorPalette* palette = std::exchange(_palette, nullptr)) palette->Release();
}

void QorCmdContainer::AddView(int mode, int position) {
  if (_palette && mode == 1) return;
  DropViews();
  _palette = new QorPalette(this, position);
  _palette->SetInitialVisibility(_shown ? 0 : 1);
}

void QorCmdContainer::Show(QorDlgWindow* window) {
  _shown = true;
  if (!_palette) AddView(1, QorPalette::Top);
  if (!_palette->GetDlgToolBar()) _palette->CreateButtons(window, this, nullptr, 0);
  _palette->ShowToolbar(true);
}

void QorCmdContainer::Hide(int mode) {
  if (mode == 1) _shown = false;
  if (_palette) _palette->ShowToolbar(false);
}

void QorCmdContainer::ClearViews(int mode) {
  DropViews();
  for (QorCmdAccess* child = _firstChild; child; child = child->GetNext())
    if (auto* container = dynamic_cast<QorCmdContainer*>(child)) container->ClearViews(0);
  if (mode == 1) _shown = false;
}

void QorCmdContainer::FillViews(QorDlgWindow* window) {
  if (_transactions > 0) return;
  if (this == QorAfrAccessServices::GetActionBarRootContainer()) {
    if (IsEditInProgress(*this)) return;
    // The sections of the action bar show their own starters; the root's toolbar frames them.
    for (QorCmdAccess* child = _firstChild; child; child = child->GetNext())
      if (auto* section = dynamic_cast<QorCmdContainer*>(child)) section->FillViews(window);
  }
  if (!_palette) AddView(1, QorPalette::Top);
  // The standard copy behind a user's copy keeps its palette (its place, its initial visibility) but no
  // toolbar: the window holds one toolbar of that name, the one the user sees, whatever order they were
  // made in. A restore that puts the standard copy in front rebuilds its views and gives it one again.
  if (!IsFrontCopy(*this)) {
    _palette->DeleteButtons(0, 0, 0);
    return;
  }
  _palette->CreateButtons(window, this, nullptr, 0);
  _palette->ShowToolbar(_shown && IsActive());
}

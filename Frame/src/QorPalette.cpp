/*
 * Turns a command container into a toolbar. CreateButtons flattens the starters below the
 * container into a button list and shows it in a toolbar widget, which the palette holds until it
 * destroys it or lets it go. Changes of the buttons, the widget or its visibility end in
 * CountRepresentations, which tells the command headers how many shown buttons stand for them. The
 * container rep hands out the palette itself as the view, except for the action bar's root, which
 * gets a view that rebuilds when an edit ends.
 */
#include "QorPalette.h"

#include "QorAfrAccessServices.h"
#include "QorCommandHeader.h"
#include "QorPaletteToolbar.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/QorPalette.cpp"

QOR_IMPLEMENT_CLASS(QorPalette, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCmdContainerRep, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorAfrBottomToolbar, QorCmdContainer, "QorFrame")

namespace {

// The action bar's view: it answers QorIAfrActionBarV3. While an edit is in progress the action bar is not
// rebuilt; ending the edit rebuilds it once.
class QorAfrActionBarView : public QorIAfrActionBarV3 {
 public:
  explicit QorAfrActionBarView(QorPalette* palette) : _palette(palette) {}

  // Answers its own interface here, with a reference for the caller, and leaves other interfaces
  // to the base class.
  HRESULT QueryInterface(const QorIID& iid, void** out) override {
    if (!(iid == IID_QorIAfrActionBarV3)) return QorIAfrActionBarV3::QueryInterface(iid, out);
    AddRef();
    *out = static_cast<QorIAfrActionBarV3*>(this);
    return S_OK;
  }
  HRESULT SetEditInProgress(bool inProgress) override {
    // Just the step from true to false rebuilds; passing false when no edit is in progress changes
    // nothing. The flag is stored before FillViews, so code reached by the rebuild already sees
    // the edit as over.
    bool ended = _inProgress && !inProgress;
    _inProgress = inProgress;
    if (ended && _palette->GetContainer()) _palette->GetContainer()->FillViews(nullptr);
    return S_OK;
  }
  bool IsEditInProgress() const override { return _inProgress; }

 private:
  QorPalette* _palette;
  bool _inProgress = false;
};

// Inactive nodes and ghost starters get no button. A starter must also be displayed under the
// customisation, while an active container passes, so that its children are looked at.
bool IsBuiltInto(const QorCmdAccess* node) {
  if (!node->IsActive() || node->IsAKindOf("QorCmdGhostStarter")) return false;
  const auto* starter = dynamic_cast<const QorCmdStarter*>(node);
  return !starter || starter->IsDisplayedWithCustomization();
}

// The buttons of the starters below first, depth first; a container with a palette of its own (a section
// under the action-bar root) shows its starters itself.
void CollectButtons(const QorCmdAccess* first, QorList<QorPaletteButton>& buttons) {
  for (const QorCmdAccess* node = first; node; node = node->GetNext()) {
    if (!IsBuiltInto(node)) continue;
    if (const auto* starter = dynamic_cast<const QorCmdStarter*>(node)) {
      QorPaletteButton button{starter->GetCommand(), starter->GetTitle(), QorString()};
      // The starter's own title is the fallback; when a header is found, its title and icon take
      // over.
      if (QorCommandHeader* header = starter->GetHeader(1)) {
        button.title = header->GetTitle();
        button.icon = header->GetIconName(0);
      }
      buttons.Append(button);
    } else if (!node->GetPalette()) {
      // Sub-containers are flattened in place: children A, a container with B and C, then D give
      // the buttons A, B, C, D. If that container has its own palette, the result is A, D.
      CollectButtons(node->GetChild(), buttons);
    }
  }
}

}  // namespace

QorPalette::QorPalette(QorCmdContainer* container, int position)
    : _container(container),
      _rep(new QorCmdContainerRep(this)),
      _position(position),
      _initialPosition(position) {}

QorPalette::~QorPalette() {
  // Goes first, while the palette is still whole: it detaches drag and drop and gives the header
  // counts back.
  DestroyToolbar();
  _rep->Release();
}

HRESULT QorPalette::CreateButtons(QorDlgWindow* window, QorCmdContainer* container, QorDlgToolBar* toolbar,
                                  int mode) {
  if (!container) return E_FAIL;
  // A different toolbar given by the caller replaces the current one, which is destroyed; the new
  // one then belongs to the palette. With null, the current widget is kept, or one is created if
  // there is none.
  if (toolbar && toolbar != _toolbar) {
    DestroyToolbar();
    TakeToolbar(toolbar);
  }
  if (!_toolbar) TakeToolbar(QorCreateToolbarWidget(window, container->GetName()));
  if (!_toolbar) return E_FAIL;
  QorSetToolbarWidgetPosition(_toolbar, _position);
  QorSetToolbarWidgetTitle(_toolbar, container->GetTitle());
  // Mode 0 rebuilds the list; with other modes the collected buttons are appended to those already
  // there.
  if (mode == 0) _buttons.RemoveAll();
  CollectButtons(container->GetChild(), _buttons);
  QorShowToolbarButtons(_toolbar, _buttons);
  CountRepresentations();
  return S_OK;
}

// With keepToolbar the emptied widget lives on, but the palette forgets it, so a later
// CreateButtons without a toolbar makes a new one. Otherwise the widget is destroyed.
void QorPalette::DeleteButtons(int detach, int keepToolbar, int refresh) {
  _buttons.RemoveAll();
  if (_toolbar) QorShowToolbarButtons(_toolbar, _buttons);
  CountRepresentations();
  if (keepToolbar)
    ReleaseToolbar();
  else
    DestroyToolbar();
  if (refresh) QorRefreshToolbarWindow();
  if (detach && _container) _container->DropViews();
}

QorListValQorString QorPalette::GetButtonCommands() const {
  QorListValQorString commands;
  for (const QorPaletteButton& button : _buttons) commands.Append(button.command);
  return commands;
}

// A position outside Top to Undocked is ignored. Without a widget the value is just remembered,
// and CreateButtons applies it later.
void QorPalette::SetPosition(int position) {
  if (position < Top || position > Undocked) return;
  _position = position;
  if (_toolbar) QorSetToolbarWidgetPosition(_toolbar, _position);
}

bool QorPalette::IsShown() const {
  return _toolbar && QorIsToolbarWidgetShown(_toolbar);
}

void QorPalette::ShowToolbar(bool shown) {
  if (_toolbar) QorShowToolbarWidget(_toolbar, shown);
  CountRepresentations();
}

void QorPalette::SetToolbarTitle(const QorUnicodeString& title) {
  if (_toolbar) QorSetToolbarWidgetTitle(_toolbar, title);
}

void QorPalette::TakeToolbar(QorDlgToolBar* toolbar) {
  _toolbar = toolbar;
  if (_toolbar) _toolbarSubscriptions = QorAttachPaletteDragDrop(*this, _toolbar);
}

// Gives the widget up without destroying it: the caller becomes responsible for it. Answers null
// when there was none.
QorDlgToolBar* QorPalette::ReleaseToolbar() {
  // The member is cleared before the recount, so that CountRepresentations finds nothing shown and
  // just gives the old counts back.
  QorDlgToolBar* toolbar = std::exchange(_toolbar, nullptr);
  if (toolbar) QorDetachPaletteDragDrop(toolbar, _toolbarSubscriptions);
  _toolbarSubscriptions.clear();
  CountRepresentations();
  return toolbar;
}

// The counts are given back and taken again as a whole: buttons and visibility change together often
// enough (a rebuild, a context change) that tracking single buttons would buy nothing.
void QorPalette::CountRepresentations() {
  // The counts go back to the very headers that received them, not to whatever a new look-up by
  // command would find now.
  for (const QorSmartPtr<QorCommandHeader>& header : _represented) header->RemoveRep();
  _represented.clear();
  if (!IsShown()) return;
  // Two buttons with the same command add two to their header and enter it twice in _represented,
  // so the next recount takes two off again.
  for (const QorPaletteButton& button : _buttons) {
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(button.command, 1)) {
      header->AddRep();
      _represented.emplace_back(header);
    }
  }
}

void QorPalette::DestroyToolbar() {
  if (QorDlgToolBar* toolbar = ReleaseToolbar()) QorDestroyToolbarWidget(toolbar);
}

QorCmdContainerRep::QorCmdContainerRep(QorPalette* palette) : _palette(palette) {}

QorCmdContainerRep::~QorCmdContainerRep() {
  if (_view) _view->Release();
}

// The answer carries no added reference; a caller that keeps it takes its own.
QorBaseUnknown* QorCmdContainerRep::GetContainerView() const {
  QorCmdContainer* container = _palette->GetContainer();
  bool isActionBar = container && container == QorAfrAccessServices::GetActionBarRootContainer();
  if (!isActionBar) return _palette;
  auto* self = const_cast<QorCmdContainerRep*>(this);
  // The action bar's view is made on the first request and kept, since its edit flag must survive
  // from one call to the next.
  if (!self->_view) self->_view = new QorAfrActionBarView(_palette);
  return _view;
}

QorAfrBottomToolbar::QorAfrBottomToolbar(const QorString& name, Persistence persistence)
    : QorCmdContainer(name, persistence) {}

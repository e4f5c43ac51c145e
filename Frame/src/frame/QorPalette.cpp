#include "QorPalette.h"

#include "QorAfrAccessServices.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorPaletteToolbar.h"
#include "QorSettingRepository.h"

#include <map>

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/frame/QorPalette.cpp"

QOR_IMPLEMENT_CLASS(QorPalette, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCmdContainerRep, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorAfrBottomToolbar, QorCmdContainer, "QorFrame")

namespace {

// Where the user put toolbars, by container name: read from the frame's settings when a palette first asks,
// written back there at each move.
constexpr const char* PlacesRepository = "FrameGeneral";
constexpr const char* PlaceNamesKey = "ToolbarPlaceNames";
constexpr const char* PlacesKey = "ToolbarPlaces";

struct ToolbarPlaces {
  bool read = false;
  std::map<QorString, int> byName;
};

ToolbarPlaces& Places() {
  static ToolbarPlaces places;
  return places;
}

bool IsPosition(int position) {
  return position >= QorPalette::Top && position <= QorPalette::Undocked;
}

// Two lists of the same length: a list the frame did not write is ignored.
std::map<QorString, int>& ReadPlaces() {
  ToolbarPlaces& places = Places();
  if (places.read) return places.byName;
  places.read = true;
  QorSettingRepository* repository = QorSettingRepository::GetRepository(PlacesRepository);
  QorListValQorString names;
  QorRawCollint positions;
  if (!repository || repository->ReadSetting(PlaceNamesKey, names) != S_OK ||
      repository->ReadSetting(PlacesKey, positions) != S_OK || names.Size() != positions.Size())
    return places.byName;
  for (int i = 1; i <= names.Size(); ++i)
    if (IsPosition(positions[i])) places.byName[names[i]] = positions[i];
  return places.byName;
}

void WritePlaces() {
  QorSettingRepository* repository = QorSettingRepository::GetRepository(PlacesRepository);
  if (!repository) return;
  QorListValQorString names;
  QorRawCollint positions;
  for (const auto& [name, position] : Places().byName) {
    names.Append(name);
    positions.Append(position);
  }
  repository->WriteSetting(PlaceNamesKey, names);
  repository->WriteSetting(PlacesKey, positions);
}

int PlaceOf(const QorCmdContainer* container, int standard) {
  if (!container) return standard;
  const std::map<QorString, int>& places = ReadPlaces();
  auto found = places.find(container->GetName());
  return found == places.end() ? standard : found->second;
}

// The action bar's view: it answers QorIAfrActionBarV3. While an edit is in progress the action bar is not
// rebuilt; ending the edit rebuilds it once.
class QorAfrActionBarView : public QorIAfrActionBarV3 {
 public:
  explicit QorAfrActionBarView(QorPalette* palette) : _palette(palette) {}

  HRESULT QueryInterface(const QorIID& iid, void** out) override {
    if (!(iid == IID_QorIAfrActionBarV3)) return QorIAfrActionBarV3::QueryInterface(iid, out);
    AddRef();
    *out = static_cast<QorIAfrActionBarV3*>(this);
    return S_OK;
  }
  HRESULT SetEditInProgress(bool inProgress) override {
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

// A placeholder ("NoCmd") only keeps an empty toolbar in the tree: it starts nothing and shows no button.
bool IsBuiltInto(const QorCmdAccess* node) {
  if (!node->IsActive() || node->IsAKindOf("QorCmdGhostStarter")) return false;
  const auto* starter = dynamic_cast<const QorCmdStarter*>(node);
  return !starter || (starter->IsDisplayedWithCustomization() && starter->GetCommand() != "NoCmd");
}

// The buttons of the starters below first, depth first, each with the child of the container it is under
// (group; null at the container's own level); a container with a palette of its own (a section under the
// action-bar root) shows its starters itself.
void CollectButtons(const QorCmdAccess* first, QorList<QorPaletteButton>& buttons,
                    const QorCmdAccess* group = nullptr) {
  for (const QorCmdAccess* node = first; node; node = node->GetNext()) {
    if (!IsBuiltInto(node)) continue;
    if (const auto* starter = dynamic_cast<const QorCmdStarter*>(node)) {
      QorPaletteButton button{starter->GetCommand(), starter->GetTitle(), QorString(), QorString(), {}};
      if (QorCommandHeader* header = starter->GetHeader(1)) {
        button.title = header->GetTitle();
        button.icon = header->GetIconName(0);
      }
      if (group) {
        button.group = group->GetName();
        button.groupTitle = group->GetTitle();
      }
      buttons.Append(button);
    } else if (!QorGetPalette(node)) {
      CollectButtons(node->GetChild(), buttons, group ? group : node);
    }
  }
}

}  // namespace

QorPalette::QorPalette(QorCmdContainer* container, int position)
    : _container(container),
      _rep(new QorCmdContainerRep(this)),
      _position(PlaceOf(container, position)),
      _initialPosition(position),
      // A toolbar made while the Customize dialog is open takes dropped commands as the others do.
      _dragDrop(QorFrmCustomizeMode != 0) {}

void QorPalette::ForgetPlaces() {
  Places() = ToolbarPlaces{};
}

void QorPalette::ForgetUserPlaces() {
  if (ReadPlaces().empty()) return;
  Places().byName.clear();
  WritePlaces();
}

QorPalette::~QorPalette() {
  DestroyToolbar();
  _rep->Release();
}

HRESULT QorPalette::CreateButtons(QorDlgWindow* window, QorCmdContainer* container, QorDlgToolBar* toolbar,
                                  int mode) {
  if (!container) return E_FAIL;
  if (toolbar && toolbar != _toolbar) {
    DestroyToolbar();
    TakeToolbar(toolbar);
  }
  if (!_toolbar) TakeToolbar(QorCreateToolbarWidget(window, container->GetName()));
  if (!_toolbar) return E_FAIL;
  QorSetToolbarWidgetPosition(_toolbar, _position);
  QorSetToolbarWidgetTitle(_toolbar, container->GetTitle());
  if (mode == 0) _buttons.RemoveAll();
  CollectButtons(container->GetChild(), _buttons);
  QorShowToolbarButtons(_toolbar, _buttons);
  CountRepresentations();
  return S_OK;
}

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

void QorPalette::SetPosition(int position) {
  if (!IsPosition(position)) return;
  // Locked toolbars stay where they are until the user unlocks them.
  if (QorDlgToolBar::ToolBarsAreLocked() && position != _position) return;
  _position = position;
  if (_toolbar) QorSetToolbarWidgetPosition(_toolbar, _position);
  if (!_container) return;
  std::map<QorString, int>& places = ReadPlaces();
  auto found = places.find(_container->GetName());
  int kept = found == places.end() ? _initialPosition : found->second;
  if (kept == position) return;
  if (position == _initialPosition)
    places.erase(_container->GetName());
  else
    places[_container->GetName()] = position;
  WritePlaces();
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

QorDlgToolBar* QorPalette::ReleaseToolbar() {
  QorDlgToolBar* toolbar = std::exchange(_toolbar, nullptr);
  if (toolbar) QorDetachPaletteDragDrop(toolbar, _toolbarSubscriptions);
  _toolbarSubscriptions.clear();
  CountRepresentations();
  return toolbar;
}

// The counts are given back and taken again as a whole: buttons and visibility change together often
// enough (a rebuild, a context change) that tracking single buttons would buy nothing.
void QorPalette::CountRepresentations() {
  for (const QorSmartPtr<QorCommandHeader>& header : _represented) header->RemoveRep();
  _represented.clear();
  if (!IsShown()) return;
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

QorBaseUnknown* QorCmdContainerRep::GetContainerView() const {
  QorCmdContainer* container = _palette->GetContainer();
  bool isActionBar = container && container == QorAfrAccessServices::GetActionBarRootContainer();
  if (!isActionBar) return _palette;
  auto* self = const_cast<QorCmdContainerRep*>(this);
  if (!self->_view) self->_view = new QorAfrActionBarView(_palette);
  return _view;
}

QorAfrBottomToolbar::QorAfrBottomToolbar(const QorString& name, Persistence persistence)
    : QorCmdContainer(name, persistence) {}

QorCmdContainerRep* QorGetRep(const QorCmdContainer* container) {
  QorPalette* palette = QorGetPalette(container);
  return palette ? palette->GetRep() : nullptr;
}

namespace {

QorCmdContainerView* MakePalette(QorCmdContainer* container, int position) {
  return new QorPalette(container, position);
}

bool IsEditInProgress(const QorCmdContainer& root) {
  QorCmdContainerRep* rep = QorGetRep(&root);
  auto view = QorQuery<QorIAfrActionBarV3>(rep ? rep->GetContainerView() : nullptr, IID_QorIAfrActionBarV3);
  return view && view->IsEditInProgress();
}

// The action-bar root frames its sections: they show their own starters first, and none of it is rebuilt
// while an edit of the action bar is in progress.
bool FrameSections(QorCmdContainer* container, QorDlgWindow* window) {
  if (container != QorAfrAccessServices::GetActionBarRootContainer()) return true;
  if (IsEditInProgress(*container)) return false;
  for (QorCmdAccess* child = container->GetChild(); child; child = child->GetNext())
    if (auto* section = dynamic_cast<QorCmdContainer*>(child)) section->FillViews(window);
  return true;
}

// The containers' views are the frame's palettes from the moment the frame is loaded.
const bool PalettesInstalled = [] {
  QorCmdContainer::SetViewMaker(QorCmdViewMaker{&MakePalette, &FrameSections});
  return true;
}();

}  // namespace

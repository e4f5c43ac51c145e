#pragma once

#include <cstdint>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorCmdAccess.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorCmdContainerRep;
class QorCommandHeader;
class QorDlgToolBar;
class QorDlgWindow;

// One button of a palette: the starter it stands for and what it shows.
struct QorPaletteButton {
  QorString command;
  QorUnicodeString title;
  QorString icon;
  // The child of the palette's container that holds the starter (a menu of a menu bar), empty for a starter
  // of the container itself: the menu bar shows its buttons menu by menu.
  QorString group;
  QorUnicodeString groupTitle;
};

// The on-screen toolbar of a displayed container: its buttons (one per starter the user sees, in tree order,
// groups included), its dock position and its visibility. The palette belongs to its container; the toolbar
// widget belongs to the application window. While its toolbar is shown, each button counts as one
// representation of its command's header (QorCommandHeader::NbRep). See docs/command-model.md.
class QOR_FRAME_API QorPalette : public QorCmdContainerView {
  QOR_DECLARE_CLASS
 public:
  // Dock positions: those of QorCmdContainerView::Position.

  explicit QorPalette(QorCmdContainer* container, int position = Top);
  ~QorPalette() override;
  QorPalette(const QorPalette&) = delete;
  QorPalette& operator=(const QorPalette&) = delete;

  QorCmdContainer* GetContainer() const { return _container; }

  // While the Customize dialog is open the palette accepts commands dragged onto it and dropped.
  void SetDragDropMode() { _dragDrop = true; }
  void UnsetDragDropMode() { _dragDrop = false; }
  bool IsInDragDropMode() const { return _dragDrop; }

  // Builds the buttons of container's starters into toolbar (null: the palette's own toolbar, made in window
  // when it has none). mode 0 replaces the buttons, mode 1 adds them after those there. The palette then
  // shows that toolbar. S_OK, or E_FAIL without a container.
  HRESULT CreateButtons(QorDlgWindow* window, QorCmdContainer* container, QorDlgToolBar* toolbar, int mode);
  // Deletes the buttons. keepToolbar 1 keeps the toolbar widget (another palette will fill it), 0 destroys
  // it; detach 1 also takes the palette off its container; refresh 1 redraws the window at once.
  void DeleteButtons(int detach, int keepToolbar, int refresh);
  const QorList<QorPaletteButton>& GetButtons() const { return _buttons; }
  // The command identifiers of the buttons, in order.
  QorListValQorString GetButtonCommands() const;

  // Where the toolbar stands. A palette starts where the user last put a toolbar of its container's name, in
  // this run or an earlier one, else at the position it is made with (the standard one). SetPosition keeps
  // the user's place in the frame's settings ("FrameGeneral", saved with them), so that the toolbar comes
  // back there after a change of context and at the next start; the standard position forgets it.
  int GetPosition() const { return _position; }
  // Moves or undocks the toolbar; refused while the toolbars are locked (QorDlgToolBar::LockToolBars).
  void SetPosition(int position);
  // Forgets the places read from the settings: the next palette reads them again (a new frame).
  static void ForgetPlaces();
  // Every toolbar goes back to its standard place from now on, in every context: the user's places are
  // taken out of the settings too (Restore positions). The palettes made already keep their position.
  static void ForgetUserPlaces();
  // 0 when the toolbar is shown when its views are first built, 1 when it starts hidden.
  int GetInitialVisibility() const { return _initialVisibility; }
  void SetInitialVisibility(int visibility) override { _initialVisibility = visibility ? 1 : 0; }
  // Forgets what the user did to the toolbar's place: it goes back to its initial position (not while the
  // toolbars are locked).
  void CleanDialogSettings() { SetPosition(_initialPosition); }

  // The toolbar widget that shows the buttons, or null.
  QorDlgToolBar* GetDlgToolBar() const { return _toolbar; }
  // The representation QorGetRep answers for the palette's container.
  QorCmdContainerRep* GetRep() const { return _rep; }
  bool IsShown() const override;
  void ShowToolbar(bool shown) override;
  void SetToolbarTitle(const QorUnicodeString& title) override;

  // The container's view: its starters' buttons in the palette's own toolbar; Clear deletes them and the
  // toolbar, keeping the palette on its container.
  HRESULT FillFrom(QorDlgWindow* window, QorCmdContainer* container) override {
    return CreateButtons(window, container, nullptr, 0);
  }
  void Clear() override { DeleteButtons(0, 0, 0); }
  bool HasToolbar() const override { return _toolbar != nullptr; }

 private:
  void TakeToolbar(QorDlgToolBar* toolbar);
  // Gives the toolbar up without destroying it.
  QorDlgToolBar* ReleaseToolbar();
  void DestroyToolbar();
  // Makes the headers' representation counts follow the buttons shown: those of a shown toolbar count.
  void CountRepresentations();

  QorCmdContainer* _container;
  QorCmdContainerRep* _rep;
  QorDlgToolBar* _toolbar = nullptr;
  std::vector<std::uint64_t> _toolbarSubscriptions;
  QorList<QorPaletteButton> _buttons;
  // The headers whose representation count this palette's buttons raised, once per button.
  std::vector<QorSmartPtr<QorCommandHeader>> _represented;
  int _position;
  int _initialPosition;
  int _initialVisibility = 0;
  bool _dragDrop = false;
};

// The node's view as the frame's palette: null without a node, without a view, or with a view that is not
// a palette.
inline QorPalette* QorGetPalette(const QorCmdAccess* node) {
  return node ? dynamic_cast<QorPalette*>(node->GetView()) : nullptr;
}

// What QorGetRep answers for a displayed container: the toolbar widget and the container's view.
class QOR_FRAME_API QorCmdContainerRep : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  explicit QorCmdContainerRep(QorPalette* palette);
  ~QorCmdContainerRep() override;
  QorDlgToolBar* GetDlgToolBar() const { return _palette->GetDlgToolBar(); }
  // The object that lays the container out: the action bar's view for the action-bar root container
  // (it answers QorIAfrActionBarV3), else the palette.
  QorBaseUnknown* GetContainerView() const;
  QorPalette* GetPalette() const { return _palette; }

 private:
  QorPalette* _palette;
  QorBaseUnknown* _view = nullptr;
};

// The representation of a displayed container: its palette's, or null without a container or a palette.
QOR_FRAME_API QorCmdContainerRep* QorGetRep(const QorCmdContainer* container);

QOR_DEFINE_IID(QorIAfrActionBarV3);

// The action bar's view: while an edit is in progress it is not rebuilt; when the edit ends it is rebuilt
// once.
class QOR_FRAME_API QorIAfrActionBarV3 : public QorBaseUnknown {
 public:
  virtual HRESULT SetEditInProgress(bool inProgress) = 0;
  virtual bool IsEditInProgress() const = 0;
};

// A toolbar docked at the bottom of the application window (status and prompt bars). It is never listed
// with the toolbars the user customises.
class QOR_FRAME_API QorAfrBottomToolbar : public QorCmdContainer {
  QOR_DECLARE_CLASS
 public:
  explicit QorAfrBottomToolbar(const QorString& name = QorString(), Persistence persistence = 1);
  QorAfrBottomToolbar(const QorAfrBottomToolbar& other) = default;

 protected:
  QorCmdAccess* Copy() const override { return new QorAfrBottomToolbar(*this); }
};

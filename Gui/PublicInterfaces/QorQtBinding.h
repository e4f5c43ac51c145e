#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

#include "QorDialog.h"

#define QOR_GUI_API __attribute__((visibility("default")))

class QLabel;
class QMainWindow;
class QToolBar;
class QTreeWidget;
class QorDlgContainer;
class QorDlgEditor;
class QorDlgFile;
class QorDlgList;
class QorDlgWindow;
struct QorDlgBoxRecord;

// The graphical front end of the headless toolkit (docs/gui.md): while it exists, every window of the model
// that is shown has a Qt 6 Widgets peer, one Qt widget per widget of the model, built from the widget's kind
// alone. The binding is the toolkit's observer: what the model changes is marked and brought onto the peers
// at the next turn of the Qt event loop (or by Sync); what the person does in a peer goes to the model
// through the user simulation, so that dialogs receive the same notifications as in the shell and the tests.
// Blocking message boxes are asked of the person in a modal Qt message box.
//
// One binding at a time, made after the QApplication and gone before it.
class QOR_GUI_API QorQtBinding final : public QorDlgObserver {
 public:
  QorQtBinding();
  ~QorQtBinding() override;
  QorQtBinding(const QorQtBinding&) = delete;
  QorQtBinding& operator=(const QorQtBinding&) = delete;

  void DialogChanged(QorDialog& dialog, QorDlgChange change) override;

  // Brings every peer in step with the model now: peers of the windows shown since, states changed since.
  void Sync();
  // Called at the end of each Sync: the window's own widgets that show the frame's state follow it too.
  void SetSyncHandler(std::function<void()> handler) { _synced = std::move(handler); }
  // The Qt widget that shows a widget of the model; null while it has none (its window is not shown).
  QWidget* PeerOf(const QorDialog* dialog) const;
  // The widget of the model a Qt widget shows; null for a Qt widget that is no peer.
  QorDialog* ModelOf(const QWidget* widget) const;

 private:
  // What a peer shows, so that each change refreshes only that.
  enum Aspect : unsigned {
    Texts = 1,
    Icon = 2,
    Visibility = 4,
    Sensitivity = 8,
    Children = 16,  // children added or laid out again
    Lines = 32,
    Selection = 64,
    State = 128,
    Text = 256,
    Page = 512,
    Menu = 1024,
    Everything = 2047,
  };
  struct Peer {
    QPointer<QWidget> widget;
    // Where the children go: the widget itself, or the contents of a window or toolbar.
    QPointer<QWidget> contents;
    // The row of a window's buttons.
    QPointer<QWidget> buttons;
    // The text of a message box.
    QPointer<QLabel> text;
  };

  void Schedule();
  void Mark(QorDialog* dialog, unsigned aspects);
  void Forget(const QorDialog* dialog);
  void SyncWindows();
  void Build(QorDialog& dialog, QWidget* parent);
  QWidget* MakePeer(QorDialog& dialog, QWidget* parent, Peer& peer);
  QWidget* MakeWindow(QorDlgWindow& window, Peer& peer);
  QWidget* MakeFileDialog(QorDlgFile& file);
  QWidget* MakeEditor(QorDlgEditor& editor, QWidget* parent);
  QWidget* MakeList(QorDlgList& list, QWidget* parent);
  // Connects a Qt signal of a peer to what the person's gesture does to the model.
  template <typename Sender, typename Signal, typename Function>
  void OnUser(Sender* sender, Signal signal, QorDialog* model, Function function);
  void Refresh(QorDialog& dialog, unsigned aspects);
  void RefreshTexts(QorDialog& dialog, Peer& peer);
  void RefreshContents(QorDialog& dialog, Peer& peer, unsigned aspects);
  void RefreshEditor(QorDlgEditor& editor, QWidget* widget);
  void RefreshSize(QorDialog& dialog, QWidget* widget);
  void FillList(QorDlgList& list, QTreeWidget& tree);
  void RefreshVisibility(QorDialog& dialog, Peer& peer);
  void LayOut(QorDialog& container, Peer& peer);
  void DockToolBar(QMainWindow& main, QWidget* toolbar);
  int WidthOf(QToolBar* toolbar) const;
  void LayOutGrid(QorDlgContainer& container, QWidget& contents, const std::vector<QorDialog*>& children);
  void LayOutBox(QorDlgContainer& container, QWidget& contents, const std::vector<QorDialog*>& children);
  void LayOutTabs(QorDialog& container, Peer& peer);
  void AddAction(QWidget& holder, QorDialog& item, QorDialog& root);
  void RefreshMenuBar(QorDialog& toolbar);
  void PopUpMenu(QorDialog& menu);
  // After an act of the person: the model may have refused it, so the peer shows the model again.
  void Acted(QorDialog* dialog);
  void FollowBusyCursor();
  int AnswerBox(const QorDlgBoxRecord& box);
  // Drag and drop: Qt's drag carries the model's gesture of the user simulation.
  void AcceptDrags(QorDialog& dialog, QWidget* widget);
  QorDialog* DragTarget(QWidget* widget, QPoint& point) const;
  bool FilterDrag(QWidget* widget, QEvent* event);
  void StartQtDrag(QWidget* source, QorDialog* list);

  QorDlgObserver* _previous = nullptr;
  // The context of the queued syncs and of the connections: they end with the binding.
  std::unique_ptr<QObject> _context;
  std::unordered_map<const QorDialog*, Peer> _peers;
  std::unordered_map<const QWidget*, QorDialog*> _models;
  std::unordered_map<QorDialog*, unsigned> _marked;
  bool _scheduled = false;
  int _blockingBoxes = 0;
  // Small icons, tooltips and long help of the toolbars, as last shown.
  int _toolbarLook = -1;
  QObject* _dragFilter = nullptr;
  QPoint _pressPoint;
  // The toolbars shown in customise mode.
  std::set<const QorDialog*> _customising;
  std::function<void()> _synced;
  // The frame's busy cursor requests as last seen, and whether Qt's wait cursor is shown for them.
  int _busyRequests = 0;
  bool _busy = false;
};

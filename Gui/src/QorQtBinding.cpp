/*
 * Keeps Qt widgets and the dialog model in step, in both directions. Model changes reach
 * DialogChanged, gather as aspect bits per dialog and are applied together by Sync, which a zero
 * timer runs at the next turn of the event loop; Sync first builds peers for windows newly shown,
 * then refreshes what was marked. Gestures go the other way: a Qt signal or callback calls the
 * user simulation, then Acted marks the dialog so that the peer shows what the model decided.
 * _peers and _models hold the two directions of one mapping, filled by Build and cleared by
 * Forget. Delayed calls look their pointers up there before following them, because a dialog or
 * widget may have gone in the meantime.
 */
#include "QorQtBinding.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <type_traits>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDlg.h"
#include "QorDlgLock.h"
#include "QorInteractiveApplication.h"
#include "QorPalette.h"
#include "QorQtDragFilter.h"
#include "QorQtIcons.h"
#include "QorQtWindows.h"
#include "QorUserSimulation.h"

namespace {

// Goes through UTF-8, as FromQt does on the way back; c_str() ends the text at its first zero
// character.
QString ToQt(const QorUnicodeString& text) {
  return QString::fromUtf8(text.ConvertToUTF8().c_str());
}

QorUnicodeString FromQt(const QString& text) {
  return QorUnicodeString(text.toUtf8().constData());
}

// A null result is the test for a kind. It depends on the run-time type, so it cannot answer for a
// dialog whose constructor is still running.
template <typename T>
T* As(QorDialog& dialog) {
  return dynamic_cast<T*>(&dialog);
}

// The search starts at the parent, so a toolbar does not count as being in itself.
bool IsInToolBar(const QorDialog& dialog) {
  for (const QorDialog* parent = dialog.GetDialogParent(); parent; parent = parent->GetDialogParent())
    if (dynamic_cast<const QorDlgToolBar*>(parent)) return true;
  return false;
}

// The frame's menu bar is a toolbar of the application window; it shows as the window's menu bar.
bool IsMenuBar(const QorDialog& dialog) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdContainer* menu = frame ? frame->GetFrameMenu() : nullptr;
  QorPalette* palette = menu ? QorGetPalette(menu) : nullptr;
  // A missing frame, menu or palette gives false, so a toolbar asked about before the palette
  // points to it counts as an ordinary one.
  return palette && palette->GetDlgToolBar() == &dialog;
}

// Searches depth first below root, not counting root itself. The target is compared by address and
// not followed, so it may be the pointer of a dialog that has already been destroyed.
bool Contains(const QorDialog& root, const QorDialog* target) {
  for (const QorDialog* child : root.GetDialogChildren())
    if (child == target || Contains(*child, target)) return true;
  return false;
}

// Widgets that are not laid out in their parent: windows of their own and menus that pop up.
bool StandsApart(const QorDialog& dialog) {
  return dynamic_cast<const QorDlgWindow*>(&dialog) || dynamic_cast<const QorDlgContextualMenu*>(&dialog);
}

// Such buttons go into the row at the foot of the window instead of into its contents.
bool IsWindowButton(const QorDialog& dialog) {
  auto* button = dynamic_cast<const QorDlgPushButton*>(&dialog);
  return button && button->GetWindowButton() != QorDlgNoButton;
}

// Opposite sides together mean that the child fills the cell in that direction, which Qt expresses
// by no flag at all; a fixed size turns this into left or top. With neither side the child is
// centred. Left, right and top give AlignTop alone: as wide as the cell, and at its upper edge
// with its own height.
Qt::Alignment AlignmentOf(int justification) {
  Qt::Alignment alignment;
  const bool left = justification & QorDlgJustifyLeft, right = justification & QorDlgJustifyRight;
  const bool top = justification & QorDlgJustifyTop, bottom = justification & QorDlgJustifyBottom;
  if (left && right)
    alignment |= (justification & QorDlgJustifyFixedWidth) ? Qt::AlignLeft : Qt::Alignment();
  else
    alignment |= left ? Qt::AlignLeft : right ? Qt::AlignRight : Qt::AlignHCenter;
  if (top && bottom)
    alignment |= (justification & QorDlgJustifyFixedHeight) ? Qt::AlignTop : Qt::Alignment();
  else
    alignment |= top ? Qt::AlignTop : bottom ? Qt::AlignBottom : Qt::AlignVCenter;
  return alignment;
}

// The width of a row of toolbars, in pixels.
constexpr int RowWidth = 1200;

QorQtIcons::Size ToolBarIconSize() {
  return QorDlgToolBar::HasSmallIcons() ? QorQtIcons::Size::Small : QorQtIcons::Size::Large;
}

// Outside toolbars the short help is the whole tip. In a toolbar the process-wide switches decide,
// and the title stands in for a missing short help: title "Save", no short help and long help
// "Saves the file" give "Save" with the long help on a second line while long help is on.
QString ToolTipOf(const QorDialog& dialog, bool inToolBar) {
  if (!inToolBar) return ToQt(dialog.GetShortHelp());
  if (!QorDlgToolBar::AreTooltipsShown()) return {};
  QString tip = ToQt(dialog.GetShortHelp());
  if (tip.isEmpty()) tip = ToQt(dialog.GetTitle());
  const QString longHelp = ToQt(dialog.GetLongHelp());
  if (QorDlgToolBar::IsLongHelpShown() && !longHelp.isEmpty()) tip += "\n" + longHelp;
  return tip;
}

// The lines of a list widget, from the first selected row on.
std::vector<int> SelectedRows(const QTreeWidget& tree) {
  // The set puts the rows in ascending order without duplicates, whatever order the person
  // selected them in.
  std::set<int> rows;
  for (const QModelIndex& index : tree.selectionModel()->selectedRows()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

// What the person typed or erased, as the keys of the user simulation: the caret placed over the part that
// changed, then the new characters typed over it, or the part erased.
void EditTo(QorDlgEditor& editor, const QString& now) {
  const std::u32string& before = editor.GetText().chars();
  // Compared as whole code points rather than Qt's UTF-16 units, to match the model's text: a
  // character that takes two units in Qt counts as one here.
  const std::u32string after = now.toStdU32String();
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  // The common end may not reach into the common beginning, or the length of the typed part would
  // wrap below zero. From "cart" to "cat" the prefix is 2 and the suffix 1, so end is 3 and
  // nothing was typed: positions 2 to 3, the "r", are erased. From "aa" to "aaa" the prefix is 2,
  // the suffix is held at 0, and one "a" is typed at 2.
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const int end = static_cast<int>(before.size() - suffix);
  const std::u32string typed = after.substr(prefix, after.size() - suffix - prefix);
  // The caret must span the changed part before anything is typed; this is also why a single
  // backspace below is enough for a part of any length.
  QorDlgUser::SetCaret(&editor, static_cast<int>(prefix), end);
  if (!typed.empty())
    QorDlgUser::TypeText(&editor, FromQt(QString::fromStdU32String(typed)));
  else if (end > static_cast<int>(prefix))
    QorDlgUser::PressBackspace(&editor, 1);
}

// The toolbars of the current context whose palette the Customize dialog put in drag-and-drop mode.
std::set<const QorDialog*> ToolBarsInCustomiseMode() {
  std::set<const QorDialog*> toolbars;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* workshop = frame ? frame->GetCurrentWorkshop() : nullptr;
  // Palettes are looked for among the direct children of the frame, the current workshop and its
  // current workbench. A root that is null, such as the workbench when there is no workshop, is
  // skipped.
  const QorCmdAccess* roots[] = {frame, workshop, workshop ? workshop->GetCurrentWorkbench() : nullptr};
  for (const QorCmdAccess* root : roots)
    for (QorCmdAccess* node = root ? root->GetChild() : nullptr; node; node = node->GetNext())
      if (QorPalette* palette = QorGetPalette(node); palette && palette->IsInDragDropMode())
        toolbars.insert(palette->GetDlgToolBar());
  return toolbars;
}

// A toolbar in customise mode is framed as a place to drop on.
const char* const CustomiseLook =
    "QToolBar { border: 2px dashed palette(highlight); background: palette(alternate-base); }";

}  // namespace

QorQtBinding::QorQtBinding() : _context(std::make_unique<QObject>()) {
  // The cast gives null for a watched object that is not a widget, and FilterDrag lets the events
  // of those through.
  _dragFilter = new QorQtDragFilter(_context.get(), [this](QObject* watched, QEvent* event) {
    return FilterDrag(qobject_cast<QWidget*>(watched), event);
  });
  // Starts from the present count, so that requests made before the binding existed do not bring
  // up the wait cursor.
  if (QorInteractiveApplication* application = QorApplication::MainApplication())
    _busyRequests = application->GetBusyCursorCount();
  // The observer that was there before is kept: DialogChanged passes each change on to it, and the
  // destructor puts it back.
  _previous = QorDialog::SetObserver(this);
  QorDlgReplyPolicy::SetAnswerFunction([this](const QorDlgBoxRecord& box) { return AnswerBox(box); });
  // Windows already shown sent their notifications before there was a binding, so the first Sync
  // has to be asked for here.
  Schedule();
}

// Undoes what reaches outside the object: Qt's override cursor, the observer and the answer
// function, which captures this.
QorQtBinding::~QorQtBinding() {
  if (_busy) QApplication::restoreOverrideCursor();
  QorDialog::SetObserver(_previous);
  QorDlgReplyPolicy::SetAnswerFunction(nullptr);
  // The widgets are copied out and both maps emptied before anything is deleted. Signals sent
  // while the widgets go then find no model in OnUser and do nothing.
  std::vector<QPointer<QWidget>> widgets;
  for (auto& [dialog, peer] : _peers) widgets.push_back(peer.widget);
  _models.clear();
  _peers.clear();
  // A widget deleted with its Qt parent leaves a null pointer behind.
  for (QPointer<QWidget>& widget : widgets) delete widget.data();
}

void QorQtBinding::DialogChanged(QorDialog& dialog, QorDlgChange change) {
  if (_previous) _previous->DialogChanged(dialog, change);
  FollowBusyCursor();
  // A destroyed dialog is dropped at once instead of marked, since a later Sync would follow a
  // dead pointer.
  if (change == QorDlgChange::Destroyed) {
    Forget(&dialog);
    return;
  }
  Schedule();
  if (_peers.contains(&dialog)) {
    // Maps a kind of change to the parts of the peer to refresh. at() throws for a kind without an
    // entry, so a new QorDlgChange needs a row here; Destroyed has none because it was handled
    // above. Lines brings Selection with it because refilling a list or combo box loses what was
    // selected.
    static const std::unordered_map<QorDlgChange, unsigned> aspects{
        {QorDlgChange::Created, Everything},
        {QorDlgChange::Texts, Texts},
        {QorDlgChange::Icon, Icon},
        {QorDlgChange::Visibility, Visibility},
        {QorDlgChange::Sensitivity, Sensitivity},
        {QorDlgChange::Layout, Children},
        {QorDlgChange::Lines, Lines | Selection},
        {QorDlgChange::Selection, Selection},
        {QorDlgChange::State, State},
        {QorDlgChange::Text, Text | Selection},
        {QorDlgChange::Page, Page},
        {QorDlgChange::Menu, Menu | Visibility},
        {QorDlgChange::Other, Everything & ~Children}};
    Mark(&dialog, aspects.at(change));
    return;
  }
  // A widget without peer: a new one (its constructor is still running, its kind is not known yet), or one
  // drawn by its holder (the items of a menu). The nearest holder with a peer shows it.
  for (QorDialog* holder = dialog.GetDialogParent(); holder; holder = holder->GetDialogParent()) {
    if (!_peers.contains(holder)) continue;
    // For holders that build peers only the creation counts: Build reads all other state when it
    // makes the peer. Menu bars and pop-up menus draw their items themselves, so for them a change
    // to an item marks the holder too.
    if (change == QorDlgChange::Created || IsMenuBar(*holder) || As<QorDlgContextualMenu>(*holder))
      Mark(holder, Children);
    return;
  }
}

void QorQtBinding::Schedule() {
  // Many changes share one queued Sync. Without a Qt application it returns before the flag is
  // set, so that a change made once there is one can still queue a Sync.
  if (_scheduled || !QCoreApplication::instance()) return;
  _scheduled = true;
  QTimer::singleShot(0, _context.get(), [this] { Sync(); });
}

// Bits add up until the next Sync. The dialog need not have a peer, since Sync passes over those
// without one.
void QorQtBinding::Mark(QorDialog* dialog, unsigned aspects) {
  _marked[dialog] |= aspects;
}

// Works without reading the dialog, which may be in the middle of its destruction; the cast only
// forms the key.
void QorQtBinding::Forget(const QorDialog* dialog) {
  _marked.erase(const_cast<QorDialog*>(dialog));
  auto found = _peers.find(dialog);
  if (found == _peers.end()) return;
  if (QWidget* widget = found->second.widget) {
    // With this entry gone, signals the widget still sends before its deletion are ignored by
    // OnUser. Hiding it takes it off the screen without waiting for that deletion.
    _models.erase(widget);
    widget->hide();
    // Later: the widget may be the sender of the Qt signal being delivered.
    widget->deleteLater();
  }
  _peers.erase(found);
}

// Also null when Qt has already deleted the widget along with its parent. A null dialog is allowed
// and gives null, which callers rely on when no tab page is selected.
QWidget* QorQtBinding::PeerOf(const QorDialog* dialog) const {
  auto found = _peers.find(dialog);
  return found == _peers.end() ? nullptr : found->second.widget.data();
}

// The pointer is only looked up, not followed, so it may be null or belong to a widget already
// deleted.
QorDialog* QorQtBinding::ModelOf(const QWidget* widget) const {
  auto found = _models.find(widget);
  return found == _models.end() ? nullptr : found->second;
}

// The frame counts the requests for the busy cursor, each of which lasts until the work under way is done:
// Qt's wait cursor shows from the request the binding sees until the next turn of the event loop.
void QorQtBinding::FollowBusyCursor() {
  QorInteractiveApplication* application = QorApplication::MainApplication();
  const int requests = application ? application->GetBusyCursorCount() : 0;
  if (requests == _busyRequests) return;
  _busyRequests = requests;
  // However many requests come in, one override cursor is set, so that the single restore in Sync
  // or the destructor matches it.
  if (!_busy && QCoreApplication::instance()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    _busy = true;
  }
  // Without a queued Sync nothing would take the wait cursor down again if the model itself did
  // not change.
  Schedule();
}

// The order matters: windows come first because building them adds peers and marks, then the
// process-wide looks add their marks, and then all marks are worked off in this same pass.
void QorQtBinding::Sync() {
  // Cleared before the work, so that a change arriving during this Sync queues another one.
  _scheduled = false;
  FollowBusyCursor();
  // Back in the event loop: the work that asked for the busy cursor is done.
  if (_busy) {
    QApplication::restoreOverrideCursor();
    _busy = false;
  }
  SyncWindows();
  // The look of the toolbars is one for the process and tells no widget when it changes.
  const int look = QorDlgToolBar::HasSmallIcons() | QorDlgToolBar::AreTooltipsShown() << 1 |
                   QorDlgToolBar::IsLongHelpShown() << 2;
  // The three switches are packed into one number: small icons 1, tooltips 2, long help 4, so
  // small icons with long help give 5. The stored value starts at -1, which no combination gives,
  // so the first Sync finds a difference.
  if (look != _toolbarLook) {
    _toolbarLook = look;
    for (auto& [dialog, peer] : _peers)
      if (qobject_cast<QToolButton*>(peer.widget)) Mark(const_cast<QorDialog*>(dialog), Texts);
  }
  // Customise mode tells no widget either.
  if (std::set<const QorDialog*> customising = ToolBarsInCustomiseMode(); customising != _customising) {
    _customising = std::move(customising);
    // The empty style sheet takes the frame off toolbars that have left customise mode.
    for (auto& [dialog, peer] : _peers)
      if (auto* toolbar = qobject_cast<QToolBar*>(peer.widget))
        toolbar->setStyleSheet(_customising.contains(dialog) ? CustomiseLook : "");
  }
  // Refreshing may build peers, which marks nothing: the model does not change while the binding reads it.
  std::unordered_map<QorDialog*, unsigned> marked;
  // The marks are moved out before the loop, so that marks made while it runs go into a fresh map
  // for a later Sync instead of changing the one being walked.
  marked.swap(_marked);
  for (auto& [dialog, aspects] : marked)
    if (_peers.contains(dialog)) Refresh(*dialog, aspects);
  // Comes last, so that the handler finds the peers already up to date.
  if (_synced) _synced();
}

void QorQtBinding::SyncWindows() {
  const std::vector<QorDlgWindow*> windows = QorDlgUser::GetWindows();
  // A window out of the application's tree (destroyed while a reference keeps it) is no longer on screen.
  std::vector<const QorDialog*> gone;
  for (auto& [dialog, peer] : _peers)
    if (peer.widget && peer.widget->isWindow() && dynamic_cast<const QorDlgWindow*>(dialog) &&
        std::find(windows.begin(), windows.end(), dialog) == windows.end())
      gone.push_back(dialog);
  // Forget erases from _peers, so it must wait until the loop over that map is finished.
  for (const QorDialog* dialog : gone) Forget(dialog);
  for (QorDlgWindow* window : windows) {
    // A window gets its peer when it is first shown. Hiding it afterwards keeps the peer, and its
    // Visibility changes go through the ordinary marks.
    if (window->GetVisibility() != QorDlgShow || _peers.contains(window)) continue;
    // A blocking box is asked in a Qt message box of its own.
    if (_blockingBoxes > 0 && As<QorDlgNotify>(*window)) continue;
    Build(*window, nullptr);
    Mark(window, Visibility);
  }
}

// Builds the peer of a dialog and, through Refresh and LayOut, those of the widgets below it.
void QorQtBinding::Build(QorDialog& dialog, QWidget* parent) {
  // This reference outlives the nested calls of Build that insert further peers: an unordered_map
  // may rehash, but its elements do not move.
  Peer& peer = _peers[&dialog];
  QWidget* widget = MakePeer(dialog, parent, peer);
  peer.widget = widget;
  // Peers without an inner widget hold their children directly. AcceptDrags and LayOut read
  // contents, so it must be set before them.
  if (!peer.contents) peer.contents = widget;
  _models[widget] = &dialog;
  AcceptDrags(dialog, widget);
  // Only now, with both maps filled, can the refresh functions find this widget through PeerOf and
  // ModelOf.
  Refresh(dialog, Everything);
}

namespace {

// What the model's drag carries is the frame's drag content; the Qt drag only says that it is one.
const char* const DragFormat = "application/x-qorframe-drag";

}  // namespace

void QorQtBinding::AcceptDrags(QorDialog& dialog, QWidget* widget) {
  // The surface is the Qt widget that receives the mouse and drag events: for a tree its viewport,
  // not the tree itself. Peers of other kinds take no part in drags.
  QWidget* surface = nullptr;
  if (auto* tree = qobject_cast<QTreeWidget*>(widget))
    surface = tree->viewport();
  else if (As<QorDlgToolBar>(dialog) && !IsMenuBar(dialog))
    surface = _peers[&dialog].contents;
  else if (qobject_cast<QToolButton*>(widget))
    surface = widget;
  if (!surface) return;
  surface->setAcceptDrops(true);
  surface->installEventFilter(_dragFilter);
}

// The widget of the model a drag event on a Qt widget is for, and the point relative to it: the list of a
// list's viewport, the toolbar of a toolbar's contents or of one of its buttons.
QorDialog* QorQtBinding::DragTarget(QWidget* widget, QPoint& point) const {
  // Climbs from the widget under the mouse until it meets a toolbar or a list, passing over Qt
  // widgets that are no peers and peers of other kinds. The point is changed only when a target is
  // found.
  for (QWidget* on = widget; on; on = on->parentWidget()) {
    QorDialog* model = ModelOf(on);
    if (!model) continue;
    // The button stands for its toolbar, which is the target of a drop.
    if (auto* button = dynamic_cast<QorDlgPushButton*>(model); button && IsInToolBar(*button)) continue;
    if (dynamic_cast<QorDlgToolBar*>(model) || dynamic_cast<QorDlgList*>(model)) {
      auto found = _peers.find(model);
      QWidget* origin = found->second.contents ? found->second.contents.data() : on;
      if (auto* tree = qobject_cast<QTreeWidget*>(on)) origin = tree->viewport();
      // The point goes by way of the window, because the widget need not lie inside the origin. At
      // (5, 3) in a button that sits at (40, 2) in its toolbar's contents, it becomes (45, 5).
      point = widget->mapTo(widget->window(), point);
      point = origin->mapFrom(widget->window(), point);
      return model;
    }
  }
  return nullptr;
}

// Returns true for events it has dealt with, which keeps them from the widget; false lets Qt
// handle them as usual.
bool QorQtBinding::FilterDrag(QWidget* widget, QEvent* event) {
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      // Only remembers where the press was; the widget still gets the event, so clicks and
      // selection work as before.
      if (press->button() == Qt::LeftButton) _pressPoint = press->position().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      auto* move = static_cast<QMouseEvent*>(event);
      // Until the mouse has moved Qt's drag distance with the left button down, this may still
      // become a click.
      if (!(move->buttons() & Qt::LeftButton) ||
          (move->position().toPoint() - _pressPoint).manhattanLength() < QApplication::startDragDistance())
        return false;
      // A list's selected lines, or a toolbar button (its palette takes part only in customise mode).
      auto* tree = qobject_cast<QTreeWidget*>(widget->parentWidget());
      QWidget* source = tree ? static_cast<QWidget*>(tree) : qobject_cast<QToolButton*>(widget);
      QorDialog* model = source ? ModelOf(source) : nullptr;
      // BeginDrag is asked last because it starts the gesture in the model. If it refuses, the
      // move goes on to the widget as an ordinary one.
      if (!model || QorDlgUser::IsDragging() || !QorDlgUser::BeginDrag(model, {})) return false;
      // The release of the mouse goes to the drag and not to the button, which would otherwise
      // stay drawn as pressed.
      if (auto* button = qobject_cast<QToolButton*>(source)) button->setDown(false);
      StartQtDrag(source, model);
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      // Qt's enter and move events derive from its drop event, so one cast serves all three.
      auto* drag = static_cast<QDropEvent*>(event);
      QPoint point = drag->position().toPoint();
      QorDialog* target = DragTarget(widget, point);
      const int effect = drag->proposedAction() == Qt::MoveAction ? 2 : 1;
      // The tests run from left to right and stop at the first that fails. A drop also goes
      // through DragOver first, so that the model has the final point before Drop is called. Drags
      // that lack the format, or that come while the model has none under way, are refused.
      if (!target || !drag->mimeData()->hasFormat(DragFormat) || !QorDlgUser::IsDragging() ||
          !QorDlgUser::DragOver(target, point.x(), point.y(), effect) ||
          (event->type() == QEvent::Drop && !QorDlgUser::Drop())) {
        // True is returned for a refusal as well, so that the tree's own drop handling does not
        // see the event.
        drag->ignore();
        return true;
      }
      drag->acceptProposedAction();
      Schedule();
      return true;
    }
    default:
      return false;
  }
}

void QorQtBinding::StartQtDrag(QWidget* source, QorDialog* list) {
  auto* drag = new QDrag(source);
  auto* data = new QMimeData();
  data->setData(DragFormat, QByteArray());
  drag->setMimeData(data);
  // A button is dragged as it looks.
  if (auto* button = qobject_cast<QToolButton*>(source)) drag->setPixmap(button->grab());
  // exec returns when the drag ends. Until then events go on being delivered, among them the drag
  // events that FilterDrag passes to the model and any queued Sync.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  // Dropped outside any widget that takes it.
  if (QorDlgUser::IsDragging()) QorDlgUser::CancelDrag();
  // The dialog may have gone during exec, but Acted only looks its pointer up.
  Acted(list);
}

template <typename Sender, typename Signal, typename Function>
void QorQtBinding::OnUser(Sender* sender, Signal signal, QorDialog* model, Function function) {
  // The context object as receiver ends the connection with the binding. The function runs first
  // and Acted after it, which is allowed even when the gesture destroyed the model, since Acted
  // does not follow the pointer.
  QObject::connect(sender, signal, _context.get(), [this, sender, model, function](auto&&... arguments) {
    // A peer whose widget went is on its way out: its last signals reach nothing.
    if (ModelOf(sender) != model) return;
    // Qt's signals may say more than the gesture needs (the checked state of a click).
    if constexpr (std::is_invocable_v<Function, decltype(arguments)...>)
      function(arguments...);
    else
      function();
    Acted(model);
  });
}

// The first test that matches decides, so special kinds must come before general ones: a push
// button in a toolbar would become a QPushButton if the plain test came first. The result is
// registered by Build, not here; peer only receives the inner widgets, where there are some.
QWidget* QorQtBinding::MakePeer(QorDialog& dialog, QWidget* parent, Peer& peer) {
  QorDialog* model = &dialog;
  if (As<QorDlgDocument>(dialog)) {
    auto* window = new QorQtMainWindow();
    // Closing the application window ends the event loop, unlike the other windows, whose closing
    // is passed to the model by MakeWindow.
    window->onClose = [] { QCoreApplication::quit(); };
    peer.contents = new QWidget(window);
    window->setCentralWidget(peer.contents);
    return window;
  }
  if (auto* window = As<QorDlgWindow>(dialog)) return MakeWindow(*window, peer);
  if (As<QorDlgToolBar>(dialog)) {
    if (IsMenuBar(dialog)) return new QMenuBar(parent);
    auto* toolbar = new QToolBar(parent);
    // The children sit in one inner widget, so that LayOut can give them a layout as in any other
    // container instead of adding them to the toolbar one by one.
    peer.contents = new QWidget(toolbar);
    toolbar->addWidget(peer.contents);
    return toolbar;
  }
  if (As<QorDlgTabContainer>(dialog)) {
    auto* tabs = new QTabWidget(parent);
    // The index is -1 when no tab is left; widget() and ModelOf then both give null and nothing is
    // chosen.
    OnUser(tabs, &QTabWidget::currentChanged, model, [this, tabs](int index) {
      if (QorDialog* page = ModelOf(tabs->widget(index))) QorDlgUser::ChooseTab(page);
    });
    return tabs;
  }
  if (As<QorDlgFrame>(dialog) && dialog.HasStyle(QorDlgFrmTitled)) return new QGroupBox(parent);
  if (As<QorDlgFrame>(dialog)) {
    auto* frame = new QFrame(parent);
    if (dialog.HasStyle(QorDlgFrmBordered)) frame->setFrameShape(QFrame::StyledPanel);
    return frame;
  }
  if (As<QorDlgContainer>(dialog)) return new QWidget(parent);
  if (As<QorDlgPushButton>(dialog) && IsInToolBar(dialog)) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    OnUser(button, &QToolButton::clicked, model, [model] { QorDlgUser::Click(model); });
    return button;
  }
  if (As<QorDlgPushButton>(dialog)) {
    auto* button = new QPushButton(parent);
    // In a dialog Qt would let a push button with the focus become the default one. LayOut sets
    // the default from the model instead.
    button->setAutoDefault(false);
    OnUser(button, &QPushButton::clicked, model, [model] { QorDlgUser::Click(model); });
    return button;
  }
  if (As<QorDlgCheckButton>(dialog)) {
    auto* check = new QCheckBox(parent);
    // clicked comes from the gesture, whereas toggled would also come when the code sets the
    // state.
    OnUser(check, &QCheckBox::clicked, model, [model](bool on) { QorDlgUser::SetCheck(model, on); });
    return check;
  }
  if (As<QorDlgRadioButton>(dialog)) {
    auto* radio = new QRadioButton(parent);
    // The model turns the other buttons of the group off.
    radio->setAutoExclusive(false);
    // Tells the model "on" whatever Qt now shows. Without auto-exclusion a click on a button that
    // is already on turns it off in Qt; the State mark from Acted turns it on again.
    OnUser(radio, &QRadioButton::clicked, model, [model] { QorDlgUser::SetCheck(model, true); });
    return radio;
  }
  if (As<QorDlgSeparator>(dialog)) {
    auto* line = new QFrame(parent);
    line->setFrameShape(dialog.HasStyle(QorDlgSepHorizontal) ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
  }
  if (As<QorDlgCombo>(dialog)) {
    auto* combo = new QComboBox(parent);
    // activated comes when the person picks a line, even the current one, and not when the code
    // sets the index.
    OnUser(combo, &QComboBox::activated, model, [model](int index) { QorDlgUser::SelectLine(model, index); });
    return combo;
  }
  if (auto* editor = As<QorDlgEditor>(dialog)) return MakeEditor(*editor, parent);
  if (auto* list = As<QorDlgList>(dialog)) return MakeList(*list, parent);
  if (As<QorDlgContextualMenu>(dialog)) {
    auto* menu = new QMenu(parent);
    // A menu closed without a choice: told once the choice, if any, has been delivered.
    QObject::connect(menu, &QMenu::aboutToHide, _context.get(), [this, model, menu] {
      QTimer::singleShot(0, _context.get(), [this, model, menu] {
        // The menu may have been deleted since: its pointer is only looked up, and the model is
        // read only if that lookup matches. If the choice has already hidden the menu in the
        // model, nothing is left to close.
        if (ModelOf(menu) == model && model->GetVisibility() == QorDlgShow) QorDlgUser::CloseMenu(model);
      });
    });
    return menu;
  }
  if (As<QorDlgLabel>(dialog) || As<QorDlgLock>(dialog)) return new QLabel(parent);
  return new QWidget(parent);
}

// A file dialog of the model is Qt's file dialog, modal; the person's choice is the user simulation's.
QWidget* QorQtBinding::MakeFileDialog(QorDlgFile& file) {
  QorDlgFile* model = &file;
  auto* qt = new QFileDialog();
  qt->setOption(QFileDialog::DontUseNativeDialog);
  qt->setWindowModality(Qt::ApplicationModal);
  // The folder style wins over multiple selection when both are set.
  qt->setFileMode(file.HasStyle(QorDlgFileFolder)        ? QFileDialog::Directory
                  : file.HasStyle(QorDlgFileMultiSelect) ? QFileDialog::ExistingFiles
                                                         : QFileDialog::ExistingFile);
  QStringList filters;
  for (int filter = 0; filter < file.GetFilterCount(); ++filter) {
    // Qt expects the patterns in brackets with spaces between them: label "Images" with
    // "*.png;*.jpg" becomes "Images (*.png *.jpg)".
    QString patterns = QString::fromUtf8(file.GetFilterPattern(filter).c_str());
    patterns.replace(';', ' ');
    filters << ToQt(file.GetFilterLabel(filter)) + " (" + patterns + ")";
  }
  if (!filters.isEmpty()) qt->setNameFilters(filters);
  // The directory comes first, so that a bare file name is then selected within it.
  if (!file.GetDirectory().IsEmpty()) qt->setDirectory(ToQt(file.GetDirectory()));
  if (!file.GetFileName().IsEmpty()) qt->selectFile(ToQt(file.GetFileName()));
  // Qt hides its dialog once a choice is made. The Visibility mark from Acted shows it again if
  // the model keeps the window open.
  OnUser(qt, &QFileDialog::filesSelected, model, [model](const QStringList& chosen) {
    std::vector<QorUnicodeString> files;
    for (const QString& path : chosen) files.push_back(FromQt(path));
    QorDlgUser::ChooseFiles(model, files);
  });
  OnUser(qt, &QFileDialog::rejected, model, [model] {
    if (model->GetCancelButton())
      QorDlgUser::PressCancel(model);
    else
      QorDlgUser::CloseWindow(model);
  });
  return qt;
}

QWidget* QorQtBinding::MakeWindow(QorDlgWindow& window, Peer& peer) {
  if (auto* file = As<QorDlgFile>(window)) return MakeFileDialog(*file);
  QorDlgWindow* model = &window;
  auto* qt = new QorQtDialog();
  // These are plain callbacks and not signals, so they repeat by hand what OnUser does: check that
  // the peer is still registered, act, then call Acted.
  qt->onClose = [this, qt, model] {
    if (ModelOf(qt) != model) return;
    QorDlgUser::CloseWindow(model);
    Acted(model);
  };
  qt->onEscape = [this, qt, model] {
    if (ModelOf(qt) != model) return;
    // Escape counts as the Cancel button where the window has one, and otherwise as closing the
    // window.
    if (model->GetCancelButton())
      QorDlgUser::PressCancel(model);
    else
      QorDlgUser::CloseWindow(model);
    Acted(model);
  };
  auto* layout = new QVBoxLayout(qt);
  if (As<QorDlgNotify>(window)) {
    peer.text = new QLabel(qt);
    peer.text->setWordWrap(true);
    layout->addWidget(peer.text);
  }
  peer.contents = new QWidget(qt);
  // The contents take all the extra height, while the text above and the button row below keep
  // their own.
  layout->addWidget(peer.contents, 1);
  peer.buttons = new QWidget(qt);
  layout->addWidget(peer.buttons);
  return qt;
}

QWidget* QorQtBinding::MakeEditor(QorDlgEditor& editor, QWidget* parent) {
  QorDlgEditor* model = &editor;
  if (editor.HasStyle(QorDlgEdtMultiline)) {
    auto* text = new QPlainTextEdit(parent);
    text->setReadOnly(editor.HasStyle(QorDlgEdtReadOnly));
    // textChanged also comes when the code sets the text, so the signal blocker in RefreshContents
    // is what keeps the model's own changes from returning as typing. The single-line textEdited
    // below comes from the person's edits alone.
    OnUser(text, &QPlainTextEdit::textChanged, model, [model, text] { EditTo(*model, text->toPlainText()); });
    return text;
  }
  auto* line = new QLineEdit(parent);
  line->setReadOnly(editor.HasStyle(QorDlgEdtReadOnly));
  OnUser(line, &QLineEdit::textEdited, model, [model](const QString& text) { EditTo(*model, text); });
  OnUser(line, &QLineEdit::returnPressed, model, [model] { QorDlgUser::PressEnter(model); });
  return line;
}

QWidget* QorQtBinding::MakeList(QorDlgList& list, QWidget* parent) {
  QorDlgList* model = &list;
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setSelectionMode(list.AllowsMultipleSelection() ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
  // Column titles need both a list with columns and the style that asks for them.
  tree->setHeaderHidden(!(dynamic_cast<QorDlgMultiList*>(&list) && list.HasStyle(QorDlgLstColumnTitles)));
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  // Hands over the whole selection each time, not the difference to the one before.
  OnUser(tree, &QTreeWidget::itemSelectionChanged, model,
         [model, tree] { QorDlgUser::SelectLines(model, SelectedRows(*tree)); });
  OnUser(tree, &QTreeWidget::itemDoubleClicked, model, [model, tree](QTreeWidgetItem* item, int) {
    QorDlgUser::DoubleClick(model, tree->indexOfTopLevelItem(item));
  });
  OnUser(tree, &QTreeWidget::customContextMenuRequested, model, [model, tree](const QPoint& point) {
    // The row is -1 in the empty space below the last line, where no menu opens.
    const int row = tree->indexAt(point).row();
    if (row >= 0 && model->GetContextualMenu()) QorDlgUser::RightClick(model, row);
  });
  return tree;
}

// The act may have destroyed the dialog, as a click that closes its window can, so the pointer is
// only looked up. The Sync is queued in that case too.
void QorQtBinding::Acted(QorDialog* dialog) {
  if (_peers.contains(dialog)) Mark(dialog, State | Selection | Text | Page | Visibility);
  Schedule();
}

// Children come first, because the contents may refer to peers built there, such as the selected
// tab page. Visibility comes last, so that a new window appears already filled.
void QorQtBinding::Refresh(QorDialog& dialog, unsigned aspects) {
  Peer& peer = _peers[&dialog];
  QWidget* widget = peer.widget;
  // Qt may have deleted the widget with its parent while the dialog lives on.
  if (!widget) return;
  if (aspects & Children) LayOut(dialog, peer);
  if (aspects & (Texts | Icon)) RefreshTexts(dialog, peer);
  if (aspects & Sensitivity) widget->setEnabled(dialog.GetSensitivity() == QorDlgEnable);
  if (aspects & (Lines | Selection | State | Text | Page)) RefreshContents(dialog, peer, aspects);
  if (aspects & Visibility) RefreshVisibility(dialog, peer);
}

void QorQtBinding::RefreshTexts(QorDialog& dialog, Peer& peer) {
  QWidget* widget = peer.widget;
  const QString title = ToQt(dialog.GetTitle());
  const bool inToolBar = IsInToolBar(dialog);
  widget->setToolTip(ToolTipOf(dialog, inToolBar));
  if (As<QorDlgWindow>(dialog) || As<QorDlgToolBar>(dialog)) widget->setWindowTitle(title);
  if (auto* box = qobject_cast<QGroupBox*>(widget)) box->setTitle(title);
  if (auto* button = qobject_cast<QToolButton*>(widget)) {
    const QIcon icon = QorQtIcons::Find(dialog.GetIconName(), ToolBarIconSize());
    button->setText(title);
    button->setIcon(icon);
    button->setIconSize(QSize(QorQtIcons::Pixels(ToolBarIconSize()), QorQtIcons::Pixels(ToolBarIconSize())));
    // Without an icon for the name the button shows its title, so that it is not blank.
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  } else if (auto* other = qobject_cast<QAbstractButton*>(widget)) {
    other->setIcon(QorQtIcons::Find(dialog.GetIconName(), QorQtIcons::Size::Normal));
    other->setText(title);
  }
  if (auto* label = qobject_cast<QLabel*>(widget); label && label != peer.text) {
    if (auto* lock = As<QorDlgLock>(dialog)) {
      label->setText(lock->IsLocked() ? QString::fromUtf8("\xF0\x9F\x94\x92") : QString());
    } else if (const QIcon icon = QorQtIcons::Find(dialog.GetIconName(), QorQtIcons::Size::Normal);
               !icon.isNull() && title.isEmpty()) {
      // A QLabel shows either a picture or a text, so the icon is used only when there is no title
      // to lose.
      label->setPixmap(icon.pixmap(QorQtIcons::Pixels(QorQtIcons::Size::Normal)));
    } else {
      label->setText(title);
    }
  }
  // The title of a page is drawn by the tab widget. Before the page has been added, indexOf gives
  // -1 and Qt ignores the call; LayOutTabs sets the title when it adds the tab.
  if (auto* page = As<QorDlgTabPage>(dialog))
    if (auto* tabs = qobject_cast<QTabWidget*>(PeerOf(page->GetTabContainer())))
      tabs->setTabText(tabs->indexOf(widget), title);
}

void QorQtBinding::RefreshContents(QorDialog& dialog, Peer& peer, unsigned aspects) {
  QWidget* widget = peer.widget;
  // Without this the setters below would send the same signals as the person's gestures and the
  // model's state would come back to it as input.
  const QSignalBlocker blocker(widget);
  if (auto* check = As<QorDlgCheckButton>(dialog))
    qobject_cast<QAbstractButton*>(widget)->setChecked(check->GetState() == QorDlgCheck);
  if (auto* radio = As<QorDlgRadioButton>(dialog))
    qobject_cast<QAbstractButton*>(widget)->setChecked(radio->GetState() == QorDlgCheck);
  if (auto* box = As<QorDlgNotify>(dialog); box && peer.text) peer.text->setText(ToQt(box->GetText()));
  if (auto* tabs = As<QorDlgTabContainer>(dialog))
    if (QWidget* page = PeerOf(tabs->GetSelectedPage()))
      qobject_cast<QTabWidget*>(widget)->setCurrentWidget(page);
  if (auto* combo = As<QorDlgCombo>(dialog)) {
    auto* qt = qobject_cast<QComboBox*>(widget);
    // Refilling waits for the Lines mark, but the current line is set on each call. It must follow
    // the refill, because clear() drops it.
    if (aspects & Lines) {
      qt->clear();
      for (int line = 0; line < combo->GetLineCount(); ++line) qt->addItem(ToQt(combo->GetLine(line)));
    }
    qt->setCurrentIndex(combo->GetSelect());
  }
  if (auto* editor = As<QorDlgEditor>(dialog)) RefreshEditor(*editor, widget);
  if (aspects & Lines) RefreshSize(dialog, widget);
  if (auto* list = As<QorDlgList>(dialog)) {
    auto* tree = qobject_cast<QTreeWidget*>(widget);
    if (aspects & Lines) FillList(*list, *tree);
    // Sets each line on or off, since FillList has made new unselected items and the person may
    // have selected lines the model refused.
    for (int line = 0; line < tree->topLevelItemCount(); ++line)
      tree->topLevelItem(line)->setSelected(list->IsSelected(line));
  }
}

// Turns a size in characters and lines into pixels of the widget's own font. A value of 0 asks for
// nothing and leaves the minimum as it is, which is the case for the height of combo boxes and
// single-line editors.
void QorQtBinding::RefreshSize(QorDialog& dialog, QWidget* widget) {
  int characters = 0, lines = 0;
  if (auto* list = As<QorDlgList>(dialog)) {
    characters = list->GetVisibleTextWidth();
    // Lists show 8 lines unless they say.
    lines = list->GetVisibleLineCount() > 0 ? list->GetVisibleLineCount() : 8;
  } else if (auto* editor = As<QorDlgEditor>(dialog)) {
    characters = editor->GetVisibleTextWidth();
    lines = editor->HasStyle(QorDlgEdtMultiline) ? editor->GetVisibleLineCount() : 0;
  } else if (auto* combo = As<QorDlgCombo>(dialog)) {
    characters = combo->GetVisibleTextWidth();
  }
  // The visible width and lines the model asks for are the least the widget shows.
  const QFontMetrics metrics = widget->fontMetrics();
  // 20 characters of average width 7 in a font 16 high give 20 * 7 + 2 * 16 = 172 pixels.
  if (characters > 0) widget->setMinimumWidth(characters * metrics.averageCharWidth() + 2 * metrics.height());
  // 8 lines in a font 16 high give 8 * 18 + 16 + 4 = 164 pixels; each line is allowed 2 pixels of
  // spacing.
  if (lines > 0) widget->setMinimumHeight(lines * (metrics.height() + 2) + 2 * metrics.height() / 2 + 4);
}

void QorQtBinding::RefreshEditor(QorDlgEditor& editor, QWidget* widget) {
  const QString text = ToQt(editor.GetText());
  int start = 0, end = 0;
  editor.GetSelection(start, end);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // Set only when it differs, which it does not after ordinary typing: setText would throw away
    // the undo history and move the caret.
    if (line->text() != text) line->setText(text);
    // An equal start and end are a caret without a selection.
    if (start != end)
      line->setSelection(start, end - start);
    else
      line->setCursorPosition(end);
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
    // The comparison matters even more here: setPlainText puts the caret back to the start, and
    // nothing below restores it for the multi-line editor.
    if (area->toPlainText() != text) area->setPlainText(text);
  }
}

// Makes all items anew, which drops the selection; RefreshContents sets it again afterwards.
void QorQtBinding::FillList(QorDlgList& list, QTreeWidget& tree) {
  tree.clear();
  auto* multi = dynamic_cast<QorDlgMultiList*>(&list);
  // At least one column, even for a list whose columns have not been defined yet.
  const int columns = multi ? std::max(1, multi->GetColumnCount()) : 1;
  tree.setColumnCount(columns);
  if (multi) {
    QStringList titles;
    for (int column = 0; column < columns; ++column) {
      titles << ToQt(multi->GetColumnTitle(column));
      // Columns not shown are hidden rather than left out, so that Qt's column numbers stay the
      // same as the model's.
      tree.setColumnHidden(column, !multi->IsColumnShown(column));
    }
    tree.setHeaderLabels(titles);
  }
  QList<QTreeWidgetItem*> items;
  for (int line = 0; line < list.GetLineCount(); ++line) {
    auto* item = new QTreeWidgetItem();
    for (int column = 0; column < columns; ++column) {
      item->setText(column, ToQt(multi ? multi->GetColumnItem(column, line) : list.GetLine(line)));
      if (multi && !multi->GetColumnImage(column, line).IsEmpty())
        item->setIcon(column, QorQtIcons::Find(multi->GetColumnImage(column, line), QorQtIcons::Size::Small));
    }
    items << item;
  }
  tree.addTopLevelItems(items);
  // Done after the items are in, because the widths are taken from them.
  for (int column = 0; column < columns; ++column) tree.resizeColumnToContents(column);
}

void QorQtBinding::RefreshVisibility(QorDialog& dialog, Peer& peer) {
  QWidget* widget = peer.widget;
  const bool shown = dialog.GetVisibility() == QorDlgShow;
  // A menu shown is filled and popped up afresh each time this runs, instead of merely being made
  // visible.
  if (auto* menu = As<QorDlgContextualMenu>(dialog)) {
    if (shown)
      PopUpMenu(*menu);
    else
      widget->hide();
    return;
  }
  // The tab is shown or hidden, not the page widget, whose visibility the tab widget controls
  // itself.
  if (auto* page = As<QorDlgTabPage>(dialog)) {
    if (auto* tabs = qobject_cast<QTabWidget*>(PeerOf(page->GetTabContainer())))
      tabs->setTabVisible(tabs->indexOf(widget), shown);
    return;
  }
  // Only a window that was hidden is raised; one already on screen keeps its place when its
  // visibility is refreshed again.
  if (As<QorDlgWindow>(dialog) && shown && !widget->isVisible()) {
    widget->show();
    widget->raise();
    return;
  }
  widget->setVisible(shown);
}

// Builds the peers still missing among the children, then lays all of them out from scratch. It
// can therefore run again after any change, and peers already there are kept.
void QorQtBinding::LayOut(QorDialog& container, Peer& peer) {
  if (IsMenuBar(container)) return RefreshMenuBar(container);
  // Qt's file dialog has widgets of its own.
  if (qobject_cast<QFileDialog*>(peer.widget)) return;
  // The items of a pop-up menu get no peers; PopUpMenu draws them when the menu opens.
  if (As<QorDlgContextualMenu>(container)) return;
  // Windows among the children are left to SyncWindows, which gives them peers without a Qt
  // parent.
  for (QorDialog* child : container.GetDialogChildren())
    if (!_peers.contains(child) && !As<QorDlgWindow>(*child))
      Build(*child, IsWindowButton(*child) ? peer.buttons.data() : peer.contents.data());
  if (As<QorDlgTabContainer>(container)) return LayOutTabs(container, peer);
  auto* holder = As<QorDlgContainer>(container);
  if (!holder) return;
  auto* main = qobject_cast<QMainWindow*>(peer.widget);
  std::vector<QorDialog*> laidOut;
  std::vector<QWidget*> buttons;
  for (QorDialog* child : container.GetDialogChildren()) {
    QWidget* widget = PeerOf(child);
    // Pop-up menus have been built above as children but take no place in the layout.
    if (!widget || StandsApart(*child)) continue;
    if (main && As<QorDlgToolBar>(*child)) {
      DockToolBar(*main, widget);
      // Docking gives the toolbar a new parent, which hides it.
      widget->setVisible(child->GetVisibility() == QorDlgShow);
    } else if (IsWindowButton(*child)) {
      buttons.push_back(widget);
      if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setDefault(static_cast<QorDlgPushButton*>(child)->GetWindowButton() ==
                           container.GetWindow()->GetDefaultButton());
    } else {
      laidOut.push_back(child);
    }
  }
  if (peer.buttons) {
    // A widget can have only one layout, so the old one must go before the new one is made.
    // Deleting a layout leaves its widgets alive.
    delete peer.buttons->layout();
    auto* row = new QHBoxLayout(peer.buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch in front pushes the buttons to the right.
    row->addStretch(1);
    for (QWidget* button : buttons) row->addWidget(button);
  }
  delete peer.contents->layout();
  if (container.HasStyle(QorDlgGridLayout))
    LayOutGrid(*holder, *peer.contents, laidOut);
  else
    LayOutBox(*holder, *peer.contents, laidOut);
}

// Docks a bar that is not docked yet and leaves the others alone, so a toolbar the person has
// moved stays where it is.
void QorQtBinding::DockToolBar(QMainWindow& main, QWidget* toolbar) {
  if (auto* bar = qobject_cast<QMenuBar*>(toolbar)) {
    if (main.menuBar() != bar) main.setMenuBar(bar);
  } else if (auto* tools = qobject_cast<QToolBar*>(toolbar);
             tools && main.toolBarArea(tools) == Qt::NoToolBarArea) {
    // Toolbars fill rows as wide as a usual screen, so that the window is not as wide as all of them.
    int row = 0;
    // Adds up the toolbars since the last row break, which gives the width used in the last row.
    for (QToolBar* docked : main.findChildren<QToolBar*>())
      if (docked != tools && main.toolBarArea(docked) == Qt::TopToolBarArea) {
        if (main.toolBarBreak(docked)) row = 0;
        row += WidthOf(docked);
      }
    // With 1100 pixels used, a toolbar 200 wide would reach 1300, more than 1200, so it starts a
    // new row. The test for row > 0 keeps a toolbar that is too wide by itself from leaving an
    // empty row before it.
    if (row > 0 && row + WidthOf(tools) > RowWidth) main.addToolBarBreak(Qt::TopToolBarArea);
    main.addToolBar(Qt::TopToolBarArea, tools);
  }
}

// Uses the width the contents ask for, since a toolbar not yet docked has no useful size of its
// own. One that is no peer counts as the 16 pixels alone.
int QorQtBinding::WidthOf(QToolBar* toolbar) const {
  auto found = _peers.find(ModelOf(toolbar));
  QWidget* contents = found == _peers.end() ? nullptr : found->second.contents.data();
  // The handle and the margins of the toolbar.
  return (contents ? contents->sizeHint().width() : 0) + 16;
}

void QorQtBinding::LayOutGrid(QorDlgContainer& container, QWidget& contents,
                              const std::vector<QorDialog*>& children) {
  auto* grid = new QGridLayout(&contents);
  // Becomes the first row below all placed cells. A cell in row 0 and one in row 1 that spans 2
  // rows give 3, where the first child without a place goes.
  int rows = 0;
  for (QorDialog* child : children)
    if (child->HasGridConstraints()) {
      const QorDlgGridConstraints cell = child->GetGridConstraints();
      // A span of 0 counts as 1, here and in the count of rows below.
      grid->addWidget(PeerOf(child), cell.row, cell.column, std::max(1, cell.rowSpan),
                      std::max(1, cell.columnSpan), AlignmentOf(cell.justification));
      rows = std::max(rows, cell.row + std::max(1, cell.rowSpan));
    }
  // Children without a place get a row each, in their order; the column span of -1 reaches to the
  // right edge of the grid.
  for (QorDialog* child : children)
    if (!child->HasGridConstraints()) grid->addWidget(PeerOf(child), rows++, 0, 1, -1);
  for (int row = 0; row < grid->rowCount(); ++row)
    grid->setRowStretch(row, container.IsGridRowResizable(row) ? 1 : 0);
  for (int column = 0; column < grid->columnCount(); ++column)
    grid->setColumnStretch(column, container.IsGridColumnResizable(column) ? 1 : 0);
}

void QorQtBinding::LayOutBox(QorDlgContainer& container, QWidget& contents,
                             const std::vector<QorDialog*>& children) {
  const bool toolbar = dynamic_cast<QorDlgToolBar*>(&container) != nullptr;
  // A toolbar runs from left to right whatever orientation it gives.
  const bool horizontal = toolbar || container.GetDefaultOrientation() == QorDlgHorizontal;
  auto* box = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, &contents);
  if (toolbar) {
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(1);
  }
  bool stretches = false;
  QSize extent;
  for (QorDialog* child : children) {
    QWidget* widget = PeerOf(child);
    if (child->HasRectDimensions() && !child->IsAttached()) {
      // Placed by its rectangle, in pixels.
      const QorDlgRect rect = child->GetRectDimensions();
      widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
      // Grows to the far corner of all placed rectangles: 100 by 20 at (10, 10) and 80 by 20 at
      // (10, 40) give 110 by 60.
      extent = extent.expandedTo(QSize(rect.x + rect.width, rect.y + rect.height));
      continue;
    }
    // Attached children share the extra space equally, while the others keep the size they ask
    // for.
    stretches = stretches || child->IsAttached();
    box->addWidget(widget, child->IsAttached() ? 1 : 0);
  }
  // With no child to take the extra space, this keeps the children together at the start instead
  // of letting them spread out.
  if (!stretches) box->addStretch(1);
  // The layout does not know the children placed by rectangle, so room for them has to be reserved
  // by hand.
  if (!extent.isEmpty()) contents.setMinimumSize(extent);
}

void QorQtBinding::LayOutTabs(QorDialog& container, Peer& peer) {
  auto* tabs = qobject_cast<QTabWidget*>(peer.widget);
  auto& model = static_cast<QorDlgTabContainer&>(container);
  // Removing and adding tabs changes the current one. Unblocked, those signals would choose pages
  // in the model that the person never touched.
  const QSignalBlocker blocker(tabs);
  while (tabs->count() > 0) tabs->removeTab(0);
  for (QorDlgTabPage* page : model.GetPages())
    if (QWidget* widget = PeerOf(page)) {
      const int index = tabs->addTab(widget, ToQt(page->GetTitle()));
      tabs->setTabVisible(index, page->GetVisibility() == QorDlgShow);
    }
  // Rebuilding lost the current tab, so the model's choice is set again. The page widgets
  // survived, as removeTab does not delete them.
  if (QWidget* selected = PeerOf(model.GetSelectedPage())) tabs->setCurrentWidget(selected);
}

// Draws an item of a menu as a Qt action. Actions are not peers, so root, the menu or menu bar
// that has one, stands in for the item in the checks and in Acted.
void QorQtBinding::AddAction(QWidget& holder, QorDialog& item, QorDialog& root) {
  auto* action = new QAction(QorQtIcons::Find(item.GetIconName(), QorQtIcons::Size::Small),
                             ToQt(item.GetTitle()), &holder);
  action->setEnabled(item.GetSensitivity() == QorDlgEnable);
  action->setVisible(item.GetVisibility() == QorDlgShow);
  action->setToolTip(ToQt(item.GetShortHelp()));
  holder.addAction(action);
  QorDialog* rootModel = &root;
  QorDialog* itemModel = &item;
  QObject::connect(action, &QAction::triggered, _context.get(), [this, rootModel, itemModel] {
    // The item may have gone since the menu was drawn.
    if (_peers.contains(rootModel) && Contains(*rootModel, itemModel)) QorDlgUser::Click(itemModel);
    // For a pop-up menu the Visibility mark hides it or, if the model still shows it after the
    // click, pops it up again.
    Acted(rootModel);
  });
}

// Draws the whole bar anew. It goes two levels deep: a frame becomes a menu with its children as
// actions, and any other child becomes an action on the bar itself.
void QorQtBinding::RefreshMenuBar(QorDialog& toolbar) {
  auto* bar = qobject_cast<QMenuBar*>(PeerOf(&toolbar));
  bar->clear();
  // clear() leaves the menus behind as children of the bar. They are deleted later because the
  // signal being delivered may come from an action in one of them.
  for (QMenu* menu : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) menu->deleteLater();
  for (QorDialog* child : toolbar.GetDialogChildren()) {
    if (As<QorDlgFrame>(*child)) {
      QMenu* menu = bar->addMenu(ToQt(child->GetTitle()));
      for (QorDialog* item : child->GetDialogChildren()) AddAction(*menu, *item, toolbar);
    } else {
      AddAction(*bar, *child, toolbar);
    }
  }
}

void QorQtBinding::PopUpMenu(QorDialog& menu) {
  auto* qt = qobject_cast<QMenu*>(PeerOf(&menu));
  // Filled on each opening, so the items show the model's state at that moment.
  qt->clear();
  for (QorDialog* item : menu.GetDialogChildren()) AddAction(*qt, *item, menu);
  // popup returns at once; the choice arrives later through the action's signal, and a close
  // without one through aboutToHide.
  qt->popup(QCursor::pos());
}

// Asks a blocking box and returns the button chosen. The caller waits, but exec runs an event
// loop, so Syncs and further boxes can take place inside this call.
int QorQtBinding::AnswerBox(const QorDlgBoxRecord& record) {
  // The model's box supplies the button titles. It is found by name among the windows shown; if
  // none matches it stays null, and the person gets a standard OK button alone.
  QorDlgNotify* box = nullptr;
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    if (auto* notify = dynamic_cast<QorDlgNotify*>(window);
        notify && notify->GetName() == record.windowName && notify->GetVisibility() == QorDlgShow)
      box = notify;
  // The warning style wins when both are set.
  const QMessageBox::Icon icon = (record.style & QorDlgNfyWarning)       ? QMessageBox::Warning
                                 : (record.style & QorDlgNfyInformation) ? QMessageBox::Information
                                                                         : QMessageBox::NoIcon;
  QMessageBox qt(icon, ToQt(record.title), ToQt(record.text), QMessageBox::NoButton,
                 QApplication::activeWindow());
  qt.setObjectName(QString::fromUtf8(record.windowName.c_str()));
  QPushButton* ok = box && box->GetOKButton()
                        ? qt.addButton(ToQt(box->GetOKButton()->GetTitle()), QMessageBox::AcceptRole)
                        : qt.addButton(QMessageBox::Ok);
  QPushButton* cancel = box && box->GetCancelButton()
                            ? qt.addButton(ToQt(box->GetCancelButton()->GetTitle()), QMessageBox::RejectRole)
                            : nullptr;
  qt.setDefaultButton(ok);
  // Escape and closing the box count as Cancel or, with no such button, as OK, so the box can be
  // left either way.
  qt.setEscapeButton(cancel ? cancel : ok);
  // A count and not a flag, because one box can open while another is being asked. While it is
  // above 0, SyncWindows makes no second window for a message box.
  ++_blockingBoxes;
  qt.exec();
  --_blockingBoxes;
  // Anything other than a click on Cancel counts as OK.
  return cancel && qt.clickedButton() == cancel ? QorDlgCancelButton : QorDlgOKButton;
}

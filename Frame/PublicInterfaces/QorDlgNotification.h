#pragma once

#include <utility>
#include <vector>

#include "QorFrameExport.h"
#include "QorNotification.h"

class QorDialog;

// Notifications of the dialog toolkit. Widgets hand out one object of each kind they send through getters
// (GetPushBActivateNotification...); subscribers give it to AddAnalyseNotificationCB, where only its class
// counts. Each notification actually sent is a new object, which may carry data.

// Base of every toolkit notification: a subscription to it hears them all.
class QOR_FRAME_API QorDlgNotification : public QorNotification {
  QOR_DECLARE_CLASS
};

#define QOR_DLG_NOTIFICATION(Name)                       \
  class QOR_FRAME_API Name : public QorDlgNotification { \
    QOR_DECLARE_CLASS                                    \
  };

// A push button or a menu item is activated.
QOR_DLG_NOTIFICATION(QorDlgPushBActivateNotification)
QOR_DLG_NOTIFICATION(QorDlgMenuIActivateNotification)
// A check or radio button changes state.
QOR_DLG_NOTIFICATION(QorDlgChkBModifyNotification)
QOR_DLG_NOTIFICATION(QorDlgRadBModifyNotification)
// The user changes the text of an editor (one per key), or presses Enter in it.
QOR_DLG_NOTIFICATION(QorDlgEditModifyNotification)
QOR_DLG_NOTIFICATION(QorDlgEditActivateNotification)
// The selection of a list changes; a line of a list is double-clicked.
QOR_DLG_NOTIFICATION(QorDlgListSelectNotification)
QOR_DLG_NOTIFICATION(QorDlgListActivateNotification)
// The selected line of a combo changes.
QOR_DLG_NOTIFICATION(QorDlgComboSelectNotification)
// Another tab page is selected.
QOR_DLG_NOTIFICATION(QorDlgTabSelectNotification)
// A window's close box, OK, Cancel or Apply button.
QOR_DLG_NOTIFICATION(QorDlgWindCloseNotification)
QOR_DLG_NOTIFICATION(QorDlgDiaOKNotification)
QOR_DLG_NOTIFICATION(QorDlgDiaCANCELNotification)
QOR_DLG_NOTIFICATION(QorDlgDiaAPPLYNotification)

#undef QOR_DLG_NOTIFICATION

// A contextual menu is shown or hidden.
class QOR_FRAME_API QorDlgVisibilityNotification : public QorDlgNotification {
  QOR_DECLARE_CLASS
 public:
  explicit QorDlgVisibilityNotification(int visibility = 0) : _visibility(visibility) {}
  // 2 when the menu was just shown, 4 when hidden.
  int GetVisibility() const { return _visibility; }

 private:
  int _visibility;
};

// Drop effects: none, copy, move; a drag offers a combination (3: copy or move).
inline constexpr int QorDlgDropNone = 0;
inline constexpr int QorDlgDropCopy = 1;
inline constexpr int QorDlgDropMove = 2;

// What a drag and drop notification carries. The widgets are those of the drag at the time it is sent; they
// are not held, so keep them no longer than the callback.
struct QorDlgDragData {
  // Where the drag started, and the lines dragged (0-based, ascending) when it started in a list.
  QorDialog* source = nullptr;
  std::vector<int> lines;
  // The widget under the pointer, and the pointer relative to it.
  QorDialog* target = nullptr;
  int x = 0;
  int y = 0;
  // The effects the drag offers, and the effect of the moment (the final one at the end of the drop).
  int offeredEffects = 0;
  int effect = 0;
};

// Base of the drag and drop notifications.
class QOR_FRAME_API QorDlgDragNotification : public QorDlgNotification {
  QOR_DECLARE_CLASS
 public:
  QorDlgDragNotification() = default;
  explicit QorDlgDragNotification(QorDlgDragData data) : _data(std::move(data)) {}

  const QorDlgDragData& GetData() const { return _data; }
  QorDialog* GetSourceWidget() const { return _data.source; }
  QorDialog* GetTargetWidget() const { return _data.target; }
  const std::vector<int>& GetLines() const { return _data.lines; }
  void GetPoint(int& x, int& y) const {
    x = _data.x;
    y = _data.y;
  }
  int GetEffect() const { return _data.effect; }
  int GetOfferedEffects() const { return _data.offeredEffects; }

 private:
  QorDlgDragData _data;
};

#define QOR_DLG_DRAG_NOTIFICATION(Name)                                             \
  class QOR_FRAME_API Name : public QorDlgDragNotification {                        \
    QOR_DECLARE_CLASS                                                               \
   public:                                                                          \
    Name() = default;                                                               \
    explicit Name(QorDlgDragData data) : QorDlgDragNotification(std::move(data)) {} \
  };

// The user starts dragging from the sender (a list: its selected lines are dragged).
QOR_DLG_DRAG_NOTIFICATION(QorDlgDragButtonNotification)
// The pointer of a drag enters the sender, moves over it, leaves it, or drops there.
QOR_DLG_DRAG_NOTIFICATION(QorDlgDragEnterNotification)
QOR_DLG_DRAG_NOTIFICATION(QorDlgDragOverNotification)
QOR_DLG_DRAG_NOTIFICATION(QorDlgDragLeaveNotification)
QOR_DLG_DRAG_NOTIFICATION(QorDlgDropNotification)
// To the widget the drag started from: the drop is done (with its final effect), or the drag was cancelled.
QOR_DLG_DRAG_NOTIFICATION(QorDlgEndDropNotification)
QOR_DLG_DRAG_NOTIFICATION(QorDlgDragCancelNotification)

#undef QOR_DLG_DRAG_NOTIFICATION

// The one prototype of a kind for the process, made by the first caller's make. The frame holds them, so that
// a module that asked for one may be unloaded without taking it along or leaving it behind.
QOR_FRAME_API QorNotification* QorDlgSharedPrototype(const char* kind, QorNotification* (*make)());

// The object of each kind that widgets hand out for subscriptions: one per process, never released.
template <typename Notification>
Notification* QorDlgPrototype() {
  static Notification* const prototype = static_cast<Notification*>(QorDlgSharedPrototype(
      Notification::MetaObject()->GetName(), []() -> QorNotification* { return new Notification; }));
  return prototype;
}

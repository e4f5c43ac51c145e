#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorDiagnostics.h"
#include "QorFrameExport.h"
#include "QorNotification.h"
#include "QorString.h"

// The pointer given at subscription, handed back to the callback untouched.
using QorCallbackData = void*;
// Handle of one subscription; 0 is no subscription.
using QorCallback = std::uint64_t;

// What a command asks of the frame with RequestStatusChange.
enum QorCommandStatusRequest : int {
  // The command takes its place as a running command. No handler is called, so a constructor may ask it.
  QorCmdRequestStart = 0,
  // The command becomes active: Activate is called, unless it is active already.
  QorCmdRequestActivate = 1,
  // The command ends: Cancel is called once; every later request but another end is refused.
  QorCmdRequestEnd = 2,
  // The command steps aside for another one: Desactivate is called when it was active.
  QorCmdRequestSuspend = 3,
};

enum class QorCommandState { Created, Started, Active, Suspended, Ended };

// A node of the command tree of the user interface: windows, widgets and the commands that drive them.
//
// Fathers. A command has at most one father, a plain pointer. A command leaves its father's children when it
// is destroyed or given another father; a father being destroyed detaches its children and releases those
// that it owns (SetOwnedByFather): a window takes its widgets with it, the creator's reference passing to
// the father. A child that something else still holds survives, without a father.
//
// Notifications. `sender->SendNotification(target, n)` walks from target up the chain of fathers. The first
// command on the way that has subscriptions matching the notification (subscribed to this sender or to any
// sender, kind matching with IsAKindOf) has all of them called, in subscription order, and the walk stops
// there. A notification that matches nothing on the way is dropped. Callbacks may subscribe, unsubscribe,
// release the sender, the subscriber or the notification: the subscriptions to call are chosen before the
// first call, a subscription removed meanwhile is skipped, and the sender, the subscriber and the
// notification are held until the delivery is over. The sender may thus be freed as SendNotification
// returns: a caller that goes on using it holds a reference of its own.
class QOR_FRAME_API QorCommand : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  using Function =
      std::function<void(QorCommand* sender, QorNotification* notification, QorCallbackData data)>;

  explicit QorCommand(QorCommand* father = nullptr, const QorString& name = QorString());
  ~QorCommand() override;
  QorCommand(const QorCommand&) = delete;
  QorCommand& operator=(const QorCommand&) = delete;

  const QorString& GetName() const { return _name; }
  void SetName(const QorString& name) { _name = name; }

  // A father that would make the chain a loop (the command itself or one of its descendants) is refused.
  void SetFather(QorCommand* father);
  QorCommand* GetFather() const { return _father; }
  const std::vector<QorCommand*>& GetChildren() const { return _children; }
  void SetOwnedByFather(bool owned) { _ownedByFather = owned; }
  bool IsOwnedByFather() const { return _ownedByFather; }

  // Subscribes method of this command (a T) to the notifications of kind that sender sends (null: any
  // sender). Answers the subscription's handle, or 0 when this command is no T.
  template <typename T>
  QorCallback AddAnalyseNotificationCB(QorCommand* sender, const QorNotificationKind& kind,
                                       void (T::*method)(QorCommand*, QorNotification*, QorCallbackData),
                                       QorCallbackData data);
  // The same for any function; such a subscription is removed by its handle.
  QorCallback AddAnalyseNotificationCB(QorCommand* sender, const QorNotificationKind& kind, Function function,
                                       QorCallbackData data);

  // Answers the number of subscriptions removed (0 or 1).
  int RemoveAnalyseNotificationCB(QorCallback callback);
  // Removes every subscription of method to kind from sender (the kind compared by class name); answers the
  // number removed.
  template <typename T>
  int RemoveAnalyseNotificationCB(QorCommand* sender, const QorNotificationKind& kind,
                                  void (T::*method)(QorCommand*, QorNotification*, QorCallbackData));

  // Sends notification from this command to target and up its fathers (see above). The caller keeps its
  // reference to the notification. Answers the number of callbacks called.
  int SendNotification(QorCommand* target, QorNotification* notification);
  // Asked of each command on the way of a notification that none of its subscriptions takes: 1 keeps the
  // notification from the fathers above, 0 (the default) passes it on.
  virtual int AnalyseNotification(QorCommand* sender, QorNotification* notification);

  // Asks for a QorCommandStatusRequest. Answers what the handler called answered, 0 when none was called,
  // 1 when the request is refused (unknown, or after the end).
  int RequestStatusChange(int request, QorNotification* notification = nullptr);
  QorCommandState GetState() const { return _state; }

  // Status handlers; they answer a status, 0 when all went well. `fromClient` is the command that asked.
  virtual int Activate(QorCommand* fromClient, QorNotification* notification);
  virtual int Desactivate(QorCommand* fromClient, QorNotification* notification);
  virtual int Cancel(QorCommand* fromClient, QorNotification* notification);

 protected:
  // Detaches every child and releases those owned. The destructor does it; a derived destructor may do it
  // earlier, so that its children go while the derived part still exists.
  void ReleaseChildren();

 private:
  struct Subscription {
    QorCallback handle;
    QorCommand* sender;
    QorString kind;
    std::string methodKey;
    Function function;
    QorCallbackData data;
  };

  template <typename T>
  static std::string MethodKey(void (T::*method)(QorCommand*, QorNotification*, QorCallbackData)) {
    std::string key(typeid(T).name());
    key.append(sizeof(method), '\0');
    std::memcpy(key.data() + key.size() - sizeof(method), &method, sizeof(method));
    return key;
  }

  QorCallback Subscribe(QorCommand* sender, const QorNotificationKind& kind, std::string methodKey,
                        Function function, QorCallbackData data);
  int Unsubscribe(QorCommand* sender, const QorString& kind, const std::string& methodKey);
  void ForgetSender(QorCommand* sender);
  void ForgetSubscriber(QorCommand* subscriber);
  std::vector<QorCallback> MatchingSubscriptions(QorCommand* sender,
                                                 const QorNotification* notification) const;
  int Deliver(QorCommand* sender, QorNotification* notification, const std::vector<QorCallback>& handles);
  void DetachFromFather();

  QorString _name;
  QorCommand* _father = nullptr;
  bool _ownedByFather = false;
  std::vector<QorCommand*> _children;
  std::vector<Subscription> _subscriptions;
  // The commands that subscribed to this one as their sender, once per subscription.
  std::vector<QorCommand*> _subscribers;
  QorCommandState _state = QorCommandState::Created;
};

template <typename T>
QorCallback QorCommand::AddAnalyseNotificationCB(QorCommand* sender, const QorNotificationKind& kind,
                                                 void (T::*method)(QorCommand*, QorNotification*,
                                                                   QorCallbackData),
                                                 QorCallbackData data) {
  T* self = dynamic_cast<T*>(this);
  if (QOR_CHECK_POINTER_FAILED(self) || QOR_CHECK_POINTER_FAILED(method)) return 0;
  return Subscribe(
      sender, kind, MethodKey(method),
      [self, method](QorCommand* from, QorNotification* notification, QorCallbackData given) {
        (self->*method)(from, notification, given);
      },
      data);
}

template <typename T>
int QorCommand::RemoveAnalyseNotificationCB(QorCommand* sender, const QorNotificationKind& kind,
                                            void (T::*method)(QorCommand*, QorNotification*,
                                                              QorCallbackData)) {
  return Unsubscribe(sender, kind.GetClassName(), MethodKey(method));
}

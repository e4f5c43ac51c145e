/*
 * Links commands into a tree through _father and _children, and lets a notification climb that
 * tree from a target until a command with matching subscriptions takes it. A subscription lives in
 * the subscriber; a named sender holds a back pointer to that subscriber for each such
 * subscription, so that the destructor on either side can cut the links to the other. Subscribing,
 * unsubscribing and destruction must keep the two lists in step. RequestStatusChange moves a
 * command through its states and calls the Activate, Desactivate and Cancel hooks, which do
 * nothing in this base class.
 */
#include "QorCommand.h"

#include <algorithm>

#include "QorDiagnostics.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/base/QorCommand.cpp"

QOR_IMPLEMENT_CLASS(QorCommand, QorBaseUnknown, "QorFrame")

namespace {

// Handles start at 1, which leaves 0 free as the answer of a refused subscription.
QorCallback NextHandle() {
  static QorCallback last = 0;
  return ++last;
}

// Removes one occurrence only. A command subscribed twice to the same sender stands twice in
// _subscribers, and ending one subscription must leave the other entry in place.
void EraseOne(std::vector<QorCommand*>& commands, QorCommand* command) {
  auto found = std::find(commands.begin(), commands.end(), command);
  if (found != commands.end()) commands.erase(found);
}

}  // namespace

QorCommand::QorCommand(QorCommand* father, const QorString& name) : _name(name) {
  SetFather(father);
}

QorCommand::~QorCommand() {
  ReleaseChildren();
  DetachFromFather();
  // A subscriber with three subscriptions stands here three times, but one ForgetSender call drops
  // them all, so duplicates are removed first.
  std::vector<QorCommand*> subscribers = _subscribers;
  std::sort(subscribers.begin(), subscribers.end());
  subscribers.erase(std::unique(subscribers.begin(), subscribers.end()), subscribers.end());
  for (QorCommand* subscriber : subscribers)
    if (subscriber != this) subscriber->ForgetSender(this);
  // A null sender stands for any sender and has no back pointer to clear. ForgetSubscriber erases
  // every entry at once, so calling it again for a second subscription to the same sender does no
  // harm.
  for (const Subscription& subscription : _subscriptions)
    if (subscription.sender && subscription.sender != this) subscription.sender->ForgetSubscriber(this);
}

void QorCommand::SetFather(QorCommand* father) {
  if (father == _father) return;
  // Meeting this command above the new father would close a loop, and SendNotification, which
  // climbs by _father, would never end. The test runs before DetachFromFather, so a refused call
  // leaves the old father in place.
  for (QorCommand* above = father; above; above = above->_father)
    if (QOR_CHECK_FAILED(above != this)) return;
  DetachFromFather();
  _father = father;
  if (_father) _father->_children.push_back(this);
}

void QorCommand::DetachFromFather() {
  if (!_father) return;
  EraseOne(_father->_children, this);
  _father = nullptr;
}

void QorCommand::ReleaseChildren() {
  // The list is moved aside and all _father pointers are cleared before the first Release. A child
  // destroyed by that Release then finds no father to detach from and cannot change a list that is
  // being walked.
  std::vector<QorCommand*> children = std::move(_children);
  _children.clear();
  for (QorCommand* child : children) child->_father = nullptr;
  for (QorCommand* child : children) {
    if (!child->_ownedByFather) continue;
    // The reference passed to this father is spent; a new father would not own the child.
    child->_ownedByFather = false;
    child->Release();
  }
}

QorCallback QorCommand::AddAnalyseNotificationCB(QorCommand* sender, const QorNotificationKind& kind,
                                                 Function function, QorCallbackData data) {
  if (QOR_CHECK_FAILED(function != nullptr)) return 0;
  return Subscribe(sender, kind, std::string(), std::move(function), data);
}

QorCallback QorCommand::Subscribe(QorCommand* sender, const QorNotificationKind& kind, std::string methodKey,
                                  Function function, QorCallbackData data) {
  QorCallback handle = NextHandle();
  // Only the class name of the kind is kept; MatchingSubscriptions builds a kind from it again.
  // AddAnalyseNotificationCB leaves methodKey empty.
  _subscriptions.push_back(
      {handle, sender, kind.GetClassName(), std::move(methodKey), std::move(function), data});
  if (sender) sender->_subscribers.push_back(this);
  return handle;
}

int QorCommand::RemoveAnalyseNotificationCB(QorCallback callback) {
  auto found = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                            [callback](const Subscription& s) { return s.handle == callback; });
  if (found == _subscriptions.end()) return 0;
  if (found->sender) EraseOne(found->sender->_subscribers, this);
  _subscriptions.erase(found);
  return 1;
}

// Removes all subscriptions in which sender, kind and key are equal to the arguments, and returns
// their number. A null sender matches only subscriptions made for any sender, not those of a named
// one.
int QorCommand::Unsubscribe(QorCommand* sender, const QorString& kind, const std::string& methodKey) {
  int removed = 0;
  for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
    if (it->sender != sender || it->kind != kind || it->methodKey != methodKey) {
      ++it;
      continue;
    }
    if (sender) EraseOne(sender->_subscribers, this);
    it = _subscriptions.erase(it);
    ++removed;
  }
  return removed;
}

void QorCommand::ForgetSender(QorCommand* sender) {
  std::erase_if(_subscriptions, [sender](const Subscription& s) { return s.sender == sender; });
}

void QorCommand::ForgetSubscriber(QorCommand* subscriber) {
  std::erase(_subscribers, subscriber);
}

// Gives handles instead of pointers or iterators, because a callback may change _subscriptions
// while Deliver works through the result.
std::vector<QorCallback> QorCommand::MatchingSubscriptions(QorCommand* sender,
                                                           const QorNotification* notification) const {
  std::vector<QorCallback> handles;
  for (const Subscription& subscription : _subscriptions) {
    bool fromSender = !subscription.sender || subscription.sender == sender;
    if (fromSender && QorNotificationKind(subscription.kind).Matches(notification))
      handles.push_back(subscription.handle);
  }
  return handles;
}

int QorCommand::SendNotification(QorCommand* target, QorNotification* notification) {
  if (QOR_CHECK_POINTER_FAILED(notification)) return 0;
  // Both references last until the method returns, since a callback may drop the other references
  // to the sender or the notification.
  QorSmartPtr<QorCommand> holdSender(this);
  QorSmartPtr<QorNotification> holdNotification(notification);
  for (QorCommand* command = target; command; command = command->_father) {
    std::vector<QorCallback> handles = command->MatchingSubscriptions(this, notification);
    // Without a matching subscription the command gets AnalyseNotification, and a result of 1
    // stops the climb; any other result passes the notification to the father. With a match the
    // callbacks run instead and the climb ends there, so the fathers see nothing.
    if (handles.empty()) {
      if (command->AnalyseNotification(this, notification) == 1) return 0;
      continue;
    }
    QorSmartPtr<QorCommand> holdSubscriber(command);
    return command->Deliver(this, notification, handles);
  }
  return 0;
}

int QorCommand::Deliver(QorCommand* sender, QorNotification* notification,
                        const std::vector<QorCallback>& handles) {
  int called = 0;
  for (QorCallback handle : handles) {
    // The handle is looked up again each time: an earlier callback may have removed this
    // subscription, which is then skipped, or added one and so moved the vector's storage.
    auto found = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                              [handle](const Subscription& s) { return s.handle == handle; });
    if (found == _subscriptions.end()) continue;
    // A copy, because the callback may remove its own subscription while it runs.
    Function function = found->function;
    function(sender, notification, found->data);
    ++called;
  }
  return called;
}

int QorCommand::RequestStatusChange(int request, QorNotification* notification) {
  // Ended is final. A second end request counts as done and gives 0, while other requests are
  // refused with 1.
  if (_state == QorCommandState::Ended) return request == QorCmdRequestEnd ? 0 : 1;
  switch (request) {
    case QorCmdRequestStart:
      if (_state == QorCommandState::Created) _state = QorCommandState::Started;
      return 0;
    case QorCmdRequestActivate:
      if (_state == QorCommandState::Active) return 0;
      // The state changes before the hook runs, so a hook that asks for the same state again
      // returns at once and does not call itself without end.
      _state = QorCommandState::Active;
      return Activate(this, notification);
    case QorCmdRequestSuspend:
      if (_state != QorCommandState::Active) return 0;
      _state = QorCommandState::Suspended;
      return Desactivate(this, notification);
    case QorCmdRequestEnd:
      _state = QorCommandState::Ended;
      return Cancel(this, notification);
    default:
      QorSysCheckFailure("ExpressionCheck: unknown status change request", QOR_SOURCE_PATH, __LINE__);
      return 1;
  }
}

int QorCommand::AnalyseNotification(QorCommand*, QorNotification*) {
  return 0;
}

int QorCommand::Activate(QorCommand*, QorNotification*) {
  return 0;
}
int QorCommand::Desactivate(QorCommand*, QorNotification*) {
  return 0;
}
int QorCommand::Cancel(QorCommand*, QorNotification*) {
  return 0;
}

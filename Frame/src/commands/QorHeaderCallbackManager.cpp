/*
 * Keeps subscriptions by event and calls the matching ones, in the order they were added, when an
 * event is dispatched. Subscribers may add or remove subscriptions while a dispatch is running.
 */
#include <algorithm>

#include "QorCommandHeader.h"

QOR_IMPLEMENT_CLASS(QorCallbackManager, QorBaseUnknown, "Frame")

QorCallbackManager::~QorCallbackManager() = default;

QorCallback QorCallbackManager::AddCallback(const QorString& event, Function function, void* subscriberData) {
  if (event.IsEmpty() || !function) return 0;
  _subscriptions.push_back(Subscription{++_lastHandle, event, std::move(function), subscriberData});
  return _lastHandle;
}

int QorCallbackManager::RemoveCallback(QorCallback handle) {
  return static_cast<int>(
      std::erase_if(_subscriptions, [handle](const Subscription& s) { return s.handle == handle; }));
}

int QorCallbackManager::DispatchCallbacks(const QorString& event, QorNotification* notification,
                                          void* clientData) {
  QorSmartPtr<QorCallbackManager> self(this);
  QorSmartPtr<QorNotification> held(notification);
  // Handles are collected first because a callback may change the vector and invalidate iterators.
  // A subscription added during the dispatch waits for the next one.
  std::vector<QorCallback> chosen;
  for (const Subscription& s : _subscriptions)
    if (s.event == event) chosen.push_back(s.handle);
  int called = 0;
  for (QorCallback handle : chosen) {
    auto found = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                              [handle](const Subscription& s) { return s.handle == handle; });
    // An earlier callback of this dispatch removed it, so it is neither called nor counted.
    if (found == _subscriptions.end()) continue;
    // A copy: the function may remove its own subscription while it runs.
    Function function = found->function;
    void* data = found->data;
    function(this, event, notification, clientData, data);
    ++called;
  }
  return called;
}

// A container pointer that lets go of its node when the node goes (docs/toolbar-dialogs.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorWatchedContainer"

#include "QorWatchedContainer.h"

#include "QorCmdAccess.h"
#include "QorCommandHeader.h"

QorWatchedContainer::~QorWatchedContainer() {
  // The subscriptions call into this library: none may outlive it.
  Unwatch();
}

// Assigning the container already watched keeps its subscriptions. Assigning null ends the watch.
QorWatchedContainer& QorWatchedContainer::operator=(QorCmdContainer* container) {
  if (container != _container) {
    Unwatch();
    Watch(container);
  }
  return *this;
}

void QorWatchedContainer::Watch(QorCmdContainer* container) {
  _container = container;
  if (!container) return;
  QorCallbackManager* manager = container->GetCallbackManager();
  // When the watched node is deleted, both subscriptions are removed; when it is destroyed, the
  // fields are only cleared and its callback manager is not used.
  _deleted = manager->AddCallback(QorCmdAccess::DeleteEvent(), [this](QorCallbackManager*, const QorString&,
                                                                      QorNotification*, void* node, void*) {
    if (Names(node)) Unwatch();
  });
  _destroyed = manager->AddCallback(
      QorCmdAccess::DestroyEvent(),
      [this](QorCallbackManager*, const QorString&, QorNotification*, void* node, void*) {
        if (Names(node)) Forget();
      });
}

bool QorWatchedContainer::Names(const void* node) const {
  // The event hands the node over as an untyped pointer, so the container is converted to its
  // QorCmdAccess base before the addresses are compared.
  return _container && node == static_cast<const QorCmdAccess*>(_container);
}

// The removals need the container and both identifiers, so Forget comes last. A second call finds
// no container and removes nothing.
void QorWatchedContainer::Unwatch() {
  if (_container) {
    QorCallbackManager* manager = _container->GetCallbackManager();
    manager->RemoveCallback(_deleted);
    manager->RemoveCallback(_destroyed);
  }
  Forget();
}

void QorWatchedContainer::Forget() {
  _container = nullptr;
  _deleted = 0;
  _destroyed = 0;
}

#pragma once

#include "QorCommand.h"
#include "QorFrameExport.h"

class QorCmdContainer;

// A container named by module-wide state that outlives any one toolbar (QorCurrentContainer). It never names
// a freed node: it lets go of its container when the container leaves the tree for good (DeleteEvent) or is
// destroyed by whatever path (DestroyEvent: a frame rebuilt, a copy dropped by a restore), and then reads
// null. It reads and assigns like the plain pointer it stands for.
class QOR_MODULE_API QorWatchedContainer {
 public:
  constexpr QorWatchedContainer() = default;
  ~QorWatchedContainer();
  QorWatchedContainer(const QorWatchedContainer&) = delete;
  QorWatchedContainer& operator=(const QorWatchedContainer&) = delete;

  QorWatchedContainer& operator=(QorCmdContainer* container);
  operator QorCmdContainer*() const { return _container; }
  QorCmdContainer* operator->() const { return _container; }

 private:
  void Watch(QorCmdContainer* container);
  // Whether the node an event is about is the container named.
  bool Names(const void* node) const;
  // Takes the subscriptions off a container that still lives.
  void Unwatch();
  // The container went: nothing of it may be touched any more.
  void Forget();

  QorCmdContainer* _container = nullptr;
  QorCallback _deleted = 0;
  QorCallback _destroyed = 0;
};

#pragma once

#include <cstddef>

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorString.h"

// Base of every notification a command sends to the commands above it. A notification class is a meta-class
// (QOR_DECLARE_CLASS / QOR_IMPLEMENT_CLASS): subscribers name the kind they want by its class, and a
// notification of a derived class also reaches them.
class QOR_FRAME_API QorNotification : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorNotification() = default;
  ~QorNotification() override;
};

// The kind of notification a subscription waits for: a class name, matched with IsAKindOf on the notification
// sent, so that a subscription to a base class hears every notification derived from it. It can be given as
// a class name or as a notification of that class (a widget's own notification object: only its class
// counts). Null or an empty name means every notification.
class QOR_FRAME_API QorNotificationKind {
 public:
  QorNotificationKind(std::nullptr_t) {}
  QorNotificationKind(const QorNotification* prototype);
  QorNotificationKind(const char* className) : _className(className) {}
  QorNotificationKind(const QorString& className) : _className(className) {}

  const QorString& GetClassName() const { return _className; }
  bool IsAny() const { return _className.IsEmpty(); }
  bool Matches(const QorNotification* notification) const;

 private:
  QorString _className;
};

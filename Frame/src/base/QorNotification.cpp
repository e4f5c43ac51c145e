/*
 * Selects notifications by class, using the class name taken from a prototype.
 */
#include "QorNotification.h"

QOR_IMPLEMENT_CLASS(QorNotification, QorBaseUnknown, "QorFrame")

QorNotification::~QorNotification() = default;

QorNotificationKind::QorNotificationKind(const QorNotification* prototype) {
  if (prototype) _className = prototype->IsA();
}

// A null notification matches nothing, not even a kind that accepts any class.
bool QorNotificationKind::Matches(const QorNotification* notification) const {
  return notification && (IsAny() || notification->IsAKindOf(_className.c_str()));
}

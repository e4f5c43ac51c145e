/*
 * Registers the notification classes that dialogs send and keeps one shared prototype object for
 * each kind of notification. The class lines fix the base of each class: the specific drag and
 * drop kinds derive from QorDlgDragNotification, the others directly from QorDlgNotification.
 * QorDlgSharedPrototype creates a prototype on the first request for a kind and returns the same
 * object afterwards.
 */
#include "QorDlgNotification.h"

#include <map>
#include <string>

QOR_IMPLEMENT_CLASS(QorDlgNotification, QorNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgPushBActivateNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgMenuIActivateNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgChkBModifyNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgRadBModifyNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgEditModifyNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgEditActivateNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgListSelectNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgListActivateNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgComboSelectNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgTabSelectNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgWindCloseNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDiaOKNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDiaCANCELNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDiaAPPLYNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgVisibilityNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDragNotification, QorDlgNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDragButtonNotification, QorDlgDragNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDragEnterNotification, QorDlgDragNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDragOverNotification, QorDlgDragNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDragLeaveNotification, QorDlgDragNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDropNotification, QorDlgDragNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgEndDropNotification, QorDlgDragNotification, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgDragCancelNotification, QorDlgDragNotification, "QorFrame")

QorNotification* QorDlgSharedPrototype(const char* kind, QorNotification* (*make)()) {
  // Never destroyed, as the prototypes are never released: they stay reachable until the process ends.
  static auto* const prototypes = new std::map<std::string, QorNotification*>();
  // A kind not seen before is inserted with a null pointer. The reference points into the map, so
  // the assignment below also stores the new prototype; kinds are compared by their text, not by
  // address.
  QorNotification*& prototype = (*prototypes)[kind];
  // Once a kind has a prototype, the make function passed with it is ignored, so callers sharing a
  // kind must agree on what it creates.
  if (!prototype) prototype = make();
  return prototype;
}

/*
 * Contextual menus start hidden and send a visibility notification, carrying the current state,
 * when their visibility changes; push items add only a constructor to the base dialog.
 */
#include "QorDlgMenu.h"

QOR_IMPLEMENT_CLASS(QorDlgContextualMenu, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgPushItem, QorDialog, "QorFrame")

QorDlgContextualMenu::QorDlgContextualMenu(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {
  StartHidden();
}

void QorDlgContextualMenu::VisibilityChanged() {
  Notify(QorAdopt(new QorDlgVisibilityNotification(GetVisibility())).get());
}

QorDlgPushItem::QorDlgPushItem(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDialog(parent, name, style) {}

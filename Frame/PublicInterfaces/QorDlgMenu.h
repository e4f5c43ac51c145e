#pragma once

#include "QorDialog.h"
#include "QorDlgNotification.h"
#include "QorFrameExport.h"

// The menu a right click opens on its parent widget (usually a list, whose contextual line is then the line
// clicked). It is hidden until then; showing or hiding it sends its visibility notification.
class QOR_FRAME_API QorDlgContextualMenu : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgContextualMenu(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // The widget the menu belongs to: its parent.
  QorDialog* GetOwner() const { return GetDialogParent(); }

  QorNotification* GetVisibilityNotification() const {
    return QorDlgPrototype<QorDlgVisibilityNotification>();
  }

 protected:
  void VisibilityChanged() override;
};

// An item of a contextual menu.
class QOR_FRAME_API QorDlgPushItem : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgPushItem(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  QorNotification* GetMenuIActivateNotification() const {
    return QorDlgPrototype<QorDlgMenuIActivateNotification>();
  }
};

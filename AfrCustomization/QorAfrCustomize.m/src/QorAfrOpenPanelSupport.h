#pragma once

#include "QorAfrModelView.h"
#include "QorDlgFile.h"

// What the file-open and folder-open panels share: announcing a property change, their event, and the
// answer of their dialog reported through it (docs/model-views.md).

// Announces the change through the panel's introspectable interface; source names the panel's source in
// the check report made when that interface is missing or not the frame's.
void QorAfrAnnouncePanelProperty(QorAfrModelView& panel, const QorString& property, const char* source);

// A new "HandleEvent" event of the panel's class, from its event factory; null after the pointer check
// "pEventFactory" when it has none.
QorSYPEvent* QorAfrMakePanelEvent(QorAfrModelView& panel, const char* source);

// Dispatches "DiaOKNotification" with the dialog's selected paths, boxed in the dialog's order; nothing
// when no path is selected.
void QorAfrReportPanelAnswer(QorAfrModelView& panel, QorSYPEvent* event, const QorDlgFile& dialog);
// Dispatches "DiaCANCELNotification" with an empty list.
void QorAfrReportPanelCancel(QorAfrModelView& panel, QorSYPEvent* event);

// The dialog a panel's weak reference reaches, or null.
QorDlgFile* QorAfrPanelDialog(const QorSysWeakRef* dialog);

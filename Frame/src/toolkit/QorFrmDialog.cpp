/*
 * Registers two dialog base classes and passes their construction on; the notify variant fixes its
 * button set to OK and Cancel.
 */
#include "QorFrmDialog.h"

QOR_IMPLEMENT_CLASS(QorFrmDialog, QorDlgDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorFrmNotify, QorDlgNotify, "QorFrame")

QorFrmDialog::QorFrmDialog(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgDialog(parent, name, style) {}

QorFrmNotify::QorFrmNotify(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgNotify(parent, name, style, ButtonBit(QorDlgOKButton) | ButtonBit(QorDlgCancelButton)) {}

#pragma once

#include "QorDlgNotify.h"
#include "QorDlgWindow.h"
#include "QorFrameExport.h"

// A dialog of the frame: its OK, Apply, Cancel and Close buttons are chosen by its style (docs/toolkit.md).
class QOR_FRAME_API QorFrmDialog : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  QorFrmDialog(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

// A message box of the frame that asks for a confirmation: it always has OK and Cancel.
class QOR_FRAME_API QorFrmNotify : public QorDlgNotify {
  QOR_DECLARE_CLASS
 public:
  QorFrmNotify(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

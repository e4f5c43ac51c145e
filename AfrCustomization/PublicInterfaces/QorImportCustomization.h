#pragma once

#include "QorDlgWindow.h"
#include "QorFrameExport.h"
#include "QorString.h"

class QorDlgCheckButton;
class QorDlgSelectorList;
struct QorAfrImportPreview;

// The preview of an import started from the Customize dialog, "ImportCustomization"
// (docs/customize-dialog.md, "Export and import"): what the file would change, context by context, then its
// conflicts, with "replaceCheck" (replace rather than merge) and "acceptCheck" (accept the conflicts). OK
// hands the file to the Customize dialog, which applies it all or nothing; conflicts not accepted are refused
// with a warning and the dialog stays, as it does when the import fails. Cancel and the close box change
// nothing.
class QOR_MODULE_API QorImportCustomization : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  // preview is what the file at path would do when merged.
  QorImportCustomization(QorDialog* parent, const QorString& path, const QorAfrImportPreview& preview);

  // "QorImportCustomization" for level 0; the dialog's files below.
  QorString GetResourceFilename(int level) const override;

  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ReplaceCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  static constexpr QorDlgStyle Style = 0x40E01;

 private:
  void Fill(const QorAfrImportPreview& preview);
  void Warn(const QorUnicodeString& text);
  int Mode() const;
  void End();

  QorString _path;
  bool _hasConflicts = false;
  QorDlgSelectorList* _changeList = nullptr;
  QorDlgCheckButton* _replaceCheck = nullptr;
  QorDlgCheckButton* _acceptCheck = nullptr;
};

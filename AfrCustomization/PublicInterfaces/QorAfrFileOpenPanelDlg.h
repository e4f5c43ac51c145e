#pragma once

#include "QorAfrOpenPanelDlg.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorUnicodeString.h"

// The file-open panel of the declarative views (docs/model-views.md): a model view that owns one file
// dialog "QorAfrFileOpenPanelDlg", mirrors its properties "Directory", "FileName", "Title", "Visibility"
// and "FilterExt" onto it, and reports the user's answer through its event "HandleEvent":
// "DiaOKNotification" with the chosen paths, or "DiaCANCELNotification" with none. The answer ends the
// dialog; a property set while there is no dialog is ignored until the view builds a new one.
class QOR_MODULE_API QorAfrFileOpenPanelDlg : public QorAfrOpenPanelDlg {
 public:
  QorAfrFileOpenPanelDlg();

  const QorUnicodeString& GetFileName() const { return _fileName; }
  void SetFileName(const QorUnicodeString& fileName);
  // Pairs of a label and a pattern: ["Text files", "*.txt", "All files", "*.*"]. A list of odd length is
  // kept and announced, but the dialog keeps its filters.
  const QorListOfQorUnicodeString& GetFilterExt() const { return _filter; }
  void SetFilterExt(const QorListOfQorUnicodeString& filter);

  // OK and Cancel, confirmation.
  static constexpr QorDlgStyle Style = 0x2000200;

 private:
  void ApplyOwnProperties(QorDlgFile& dialog) const override;
  void ApplyFilter(QorDlgFile& dialog) const;

  QorUnicodeString _fileName;
  QorListOfQorUnicodeString _filter;
};

// The builder of the panel's meta-class, entered in the class-name dictionary as
// "QorAfrFileOpenPanelDlgSYPMetaClassBuilder"; null when it cannot be made.
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrFileOpenPanelDlgSYPMetaClassBuilder(void* argument);

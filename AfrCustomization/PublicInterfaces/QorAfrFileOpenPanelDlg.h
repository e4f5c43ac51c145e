#pragma once

#include "QorAfrModelView.h"
#include "QorDlgFile.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorUnicodeString.h"

// The file-open panel of the declarative views (docs/model-views.md): a model view that owns one file
// dialog "QorAfrFileOpenPanelDlg", mirrors its properties "Directory", "FileName", "Title", "Visibility"
// and "FilterExt" onto it, and reports the user's answer through its event "HandleEvent":
// "DiaOKNotification" with the chosen paths, or "DiaCANCELNotification" with none. The answer ends the
// dialog; a property set while there is no dialog is ignored until the view builds a new one.
class QOR_MODULE_API QorAfrFileOpenPanelDlg : public QorAfrModelView {
 public:
  QorAfrFileOpenPanelDlg();
  ~QorAfrFileOpenPanelDlg() override;

  // The meta-class "QorAfrFileOpenPanelDlg" its builder made, derived from "QorAfrModelView".
  const QorMetaObject* GetMetaObject() const override;

  // Makes the dialog when there is none, with the properties as they stand; answers this panel, or null
  // when it had a dialog.
  QorAfrModelView* BuildDialog() override;
  // Ends the dialog (delayed destruction) and forgets it.
  void ReleaseDialog() override;

  const QorUnicodeString& GetDirectory() const { return _directory; }
  void SetDirectory(const QorUnicodeString& directory);
  const QorUnicodeString& GetFileName() const { return _fileName; }
  void SetFileName(const QorUnicodeString& fileName);
  const QorUnicodeString& GetTitle() const { return _title; }
  void SetTitle(const QorUnicodeString& title);
  bool GetVisibility() const { return _visibility; }
  void SetVisibility(bool visible);
  // Pairs of a label and a pattern: ["Text files", "*.txt", "All files", "*.*"]. A list of odd length is
  // kept and announced, but the dialog keeps its filters.
  const QorListOfQorUnicodeString& GetFilterExt() const { return _filter; }
  void SetFilterExt(const QorListOfQorUnicodeString& filter);

  // The event "HandleEvent", made once and kept while the module is loaded.
  QorSYPEvent* HandleEvent();
  // The dialog while it lives, else null.
  QorDlgFile* GetDialog() const;

  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // OK and Cancel, confirmation.
  static constexpr QorDlgStyle Style = 0x2000200;

 private:
  void ApplyFilter(QorDlgFile& dialog) const;
  void ApplyAll(QorDlgFile& dialog) const;
  void Announce(const char* property);

  QorUnicodeString _directory;
  QorUnicodeString _fileName;
  QorUnicodeString _title;
  QorSysWeakRef* _dialog = nullptr;
  bool _visibility = false;
  QorListOfQorUnicodeString _filter;
};

// The builder of the panel's meta-class, entered in the class-name dictionary as
// "QorAfrFileOpenPanelDlgSYPMetaClassBuilder"; null when it cannot be made.
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrFileOpenPanelDlgSYPMetaClassBuilder(void* argument);

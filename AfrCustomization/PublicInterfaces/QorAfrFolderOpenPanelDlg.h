#pragma once

#include "QorAfrModelView.h"
#include "QorDlgFile.h"
#include "QorFrameExport.h"
#include "QorUnicodeString.h"

// The folder-open panel of the declarative views (docs/model-views.md): the file-open panel's twin for
// folders. Its dialog "QorAfrFolderOpenPanelDlg" chooses folders; its properties are "Directory", "Title"
// and "Visibility"; "HandleEvent" reports "DiaOKNotification" with the chosen folder, or
// "DiaCANCELNotification".
class QOR_MODULE_API QorAfrFolderOpenPanelDlg : public QorAfrModelView {
 public:
  QorAfrFolderOpenPanelDlg();
  ~QorAfrFolderOpenPanelDlg() override;

  // The meta-class "QorAfrFolderOpenPanelDlg" its builder made, derived from "QorAfrModelView".
  const QorMetaObject* GetMetaObject() const override;

  QorAfrModelView* BuildDialog() override;
  void ReleaseDialog() override;

  const QorUnicodeString& GetDirectory() const { return _directory; }
  void SetDirectory(const QorUnicodeString& directory);
  const QorUnicodeString& GetTitle() const { return _title; }
  void SetTitle(const QorUnicodeString& title);
  bool GetVisibility() const { return _visibility; }
  void SetVisibility(bool visible);

  QorSYPEvent* HandleEvent();
  QorDlgFile* GetDialog() const;

  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // Folders are chosen; OK and Cancel.
  static constexpr QorDlgStyle Style = 0x10000200;

 private:
  void ApplyAll(QorDlgFile& dialog) const;
  void Announce(const char* property);

  QorUnicodeString _directory;
  QorUnicodeString _title;
  QorSysWeakRef* _dialog = nullptr;
  bool _visibility = false;
};

// Entered in the class-name dictionary as "QorAfrFolderOpenPanelDlgSYPMetaClassBuilder".
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrFolderOpenPanelDlgSYPMetaClassBuilder(
    void* argument);

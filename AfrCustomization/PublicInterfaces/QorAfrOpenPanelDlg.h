#pragma once

#include "QorAfrModelView.h"
#include "QorDlgFile.h"
#include "QorFrameExport.h"
#include "QorUnicodeString.h"

// What the file-open and folder-open panels of the declarative views share (docs/model-views.md): one file
// dialog named after the panel's class, held by a weak reference, onto which the properties "Directory",
// "Title" and "Visibility" are mirrored, and the event "HandleEvent" that reports the user's answer, which
// ends the dialog. A panel adds its own properties through ApplyOwnProperties and Mirror.
class QOR_MODULE_API QorAfrOpenPanelDlg : public QorAfrModelView {
 public:
  // Does what ReleaseDialog does.
  ~QorAfrOpenPanelDlg() override;

  // The meta-class of the panel's class its builder made, derived from "QorAfrModelView".
  const QorMetaObject* GetMetaObject() const override;

  // Makes the dialog when there is none, with the properties as they stand; answers this panel, or null
  // when it had a dialog.
  QorAfrModelView* BuildDialog() override;
  // Ends the dialog (delayed destruction) and forgets it.
  void ReleaseDialog() override;

  const QorUnicodeString& GetDirectory() const { return _directory; }
  void SetDirectory(const QorUnicodeString& directory);
  const QorUnicodeString& GetTitle() const { return _title; }
  void SetTitle(const QorUnicodeString& title);
  bool GetVisibility() const { return _visibility; }
  void SetVisibility(bool visible);

  // The event "HandleEvent" of the panel's class, made once and kept while the module is loaded.
  QorSYPEvent* HandleEvent();
  // The dialog while it lives, else null.
  QorDlgFile* GetDialog() const;

  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  // Enter the shared properties and the event in a panel's meta-class builder, so that each panel keeps the
  // registration order of its own.
  static void AddVisibility(QorSYPMetaClassBuilder& builder);
  static void AddDirectory(QorSYPMetaClassBuilder& builder);
  static void AddTitle(QorSYPMetaClassBuilder& builder);
  static void AddHandleEvent(QorSYPMetaClassBuilder& builder);

 protected:
  // className names the panel's meta-class and its dialog; source names the panel's source in its check
  // reports. Both must outlive the panel. The panel's constructor builds the dialog.
  QorAfrOpenPanelDlg(const char* className, QorDlgStyle style, const char* source);

  // Applies the panel's own properties to a dialog built again, before it is shown.
  virtual void ApplyOwnProperties(QorDlgFile& dialog) const {}

  // A property setter: nothing while there is no dialog or when value is the one held; else keeps it in
  // held, applies it to the dialog and announces the property.
  template <typename Value, typename Apply>
  void Mirror(Value& held, const Value& value, const char* property, Apply apply) {
    QorDlgFile* dialog = GetDialog();
    if (!dialog || value == held) return;
    held = value;
    apply(*dialog);
    Announce(property);
  }

 private:
  void ApplyAll(QorDlgFile& dialog) const;
  void Announce(const char* property);

  const char* _className;
  QorDlgStyle _style;
  const char* _source;
  QorUnicodeString _directory;
  QorUnicodeString _title;
  QorSysWeakRef* _dialog = nullptr;
  bool _visibility = false;
};

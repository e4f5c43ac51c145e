#pragma once

#include "QorDlgContainer.h"
#include "QorFrameExport.h"
#include "QorNotification.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorCommandHeader;
class QorDlgEditor;
class QorDlgLabel;
class QorDlgList;
class QorDlgNotify;
class QorFrmDialog;

// The accelerator value that marks an accelerator taken away from a command; it is shown as an empty text.
inline constexpr const char* QorAfrNullAccelerator = "QorAfrNull";

// Sent by a QorAcceleratorFrame to its father each time it accepts an accelerator, or the removal of one.
// The host subscribes to it with the frame as sender and reads the text with GetAcceleratorText.
class QOR_MODULE_API AccelModifNotification : public QorNotification {
  QOR_DECLARE_CLASS
 public:
  AccelModifNotification() = default;
  ~AccelModifNotification() override;
};

// The frame in which the user types or composes a keyboard accelerator ("Ctrl+Shift+F5"), embedded by the
// dialogs that edit one. Every modification the user makes is checked against the syntax rules and the
// accelerators of the frame's commands and favourite workbenches (docs/accelerator-editor.md); the first
// rule broken is shown in a warning box, an accepted text is announced by AccelModifNotification. The frame
// never applies an accelerator itself: the host does, with the accepted text. The only changes it makes to
// other objects are taking a clashing accelerator away ("QorAfrNull") from the edited command's other
// headers and from invisible commands.
//
// Like every widget, it belongs to its parent: `new QorAcceleratorFrame(panel, header)` needs no release.
class QOR_MODULE_API QorAcceleratorFrame : public QorDlgFrame {
  QOR_DECLARE_CLASS
 public:
  // header: the command whose accelerator is edited, not owned; null when none (a favourite workbench's).
  QorAcceleratorFrame(QorDialog* parent, QorCommandHeader* header);
  ~QorAcceleratorFrame() override;

  // "QorAcceleratorFrame" at level 0, then the files of a QorDlgFrame.
  QorString GetResourceFilename(int level) const override;

  // Another command to edit. Only the pointer changes: the command's identity stays the one computed when
  // the frame was made.
  void SetHeader(QorCommandHeader* header) { _header = header; }
  // A header whose accelerator is no clash and is left as it is: the custom filter being edited, whose own
  // header takes the new accelerator only when the filter is stored. Only compared, never used; null: none.
  void SetIgnoredHeader(const QorCommandHeader* header) { _ignoredHeader = header; }
  // The last text the user typed, blanks removed, as the check saw it, whether accepted or refused: a host
  // tells by it that the editor went back to an earlier text.
  const QorUnicodeString& GetTypedText() const { return _typedText; }
  // The last accelerator accepted, as the editor shows it ("QorAfrNull" as an empty text).
  QorUnicodeString GetAcceptedText() const;
  // Shows the accelerator ("QorAfrNull" as an empty text) and takes it as the last accepted and typed one;
  // sends nothing.
  void SetAcceleratorText(const QorUnicodeString& text);
  // The editor's whole text.
  void GetAcceleratorText(QorUnicodeString& text) const;
  // Whether the editor shows the last accepted accelerator, rather than one still being typed or refused.
  bool IsTextAccepted() const;
  // The favourite workbench (by name) whose accelerator is edited: its own accelerator is no clash. Empty:
  // none.
  void SetEditedWorkbench(const QorString& name) { _editedWorkbench = name; }
  // The notification the frame sends for every acceptance: subscribe to its class.
  AccelModifNotification* GetAccelModifNotification() const { return _notification; }

  // Callbacks of the frame's widgets and dialogs.
  void CheckAcceleratorCB(QorCommand* sendObject, QorNotification* notification, QorCallbackData data);
  void InsertKeyCB(QorCommand* sendObject, QorNotification* notification, QorCallbackData data);
  void OtherCB(QorCommand* sendObject, QorNotification* notification, QorCallbackData data);
  void SelectKeyCB(QorCommand* sendObject, QorNotification* notification, QorCallbackData data);
  void SelectKeyCloseCB(QorCommand* sendObject, QorNotification* notification, QorCallbackData data);
  void WarningOKCB(QorCommand* sendObject, QorNotification* notification, QorCallbackData data);

 private:
  void BuildWidgets();
  void ComputeIdentity(const QorCommandHeader* header, QorUnicodeString& identity1,
                       QorUnicodeString& identity2) const;
  bool IsSameCommand(const QorCommandHeader* header) const;
  // Inserts a key name at the caret, joined by "+".
  void InsertKey(const QorUnicodeString& key);
  void RemoveAccelerator();
  // Takes the accelerator away from the clashing headers that may lose it; answers the visible command of
  // another title that keeps it, or null.
  QorCommandHeader* ResolveCommandClashes(const QorUnicodeString& lower);
  // The title of the first favourite workbench whose accelerator clashes; false when none does.
  bool FindFavouriteClash(const QorUnicodeString& lower, QorUnicodeString& title) const;
  void Accept(const QorUnicodeString& text);
  void ShowWarning(const char* key, const char* defaultText, const QorUnicodeString* parameters = nullptr,
                   int count = 0);

  QorDlgLabel* _label = nullptr;
  QorDlgEditor* _accelEditor = nullptr;
  QorDlgFrame* _modifierFrame = nullptr;
  QorFrmDialog* _keyListDialog = nullptr;
  QorUnicodeString _lastAccepted;
  QorUnicodeString _typedText;
  const QorCommandHeader* _ignoredHeader = nullptr;
  AccelModifNotification* _notification = nullptr;
  QorCommandHeader* _header = nullptr;
  QorUnicodeString _identity1;
  QorUnicodeString _identity2;
  QorString _editedWorkbench;
  // The warning box the user has not answered yet, or null.
  QorDlgNotify* _warningBox = nullptr;
};

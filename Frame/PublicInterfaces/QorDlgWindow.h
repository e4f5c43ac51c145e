#pragma once

#include "QorDlgContainer.h"
#include "QorDlgNotification.h"
#include "QorFrameExport.h"

class QorDlgPushButton;

// Styles of windows (dialogs, message boxes, file dialogs). docs/toolkit.md has the table of the styles the
// frame's dialogs use.
inline constexpr QorDlgStyle QorDlgWndApply = 0x100;          // an Apply button
inline constexpr QorDlgStyle QorDlgWndOK = 0x200;             // an OK button
inline constexpr QorDlgStyle QorDlgWndOKDefault = 0x400;      // an OK button, the default one (Enter)
inline constexpr QorDlgStyle QorDlgWndCancel = 0x800;         // a Cancel button
inline constexpr QorDlgStyle QorDlgWndIndependent = 0x1000;   // stays open on its own beside its parent
inline constexpr QorDlgStyle QorDlgWndCloseOnly = 0x4000;     // one Close button, no OK
inline constexpr QorDlgStyle QorDlgWndFixedSize = 0x40000;    // its size follows its contents
inline constexpr QorDlgStyle QorDlgWndKeepsPlace = 0x400000;  // reopens where it was last closed
inline constexpr QorDlgStyle QorDlgWndResizable = 0x1000000;  // attached children follow its size
inline constexpr QorDlgStyle QorDlgWndConfirm = 0x2000000;    // OK and Cancel

// The buttons of a window, also the answers of a blocking message box (0: closed without a button).
inline constexpr int QorDlgNoButton = 0;
inline constexpr int QorDlgOKButton = 1;
inline constexpr int QorDlgCancelButton = 2;
inline constexpr int QorDlgApplyButton = 3;
inline constexpr int QorDlgCloseButton = 4;

// Base of the windows. A window starts hidden; its buttons (push buttons named "OK", "Apply", "Cancel",
// "Close", set by style) stand below its contents. OK, Cancel and Apply send the window's own notifications
// (sender: the window); Close and the close box send the window-close notification.
class QOR_FRAME_API QorDlgWindow : public QorDlgContainer {
  QOR_DECLARE_CLASS
 public:
  QorDlgWindow(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // The window's buttons; null when its style has none.
  QorDlgPushButton* GetOKButton() const { return _buttons[QorDlgOKButton]; }
  QorDlgPushButton* GetCancelButton() const { return _buttons[QorDlgCancelButton]; }
  QorDlgPushButton* GetApplyButton() const { return _buttons[QorDlgApplyButton]; }
  QorDlgPushButton* GetCloseButton() const { return _buttons[QorDlgCloseButton]; }
  QorDlgPushButton* GetButton(int button) const;
  // Which button Enter presses; QorDlgNoButton for none.
  void SetDefaultButton(int button);
  int GetDefaultButton() const { return _defaultButton; }

  QorNotification* GetDiaOKNotification() const { return QorDlgPrototype<QorDlgDiaOKNotification>(); }
  QorNotification* GetDiaCANCELNotification() const { return QorDlgPrototype<QorDlgDiaCANCELNotification>(); }
  QorNotification* GetDiaAPPLYNotification() const { return QorDlgPrototype<QorDlgDiaAPPLYNotification>(); }
  QorNotification* GetWindCloseNotification() const { return QorDlgPrototype<QorDlgWindCloseNotification>(); }

  // Puts the window in front of the other windows, as a person's click on it does. A window also comes in
  // front when it is shown. Observers are told (QorDlgChange::Stacking).
  void BringForward();
  // Where the window stands: larger is further in front; 0 for a window never shown.
  unsigned long long GetStackingOrder() const { return _stackingOrder; }
  // The shown window of that class (IsAKindOf) that stands furthest in front; null when none is shown. A
  // command whose window is open brings it forward with this rather than open a second one.
  static QorDlgWindow* FindShownWindow(const char* className);
  // Brings forward the shown window of that class; false when none is shown.
  static bool BringForwardShown(const char* className);

 protected:
  void VisibilityChanged() override;
  // A set of buttons: the bits 1 << QorDlgOKButton, 1 << QorDlgCancelButton...
  static constexpr unsigned ButtonBit(int button) { return 1u << button; }
  // The buttons a dialog's style asks for.
  static unsigned ButtonsOfStyle(QorDlgStyle style);
  // For window classes whose buttons do not follow the dialog styles (message boxes, file dialogs).
  QorDlgWindow(QorDialog* parent, const QorString& name, QorDlgStyle style, unsigned buttons);
  // What pressing a button or the close box (QorDlgCloseButton) does: sends its notification.
  virtual void ButtonPressed(int button);

 private:
  friend class QorDlgPushButton;
  friend class QorDlgUser;
  void CreateButtons(unsigned buttons);
  QorDlgPushButton* _buttons[5] = {};
  int _defaultButton = QorDlgNoButton;
  unsigned long long _stackingOrder = 0;
};

// A window of its own.
class QOR_FRAME_API QorDlgDialog : public QorDlgWindow {
  QOR_DECLARE_CLASS
 public:
  QorDlgDialog(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

// The window of a document, which holds the frame's toolbars.
class QOR_FRAME_API QorDlgDocument : public QorDlgWindow {
  QOR_DECLARE_CLASS
 public:
  QorDlgDocument(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

// Services of a document window kept for the frame.
class QOR_FRAME_API QorDlgDocumentProtected {
 public:
  // Puts every toolbar of the document back at its initial dock position.
  static void ResetIconBoxToolBars(QorDlgDocument* document);
};

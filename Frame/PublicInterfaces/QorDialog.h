#pragma once

#include <optional>
#include <vector>

#include "QorCommand.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// The headless dialog toolkit: a retained model of windows and widgets that draws nothing. docs/toolkit.md
// tells the styles, the notifications, the user simulation and the text rendering.

// Style flags of a widget; their meaning depends on the kind of widget (docs/toolkit.md).
using QorDlgStyle = unsigned long;

// Visibility and sensitivity states.
inline constexpr int QorDlgShow = 2;
inline constexpr int QorDlgHide = 4;
inline constexpr int QorDlgEnable = 8;
inline constexpr int QorDlgDisable = 16;

// Containers whose children are placed by SetGridConstraints (otherwise by attachments or orientation).
inline constexpr QorDlgStyle QorDlgGridLayout = 0x1;

// Justification flags of SetGridConstraints: the sides of its cell the widget is attached to, and whether it
// keeps its natural size. 30 (all four sides) fills the cell.
inline constexpr int QorDlgJustifyLeft = 2;
inline constexpr int QorDlgJustifyRight = 4;
inline constexpr int QorDlgJustifyTop = 8;
inline constexpr int QorDlgJustifyBottom = 16;
inline constexpr int QorDlgJustifyFixedWidth = 32;
inline constexpr int QorDlgJustifyFixedHeight = 64;
inline constexpr int QorDlgJustifyFill = 30;

struct QorDlgGridConstraints {
  int row = 0;
  int column = 0;
  int columnSpan = 1;
  int rowSpan = 1;
  int justification = QorDlgJustifyFill;
};

// Tabulation attachments: each side of a widget may be attached to a numbered tabulation of its container
// (horizontal tabulations for top and bottom, vertical ones for left and right).
enum class QorDlgSide { Top, Bottom, Left, Right };
// Modes of an attachment: the side stays at the tabulation; or it follows it when the container grows.
inline constexpr int QorDlgAttachFixed = 1;
inline constexpr int QorDlgAttachStretch = 4;
struct QorDlgAttachment {
  int tabulation = -1;  // -1: not attached
  int mode = 0;
};

// A rectangle in pixels, relative to its widget.
struct QorDlgRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Edges included.
  bool Contains(int px, int py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
};

// What changed in a widget, as told to the observer.
enum class QorDlgChange {
  Created,
  Destroyed,
  Texts,  // title, helps
  Icon,
  Visibility,
  Sensitivity,
  Layout,     // grid constraints, attachments, sizes
  Lines,      // lines of a list, combo or editor
  Selection,  // selected lines, editor selection
  State,      // check state
  Text,       // editor text, message box text
  Page,       // selected tab page
  Menu,       // contextual line, menu shown or hidden
  Stacking,   // a window came in front of the others
  Other,
};

class QorDialog;
class QorDlgLock;
class QorDlgWindow;

// Told of every change of a widget's state, so that a graphical front end can mirror the model. Called
// synchronously; it must not change widgets. When told of Destroyed, only the widget's name and address may
// still be used.
class QOR_FRAME_API QorDlgObserver {
 public:
  virtual ~QorDlgObserver();
  virtual void DialogChanged(QorDialog& dialog, QorDlgChange change) = 0;
};

// Base of every window and widget. A widget has a parent (the widget that holds it and draws it), a name,
// style flags, texts, visibility, sensitivity and a place in its parent's layout. It is a command whose
// father is its parent, so that its notifications travel up the widget tree; SetFather changes only the
// notification chain.
//
// Ownership. The creator's reference passes to the parent: `new QorDlgPushButton(frame, "pb1")` needs no
// release, the parent destroys its children with it. A widget ends with RequestDelayedDestruction; releasing
// the reference the parent holds destroys it at once and takes it out of its parent. A widget without parent
// belongs to the application (QorApplication::MainApplication()).
//
// Texts. The title, short help, help and long help are those set by code, else those of the resource files
// (QorResourceTexts): first the widget's own files with the attribute alone ("Title"), then, for each parent
// from the nearest, the parent's files with the key "<widget name>.<attribute>". A dialog class whose
// GetResourceFilename answers its name thus gives the texts of every widget it holds.
class QOR_FRAME_API QorDialog : public QorCommand {
  QOR_DECLARE_CLASS
 public:
  QorDialog(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
  ~QorDialog() override;

  QorDialog* GetDialogParent() const { return _dialogParent; }
  const std::vector<QorDialog*>& GetDialogChildren() const { return _dialogChildren; }
  // The first descendant of that name, depth first; null when none.
  QorDialog* FindDescendant(const QorString& name) const;
  // The window that holds this widget (itself for a window); null outside any window.
  QorDlgWindow* GetWindow() const;

  QorDlgStyle GetStyle() const { return _style; }
  bool HasStyle(QorDlgStyle bits) const { return (_style & bits) == bits; }

  // Texts: a text set by code wins over the resource files; an empty text set by code stays empty.
  void SetTitle(const QorUnicodeString& title);
  QorUnicodeString GetTitle() const;
  void SetShortHelp(const QorUnicodeString& text);
  QorUnicodeString GetShortHelp() const;
  void SetHelp(const QorUnicodeString& text);
  QorUnicodeString GetHelp() const;
  void SetLongHelp(const QorUnicodeString& text);
  QorUnicodeString GetLongHelp() const;
  // Any attribute of the resource files ("Text", "Message", ...), looked up as the texts above.
  bool FindResourceText(const QorString& attribute, QorUnicodeString& text) const;
  QorUnicodeString GetResourceText(const QorString& attribute,
                                   const QorUnicodeString& defaultText = QorUnicodeString()) const;

  void SetIconName(const QorString& icon);
  const QorString& GetIconName() const { return _iconName; }

  // 2 shown, 4 hidden. Widgets start shown, windows hidden.
  void SetVisibility(int state);
  int GetVisibility() const { return _visibility; }
  // 8 usable, 16 greyed. GetSensitivity answers 16 while a lock control holds the widget greyed, whatever was
  // set; what was set applies again once the lock lifts.
  void SetSensitivity(int state);
  int GetSensitivity() const;
  // True while a lock control (QorDlgLock) holds the widget greyed: an administrator locked its setting.
  bool IsHeldByLock() const;
  // Shown, in a shown window, with every parent up to the window shown (a tab page counts as shown while it
  // is the selected page). What a person can see.
  bool IsOnScreen() const;
  // Usable along with every parent up to the window.
  bool IsUsable() const;

  // Layout.
  void SetGridConstraints(int row, int column, int columnSpan, int rowSpan, int justification);
  void SetGridConstraints(const QorDlgGridConstraints& constraints);
  bool HasGridConstraints() const { return _grid.has_value(); }
  QorDlgGridConstraints GetGridConstraints() const { return _grid.value_or(QorDlgGridConstraints()); }
  void SetAttachment(QorDlgSide side, int tabulation, int mode);
  // Every side attached to the tabulation 0 of its side, stretching: the widget fills its container.
  void AttachToAllSides();
  void ResetAttachment();
  QorDlgAttachment GetAttachment(QorDlgSide side) const;
  bool IsAttached() const;
  // A place and size in pixels inside the container (for containers without grid or attachments).
  void SetRectDimensions(int x, int y, int width, int height);
  bool HasRectDimensions() const { return _rect.has_value(); }
  QorDlgRect GetRectDimensions() const { return _rect.value_or(QorDlgRect()); }

  // Queues the widget for destruction by the toolkit's event loop (QorDlgEventLoop), after the callback that
  // asks has returned. Asking again changes nothing.
  void RequestDelayedDestruction();
  bool IsDestructionRequested() const { return _destructionRequested; }

  // Drag and drop notifications, sent by a widget that a drag starts from (start, end of drop, cancel) or
  // passes over (enter, over, leave, drop). Their kind only counts: subscribe with them, compare with
  // IsAKindOf.
  QorNotification* GetDragButtonNotification() const;
  QorNotification* GetDragEnterNotification() const;
  QorNotification* GetDragOverNotification() const;
  QorNotification* GetDragLeaveNotification() const;
  QorNotification* GetDropNotification() const;
  QorNotification* GetEndDropNotification() const;
  QorNotification* GetDragCancelNotification() const;

  // The observer of every widget; null for none. Answers the previous one.
  static QorDlgObserver* SetObserver(QorDlgObserver* observer);

  // Names of the keys of the keyboard, in the order a key list shows them, ended by null. The modifiers have
  // left and right variants ("Shift_L", "Ctrl_R").
  static const char* const KeyName[];

 protected:
  // Tells the observer.
  void Changed(QorDlgChange change);
  // Sends a notification from this widget up its fathers; answers the number of callbacks called.
  int Notify(QorNotification* notification) { return SendNotification(this, notification); }
  // The visibility changed (a window logs a message box, a menu tells its owner).
  virtual void VisibilityChanged() {}
  // Title shown when neither code nor resources give one (the "OK" of a window button).
  void SetFallbackTitle(const QorUnicodeString& title) { _fallbackTitle = title; }
  // For constructors of widgets that start hidden (windows, menus): nothing is told.
  void StartHidden() { _visibility = QorDlgHide; }

 private:
  friend class QorDlgEventLoop;
  friend class QorDlgLock;
  friend class QorApplication;
  struct RootTag {};
  // The root of every widget tree: the application.
  QorDialog(RootTag, const QorString& name);

  QorUnicodeString TextOf(const std::optional<QorUnicodeString>& set, const char* attribute) const;
  void SetText(std::optional<QorUnicodeString>& slot, const QorUnicodeString& text);
  // Takes the widget out of its parent without releasing it.
  void DetachFromParent();
  // Destroys the children: each loses its parent and the parent's reference.
  void ReleaseDialogChildren();

  QorDialog* _dialogParent = nullptr;
  std::vector<QorDialog*> _dialogChildren;
  // True while the parent (or the application) holds the creator's reference.
  bool _heldByParent = false;
  QorDlgStyle _style = 0;
  std::optional<QorUnicodeString> _title;
  std::optional<QorUnicodeString> _shortHelp;
  std::optional<QorUnicodeString> _help;
  std::optional<QorUnicodeString> _longHelp;
  QorUnicodeString _fallbackTitle;
  QorString _iconName;
  int _visibility = QorDlgShow;
  int _sensitivity = QorDlgEnable;
  std::optional<QorDlgGridConstraints> _grid;
  QorDlgAttachment _attachments[4];
  std::optional<QorDlgRect> _rect;
  bool _destructionRequested = false;
  std::vector<QorDlgLock*> _locks;
};

#pragma once

#include <map>

#include "QorBaseUnknown.h"
#include "QorDialog.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorInteractiveApplication;
class QorSystemDrag;

// The application of the process: the root of every widget tree (windows without parent belong to it).
class QOR_FRAME_API QorApplication : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  // The application, made on first use and kept for the process.
  static QorInteractiveApplication* MainApplication();

 protected:
  explicit QorApplication(const QorString& name);
  ~QorApplication() override;
};

// The interactive application: what the user can do with the pointer and what the screen shows.
class QOR_FRAME_API QorInteractiveApplication : public QorApplication {
  QOR_DECLARE_CLASS
 public:
  // 1 when the user may drag and drop between widgets, 0 when not (a drag then does not start).
  void SetDragAvailability(int available);
  int GetDragAvailability() const { return _dragAvailability; }

  // The effect the widget under a drag's pointer accepts: 0 none, 1 copy, 2 move. Drop targets set it while
  // the pointer enters, moves over and drops on them.
  void SetDropEffect(int effect);
  int GetDropEffect() const { return _dropEffect; }

  // Starts the drag of content (normally QorGetSystemDrag()) offering effects (1 copy, 2 move, 3 both), from
  // a drag start callback. E_FAIL when dragging is not available or no effect is offered.
  HRESULT StartDrag(QorBaseUnknown* content, int effects);
  // Drags started so far, and the effects the last one offered.
  int GetStartedDragCount() const { return _dragsStarted; }
  int GetStartedDragEffects() const { return _startedEffects; }

  // Redraws what changed; counted, since nothing is drawn.
  void RefreshDisplay() { ++_displayRefreshes; }
  int GetDisplayRefreshCount() const { return _displayRefreshes; }
  // Shows the busy cursor until the current work is done; counted.
  void SetBusyCursor() { ++_busyCursors; }
  int GetBusyCursorCount() const { return _busyCursors; }

  // The class of user interface the application runs with (1 the default; the frame gives meaning to others).
  void SetUIClass(int uiClass) { _uiClass = uiClass; }
  int GetUIClass() const { return _uiClass; }

  // True while a recorded sequence of user actions is replayed (QorRecord::GetMain()).
  bool IsReplay() const;

  // Back to the state of a new process: dragging available, no effect, counters at 0, class 1.
  void ResetState();

 private:
  friend class QorApplication;
  QorInteractiveApplication();

  int _dragAvailability = 1;
  int _dropEffect = 0;
  int _dragsStarted = 0;
  int _startedEffects = 0;
  int _displayRefreshes = 0;
  int _busyCursors = 0;
  int _uiClass = 1;
};

QOR_DEFINE_IID(QorIText);

// A text offered by an object: the interface of the drag contents.
class QOR_FRAME_API QorIText : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  virtual QorUnicodeString GetText() const = 0;
  virtual void SetText(const QorUnicodeString& text) = 0;
};

// A plain text object implementing QorIText.
class QOR_FRAME_API QorTextTempo : public QorIText {
  QOR_DECLARE_CLASS
 public:
  explicit QorTextTempo(const QorUnicodeString& text = QorUnicodeString()) : _text(text) {}

  QorUnicodeString GetText() const override { return _text; }
  void SetText(const QorUnicodeString& text) override { _text = text; }
  HRESULT QueryInterface(const QorIID& iid, void** out) override;

 private:
  QorUnicodeString _text;
};

// The format in which a command identifier is dragged: a QorIText holding the identifier.
QOR_FRAME_API QorString CommandBindNativeFormat();

// The system's drag and drop content (below).
QOR_FRAME_API HRESULT QorOpenDrag();
QOR_FRAME_API HRESULT QorSetDrag(QorBaseUnknown* content, const QorString& format);
QOR_FRAME_API HRESULT QorCloseDrag(int flags);

// The content of the system's drag and drop: one object per format, set between QorOpenDrag and QorCloseDrag.
class QOR_FRAME_API QorSystemDrag : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  bool IsOpen() const { return _open; }
  bool IsEmpty() const { return _contents.empty(); }
  // The object offered in a format, or null.
  QorBaseUnknown* GetContent(const QorString& format) const;
  // The text of the object offered in a format (through QorIText); E_FAIL when there is none.
  HRESULT GetText(const QorString& format, QorUnicodeString& text) const;

 private:
  friend HRESULT QorOpenDrag();
  friend HRESULT QorSetDrag(QorBaseUnknown* content, const QorString& format);
  friend HRESULT QorCloseDrag(int flags);
  bool _open = false;
  std::map<QorString, QorSmartPtr<QorBaseUnknown>> _contents;
};

// Empties the drag content and opens it for QorSetDrag.
QOR_FRAME_API HRESULT QorOpenDrag();
// Offers content (held by the drag content) in a format; E_FAIL unless the content is open, E_INVALIDARG for
// a null content or an empty format.
QOR_FRAME_API HRESULT QorSetDrag(QorBaseUnknown* content, const QorString& format);
// Closes the drag content; flags are accepted as the frame's callers pass them (0).
QOR_FRAME_API HRESULT QorCloseDrag(int flags = 0);
// The process's drag content (never null; not to be released).
QOR_FRAME_API QorSystemDrag* QorGetSystemDrag();

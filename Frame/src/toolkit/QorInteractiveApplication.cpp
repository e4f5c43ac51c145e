/*
 * Owns the single application object and the process-wide store of dragged content. The
 * application keeps the drag settings and counts started drags, so a caller can compare the count
 * around a gesture to learn whether one began. Content is stored by calling QorOpenDrag, then
 * QorSetDrag once per format, then QorCloseDrag.
 */
#include "QorInteractiveApplication.h"

#include "QorDiagnostics.h"
#include "QorRecord.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorInteractiveApplication.cpp"

QOR_IMPLEMENT_CLASS(QorApplication, QorDialog, "QorFrame")
QOR_IMPLEMENT_CLASS(QorInteractiveApplication, QorApplication, "QorFrame")
QOR_IMPLEMENT_CLASS(QorIText, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorTextTempo, QorIText, "QorFrame")
QOR_IMPLEMENT_CLASS(QorSystemDrag, QorBaseUnknown, "QorFrame")

QorApplication::QorApplication(const QorString& name) : QorDialog(RootTag{}, name) {}

QorApplication::~QorApplication() = default;

QorInteractiveApplication* QorApplication::MainApplication() {
  // Kept for the process: windows may still hang on it while the process ends.
  static QorInteractiveApplication* const application = new QorInteractiveApplication;
  return application;
}

QorInteractiveApplication::QorInteractiveApplication() : QorApplication("QorInteractiveApplication") {}

void QorInteractiveApplication::SetDragAvailability(int available) {
  _dragAvailability = available ? 1 : 0;
}

void QorInteractiveApplication::SetDropEffect(int effect) {
  // Effects are a two-bit mask, 1 for copy and 2 for move; a value outside 0 to 3 leaves the
  // stored effect as it was.
  if (QOR_CHECK_FAILED(effect >= 0 && effect <= 3)) return;
  _dropEffect = effect;
}

HRESULT QorInteractiveApplication::StartDrag(QorBaseUnknown* content, int effects) {
  // Higher bits are ignored: effects 6 starts a drag that offers 2, while effects 4 is refused and
  // not counted.
  if (!_dragAvailability || (effects & 3) == 0) return E_FAIL;
  ++_dragsStarted;
  _startedEffects = effects & 3;
  return S_OK;
}

bool QorInteractiveApplication::IsReplay() const {
  QorRecord* record = QorRecord::GetMain();
  return record && record->IsReplay();
}

void QorInteractiveApplication::ResetState() {
  _dragAvailability = 1;
  _dropEffect = 0;
  _dragsStarted = 0;
  _startedEffects = 0;
  _displayRefreshes = 0;
  _busyCursors = 0;
  _uiClass = 1;
}

HRESULT QorTextTempo::QueryInterface(const QorIID& iid, void** out) {
  if (out && iid == IID_QorIText) {
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    *out = static_cast<QorIText*>(this);
    return S_OK;
  }
  return QorIText::QueryInterface(iid, out);
}

QorString CommandBindNativeFormat() {
  return "QorCommandBindNative";
}

QorBaseUnknown* QorSystemDrag::GetContent(const QorString& format) const {
  auto found = _contents.find(format);
  return found == _contents.end() ? nullptr : found->second.get();
}

HRESULT QorSystemDrag::GetText(const QorString& format, QorUnicodeString& text) const {
  QorSmartPtr<QorIText> content = QorQuery<QorIText>(GetContent(format), IID_QorIText);
  // On failure the caller's text is left untouched.
  if (!content) return E_FAIL;
  text = content->GetText();
  return S_OK;
}

QorSystemDrag* QorGetSystemDrag() {
  static QorSystemDrag* const drag = new QorSystemDrag;
  return drag;
}

HRESULT QorOpenDrag() {
  QorSystemDrag* drag = QorGetSystemDrag();
  // Opening empties the store, so formats of an earlier drag cannot mix with the new ones.
  drag->_contents.clear();
  drag->_open = true;
  return S_OK;
}

HRESULT QorSetDrag(QorBaseUnknown* content, const QorString& format) {
  QorSystemDrag* drag = QorGetSystemDrag();
  if (!content || format.IsEmpty()) return E_INVALIDARG;
  if (!drag->_open) return E_FAIL;
  // Setting a format twice replaces its earlier content.
  drag->_contents[format] = QorSmartPtr<QorBaseUnknown>(content);
  return S_OK;
}

HRESULT QorCloseDrag(int) {
  // Closing only bars further additions; the contents stay readable until the next open.
  QorGetSystemDrag()->_open = false;
  return S_OK;
}

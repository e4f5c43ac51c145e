/*
 * Lets a view's properties be read and set by name, and tells subscribers about events and
 * property changes. Property access goes through an adapter created by QueryInterface, which finds
 * the property in the metaclass of the view's class and calls its accessors. Event handlers and
 * property listeners draw their handles from one counter, so RemoveHandler needs only the number.
 * Boxing classes carry a string or a list of strings where an object is expected.
 */
#include "QorAfrModelView.h"

#include <algorithm>

#include "QorDiagnostics.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/views/QorAfrModelView.cpp"

QOR_IMPLEMENT_CLASS(QorBoxingOfQorUnicodeString, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorBoxingOfQorListOfQorUnicodeString, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorSYPEvent, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorSYPEventArgs, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCAfrListSYPEventArgs, QorSYPEventArgs, "QorFrame")
QOR_IMPLEMENT_CLASS(QorSYPIntrospectableAdapter, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorAfrModelView, QorCommand, "QorFrame")

QorBaseUnknown* QorBoxingOfQorUnicodeString::Box(const QorUnicodeString& value) {
  return new QorBoxingOfQorUnicodeString(value);
}

bool QorBoxingOfQorUnicodeString::Unbox(const QorBaseUnknown* boxed, QorUnicodeString& value) {
  // The cast yields null for a null pointer as well as for another type, so both return false and
  // leave value untouched.
  auto* box = dynamic_cast<const QorBoxingOfQorUnicodeString*>(boxed);
  if (!box) return false;
  value = box->_value;
  return true;
}

QorBaseUnknown* QorBoxingOfQorListOfQorUnicodeString::Box(const QorListOfQorUnicodeString& value) {
  return new QorBoxingOfQorListOfQorUnicodeString(value);
}

bool QorBoxingOfQorListOfQorUnicodeString::Unbox(const QorBaseUnknown* boxed,
                                                 QorListOfQorUnicodeString& value) {
  // A box holding a single string is a different class and is refused here, not turned into a list
  // of one.
  auto* box = dynamic_cast<const QorBoxingOfQorListOfQorUnicodeString*>(boxed);
  if (!box) return false;
  value = box->_value;
  return true;
}

QorSYPEvent::QorSYPEvent(const QorString& name, int flags, const QorMetaObject* argumentsClass,
                         const QorMetaObject* ownerClass)
    : _name(name), _flags(flags), _argumentsClass(argumentsClass), _ownerClass(ownerClass) {}

QorSYPEventFactory* QorSYPEventFactory::GetDefault() {
  static QorSYPEventFactory factory;
  return &factory;
}

QorSYPEvent* QorSYPEventFactory::NewEvent(const QorString& name, int flags,
                                          const QorMetaObject* argumentsClass,
                                          const QorMetaObject* ownerClass) const {
  // An event needs a name, a class for its arguments and an owner class; if one is missing no
  // event is made and null is returned.
  if (QOR_CHECK_FAILED(!name.IsEmpty()) || QOR_CHECK_POINTER_FAILED(argumentsClass) ||
      QOR_CHECK_POINTER_FAILED(ownerClass))
    return nullptr;
  return new QorSYPEvent(name, flags, argumentsClass, ownerClass);
}

QorSYPEventArgs::QorSYPEventArgs(QorSYPEvent* event) : _event(event) {}

QorCAfrListSYPEventArgs::QorCAfrListSYPEventArgs(QorSYPEvent* event, QorSYPObjectList list,
                                                 const QorString& name, int index, QorBaseUnknown* object,
                                                 int number)
    : QorSYPEventArgs(event),
      _list(std::move(list)),
      _name(name),
      _index(index),
      _object(object),
      _number(number) {}

QorSYPIntrospectableAdapter::QorSYPIntrospectableAdapter(QorAfrModelView* view) : _view(view) {}

QorSYPMetaClass* QorSYPIntrospectableAdapter::GetMetaClass() const {
  return _view ? _view->GetSYPMetaClass() : nullptr;
}

HRESULT QorSYPIntrospectableAdapter::GetProperty(const QorString& name, QorSYPValue& value) const {
  QorSYPMetaClass* meta = GetMetaClass();
  const QorSYPProperty* property = meta ? meta->FindProperty(name) : nullptr;
  // An unknown name, a view without a metaclass and an adapter without a view all end here, with
  // value unchanged.
  if (!property) return E_INVALIDARG;
  switch (property->kind) {
    case QorSYPProperty::Kind::Object:
      // The pointer adopts the object, so the getter must return a reference that it gives away.
      value = QorAdopt(property->getObject(*_view));
      break;
    case QorSYPProperty::Kind::Int:
      value = property->getInt(*_view);
      break;
    case QorSYPProperty::Kind::UnicodeString:
      value = property->getString(*_view);
      break;
  }
  return S_OK;
}

HRESULT QorSYPIntrospectableAdapter::SetProperty(const QorString& name, const QorSYPValue& value) {
  QorSYPMetaClass* meta = GetMetaClass();
  const QorSYPProperty* property = meta ? meta->FindProperty(name) : nullptr;
  if (!property) return E_INVALIDARG;
  // The setter may announce the change, and a listener may let the view go: hold it until the end.
  QorSmartPtr<QorAfrModelView> hold(_view);
  switch (property->kind) {
    case QorSYPProperty::Kind::Object: {
      // The value must hold exactly the type the property declares; nothing is converted. A string
      // given to an Int property returns E_INVALIDARG and its setter is not called. A null object
      // pointer is still of the right type and reaches the setter.
      auto* object = std::get_if<QorSmartPtr<QorBaseUnknown>>(&value);
      if (!object) return E_INVALIDARG;
      property->setObject(*_view, object->get());
      return S_OK;
    }
    case QorSYPProperty::Kind::Int: {
      auto* number = std::get_if<int>(&value);
      if (!number) return E_INVALIDARG;
      property->setInt(*_view, *number);
      return S_OK;
    }
    case QorSYPProperty::Kind::UnicodeString: {
      auto* text = std::get_if<QorUnicodeString>(&value);
      if (!text) return E_INVALIDARG;
      property->setString(*_view, *text);
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

void QorSYPIntrospectableAdapter::DispatchModifyProperty(const QorString& name) {
  if (_view) _view->PropertyModified(name);
}

QorAfrModelView::QorAfrModelView(QorCommand* father, const QorString& name)
    : QorCommand(father, name), _eventFactory(QorSYPEventFactory::GetDefault()) {}

QorAfrModelView::~QorAfrModelView() = default;

HRESULT QorAfrModelView::QueryInterface(const QorIID& iid, void** out) {
  // Every query for this interface creates a new adapter, so two results are different objects and
  // their pointers cannot be compared to identify the view. Other interfaces are left to the base
  // class.
  if (!out || !(iid == IID_QorISYPIntrospectable)) return QorCommand::QueryInterface(iid, out);
  *out = static_cast<QorISYPIntrospectable*>(new QorSYPIntrospectableAdapter(this));
  return S_OK;
}

void QorAfrModelView::SaveState() {}

void QorAfrModelView::RestoreState() {}

QorAfrModelView* QorAfrModelView::BuildDialog() {
  return nullptr;
}

void QorAfrModelView::ReleaseDialog() {}

QorSYPMetaClass* QorAfrModelView::GetSYPMetaClass() const {
  // The lookup goes by class name, and the class itself is then compared, so an entry of the same
  // name that belongs to another class is rejected.
  QorSYPMetaClass* meta = QorSYPMetaClass::Find(QorString(GetMetaObject()->GetName()));
  return meta && meta->GetClass() == GetMetaObject() ? meta : nullptr;
}

// Calls the handlers subscribed to the event's name and returns how many ran; null arguments or a
// missing event give 0.
int QorAfrModelView::Dispatch(QorSYPEventArgs* arguments) {
  if (QOR_CHECK_POINTER_FAILED(arguments) || QOR_CHECK_POINTER_FAILED(arguments->GetEvent())) return 0;
  // A handler may release the view or the arguments, and both are used until the loop ends.
  QorSmartPtr<QorAfrModelView> hold(this);
  QorSmartPtr<QorSYPEventArgs> holdArguments(arguments);
  const QorString& name = arguments->GetEvent()->GetName();
  // The handlers to call are chosen first: one may subscribe or unsubscribe others.
  std::vector<QorCallback> chosen;
  for (const Handler& handler : _handlers)
    if (handler.eventName == name) chosen.push_back(handler.handle);
  int called = 0;
  for (QorCallback handle : chosen) {
    // Each handle is looked up again just before its call. If handler 1 removes 2 and adds 4 while
    // 1, 2 and 3 are chosen, then 1 and 3 run, 4 waits for the next dispatch, and the result is 2.
    auto found = std::find_if(_handlers.begin(), _handlers.end(),
                              [handle](const Handler& handler) { return handler.handle == handle; });
    if (found == _handlers.end()) continue;
    // A copy is called because the handler may remove itself or make the vector grow, which would
    // destroy the stored function while it runs.
    EventHandler handler = found->handler;
    handler(*this, *arguments);
    ++called;
  }
  return called;
}

QorCallback QorAfrModelView::AddEventHandler(const QorString& eventName, EventHandler handler) {
  // An empty handler is refused with 0 and uses up no handle.
  if (QOR_CHECK_FAILED(handler != nullptr)) return 0;
  _handlers.push_back({++_lastHandle, eventName, std::move(handler)});
  return _lastHandle;
}

QorCallback QorAfrModelView::AddPropertyListener(PropertyListener listener) {
  if (QOR_CHECK_FAILED(listener != nullptr)) return 0;
  _listeners.push_back({++_lastHandle, std::move(listener)});
  return _lastHandle;
}

// Looks in both vectors, since the handle does not tell which kind it is. Returns 1 when something
// was removed and 0 for an unknown handle.
int QorAfrModelView::RemoveHandler(QorCallback handle) {
  auto handlers =
      std::erase_if(_handlers, [handle](const Handler& handler) { return handler.handle == handle; });
  auto listeners =
      std::erase_if(_listeners, [handle](const Listener& listener) { return listener.handle == handle; });
  return handlers + listeners > 0 ? 1 : 0;
}

void QorAfrModelView::SetChild(QorBaseUnknown* child) {
  _child = QorSmartPtr<QorBaseUnknown>(child);
}

// Every listener is told of every property and must compare the name itself. Listeners may
// unsubscribe during the calls, under the same scheme as in Dispatch.
void QorAfrModelView::PropertyModified(const QorString& name) {
  QorSmartPtr<QorAfrModelView> hold(this);
  std::vector<QorCallback> chosen;
  for (const Listener& listener : _listeners) chosen.push_back(listener.handle);
  for (QorCallback handle : chosen) {
    auto found = std::find_if(_listeners.begin(), _listeners.end(),
                              [handle](const Listener& listener) { return listener.handle == handle; });
    if (found == _listeners.end()) continue;
    // Copied for the same reason as in Dispatch: the stored listener may be erased during its own
    // call.
    PropertyListener listener = found->listener;
    listener(*this, name);
  }
}

#pragma once

#include <cstring>
#include <utility>

#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"

// Identifier of an interface, compared by name.
struct QorIID {
  const char* name;
  friend bool operator==(const QorIID& a, const QorIID& b) { return std::strcmp(a.name, b.name) == 0; }
};
// clang-format off
#define QOR_DEFINE_IID(Interface) inline constexpr QorIID IID_##Interface{#Interface}
// clang-format on

// Description of a class: its name, its base and the framework that defines it. Each class has exactly one,
// registered by name when it is first asked for and unregistered when its library unloads.
class QOR_FRAME_API QorMetaObject {
 public:
  QorMetaObject(const char* name, const QorMetaObject* base, const char* framework);
  ~QorMetaObject();
  QorMetaObject(const QorMetaObject&) = delete;
  QorMetaObject& operator=(const QorMetaObject&) = delete;

  const char* IsA() const { return _name; }
  const char* GetName() const { return _name; }
  const QorMetaObject* GetBase() const { return _base; }
  const char* GetFramework() const { return _framework; }
  // True when this class is name or derives from it.
  bool IsAKindOf(const char* name) const;

  // The registered meta-class of that name, or null.
  static const QorMetaObject* Find(const char* name);

 private:
  const char* _name;
  const QorMetaObject* _base;
  const char* _framework;
  bool _registered = false;
};

// Declares the meta-class accessors of a class; QOR_IMPLEMENT_CLASS defines them in one source file.
#define QOR_DECLARE_CLASS                     \
 public:                                      \
  static const QorMetaObject* MetaObject();   \
  const QorMetaObject* GetMetaObject() const override;

#define QOR_IMPLEMENT_CLASS(Class, Base, Framework)                            \
  const QorMetaObject* Class::MetaObject() {                                   \
    static const QorMetaObject meta(#Class, Base::MetaObject(), Framework);    \
    return &meta;                                                              \
  }                                                                            \
  const QorMetaObject* Class::GetMetaObject() const { return Class::MetaObject(); }

QOR_DEFINE_IID(QorBaseUnknown);

class QorSysWeakRef;

// Reference-counted base of every shared frame object. An object starts with one reference, held by its
// creator; Release frees it when the last reference goes. Shared objects are released, never deleted. An
// object may be held and released again while it is being destroyed (a destructor that sends a
// notification): it is freed once all the same.
class QOR_FRAME_API QorBaseUnknown {
 public:
  QorBaseUnknown() = default;
  QorBaseUnknown(const QorBaseUnknown&) : _references(1) {}
  QorBaseUnknown& operator=(const QorBaseUnknown&) { return *this; }
  virtual ~QorBaseUnknown();

  unsigned long AddRef() { return ++_references; }
  unsigned long Release();
  unsigned long GetReferenceCount() const { return _references; }

  // Hands out the interface with an added reference, or answers E_NOINTERFACE with *out null. Besides the
  // interfaces a class implements itself, the extensions registered for its class (or a base) are offered.
  virtual HRESULT QueryInterface(const QorIID& iid, void** out);

  static const QorMetaObject* MetaObject();
  virtual const QorMetaObject* GetMetaObject() const;
  const char* IsA() const { return GetMetaObject()->IsA(); }
  bool IsAKindOf(const char* className) const { return GetMetaObject()->IsAKindOf(className); }

  // The resource file that gives this object's widget texts: the class name at level 0, its bases' names at
  // the levels below; empty past the root.
  virtual QorString GetResourceFilename(int level) const;

  // A weak reference to this object, with one reference for the caller: it reaches the object until the
  // object's destruction begins, and keeps nothing alive. Every call answers the same one.
  QorSysWeakRef* GetComponentWeakRef();

 private:
  friend class QorSysWeakRef;
  unsigned long _references = 1;
  bool _destroying = false;
  QorSysWeakRef* _weakRef = nullptr;
};

// What GetComponentWeakRef answers: the object while it lives, null from the start of its destruction on.
// Holding one keeps the weak reference, never the object.
class QOR_FRAME_API QorSysWeakRef : public QorBaseUnknown {
 public:
  QorBaseUnknown* Get() const { return _object && !_object->_destroying ? _object : nullptr; }

 private:
  friend class QorBaseUnknown;
  explicit QorSysWeakRef(QorBaseUnknown* object) : _object(object) {}
  QorBaseUnknown* _object;
};

// Creates the object implementing iid for the extended object, with one reference; null when it cannot.
using QorExtensionCreator = QorBaseUnknown* (*)(QorBaseUnknown* extended);

// Interface extensions: an interface of a class implemented by an object of another library.
QOR_FRAME_API void QorRegisterExtension(const char* extendedClass, const QorIID& iid, QorExtensionCreator create);
QOR_FRAME_API void QorUnregisterExtension(const char* extendedClass, const QorIID& iid);

// Holds one reference to a frame object for as long as it lives.
template <typename T>
class QorSmartPtr {
 public:
  QorSmartPtr() = default;
  // Shares the object: adds a reference.
  explicit QorSmartPtr(T* object) : _object(object) {
    if (_object) _object->AddRef();
  }
  QorSmartPtr(const QorSmartPtr& other) : QorSmartPtr(other._object) {}
  QorSmartPtr(QorSmartPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  ~QorSmartPtr() { Reset(); }
  QorSmartPtr& operator=(QorSmartPtr other) noexcept {
    std::swap(_object, other._object);
    return *this;
  }

  // Takes over a reference the caller already holds (a new object, an answer of QueryInterface).
  static QorSmartPtr Adopt(T* object) {
    QorSmartPtr p;
    p._object = object;
    return p;
  }
  // Gives up the reference without releasing it.
  T* Detach() { return std::exchange(_object, nullptr); }
  void Reset() {
    if (T* old = std::exchange(_object, nullptr)) old->Release();
  }

  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }
  friend bool operator==(const QorSmartPtr& a, const QorSmartPtr& b) { return a._object == b._object; }

 private:
  T* _object = nullptr;
};

template <typename T>
QorSmartPtr<T> QorAdopt(T* object) {
  return QorSmartPtr<T>::Adopt(object);
}

// Asks object for an interface; null when it has none.
template <typename Interface>
QorSmartPtr<Interface> QorQuery(QorBaseUnknown* object, const QorIID& iid) {
  void* out = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &out))) return {};
  return QorAdopt(static_cast<Interface*>(out));
}

/*
 * Implements the root of the object model: reference counting, weak references, run-time class
 * information and interfaces added from outside a class. Meta-objects enter themselves in a
 * registry by name and link to their base, and QueryInterface follows these links to find an
 * extension registered for the class or one of its bases.
 */
#include "QorBaseUnknown.h"

#include <map>
#include <string>
#include <unordered_map>

#include "QorDiagnostics.h"

namespace {

// Created inside the first meta-object's constructor, the registry exists for static meta-objects
// of whatever file and is destroyed after them.
std::unordered_map<std::string, const QorMetaObject*>& MetaRegistry() {
  static std::unordered_map<std::string, const QorMetaObject*> registry;
  return registry;
}

struct Extension {
  QorExtensionCreator create;
};

std::map<std::pair<std::string, std::string>, Extension>& Extensions() {
  static std::map<std::pair<std::string, std::string>, Extension> extensions;
  return extensions;
}

}  // namespace

QorMetaObject::QorMetaObject(const char* name, const QorMetaObject* base, const char* framework)
    : _name(name), _base(base), _framework(framework) {
  // The first class of a name keeps its entry. A duplicate remembers that it was not entered, so
  // its destructor leaves the first one's entry alone.
  _registered = MetaRegistry().emplace(name, this).second;
  if (!_registered)
    QorSysCheckFailure((QorString("ExpressionCheck: meta-class registered twice: ") + name).c_str(),
                       "Frame/src/QorBaseUnknown.cpp");
}

QorMetaObject::~QorMetaObject() {
  if (_registered) MetaRegistry().erase(_name);
}

// The class counts as a kind of itself; names are compared by content, up the chain to the root.
bool QorMetaObject::IsAKindOf(const char* name) const {
  if (!name) return false;
  for (const QorMetaObject* meta = this; meta; meta = meta->_base)
    if (std::strcmp(meta->_name, name) == 0) return true;
  return false;
}

const QorMetaObject* QorMetaObject::Find(const char* name) {
  if (!name) return nullptr;
  auto found = MetaRegistry().find(name);
  return found == MetaRegistry().end() ? nullptr : found->second;
}

QorBaseUnknown::~QorBaseUnknown() {
  if (!_weakRef) return;
  // Holders of the weak reference see null from here on; the object then drops its own reference
  // to it.
  _weakRef->_object = nullptr;
  _weakRef->Release();
}

QorSysWeakRef* QorBaseUnknown::GetComponentWeakRef() {
  // The object keeps one reference to its weak reference, so that it can clear it when it goes.
  if (!_weakRef) _weakRef = new QorSysWeakRef(this);
  // This reference is for the caller, who has to release it.
  _weakRef->AddRef();
  return _weakRef;
}

unsigned long QorBaseUnknown::Release() {
  if (_references == 0) {
    QorSysCheckFailure("ExpressionCheck: object released more often than referenced",
                       "Frame/src/QorBaseUnknown.cpp");
    return 0;
  }
  unsigned long left = --_references;
  // During destruction the count can rise from 0 to 1 and fall back when a destructor takes a
  // temporary reference; _destroying prevents a second delete.
  if (left == 0 && !_destroying) {
    _destroying = true;
    delete this;
  }
  return left;
}

const QorMetaObject* QorBaseUnknown::MetaObject() {
  static const QorMetaObject meta("QorBaseUnknown", nullptr, "QorFrame");
  return &meta;
}

const QorMetaObject* QorBaseUnknown::GetMetaObject() const { return MetaObject(); }

HRESULT QorBaseUnknown::QueryInterface(const QorIID& iid, void** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (iid == IID_QorBaseUnknown) {
    AddRef();
    *out = this;
    return S_OK;
  }
  // The most derived class is asked first, so its extension wins over one of a base: for a
  // QorPalette, "QorPalette" is tried before "QorBaseUnknown". The creator's result is passed on
  // without a further AddRef.
  for (const QorMetaObject* meta = GetMetaObject(); meta; meta = meta->GetBase()) {
    auto found = Extensions().find({meta->GetName(), iid.name});
    if (found == Extensions().end()) continue;
    QorBaseUnknown* implementation = found->second.create(this);
    if (!implementation) return E_OUTOFMEMORY;
    *out = implementation;
    return S_OK;
  }
  return E_NOINTERFACE;
}

// Level 0 names the object's own class and each further level one base up; beyond the root the
// answer is empty. For a QorPalette, level 1 gives "QorBaseUnknown" and level 2 an empty string.
QorString QorBaseUnknown::GetResourceFilename(int level) const {
  const QorMetaObject* meta = GetMetaObject();
  for (int i = 0; i < level && meta; ++i) meta = meta->GetBase();
  return meta ? QorString(meta->GetName()) : QorString();
}

// A second registration for the same class and interface replaces the first.
void QorRegisterExtension(const char* extendedClass, const QorIID& iid, QorExtensionCreator create) {
  Extensions()[{extendedClass, iid.name}] = Extension{create};
}

void QorUnregisterExtension(const char* extendedClass, const QorIID& iid) {
  Extensions().erase({extendedClass, iid.name});
}

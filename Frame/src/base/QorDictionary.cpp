/*
 * Keeps a dictionary from class names to factories and loads the shared libraries that fill it. A
 * QorFillDictionary object registers its class when it is built and takes it out when it is
 * destroyed. QorCreateExternalObject looks for the class, loads the named library only if the
 * class is missing, looks again, and calls the factory once the library name agrees. Loaded
 * libraries are kept by name in a second map, which QorUnloadModule needs to find the handle to
 * close.
 */
#include "QorDictionary.h"

#include <dlfcn.h>

#include <map>
#include <string>
#include <unordered_map>

#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSystem.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/base/QorDictionary.cpp"

namespace {

struct DictionaryEntry {
  QorString library;
  QorFactory factory;
};

// A local static exists from the first call on, so registrations made during static initialization
// find it ready whatever order the source files are initialized in.
std::unordered_map<QorString, DictionaryEntry>& Dictionary() {
  static std::unordered_map<QorString, DictionaryEntry> dictionary;
  return dictionary;
}

struct LoadedModule {
  void* handle;
  QorString path;
};

std::map<QorString, LoadedModule>& LoadedModules() {
  static std::map<QorString, LoadedModule> modules;
  return modules;
}

QorString Quoted(const QorString& text) {
  return "\"" + text + "\"";
}

// dlerror also clears the message it returns, so it is read once into a variable, and it gives
// null when no error is waiting.
QorString LastLoaderError() {
  const char* error = dlerror();
  return error ? QorString(error) : QorString("unknown error");
}

bool IsModuleNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

}  // namespace

QorFillDictionary::QorFillDictionary(const char* className, const char* libraryName, QorFactory factory)
    : _className(className),
      _factory(factory),
      _registered(Register(_className, libraryName, factory) == S_OK) {}

QorFillDictionary::~QorFillDictionary() {
  // An object whose registration was refused owns no entry and must not try to remove the one that
  // was there first.
  if (_registered) Unregister(_className, _factory);
}

HRESULT QorFillDictionary::Register(const QorString& className, const QorString& libraryName,
                                    QorFactory factory) {
  if (QOR_CHECK_FAILED(!className.IsEmpty()) || QOR_CHECK_POINTER_FAILED(factory)) return E_INVALIDARG;
  // emplace leaves an existing entry untouched, so the first registration of a name stays in force
  // and the second gets E_FAIL.
  if (!Dictionary().emplace(className, DictionaryEntry{libraryName, factory}).second) {
    QorSysCheckFailure(("ExpressionCheck: class name registered twice: " + className).c_str(),
                       QOR_SOURCE_PATH, __LINE__);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QorFillDictionary::Unregister(const QorString& className, QorFactory factory) {
  auto found = Dictionary().find(className);
  // The factory must be the registered one as well, so that a caller holding only the same class
  // name cannot remove another's entry.
  if (found == Dictionary().end() || found->second.factory != factory) return S_FALSE;
  Dictionary().erase(found);
  return S_OK;
}

QorFactory QorFillDictionary::Find(const QorString& className, QorString* libraryName) {
  auto found = Dictionary().find(className);
  if (found == Dictionary().end()) return nullptr;
  if (libraryName) *libraryName = found->second.library;
  return found->second.factory;
}

QorExtensionEntry::QorExtensionEntry(const char* extendedClass, const QorIID& iid, QorExtensionCreator create)
    : _extendedClass(extendedClass), _iid(iid) {
  QorRegisterExtension(_extendedClass.c_str(), _iid, create);
}

QorExtensionEntry::~QorExtensionEntry() {
  QorUnregisterExtension(_extendedClass.c_str(), _iid);
}

// Narrower than a file name: only ASCII letters, digits, "_", "-" and "." pass. "my module" fails
// on the space and "a/b" on the slash, which keeps the path built in QorLoadModule inside the
// module directory.
bool QorIsValidModuleName(const QorString& name) {
  if (!QorIsSafeFileName(name)) return false;
  for (char c : name.view())
    if (!IsModuleNameCharacter(c)) return false;
  return true;
}

HRESULT QorLoadModule(const QorString& name) {
  if (!QorIsValidModuleName(name)) {
    QorReportError("The module name " + Quoted(name) +
                   " is refused: a module is named by a plain file name, without a folder");
    return E_INVALIDARG;
  }
  // S_FALSE is a success code, so a caller that tests with FAILED carries on when the module is
  // already there.
  if (LoadedModules().contains(name)) return S_FALSE;
  QorString path = QorMakePath(QorFrameEnvironment::GetModuleDirectory(), "lib" + name + ".so");
  // Discards an older message, so that the error reported below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes a missing symbol fail here and not at some later call, and RTLD_LOCAL keeps the
  // module's symbols from serving libraries loaded after it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    QorReportError("Cannot load the module " + Quoted(name) + " from " + Quoted(path) + ": " +
                   LastLoaderError());
    return E_FAIL;
  }
  LoadedModules().emplace(name, LoadedModule{handle, path});
  return S_OK;
}

HRESULT QorUnloadModule(const QorString& name) {
  auto found = LoadedModules().find(name);
  if (found == LoadedModules().end()) return S_FALSE;
  // Copied because erase destroys the entry, while the handle and the path are still needed below.
  LoadedModule module = found->second;
  LoadedModules().erase(found);
  dlclose(module.handle);
  // A library the system keeps would keep its registrations too: say so rather than pretend it went.
  if (void* still = dlopen(module.path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(still);
    QorReportError("The module " + Quoted(name) + " (" + module.path + ") stays in memory after unloading");
    return E_FAIL;
  }
  return S_OK;
}

bool QorIsModuleLoaded(const QorString& name) {
  return LoadedModules().contains(name);
}

QorBaseUnknown* QorCreateExternalObject(const QorString& className, const QorString& libraryName,
                                        void* argument) {
  if (!QorIsValidModuleName(libraryName)) {
    QorReportError("Cannot create " + Quoted(className) + ": the library name " + Quoted(libraryName) +
                   " is refused, a library is named by a plain file name, without a folder");
    return nullptr;
  }
  QorString holder;
  QorFactory factory = QorFillDictionary::Find(className, &holder);
  if (!factory) {
    if (FAILED(QorLoadModule(libraryName))) return nullptr;
    factory = QorFillDictionary::Find(className, &holder);
  }
  if (!factory) {
    QorReportError("The library " + Quoted(libraryName) + " offers no class " + Quoted(className));
    return nullptr;
  }
  // The class may already have been registered under another library's name. It is then refused
  // although a factory was found, so the caller gets an object only from the library it named.
  if (holder != libraryName) {
    QorReportError("The class " + Quoted(className) + " belongs to the library " + Quoted(holder) +
                   ", not to " + Quoted(libraryName));
    return nullptr;
  }
  return factory(argument);
}

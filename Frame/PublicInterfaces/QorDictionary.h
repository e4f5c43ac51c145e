#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"

// Creates an object of a class from the factory argument its caller documents; answers it with one reference,
// or null when it cannot be made.
using QorFactory = QorBaseUnknown* (*)(void* argument);

// The class-name dictionary: which factory creates a class, and which module library holds it. A module
// enters its factories when it is loaded and takes them out when it is unloaded, most simply with one static
// QorFillDictionary object per class: its constructor registers, its destructor unregisters.
class QOR_FRAME_API QorFillDictionary {
 public:
  QorFillDictionary(const char* className, const char* libraryName, QorFactory factory);
  ~QorFillDictionary();
  QorFillDictionary(const QorFillDictionary&) = delete;
  QorFillDictionary& operator=(const QorFillDictionary&) = delete;

  // A class registered already, an empty name or a null factory is refused with a check failure (E_FAIL or
  // E_INVALIDARG); the first registration stays.
  static HRESULT Register(const QorString& className, const QorString& libraryName, QorFactory factory);
  // Takes out the class's entry when it is this factory's; answers S_FALSE when there was none.
  static HRESULT Unregister(const QorString& className, QorFactory factory);
  // The factory of a class, or null; libraryName, when given, receives the library that holds it.
  static QorFactory Find(const QorString& className, QorString* libraryName = nullptr);

 private:
  QorString _className;
  QorFactory _factory;
  bool _registered;
};

// Registers an interface extension for as long as it lives (see QorRegisterExtension): a module keeps one
// static object per extension, so that unloading it takes the extension out.
class QOR_FRAME_API QorExtensionEntry {
 public:
  QorExtensionEntry(const char* extendedClass, const QorIID& iid, QorExtensionCreator create);
  ~QorExtensionEntry();
  QorExtensionEntry(const QorExtensionEntry&) = delete;
  QorExtensionEntry& operator=(const QorExtensionEntry&) = delete;

 private:
  QorString _extendedClass;
  QorIID _iid;
};

// True when name can name a module library: a safe file name made of letters, digits, '_', '-' and '.'.
QOR_FRAME_API bool QorIsValidModuleName(const QorString& name);

// Loads the module library lib<name>.so from the frame's module folder; its static constructors register
// what it offers. Answers S_OK, S_FALSE when it is loaded already, E_INVALIDARG for a name refused, E_FAIL
// when it cannot be loaded; every failure is reported with QorReportError.
QOR_FRAME_API HRESULT QorLoadModule(const QorString& name);
// Unloads a module loaded by QorLoadModule: its static destructors run and take its registrations out.
// Objects it created must be gone by then. Answers S_OK, S_FALSE when it was not loaded, E_FAIL (reported)
// when the system keeps it in memory.
QOR_FRAME_API HRESULT QorUnloadModule(const QorString& name);
QOR_FRAME_API bool QorIsModuleLoaded(const QorString& name);

// Creates an object of className through its factory, loading libraryName first when the class is not
// registered yet. Answers null, after a QorReportError naming the class and the library, when the library
// name is refused, the library cannot be loaded, it does not offer the class, or another library does; null
// without a report when the factory itself answers null.
QOR_FRAME_API QorBaseUnknown* QorCreateExternalObject(const QorString& className,
                                                      const QorString& libraryName, void* argument);

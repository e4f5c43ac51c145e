/*
 * Loads and unloads one module whose name the caller does not choose.
 */
#include "QorModuleStartup.h"

#include "QorDictionary.h"

HRESULT QorLoadCustomizationModule() {
  return QorLoadModule(QorCustomizationModuleName);
}

HRESULT QorUnloadCustomizationModule() {
  return QorUnloadModule(QorCustomizationModuleName);
}

/*
 * Keeps the list of functions to run when a frame starts, and loads or unloads the customization
 * module by name. Functions run in the order they were added; one added while a frame exists also
 * runs at once. A QorFrameStartEntry keeps its function listed for as long as the entry lives.
 */
#include "QorModuleStartup.h"

#include <algorithm>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorApplicationFrameSettings.h"
#include "QorDictionary.h"

namespace {

// A local static is built on first use, so an entry constructed during static initialisation finds
// the list ready, whatever the order of the source files.
std::vector<QorFrameStartFunction>& StartFunctions() {
  static std::vector<QorFrameStartFunction> functions;
  return functions;
}

}  // namespace

HRESULT QorLoadCustomizationModule() {
  return QorLoadModule(QorCustomizationModuleName);
}

HRESULT QorUnloadCustomizationModule() {
  return QorUnloadModule(QorCustomizationModuleName);
}

HRESULT QorAddFrameStartFunction(QorFrameStartFunction function) {
  std::vector<QorFrameStartFunction>& functions = StartFunctions();
  if (!function || std::find(functions.begin(), functions.end(), function) != functions.end()) return S_FALSE;
  functions.push_back(function);
  if (l_QorApplicationFrame::GetFrame()) function();
  return S_OK;
}

HRESULT QorRemoveFrameStartFunction(QorFrameStartFunction function) {
  std::vector<QorFrameStartFunction>& functions = StartFunctions();
  const auto found = std::find(functions.begin(), functions.end(), function);
  if (found == functions.end()) return S_FALSE;
  functions.erase(found);
  return S_OK;
}

void QorRunFrameStartFunctions() {
  // A copy: a function may add or remove functions while they run.
  const std::vector<QorFrameStartFunction> functions = StartFunctions();
  for (QorFrameStartFunction function : functions) function();
}

QorFrameStartEntry::QorFrameStartEntry(QorFrameStartFunction function) : _function(function) {
  QorAddFrameStartFunction(function);
}

QorFrameStartEntry::~QorFrameStartEntry() {
  QorRemoveFrameStartFunction(_function);
}

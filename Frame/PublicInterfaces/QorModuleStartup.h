#pragma once

#include "QorFrameExport.h"
#include "QorTypes.h"

// The customisation module: the library that offers QorIAfrCustomize on the frame object and the Customize
// dialog's classes by name (docs/module.md). The frame never links to it; it loads it by name from its
// module folder (QorFrameEnvironment::GetModuleDirectory).
inline constexpr const char* QorCustomizationModuleName = "QorAfrCustomize";

// Loads the customisation module; the host calls it once the frame is built, since the module reads the
// frame's record levels as it loads. Answers as QorLoadModule: S_OK, S_FALSE when it is loaded already,
// E_FAIL (reported) when it cannot be loaded.
QOR_FRAME_API HRESULT QorLoadCustomizationModule();
// Unloads it; every object it made (QorIAfrCustomize included) must be released first. Answers as
// QorUnloadModule.
QOR_FRAME_API HRESULT QorUnloadCustomizationModule();

// What a module keeps in its own settings and gives to the frame at each start (a custom filter's command
// header, say) is made again by a function the module hands the frame: every frame built from then on runs
// it once its saved customisation is applied, and a frame that exists when the function is added runs it at
// once, since a host loads its modules after building its frame. Functions run in the order they were added.
using QorFrameStartFunction = void (*)();
// S_OK, or S_FALSE when the function is there already (it is not run again).
QOR_FRAME_API HRESULT QorAddFrameStartFunction(QorFrameStartFunction function);
// S_OK, or S_FALSE when it was not there.
QOR_FRAME_API HRESULT QorRemoveFrameStartFunction(QorFrameStartFunction function);

// Keeps a start function for as long as it lives: a module holds one as a load-time object, so that the
// function leaves the frame before the module's code does.
class QOR_FRAME_API QorFrameStartEntry {
 public:
  explicit QorFrameStartEntry(QorFrameStartFunction function);
  ~QorFrameStartEntry();
  QorFrameStartEntry(const QorFrameStartEntry&) = delete;
  QorFrameStartEntry& operator=(const QorFrameStartEntry&) = delete;

 private:
  QorFrameStartFunction _function;
};

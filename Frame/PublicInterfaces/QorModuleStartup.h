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

#pragma once

// Symbols of the frame library that the host, the modules and the tests may use.
#define QOR_FRAME_API __attribute__((visibility("default")))

// Symbols of a module that the frame finds by name after loading it.
#define QOR_MODULE_API __attribute__((visibility("default")))

#pragma once

// Frame-internal: the loaders of the definition file's sections. The frame parses the definition file
// (see docs/definition.md) and hands each section to the piece that owns it.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "QorString.h"

// Each answers an empty string when all went well, else an error naming the place, e.g.
// "headers[12].accelerator: not a string". `where` is the JSON path of the value given.
QorString QorLoadHeaderDefinitions(const nlohmann::json& headers, const std::string& where);
QorString QorLoadWorkbenchDefinitions(const nlohmann::json& definition /* whole file */);

void QorClearHeaderRegistry();     // drops every header (frame reset, tests)
void QorClearWorkbenchRegistry();  // drops every workbench and app (frame reset, tests)

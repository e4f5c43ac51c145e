#pragma once

// Frame-internal: the list of every command header, shared by the header sources.

#include "QorCommandHeader.h"

QorCommandHeaderList& QorAllHeaders();

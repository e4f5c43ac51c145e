/*
 * Defines QorHighState, whose depth has no default initializer of its own.
 */
#pragma once
#include "QorLowApi.h"

struct QorHighState final {
  int depth;
};

/*
 * Includes its headers and redeclares QorHighState, defining nothing of its own.
 */
#include "QorLowApi.h"

#include "QorHigh.h"
#include <vector>
struct QorHighState;

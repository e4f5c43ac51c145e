/*
 * Brings in QorLowApi.h and repeats QorLowThing's forward declaration, nothing more.
 */
#pragma once
#include "QorLowApi.h"
class QorLowThing;

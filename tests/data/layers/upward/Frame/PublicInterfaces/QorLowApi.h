/*
 * Declares QorLowThing, whose methods get their bodies in other files.
 */
#pragma once
#include "QorHighApi.h"
class QorHighWidget;
class QorOutsider;

class QorLowThing {
 public:
  int Count() const;
  int Weight() const;
};

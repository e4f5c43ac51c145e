/*
 * Declares QorHighWidget and gives QorLowThing::Weight its inline body.
 */
#pragma once
#include "QorLowApi.h"

class QOR_FRAME_API QorHighWidget {
 public:
  int Size() const;
};

inline int QorLowThing::Weight() const { return 1; }

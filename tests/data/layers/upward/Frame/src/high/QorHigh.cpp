/*
 * Defines QorLowThing::Count and QorHighWidget::Size, which return fixed numbers.
 */
#include "QorHighApi.h"

int QorLowThing::Count() const { return 0; }
int QorHighWidget::Size() const { return 2; }

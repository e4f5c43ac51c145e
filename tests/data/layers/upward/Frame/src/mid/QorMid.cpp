/*
 * Includes two headers and redeclares QorHighWidget, defining nothing of its own.
 */
#include "QorMidApi.h"
#include "QorHigh.h"
class QorHighWidget;

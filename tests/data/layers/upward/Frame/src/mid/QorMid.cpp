#include "QorMidApi.h"
#include "QorHigh.h"

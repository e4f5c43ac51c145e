#include "QorHighApi.h"

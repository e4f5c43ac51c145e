#pragma once
#include "QorHighApi.h"

#pragma once
#include "QorLowApi.h"

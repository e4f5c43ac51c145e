#pragma once

// Frame-internal: the application window of the frame.

#include "QorApplicationFrame.h"

struct l_QorApplicationFrame::Window {};

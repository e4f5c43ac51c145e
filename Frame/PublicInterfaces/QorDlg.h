#pragma once

// Every header of the dialog toolkit.
#include "QorDialog.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorDlgFile.h"
#include "QorDlgList.h"
#include "QorDlgMenu.h"
#include "QorDlgNotification.h"
#include "QorDlgNotify.h"
#include "QorDlgWindow.h"
#include "QorFrmDialog.h"
#include "QorInteractiveApplication.h"

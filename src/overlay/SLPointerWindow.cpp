#include "SLPointerWindow.h"

#include "UTLog.h"

SLPointerWindow::~SLPointerWindow() {
    UTLogDebug("SLPointerWindow dealloc");
}

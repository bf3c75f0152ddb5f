#include "overlay/SLPointerWindow.h"

#include "log/UTLog.h"

SLPointerWindow::~SLPointerWindow() {
    UTLogDebug("SLPointerWindow dealloc");
}

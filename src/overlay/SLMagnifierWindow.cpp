#include "overlay/SLMagnifierWindow.h"

#include "log/UTLog.h"

SLMagnifierWindow::~SLMagnifierWindow() {
    UTLogDebug("SLMagnifierWindow dealloc");
}

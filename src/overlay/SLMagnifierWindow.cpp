#include "SLMagnifierWindow.h"

#include "UTLog.h"

SLMagnifierWindow::~SLMagnifierWindow() {
    UTLogDebug("SLMagnifierWindow dealloc");
}

#pragma once

#include "overlay/SLOverlayWindow.h"

// The window of one screen that shows the magnifier's circle. Main thread only.
class SLMagnifierWindow : public SLOverlayWindow {
  public:
    SLMagnifierWindow() = default;
    ~SLMagnifierWindow() override;
};

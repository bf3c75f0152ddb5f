#pragma once

#include "overlay/SLOverlayWindow.h"

// The window of one screen that shows the presenter's pointer image. Main thread only.
class SLPointerWindow : public SLOverlayWindow {
  public:
    SLPointerWindow() = default;
    ~SLPointerWindow() override;
};

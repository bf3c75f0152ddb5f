#pragma once

#include "overlay/SLScreen.h"

#include <QPointF>

class SLExtraWindowManager;
class SLDevice;

// The presentation screen, by the device's "present_desktop" choice, read at each call. Main
// thread only.
class SLPresentationScreen {
  public:
    SLPresentationScreen(const SLExtraWindowManager& overlays, const SLDevice& device)
        : overlays_(overlays), device_(device) {}

    // The primary screen, the first other one, or the one the pointer was last on; the primary
    // one when the choice gives none.
    SLScreenRef pickScreen() const;
    // The centre of pickScreen's frame (screen space), (0, 0) without a screen.
    QPointF pickCenter() const;

  private:
    const SLExtraWindowManager& overlays_;
    const SLDevice& device_;
};

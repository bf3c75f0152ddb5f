#pragma once

#include <cstdint>

// Which overlay a window belongs to.
enum SLOverlayControl : uint64_t {
    SLOverlayControlPointer = 1,   // the pointer style's image
    SLOverlayControlLens = 2,      // the "magnifier" marker showing where the magnifier will open
    SLOverlayControlMagnifier = 3, // the magnified screen image
};

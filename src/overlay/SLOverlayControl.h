#pragma once

#include <cstdint>

// Which overlay a window belongs to.
enum class SLOverlayControl : uint64_t {
    Pointer = 1,   // the pointer style's image
    Lens = 2,      // the "magnifier" marker showing where the magnifier will open
    Magnifier = 3, // the magnified screen image
};

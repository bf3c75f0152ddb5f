#pragma once

#include <cstdint>

// Which overlay a window belongs to.
enum class SLOverlayControl : uint64_t {
    Pointer = 1,   // the pointer style's image
    Lens = 2,      // the "magnifier" marker showing where the magnifier will open
    Magnifier = 3, // the magnified screen image
    Pen = 4,       // the highlighter's marker showing where its ink goes
};

// The controls drawn by pointer windows: one picture centred on the presenter's point.
constexpr bool SLIsPointerWindowControl(SLOverlayControl control) {
    return control != SLOverlayControl::Magnifier;
}

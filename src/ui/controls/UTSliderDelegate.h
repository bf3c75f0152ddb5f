#pragma once

#include <QPainterPath>

#include <cstdint>
#include <optional>

class UTSlider;

// What a slider tells its page; every operation is optional (the defaults do nothing, and a
// style of nullopt means the slider draws its own tick mark).
class UTSliderDelegate {
  public:
    virtual ~UTSliderDelegate() = default;
    // The path to stroke for tick mark index, in the slider's coordinates.
    virtual std::optional<QPainterPath> sliderTickMarkStyleAtIndex(UTSlider*, uint64_t) {
        return std::nullopt;
    }
    virtual void sliderValueDidChanged(UTSlider*, double) {}
    virtual void sliderTickMarkDidChanged(UTSlider*, uint64_t) {}
};

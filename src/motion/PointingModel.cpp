#include "motion/PointingModel.h"

#include <algorithm>
#include <cmath>

namespace motion {

namespace {
// Tangent of the largest angle off the reference that still maps onto the virtual screen.
constexpr float kMaxTan = 50.0f;

// Rounds half away from zero like lround, inline (the region's values are far inside int32).
int32_t nearest(float value) {
    return static_cast<int32_t>(value + (value >= 0 ? 0.5f : -0.5f));
}
} // namespace

PointingModel::PointingModel() {
    place();
}

void PointingModel::setFieldOfView(float radians) {
    if (std::isfinite(radians) && radians > 0.01f && radians < 3.0f)
        tanHalfFov_ = std::tan(0.5f * radians);
    place();
}

void PointingModel::setGain(float gain) {
    if (std::isfinite(gain) && gain > 0.01f && gain < 100.0f)
        gain_ = gain;
    place();
}

void PointingModel::setRegion(CursorRegion region) {
    if (region.width > 0 && region.height > 0)
        region_ = region;
    place();
}

void PointingModel::place() {
    scale_ = 0.5f * static_cast<float>(region_.width) * gain_ / tanHalfFov_;
    centreX_ = static_cast<float>(region_.x) + 0.5f * static_cast<float>(region_.width);
    centreY_ = static_cast<float>(region_.y) + 0.5f * static_cast<float>(region_.height);
    left_ = static_cast<float>(region_.x);
    top_ = static_cast<float>(region_.y);
    right_ = static_cast<float>(region_.x + region_.width) - 1.0f;
    bottom_ = static_cast<float>(region_.y + region_.height) - 1.0f;
}

float PointingModel::tanElevation(Vec3 forward, float horizontal) {
    if (horizontal < 1e-6f)
        return forward.z >= 0 ? kMaxTan : -kMaxTan;
    return std::clamp(forward.z / horizontal, -kMaxTan, kMaxTan);
}

void PointingModel::recenter(Vec3 forward) {
    const float horizontal = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    if (horizontal > 1e-6f) {
        refX_ = forward.x / horizontal;
        refY_ = forward.y / horizontal;
    }
    refTanElevation_ = tanElevation(forward, horizontal);
    hasReference_ = true;
}

PointingModel::Position PointingModel::update(Vec3 forward) {
    if (!hasReference_)
        recenter(forward);
    const float horizontal = std::sqrt(forward.x * forward.x + forward.y * forward.y);

    // Across: tangent of the heading right of the reference (y points left). The ratio needs
    // no unit heading: both terms carry the same length.
    const float along = forward.x * refX_ + forward.y * refY_;
    const float right = forward.x * refY_ - forward.y * refX_;
    // Up: tangent of the elevation above the reference elevation, the difference of the
    // elevation's tangent (z over horizontal) and the reference's; times the horizontal length,
    // its divisor is below.
    const float below = horizontal + forward.z * refTanElevation_;
    float tanAcross, tanAbove;
    if (along > 1e-6f * horizontal && below > 1e-6f * horizontal &&
        std::abs(forward.z) < kMaxTan * horizontal) {
        // An aim in front, neither straight up nor down. Two divisions: the one across does
        // not wait for the square root.
        tanAcross = std::clamp(right / along, -kMaxTan, kMaxTan);
        tanAbove = (forward.z - refTanElevation_ * horizontal) / below;
    } else {
        tanAcross = along > 1e-6f * horizontal ? right / along : (right >= 0 ? kMaxTan : -kMaxTan);
        tanAcross = std::clamp(tanAcross, -kMaxTan, kMaxTan);
        const float tanUp = tanElevation(forward, horizontal);
        const float across = 1.0f + tanUp * refTanElevation_;
        tanAbove = across > 0 ? (tanUp - refTanElevation_) / across : 0.0f;
        if (!(across > 0) || !std::isfinite(tanAbove))
            tanAbove = tanUp >= refTanElevation_ ? kMaxTan : -kMaxTan;
    }

    float x = centreX_ + scale_ * tanAcross;
    if (x < left_ || x > right_) {
        x = std::clamp(x, left_, right_);
        // Slide the reference heading so the present aim sits exactly on the edge.
        const float t = (x - centreX_) / scale_;
        const float c = 1.0f / std::sqrt(1.0f + t * t), sn = t * c;
        const float headX = horizontal > 1e-6f ? forward.x / horizontal : refX_;
        const float headY = horizontal > 1e-6f ? forward.y / horizontal : refY_;
        refX_ = headX * c - headY * sn;
        refY_ = headX * sn + headY * c;
    }
    float y = centreY_ - scale_ * tanAbove;
    if (y < top_ || y > bottom_) {
        y = std::clamp(y, top_, bottom_);
        const float t = (centreY_ - y) / scale_;
        const float tanUp = tanElevation(forward, horizontal);
        refTanElevation_ = (tanUp - t) / (1.0f + tanUp * t);
    }
    return {nearest(x), nearest(y)};
}

} // namespace motion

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

void PointingModel::setFieldOfView(float radians) {
    if (std::isfinite(radians) && radians > 0.01f && radians < 3.0f)
        tanHalfFov_ = std::tan(0.5f * radians);
}

void PointingModel::setGain(float gain) {
    if (std::isfinite(gain) && gain > 0.01f && gain < 100.0f)
        gain_ = gain;
}

void PointingModel::setRegion(CursorRegion region) {
    if (region.width > 0 && region.height > 0)
        region_ = region;
}

float PointingModel::scale() const {
    return 0.5f * static_cast<float>(region_.width) * gain_ / tanHalfFov_;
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
    float tanAcross = along > 1e-6f * horizontal ? right / along : (right >= 0 ? kMaxTan : -kMaxTan);
    tanAcross = std::clamp(tanAcross, -kMaxTan, kMaxTan);

    // Up: tangent of the elevation above the reference elevation.
    const float tanUp = tanElevation(forward, horizontal);
    const float across = 1.0f + tanUp * refTanElevation_;
    float tanAbove = across > 0 ? (tanUp - refTanElevation_) / across : 0.0f;
    if (!(across > 0) || !std::isfinite(tanAbove))
        tanAbove = tanUp >= refTanElevation_ ? kMaxTan : -kMaxTan;

    const float s = scale();
    const float centreX = region_.x + 0.5f * region_.width;
    const float centreY = region_.y + 0.5f * region_.height;
    const float left = region_.x, top = region_.y;
    const float rightEdge = region_.x + region_.width - 1.0f, bottom = region_.y + region_.height - 1.0f;

    float x = centreX + s * tanAcross;
    if (x < left || x > rightEdge) {
        x = std::clamp(x, left, rightEdge);
        // Slide the reference heading so the present aim sits exactly on the edge.
        const float t = (x - centreX) / s;
        const float c = 1.0f / std::sqrt(1.0f + t * t), sn = t * c;
        const float headX = horizontal > 1e-6f ? forward.x / horizontal : refX_;
        const float headY = horizontal > 1e-6f ? forward.y / horizontal : refY_;
        refX_ = headX * c - headY * sn;
        refY_ = headX * sn + headY * c;
    }
    float y = centreY - s * tanAbove;
    if (y < top || y > bottom) {
        y = std::clamp(y, top, bottom);
        const float t = (centreY - y) / s;
        refTanElevation_ = (tanUp - t) / (1.0f + tanUp * t);
    }
    return {nearest(x), nearest(y)};
}

} // namespace motion

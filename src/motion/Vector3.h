#pragma once

#include <cmath>

namespace motion {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float norm() const { return std::sqrt(dot(*this)); }
    // Whether the length is below limit, without the square root.
    bool shorterThan(float limit) const { return dot(*this) < limit * limit; }
    // A sum is not finite when any term is not (or when huge terms overflow: garbage too).
    bool finite() const { return std::isfinite(x + y + z); }
};

// Unit quaternion that turns body-frame vectors into the world frame (x ahead, y left, z up).
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    // Turns this orientation by the body-frame rotation vector r (radians), small or not.
    void rotateBy(Vec3 r) { rotateBy(r, r.dot(r)); }
    // The same with r's squared length given, or that of a turn r differs from by a tiny
    // correction (the sine and cosine then need not wait for r; the turn is of unit length to
    // within the next step's renormalising).
    void rotateBy(Vec3 r, float angle2) {
        float s, c;
        if (angle2 < 0.01f) {
            // Below 0.1 rad (20 rad/s at 200 samples per second) the series are exact to single
            // precision, and cost neither a square root nor a sine (the cosine's next term is
            // below 3e-11).
            s = 0.5f - angle2 * (1.0f / 48.0f) + angle2 * angle2 * (1.0f / 3840.0f);
            c = 1.0f - angle2 * (1.0f / 8.0f) + angle2 * angle2 * (1.0f / 384.0f);
        } else {
            const float angle = std::sqrt(angle2);
            s = std::sin(0.5f * angle) / angle;
            c = std::cos(0.5f * angle);
        }
        const Quat d{c, r.x * s, r.y * s, r.z * s};
        // The turn is of unit length, so the product is as long as this quaternion, which strays
        // from unit length by rounding only: one Newton step of 1/sqrt about 1, taken from the
        // length before the product, brings it back without a square root and without waiting
        // for the product.
        const float square = w * w + x * x + y * y + z * z;
        const float k = 1.5f - 0.5f * square;
        *this = {w * d.w - x * d.x - y * d.y - z * d.z, w * d.x + x * d.w + y * d.z - z * d.y,
                 w * d.y - x * d.z + y * d.w + z * d.x, w * d.z + x * d.y - y * d.x + z * d.w};
        if (square > 0.99f && square < 1.01f)
            w *= k, x *= k, y *= k, z *= k;
        else
            normalize();
    }

    void normalize() {
        const float square = w * w + x * x + y * y + z * z;
        if (!(square > 1e-12f) || !std::isfinite(square)) {
            *this = Quat{};
            return;
        }
        const float k = 1.0f / std::sqrt(square);
        w *= k, x *= k, y *= k, z *= k;
    }

    // The body's x axis (where the remote points) in the world frame.
    Vec3 forward() const { return {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)}; }
    // The world's up axis seen in the body frame.
    Vec3 upInBody() const { return {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}; }

    bool finite() const { return std::isfinite(w + x + y + z); }
};

} // namespace motion

#pragma once

#include "motion/OrientationFilter.h"
#include "motion/Vector3.h"

#include <cstdint>
#include <optional>

namespace motion {

// The calibration table a device is created with, decoded: how raw counts become body-frame
// rates and forces, and how the filter is tuned.
struct Calibration {
    float gyroScale;
    float accelScale;
    float sampleRate;
    float gyroAxes[9];
    float accelAxes[9];
    Vec3 gyroBias;
    Vec3 accelBias;
    FilterSettings filter;

    // Reads the table (size word first). Nothing when its size or version is not one we know,
    // or when a value is out of any sensible range.
    static std::optional<Calibration> decode(const uint8_t* table, uint32_t capacity);

    // Raw counts to rad/s and g in the body frame (every sample: kept inline).
    Vec3 gyro(const int16_t raw[3]) const { return apply(gyroAxes, counts(raw) * gyroScale); }
    Vec3 accel(const int16_t raw[3]) const { return apply(accelAxes, counts(raw) * accelScale) - accelBias; }

    // The pieces of those: raw counts as floats, and a 3x3 matrix (rows in order) times a vector.
    static Vec3 counts(const int16_t raw[3]) {
        return {static_cast<float>(raw[0]), static_cast<float>(raw[1]), static_cast<float>(raw[2])};
    }
    static Vec3 apply(const float m[9], Vec3 v) {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
};

// The built-in table for the remote's sensor, in the byte layout decode() reads.
void writeDefaultCalibration(uint8_t table[272]);

} // namespace motion

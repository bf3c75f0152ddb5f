#include "motion/Calibration.h"

#include "motion/include/fme_formats.h"

#include <cmath>
#include <cstring>

namespace motion {

namespace {

float floatAt(const uint8_t* table, int index) {
    float value;
    std::memcpy(&value, table + 4 + 4 * index, sizeof value);
    return value;
}

void putFloat(uint8_t* table, int index, float value) {
    std::memcpy(table + 4 + 4 * index, &value, sizeof value);
}

bool within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

} // namespace

std::optional<Calibration> Calibration::decode(const uint8_t* table, uint32_t capacity) {
    if (table == nullptr || capacity < FME_SCD_SIZE)
        return std::nullopt;
    uint16_t size, version;
    std::memcpy(&size, table, 2);
    std::memcpy(&version, table + 2, 2);
    if (size != FME_SCD_SIZE || version != FME_SCD_VERSION)
        return std::nullopt;

    Calibration c{};
    c.gyroScale = floatAt(table, FME_SCD_GYRO_SCALE);
    c.accelScale = floatAt(table, FME_SCD_ACCEL_SCALE);
    c.sampleRate = floatAt(table, FME_SCD_SAMPLE_RATE);
    for (int i = 0; i < 9; ++i) {
        c.gyroAxes[i] = floatAt(table, FME_SCD_GYRO_AXES + i);
        c.accelAxes[i] = floatAt(table, FME_SCD_ACCEL_AXES + i);
        if (!within(c.gyroAxes[i], -2, 2) || !within(c.accelAxes[i], -2, 2))
            return std::nullopt;
    }
    c.gyroBias = {floatAt(table, FME_SCD_GYRO_BIAS), floatAt(table, FME_SCD_GYRO_BIAS + 1),
                  floatAt(table, FME_SCD_GYRO_BIAS + 2)};
    c.accelBias = {floatAt(table, FME_SCD_ACCEL_BIAS), floatAt(table, FME_SCD_ACCEL_BIAS + 1),
                   floatAt(table, FME_SCD_ACCEL_BIAS + 2)};
    c.filter.sampleRate = c.sampleRate;
    c.filter.gyroResolution = c.gyroScale;
    c.filter.accelResolution = c.accelScale;
    c.filter.restGyro = floatAt(table, FME_SCD_REST_GYRO);
    c.filter.restAccel = floatAt(table, FME_SCD_REST_ACCEL);
    c.filter.restTime = floatAt(table, FME_SCD_REST_TIME);
    c.filter.gain = floatAt(table, FME_SCD_FUSION_GAIN);
    c.filter.maxBias = floatAt(table, FME_SCD_MAX_BIAS);

    const bool sane = within(c.gyroScale, 1e-6f, 1.0f) && within(c.accelScale, 1e-6f, 1.0f) &&
                      within(c.sampleRate, 10, 10000) && c.gyroBias.finite() && c.accelBias.finite() &&
                      within(c.filter.restGyro, 1e-4f, 1) && within(c.filter.restAccel, 1e-4f, 1) &&
                      within(c.filter.restTime, 0.01f, 10) && within(c.filter.gain, 0, 100) &&
                      within(c.filter.maxBias, 0, 1);
    if (!sane)
        return std::nullopt;
    return c;
}

void writeDefaultCalibration(uint8_t table[272]) {
    std::memset(table, 0, FME_SCD_BYTES);
    const uint16_t size = FME_SCD_SIZE, version = FME_SCD_VERSION;
    std::memcpy(table, &size, 2);
    std::memcpy(table + 2, &version, 2);
    putFloat(table, FME_SCD_GYRO_SCALE, FME_DEFAULT_GYRO_SCALE);
    putFloat(table, FME_SCD_ACCEL_SCALE, FME_DEFAULT_ACCEL_SCALE);
    putFloat(table, FME_SCD_SAMPLE_RATE, FME_DEFAULT_SAMPLE_RATE);
    for (int i = 0; i < 3; ++i) {
        putFloat(table, FME_SCD_GYRO_AXES + 4 * i, 1.0f);
        putFloat(table, FME_SCD_ACCEL_AXES + 4 * i, 1.0f);
    }
    const FilterSettings defaults;
    putFloat(table, FME_SCD_REST_GYRO, defaults.restGyro);
    putFloat(table, FME_SCD_REST_ACCEL, defaults.restAccel);
    putFloat(table, FME_SCD_REST_TIME, defaults.restTime);
    putFloat(table, FME_SCD_FUSION_GAIN, defaults.gain);
    putFloat(table, FME_SCD_MAX_BIAS, defaults.maxBias);
}

} // namespace motion

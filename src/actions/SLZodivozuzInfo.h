#pragma once

#include <array>
#include <cstdint>

// A snapshot of the presenter: the values of one presenter event with the battery level and the
// firmware version.
struct SLZodivozuzInfo {
    int8_t dongleInsert = 0;
    int16_t pairState = 0;
    double dx = 0;
    double dy = 0;
    int16_t customizedPressed = 0;
    int8_t cursorPressed = 0;
    uint64_t battery = 0;
    std::array<char, 10> firmwarever{};
};

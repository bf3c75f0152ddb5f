#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The hot button as the receiver reports it. A short press comes as one Short and no release; a
// hold as Held, then Up.
enum class SLHotButtonState : uint8_t { Up = 0, Short = 1, Held = 2 };

// What the input side tells the rest of the system: the seven arguments of hidcallback.
struct SLZodivozuzEvent {
    int8_t dongleInsert = 0;
    int16_t pairState = 0;
    int32_t dx = 0;
    int32_t dy = 0;                // positive when the cursor-space y decreases
    uint8_t customizedPressed = 0; // hot-button state 0, 1 or 2 (SLHotButtonState)
    uint8_t cursorPressed = 0;     // pointer button held
    uint64_t info = 0; // battery below 256, else eight firmware characters, first in the lowest byte

    bool operator==(const SLZodivozuzEvent&) const = default;
};

// The event's info value, told apart once: a battery level, or a firmware version.
struct SLPresenterInfo {
    std::optional<uint8_t> battery;
    // Eight characters at most: the bytes from the lowest, zero bytes left out.
    std::optional<std::string> firmwareVersion;

    static SLPresenterInfo decode(uint64_t info);
};

// The presenter callback (hidcallback): the input threads call it with each event, from either
// thread, and it returns at once. The app's callback hands the event to the main queue; tests record.
using SLHIDCallback = std::function<void(const SLZodivozuzEvent& event)>;

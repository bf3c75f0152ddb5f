#pragma once

#include <atomic>
#include <cstdint>

// The process-wide values the two input threads share with each other and with the main thread.
// No lock: each field is read and written whole, and no two of them need to change together.
struct SLInputState {
    std::atomic<int8_t> dongleInserted{0};
    std::atomic<int16_t> pairState{0};
    std::atomic<uint64_t> infoValue{0};
    std::atomic<uint8_t> hotButtonState{0};     // sent as customizedPressed
    std::atomic<uint8_t> pointerButtonState{0}; // sent as cursorPressed
    // Whether a receiver interface went away, and whether the receiver thread has reacted.
    enum class Removal : int32_t { NoneYet = -1, Reacted = 0, Removed = 1 };
    std::atomic<Removal> removalFlag{Removal::NoneYet};
    // Main thread writes, receiver input thread reads: on for button settings 0 and 1.
    std::atomic<uint8_t> buttonModeFlag{0};

    // Receiver input thread only, kept here beside the rest of its state.
    std::atomic<uint8_t> lastModeSent{0};
    std::atomic<uint32_t> announcements{0};
    std::atomic<uint32_t> idleTicks{0};
    std::atomic<uint32_t> refreshPasses{0};

    // Shared by the record interpreter and the motion-processing thread's loop.
    std::atomic<uint8_t> identityByte{0};
    std::atomic<bool> identityCaptured{false};
    std::atomic<bool> createDeviceRequest{false};
    std::atomic<bool> resetPending{false};

    // The state the app's input threads use.
    static SLInputState& shared();
};

// The button-mode flag for a device's button setting: on for blackout (0) and slide show (1).
// Main thread; the receiver learns the change on its next idle check or announcement.
void SLSetButtonModeFlagForButtonSetting(uint64_t buttonSetting,
                                         SLInputState& state = SLInputState::shared());

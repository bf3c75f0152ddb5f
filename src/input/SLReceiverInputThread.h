#pragma once

#include "input/SLHidAccess.h"
#include "input/SLInputState.h"
#include "input/SLThreadClock.h"
#include "input/SLZodivozuzEvent.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The receiver input thread's body: finds the receiver, announces it, pumps its reports and keeps
// its button mode current. run() is the thread; everything but requestStop() is that thread's.
class SLReceiverInputThread {
  public:
    static constexpr int kOpenAttempts = 3;
    static constexpr std::chrono::milliseconds kWaitingPoll{500};
    static constexpr std::chrono::milliseconds kAfterReport{5};
    static constexpr std::chrono::microseconds kBroadcastPause{100};
    static constexpr int32_t kReceiveTimeoutMs = 100;
    static constexpr int kModeReportLength = 32;
    static constexpr int kBroadcastSlots = 256;
    // How long a receiver that went away leaves the motion thread to interpret what it sent.
    static constexpr std::chrono::milliseconds kRecordsAfterRemoval{100};

    // receiverIds: the USB ids of the receivers looked for.
    SLReceiverInputThread(SLHidAccess& hid, SLThreadClock& clock, SLInputState& state,
                          SLHIDCallback sendEvent, std::vector<UsbId> receiverIds);

    // Runs until requestStop() (the app never asks) or until the receiver cannot be watched.
    void run();
    // Any thread. Takes effect at the thread's next step; a blocked receive ends by its time-out.
    void requestStop() { stopRequested_.store(true); }

    // The 32-byte receiver mode report for a button-mode flag.
    static void makeModeReport(uint8_t modeFlag, uint8_t (&report)[kModeReportLength]);

  private:
    bool openWithRetries();
    // Step 2: returns once a receiver is present (false when stopped).
    bool waitForReceiver();
    void announce();
    // Step 4: returns when the receiver went away or a read failed.
    void listen();
    // The receiver went away: its raw reports went with it, but the records it sent before are
    // still interpreted as sent by a present, paired receiver before the state is cleared.
    void letItsRecordsBeTaken();
    void handleConfiguredTimeout();
    void broadcastModeReport();
    void sendEvent(int8_t dongleInsert, int16_t pairState, uint8_t hot, uint8_t pointer, uint64_t info);
    bool stopped() const { return stopRequested_.load(); }

    SLHidAccess& hid_;
    SLThreadClock& clock_;
    SLInputState& state_;
    SLHIDCallback sendEvent_;
    std::vector<UsbId> receiverIds_;
    bool configured_ = false;
    uint32_t timeouts_ = 0;
    std::atomic<bool> stopRequested_{false};
};

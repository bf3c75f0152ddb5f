#include "input/SLReceiverInputThread.h"

#include "log/UTLog.h"

#include <cstring>

namespace {
constexpr uint8_t kModeHeader[8] = {0x55, 0xAA, 0x55, 0xAA, 0xB7, 0x01, 0x02, 0x11};
constexpr uint32_t kIdleTicksPerCheck = 5;
constexpr uint32_t kChecksPerRefresh = 3;
constexpr uint32_t kAnnouncementsBeforeConfigured = 3;
constexpr uint32_t kTimeoutsBeforeReannounce = 6;
} // namespace

SLReceiverInputThread::SLReceiverInputThread(SLHidAccess& hid, SLThreadClock& clock, SLInputState& state,
                                             SLHIDCallback sendEvent, std::vector<UsbId> receiverIds)
    : hid_(hid), clock_(clock), state_(state), sendEvent_(std::move(sendEvent)),
      receiverIds_(std::move(receiverIds)) {}

void SLReceiverInputThread::makeModeReport(uint8_t modeFlag, uint8_t (&report)[kModeReportLength]) {
    std::memset(report, 0, sizeof report);
    std::memcpy(report, kModeHeader, sizeof kModeHeader);
    report[8] = modeFlag ? 0 : 1;
}

void SLReceiverInputThread::run() {
    if (!openWithRetries())
        return;
    while (!stopped()) {
        if (!waitForReceiver())
            return;
        announce();
        listen();
    }
}

bool SLReceiverInputThread::openWithRetries() {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (hid_.openReceiverMatching(receiverIds_, 0, 0))
            return true;
    }
    UTLogAlert("Cannot watch for the receiver; the receiver input thread ends");
    return false;
}

bool SLReceiverInputThread::waitForReceiver() {
    while (!stopped() && hid_.countReceivers() == 0) {
        state_.pairState.store(0);
        state_.dongleInserted.store(0);
        state_.infoValue.store(0);
        state_.hotButtonState.store(0);
        state_.pointerButtonState.store(0);
        sendEvent(0, 0, 0, 0, 0);
        clock_.sleepFor(kWaitingPoll);
    }
    return !stopped();
}

void SLReceiverInputThread::announce() {
    broadcastModeReport();
    state_.announcements.fetch_add(1);
    sendEvent(1, 0, 0, 0, state_.infoValue.load());
    state_.dongleInserted.store(1);
}

void SLReceiverInputThread::listen() {
    uint8_t buffer[SLHidAccess::kReceiveLength];
    while (!stopped()) {
        if (state_.removalFlag.load() == SLInputState::Removal::Removed) {
            // Configured state and time-outs survive a removal; only a read error clears them.
            state_.removalFlag.store(SLInputState::Removal::Reacted);
            return;
        }
        const SLRawReceive received = hid_.receiveRawReport(0, buffer, sizeof buffer, kReceiveTimeoutMs);
        if (received.outcome == SLRawReceive::Outcome::Gone) {
            configured_ = false;
            timeouts_ = 0;
            letItsRecordsBeTaken();
            return;
        }
        // A report on another of the receiver's interfaces counts as its talking, as one on this.
        if (received.outcome != SLRawReceive::Outcome::TimedOut) {
            state_.pairState.store(1);
            // The interface received from may go away during the pause: that ends as if receive
            // had found it gone, or a replug would get one announcement instead of three.
            if (!clock_.pauseAfterReport(kAfterReport)) {
                configured_ = false;
                timeouts_ = 0;
                return;
            }
            continue;
        }
        if (!configured_) {
            if (state_.announcements.load() >= kAnnouncementsBeforeConfigured) {
                state_.announcements.store(0);
                configured_ = true;
            }
            if (++timeouts_ == kTimeoutsBeforeReannounce) {
                timeouts_ = 0;
                return; // back to Waiting, which announces the present receiver again
            }
            continue;
        }
        handleConfiguredTimeout();
    }
}

void SLReceiverInputThread::letItsRecordsBeTaken() {
    constexpr std::chrono::milliseconds kCheck{1};
    if (hid_.queuedRecords() == 0)
        return;
    for (auto waited = kCheck; hid_.queuedRecords() > 0 && waited <= kRecordsAfterRemoval; waited += kCheck)
        clock_.sleepFor(kCheck);
    // The last record taken may still be in the motion thread's hands.
    clock_.sleepFor(kCheck);
}

void SLReceiverInputThread::handleConfiguredTimeout() {
    if (state_.idleTicks.load() >= kIdleTicksPerCheck)
        state_.idleTicks.store(0);
    if (state_.idleTicks.load() == 0) {
        if (state_.buttonModeFlag.load() != state_.lastModeSent.load())
            broadcastModeReport();
        if (state_.refreshPasses.load() >= kChecksPerRefresh) {
            state_.hotButtonState.store(0);
            state_.pointerButtonState.store(0);
            state_.refreshPasses.store(0);
            sendEvent(state_.dongleInserted.load(), state_.pairState.load(), 0, 0, state_.infoValue.load());
        }
        state_.refreshPasses.fetch_add(1);
    }
    state_.idleTicks.fetch_add(1);
}

void SLReceiverInputThread::broadcastModeReport() {
    const uint8_t mode = state_.buttonModeFlag.load();
    for (int slot = 0; slot < kBroadcastSlots; ++slot) {
        uint8_t report[kModeReportLength];
        makeModeReport(mode, report);
        hid_.sendOutputReport(slot, report, kModeReportLength); // missing slots simply fail
        clock_.sleepFor(kBroadcastPause);
    }
    state_.lastModeSent.store(mode);
}

void SLReceiverInputThread::sendEvent(int8_t dongleInsert, int16_t pairState, uint8_t hot, uint8_t pointer,
                                      uint64_t info) {
    if (sendEvent_)
        sendEvent_(SLZodivozuzEvent{dongleInsert, pairState, 0, 0, hot, pointer, info});
}

#pragma once

#include "input/SLHidAccess.h"
#include "input/SLInputState.h"
#include "input/SLReportQueue.h"
#include "platform/hid/HidBackend.h"

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The receiver's HID interfaces on Linux: an ordered slot list fed by the backends, and a poll()
// run loop over the backends' change descriptors, the slots and a wake-up descriptor. Every input
// report becomes a report record in the queue, and a raw report in its slot for the receiver
// input thread. Receiver input thread only, except wake().
class SLHidManager final : public SLHidAccess {
  public:
    static constexpr size_t kInputBufferSize = 64;
    // Raw reports only tell the thread that the receiver talks; beyond this the oldest go.
    static constexpr size_t kMaxPendingRawReports = 32;

    SLHidManager(std::vector<std::unique_ptr<HidBackend>> backends, SLReportQueue& queue,
                 SLInputState& state);
    ~SLHidManager() override;
    SLHidManager(const SLHidManager&) = delete;
    SLHidManager& operator=(const SLHidManager&) = delete;

    bool openReceiverMatching(int32_t vendorId, int32_t productId, int32_t usagePage, int32_t usage) override;
    int countReceivers() override;
    int32_t receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length, int32_t timeoutMs) override;
    int32_t sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) override;

    // Any thread: ends the current (or next) wait as if another source had stopped it.
    void wake();

    size_t pendingRawReports(int slotIndex) const;

    // Waits for the given time on the receiver input thread while still taking in the reports
    // the kernel delivers meanwhile (into the report queue and the slots' pending lists), so a
    // pacing pause delays no record. Attach and removal notices wait for the next run.
    void pauseFor(std::chrono::microseconds duration);

  private:
    struct RawReport {
        uint32_t length = 0;
        uint8_t bytes[kInputBufferSize] = {};
    };
    struct Slot {
        HidBackend* backend = nullptr;
        std::string path;
        int fd = -1;
        bool open = false;
        bool isSocket = false;
        uint8_t inputBuffer[kInputBufferSize] = {};
        std::deque<RawReport> pending;
    };
    struct Pass {
        bool handled = false; // some source had something
        bool stopped = false; // a report, a removal or a wake-up stops the loop
    };
    using Clock = std::chrono::steady_clock;

    Pass runOnce(int timeoutMs);
    // True when stopped before the deadline.
    bool runUntilStopped(Clock::time_point deadline);
    void takeChanges(HidBackend& backend, Pass& pass);
    void deviceMatched(HidBackend& backend, const std::string& path);
    void deviceRemoved(const std::shared_ptr<Slot>& slot);
    // Reads every report the descriptor has ready.
    void drain(const std::shared_ptr<Slot>& slot, Pass& pass);
    void inputReport(Slot& slot, const uint8_t* bytes, size_t length, Pass& pass);
    std::shared_ptr<Slot> slotAt(int index) const;
    static int32_t takePending(Slot& slot, uint8_t* buffer, int32_t length);

    std::vector<std::unique_ptr<HidBackend>> backends_;
    std::vector<bool> started_;
    std::vector<bool> freshlyStarted_;
    SLReportQueue& queue_;
    SLInputState& state_;
    std::vector<std::shared_ptr<Slot>> slots_; // slot index = position
    int wakeFd_ = -1;
};

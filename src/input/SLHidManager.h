#pragma once

#include "input/SLDroppedSampleLog.h"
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
// input thread. One receiver at a time: the first found owns the slots until all its interfaces
// have gone; another is logged and waits, unopened, and is taken up once the thread has counted
// no receiver. An interface that does not answer is tried again later. Receiver input thread
// only, except wake().
class SLHidManager final : public SLHidAccess {
  public:
    static constexpr size_t kInputBufferSize = 64;
    // Raw reports only tell the thread that the receiver talks; beyond this the oldest go.
    static constexpr size_t kMaxPendingRawReports = 32;
    static constexpr std::chrono::milliseconds kRetryInterval{1000};

    SLHidManager(std::vector<std::unique_ptr<HidBackend>> backends, SLReportQueue& queue,
                 SLInputState& state);
    ~SLHidManager() override;
    SLHidManager(const SLHidManager&) = delete;
    SLHidManager& operator=(const SLHidManager&) = delete;

    bool openReceiverMatching(const std::vector<UsbId>& ids, int32_t usagePage, int32_t usage) override;
    int countReceivers() override;
    SLRawReceive receiveRawReport(int slotIndex, uint8_t* buffer, int32_t length, int32_t timeoutMs) override;
    int32_t sendOutputReport(int slotIndex, const uint8_t* bytes, int32_t length) override;
    size_t queuedRecords() const override { return queue_.size(); }

    // Any thread: ends the current (or next) wait as if another source had stopped it.
    void wake();

    size_t pendingRawReports(int slotIndex) const;

    // Waits for the given time on the receiver input thread while still taking in the reports
    // the kernel delivers meanwhile (into the report queue and the slots' pending lists), so a
    // pacing pause delays no record. Attach and removal notices wait for the next run. False when
    // the interface at slot 0 went away meanwhile.
    bool pauseFor(std::chrono::microseconds duration);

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
    // An interface not opened (yet): of another receiver, or not answering.
    struct Interface {
        HidBackend* backend = nullptr;
        std::string path;
        std::string receiver;
    };

    Pass runOnce(int timeoutMs);
    // True when stopped before the deadline.
    bool runUntilStopped(Clock::time_point deadline);
    void takeChanges(HidBackend& backend, Pass& pass);
    void deviceMatched(HidBackend& backend, const HidBackend::Change& change);
    void deviceRemoved(const std::shared_ptr<Slot>& slot);
    // Forgets an interface that was waiting or to be retried; false when it was neither.
    bool forget(HidBackend& backend, const std::string& path);
    void wait(HidBackend& backend, const HidBackend::Change& change);
    void takeUpWaitingReceiver();
    void retryDue();
    // Reads every report the descriptor has ready.
    void drain(const std::shared_ptr<Slot>& slot, Pass& pass);
    void inputReport(Slot& slot, const uint8_t* bytes, size_t length, Pass& pass);
    std::shared_ptr<Slot> slotAt(int index) const;
    static SLRawReceive takePending(Slot& slot, uint8_t* buffer, int32_t length);

    std::vector<std::unique_ptr<HidBackend>> backends_;
    std::vector<bool> started_;
    std::vector<bool> freshlyStarted_;
    SLReportQueue& queue_;
    SLInputState& state_;
    std::vector<std::shared_ptr<Slot>> slots_; // slot index = position
    int wakeFd_ = -1;
    // The receiver the slots belong to.
    bool hasOwner_ = false;
    HidBackend* ownerBackend_ = nullptr;
    std::string owner_;
    // The owner's last interface went away and no count has told the thread yet.
    bool ownerLeft_ = false;
    std::vector<Interface> waiting_;
    std::vector<Interface> retry_;
    Clock::time_point retryAt_{};
    SLDroppedSampleLog droppedSamples_;
};

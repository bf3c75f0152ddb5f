#pragma once

#include "input/SLReportRecord.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// The FIFO from the receiver input thread to the motion-processing thread: the one locked
// structure of the input side. Push never waits. Bounded for motion samples: at capacity the
// oldest one queued makes room (a late sample is worth nothing), or the new one is dropped when
// none is queued; each drop is counted. Button and status records are never dropped. Any thread.
class SLReportQueue {
  public:
    enum PushStatus { Pushed = 0, Refused = 1 };
    // A second and a half of samples at the receiver's 100 a second, many times what a motion
    // thread that keeps up ever holds.
    static constexpr size_t kCapacity = 1024;

    explicit SLReportQueue(size_t capacity = kCapacity) : capacity_(capacity) {}

    // Empties the queue and opens it. False when the queue cannot be set up.
    bool initialise();
    // Refused once the queue is closed.
    PushStatus pushBack(std::unique_ptr<SLReportRecord> record);
    // Blocks until a record is queued or the queue is closed; nothing when closed.
    std::unique_ptr<SLReportRecord> popFront();
    // Refuses further pushes and ends waiting pops.
    void close();
    size_t size() const;
    // Motion samples dropped to keep within capacity since the queue was made.
    uint64_t droppedMotionSamples() const;

    // The queue the app's input threads share.
    static SLReportQueue& shared();

  private:
    mutable std::mutex mutex_;
    std::condition_variable notEmpty_; // pop waits here
    std::condition_variable changed_;  // broadcast with the first on every change
    // Makes room for one record; false when the record is a motion sample that cannot have it.
    bool makeRoomFor(const SLReportRecord& record);

    const size_t capacity_;
    std::deque<std::unique_ptr<SLReportRecord>> records_;
    uint64_t droppedMotionSamples_ = 0;
    bool closed_ = false;
};

#pragma once

#include "input/SLReportRecord.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

// The FIFO from the receiver input thread to the motion-processing thread: the one locked
// structure of the input side. Unbounded; push never waits. Any thread.
class SLReportQueue {
  public:
    enum PushStatus { Pushed = 0, Refused = 1 };

    // Empties the queue and opens it. False when the queue cannot be set up.
    bool initialise();
    // Refused once the queue is closed.
    PushStatus pushBack(std::unique_ptr<SLReportRecord> record);
    // Blocks until a record is queued or the queue is closed; nothing when closed.
    std::unique_ptr<SLReportRecord> popFront();
    // Refuses further pushes and ends waiting pops.
    void close();
    size_t size() const;

    // The queue the app's input threads share.
    static SLReportQueue& shared();

  private:
    mutable std::mutex mutex_;
    std::condition_variable notEmpty_; // pop waits here
    std::condition_variable changed_;  // broadcast with the first on every change
    std::deque<std::unique_ptr<SLReportRecord>> records_;
    bool closed_ = false;
};

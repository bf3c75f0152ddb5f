#pragma once

#include "platform/core/Scheduler.h"

#include <functional>

// A main-run-loop timer that belongs to its owner: it stops when invalidated or destroyed.
// Main thread only.
class SLTimer {
  public:
    SLTimer() = default;
    ~SLTimer() { invalidate(); }
    SLTimer(const SLTimer&) = delete;
    SLTimer& operator=(const SLTimer&) = delete;

    // Replaces any running timer of this object.
    void start(Scheduler::Duration interval, bool repeats, std::function<void()> task,
               Scheduler& scheduler = SLMainScheduler());
    void invalidate();
    bool isValid() const { return id_ != 0; }

  private:
    Scheduler* scheduler_ = nullptr;
    Scheduler::TimerId id_ = 0;
};

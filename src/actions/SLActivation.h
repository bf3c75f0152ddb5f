#pragma once

#include "platform/core/SLTimer.h"

#include <functional>

// The 100 s during which the remote holds what a short press gave it (the cursor, the pen, the
// lens). It belongs to its function, and its timer goes with it. Main thread only.
class SLActivation {
  public:
    static constexpr Scheduler::Duration kActivationTime{100'000};

    // ended runs when the activation ends, however it ends.
    explicit SLActivation(std::function<void()> ended) : ended_(std::move(ended)) {}

    // Starts the 100 s; a start while they run changes nothing (they count from the first press).
    void start();
    // Counts the 100 s again from now, when they run (a use of what the press gave).
    void renew();
    // Ends it now; nothing when it does not run.
    void end();
    bool active() const { return active_; }

  private:
    SLTimer timer_;
    bool active_ = false;
    std::function<void()> ended_;
};

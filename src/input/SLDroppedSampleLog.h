#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// Tells the log when the report queue drops motion samples, that is, when the motion thread falls
// behind the receiver: the first drop of a receiver's session at once, then at most one summary
// every kSummaryInterval while drops go on, and what is still untold when the receiver goes. Fed
// the queue's running count, with the time passed in, so tests need no clock. Receiver input
// thread only.
class SLDroppedSampleLog {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kSummaryInterval{30};

    // After each push: dropped is the queue's count since it was made.
    void update(uint64_t dropped, Clock::time_point now);
    // The receiver went: the drops not told yet are told, and the next session starts afresh.
    void receiverGone(uint64_t dropped);

  private:
    uint64_t told_ = 0; // the count the log has heard of
    std::optional<Clock::time_point> lastTold_;
};

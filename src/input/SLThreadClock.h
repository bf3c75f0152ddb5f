#pragma once

#include <chrono>

// Sleeping on an input thread, so tests can run the thread's timing in virtual time.
class SLThreadClock {
  public:
    virtual ~SLThreadClock() = default;
    virtual void sleepFor(std::chrono::microseconds duration) = 0;
    // The pacing pause after each received report; the app's clock keeps taking in reports, and
    // so may see the interface being received from (slot 0) go away: then it answers false.
    virtual bool pauseAfterReport(std::chrono::microseconds duration) {
        sleepFor(duration);
        return true;
    }
};

// The real clock: sleeps the calling thread.
class SLSystemThreadClock final : public SLThreadClock {
  public:
    void sleepFor(std::chrono::microseconds duration) override;
};

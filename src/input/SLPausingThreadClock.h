#pragma once

#include "input/SLHidManager.h"
#include "input/SLThreadClock.h"

#include <thread>

// The receiver input thread's clock in the app: the 5 ms pause after each report keeps taking in
// the reports that arrive meanwhile, so records reach the report queue while the thread's pacing
// goes on unchanged. Other waits (between mode reports, without a receiver) are plain sleeps, so
// nothing overtakes an announcement. Receiver input thread only.
class SLPausingThreadClock final : public SLThreadClock {
  public:
    explicit SLPausingThreadClock(SLHidManager& hid) : hid_(hid) {}
    void sleepFor(std::chrono::microseconds duration) override { std::this_thread::sleep_for(duration); }
    bool pauseAfterReport(std::chrono::microseconds duration) override { return hid_.pauseFor(duration); }

  private:
    SLHidManager& hid_;
};

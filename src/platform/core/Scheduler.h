#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Timers and deferred work on the main run loop. The app runs on QtScheduler; tests drive a
// virtual clock instead, so a 100 s activation or a 24-day re-check passes instantly.
// Main thread only.
class Scheduler {
  public:
    using Duration = std::chrono::milliseconds;
    using TimerId = uint64_t; // 0 is never a valid timer

    virtual ~Scheduler() = default;

    // Monotonic time since an arbitrary start.
    virtual Duration now() const = 0;
    // Runs task once, delay from now.
    virtual TimerId after(Duration delay, std::function<void()> task) = 0;
    // Runs task every interval, first at now + interval, until cancelled.
    virtual TimerId every(Duration interval, std::function<void()> task) = 0;
    // Cancelling an unknown or finished timer does nothing.
    virtual void cancel(TimerId id) = 0;
};

// The scheduler the app's singletons use. Tests install their own with SLScopedMainScheduler.
Scheduler& SLMainScheduler();

class SLScopedMainScheduler {
  public:
    explicit SLScopedMainScheduler(Scheduler& replacement);
    ~SLScopedMainScheduler();
    SLScopedMainScheduler(const SLScopedMainScheduler&) = delete;
    SLScopedMainScheduler& operator=(const SLScopedMainScheduler&) = delete;

  private:
    Scheduler* previous_;
};

#pragma once

#include "platform/core/Scheduler.h"

#include <map>
#include <tuple>

// Scheduler on a virtual clock: nothing runs until the test advances time, and then every task
// that falls due runs in deadline order, with the clock set to its deadline.
class VirtualScheduler final : public Scheduler {
  public:
    Duration now() const override { return now_; }
    TimerId after(Duration delay, std::function<void()> task) override;
    TimerId every(Duration interval, std::function<void()> task) override;
    void cancel(TimerId id) override;

    void advance(Duration by);
    size_t pendingCount() const { return queue_.size(); }

  private:
    struct Entry {
        Duration interval;
        bool repeats;
        std::function<void()> task;
    };
    TimerId add(Duration deadline, Entry entry);

    Duration now_{0};
    TimerId nextId_ = 1;
    // (deadline, id) keeps tasks with the same deadline in the order they were added.
    std::map<std::tuple<Duration, TimerId>, Entry> queue_;
};

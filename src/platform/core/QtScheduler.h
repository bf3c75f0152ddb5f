#pragma once

#include "platform/core/Scheduler.h"

#include <QElapsedTimer>

#include <map>
#include <memory>

class QTimer;

// Scheduler on the Qt event loop of the main thread. Intervals longer than a QTimer can hold
// (about 24.8 days) are split into hops, so the 24-day re-check is exact.
class QtScheduler final : public Scheduler {
  public:
    QtScheduler();
    ~QtScheduler() override;

    Duration now() const override;
    TimerId after(Duration delay, std::function<void()> task) override;
    TimerId every(Duration interval, std::function<void()> task) override;
    void cancel(TimerId id) override;

  private:
    struct Entry;
    TimerId start(Duration interval, bool repeats, std::function<void()> task);
    void arm(TimerId id);
    void fire(TimerId id);

    QElapsedTimer clock_;
    TimerId nextId_ = 1;
    std::map<TimerId, std::unique_ptr<Entry>> entries_;
};

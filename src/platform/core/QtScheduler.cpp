#include "platform/core/QtScheduler.h"

#include <QTimer>

#include <algorithm>

namespace {
// Longest single QTimer hop; a longer wait re-arms until its deadline.
constexpr Scheduler::Duration kLongestHop{24 * 3600 * 1000};
} // namespace

struct QtScheduler::Entry {
    Duration interval;
    Duration deadline;
    bool repeats;
    std::function<void()> task;
    std::unique_ptr<QTimer> timer;
};

QtScheduler::QtScheduler() {
    clock_.start();
}

QtScheduler::~QtScheduler() = default;

Scheduler::Duration QtScheduler::now() const {
    return Duration(clock_.elapsed());
}

Scheduler::TimerId QtScheduler::after(Duration delay, std::function<void()> task) {
    return start(delay, false, std::move(task));
}

Scheduler::TimerId QtScheduler::every(Duration interval, std::function<void()> task) {
    return start(std::max(interval, Duration(1)), true, std::move(task));
}

void QtScheduler::cancel(TimerId id) {
    entries_.erase(id);
}

Scheduler::TimerId QtScheduler::start(Duration interval, bool repeats, std::function<void()> task) {
    const TimerId id = nextId_++;
    auto entry = std::make_unique<Entry>();
    entry->interval = std::max(interval, Duration(0));
    entry->deadline = now() + entry->interval;
    entry->repeats = repeats;
    entry->task = std::move(task);
    entry->timer = std::make_unique<QTimer>();
    entry->timer->setSingleShot(true);
    entry->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(entry->timer.get(), &QTimer::timeout, [this, id] { fire(id); });
    entries_.emplace(id, std::move(entry));
    arm(id);
    return id;
}

void QtScheduler::arm(TimerId id) {
    Entry& entry = *entries_.at(id);
    const Duration remaining = std::clamp(entry.deadline - now(), Duration(0), kLongestHop);
    entry.timer->start(static_cast<int>(remaining.count()));
}

void QtScheduler::fire(TimerId id) {
    auto found = entries_.find(id);
    if (found == entries_.end())
        return;
    Entry& entry = *found->second;
    if (now() < entry.deadline) {
        arm(id);
        return;
    }
    // The task may cancel this timer or start others: keep it alive through the call.
    std::function<void()> task = entry.task;
    if (entry.repeats) {
        // Like a run-loop timer, a repeating timer that fell behind skips the missed firings.
        entry.deadline += entry.interval;
        if (entry.deadline <= now())
            entry.deadline = now() + entry.interval;
        arm(id);
    } else {
        entries_.erase(found);
    }
    task();
}

#include "platform/core/SLTimer.h"

void SLTimer::start(Scheduler::Duration interval, bool repeats, std::function<void()> task,
                    Scheduler& scheduler) {
    invalidate();
    scheduler_ = &scheduler;
    if (repeats) {
        id_ = scheduler.every(interval, std::move(task));
        return;
    }
    // A one-shot timer is no longer valid once it has fired, as the owner may check.
    id_ = scheduler.after(interval, [this, task = std::move(task)] {
        id_ = 0;
        task();
    });
}

void SLTimer::invalidate() {
    if (id_ != 0 && scheduler_ != nullptr)
        scheduler_->cancel(id_);
    id_ = 0;
}

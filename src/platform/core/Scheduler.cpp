#include "platform/core/Scheduler.h"

#include "platform/core/QtScheduler.h"

#include <atomic>

namespace {
std::atomic<Scheduler*> installed{nullptr};
} // namespace

Scheduler& SLMainScheduler() {
    if (Scheduler* scheduler = installed.load())
        return *scheduler;
    static QtScheduler qtScheduler;
    return qtScheduler;
}

SLScopedMainScheduler::SLScopedMainScheduler(Scheduler& replacement)
    : previous_(installed.exchange(&replacement)) {}

SLScopedMainScheduler::~SLScopedMainScheduler() {
    installed.store(previous_);
}

#include "input/SLReportQueue.h"

bool SLReportQueue::initialise() {
    std::lock_guard lock(mutex_);
    records_.clear();
    closed_ = false;
    return true;
}

SLReportQueue::PushStatus SLReportQueue::pushBack(std::unique_ptr<SLReportRecord> record) {
    if (!record)
        return Refused;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return Refused;
        records_.push_back(std::move(record));
    }
    notEmpty_.notify_all();
    changed_.notify_all();
    return Pushed;
}

std::unique_ptr<SLReportRecord> SLReportQueue::popFront() {
    std::unique_ptr<SLReportRecord> record;
    {
        std::unique_lock lock(mutex_);
        notEmpty_.wait(lock, [this] { return closed_ || !records_.empty(); });
        if (closed_)
            return nullptr;
        record = std::move(records_.front());
        records_.pop_front();
    }
    notEmpty_.notify_all();
    changed_.notify_all();
    return record;
}

void SLReportQueue::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    notEmpty_.notify_all();
    changed_.notify_all();
}

size_t SLReportQueue::size() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

SLReportQueue& SLReportQueue::shared() {
    // Never destroyed: the input threads wait on it until the process ends, and an exit() from
    // a library (a display connection that broke) must not tear it down under them.
    static SLReportQueue* const queue = new SLReportQueue;
    return *queue;
}

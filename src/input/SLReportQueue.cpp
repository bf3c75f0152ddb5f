#include "input/SLReportQueue.h"

#include <algorithm>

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
        if (!makeRoomFor(*record))
            return Pushed;
        records_.push_back(std::move(record));
    }
    notEmpty_.notify_all();
    changed_.notify_all();
    return Pushed;
}

bool SLReportQueue::makeRoomFor(const SLReportRecord& record) {
    if (records_.size() < capacity_)
        return true;
    const auto oldestMotion = std::find_if(records_.begin(), records_.end(), [](const auto& queued) {
        return queued->type == SLReportRecord::Motion;
    });
    if (oldestMotion != records_.end()) {
        records_.erase(oldestMotion);
        ++droppedMotionSamples_;
        return true;
    }
    // Only buttons and status queued: a new sample goes, a button or status stays beyond capacity.
    if (record.type != SLReportRecord::Motion)
        return true;
    ++droppedMotionSamples_;
    return false;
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

uint64_t SLReportQueue::droppedMotionSamples() const {
    std::lock_guard lock(mutex_);
    return droppedMotionSamples_;
}

SLReportQueue& SLReportQueue::shared() {
    // Never destroyed: the input threads wait on it until the process ends, and an exit() from
    // a library (a display connection that broke) must not tear it down under them.
    static SLReportQueue* const queue = new SLReportQueue;
    return *queue;
}

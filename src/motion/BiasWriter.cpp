#include "motion/BiasWriter.h"

namespace motion {

BiasWriter& BiasWriter::shared() {
    // Never destroyed: the motion thread may post until the process is gone.
    static BiasWriter* writer = new BiasWriter();
    return *writer;
}

BiasWriter::BiasWriter() : thread_([this] { run(); }) {
    thread_.detach();
}

void BiasWriter::post(const BiasStore& store, const BiasStore::Entry& entry) {
    if (store.path().empty())
        return;
    {
        const std::lock_guard lock(mutex_);
        pending_.insert_or_assign(store.path(), std::make_pair(store, entry));
    }
    wake_.notify_one();
}

void BiasWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void BiasWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !pending_.empty(); });
        auto next = pending_.extract(pending_.begin());
        writing_ = true;
        lock.unlock();
        next.mapped().first.save(next.mapped().second);
        lock.lock();
        writing_ = false;
        if (pending_.empty())
            idle_.notify_all();
    }
}

} // namespace motion

#include "presentation/SLPresentationThread.h"

#include "platform/core/MainQueue.h"

#include <future>

SLPresentationThread::SLPresentationThread() {
    std::thread thread([this] { run(); });
    id_ = thread.get_id();
    // Never joined: see the class.
    thread.detach();
}

SLPresentationThread::~SLPresentationThread() = default;

void SLPresentationThread::post(Job job) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SLPresentationThread::answer(Job task) {
    SLDispatchMain(std::move(task));
}

void SLPresentationThread::runAndWait(Job job) {
    if (onWorker()) {
        job();
        return;
    }
    std::promise<void> done;
    std::future<void> ran = done.get_future();
    post([&job, &done] {
        job();
        done.set_value();
    });
    ran.wait();
}

void SLPresentationThread::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

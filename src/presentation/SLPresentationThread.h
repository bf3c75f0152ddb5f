#pragma once

#include "presentation/SLPresentationWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The app's presentation worker: one thread that runs the posted jobs in order. It lives for the
// process and is never joined: a job may wait on a program that never answers, and the app's
// ending must not wait for it. Answers go to the main thread through its event loop.
class SLPresentationThread final : public SLPresentationWorker {
  public:
    SLPresentationThread();
    ~SLPresentationThread() override;

    void post(Job job) override;
    void answer(Job task) override;
    void runAndWait(Job job) override;

    bool onWorker() const { return std::this_thread::get_id() == id_; }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread::id id_;
};

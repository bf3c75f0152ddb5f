#pragma once

#include "presentation/SLPresentationWorker.h"

#include <deque>

// A presentation worker on the test's own thread. Jobs run at once, unless the test holds them
// (a program that stopped answering): then they wait, in order, until it releases them. Answers
// run at once, where the job runs.
class ManualPresentationWorker : public SLPresentationWorker {
  public:
    void post(Job job) override {
        if (held_)
            waiting_.push_back(std::move(job));
        else
            job();
    }
    void answer(Job task) override { task(); }
    void runAndWait(Job job) override { job(); }

    void hold() { held_ = true; }
    // Runs what waited, in order, and runs what comes after at once.
    void release() {
        held_ = false;
        while (!waiting_.empty()) {
            Job job = std::move(waiting_.front());
            waiting_.pop_front();
            job();
        }
    }
    size_t waiting() const { return waiting_.size(); }

  private:
    bool held_ = false;
    std::deque<Job> waiting_;
};

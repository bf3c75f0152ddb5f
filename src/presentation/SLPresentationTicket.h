#pragma once

#include "presentation/SLPresentationWorker.h"

#include <cstdint>
#include <functional>
#include <memory>

// Questions to the presentation programs from one asker (a hot-button function, start-up) whose
// answers count only while nothing newer was asked: each ask runs its query on the worker, in
// order with everything else, and hands the result to answered on the main thread, unless this
// ticket asked again meanwhile (a newer press of the same button) or is gone (the function was
// replaced). A stale answer is dropped, so one press never acts twice. Main thread.
class SLPresentationTicket {
  public:
    template <typename Result> void ask(std::function<Result()> query, std::function<void(Result)> answered) {
        const uint64_t generation = ++*generation_;
        SLPresentationWorker& worker = SLPresentationWorker::current();
        worker.post([&worker, query = std::move(query), answered = std::move(answered),
                     weak = std::weak_ptr<uint64_t>(generation_), generation] {
            Result result = query();
            worker.answer([answered, weak, generation, result = std::move(result)] {
                const std::shared_ptr<uint64_t> current = weak.lock();
                if (current && *current == generation)
                    answered(result);
            });
        });
    }

    // Whatever is still on its way is dropped: the next answer comes from the next ask.
    void drop() { ++*generation_; }

  private:
    std::shared_ptr<uint64_t> generation_ = std::make_shared<uint64_t>(0);
};

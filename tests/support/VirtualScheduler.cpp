#include "VirtualScheduler.h"

#include <algorithm>

Scheduler::TimerId VirtualScheduler::add(Duration deadline, Entry entry) {
    const TimerId id = nextId_++;
    queue_.emplace(std::make_tuple(deadline, id), std::move(entry));
    return id;
}

Scheduler::TimerId VirtualScheduler::after(Duration delay, std::function<void()> task) {
    return add(now_ + std::max(delay, Duration(0)), {delay, false, std::move(task)});
}

Scheduler::TimerId VirtualScheduler::every(Duration interval, std::function<void()> task) {
    interval = std::max(interval, Duration(1));
    return add(now_ + interval, {interval, true, std::move(task)});
}

void VirtualScheduler::cancel(TimerId id) {
    std::erase_if(queue_, [id](const auto& item) { return std::get<1>(item.first) == id; });
}

void VirtualScheduler::advance(Duration by) {
    const Duration target = now_ + std::max(by, Duration(0));
    while (!queue_.empty() && std::get<0>(queue_.begin()->first) <= target) {
        auto node = queue_.extract(queue_.begin());
        const auto [deadline, id] = node.key();
        now_ = deadline;
        Entry& entry = node.mapped();
        std::function<void()> task = entry.task;
        if (entry.repeats)
            queue_.emplace(std::make_tuple(deadline + entry.interval, id), std::move(entry));
        task();
    }
    now_ = target;
}

#include "dispatch/task_pool.hpp"

#include <utility>

namespace zuv::dispatch {

TaskPool::TaskPool(std::size_t threads) {
    workers_.reserve(threads == 0 ? 1 : threads);
    for (std::size_t i = 0; i < workers_.capacity(); ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

TaskPool::~TaskPool() {
    std::deque<std::pair<std::uint64_t, Task>> unstarted;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        unstarted.swap(queue_);
    }
    wake_.notify_all();
    workers_.clear(); // joins
    // `unstarted` goes out of scope here, after the workers: its tasks never run.
}

void TaskPool::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return; // dropped: see the destructor
        }
        queue_.emplace_back(++posted_, std::move(task));
    }
    wake_.notify_one();
}

void TaskPool::work() {
    for (;;) {
        std::pair<std::uint64_t, Task> next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        next.second(next.first);
    }
}

} // namespace zuv::dispatch

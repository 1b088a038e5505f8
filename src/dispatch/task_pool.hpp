#pragma once
// The fixed pool of worker threads on which task commands run. Tasks start in the order they
// were posted and finish in whatever order their work takes.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zuv::dispatch {

class TaskPool {
public:
    // A task receives its number: 1 for the first posted, counting up.
    using Task = std::move_only_function<void(std::uint64_t number)>;

    static constexpr std::size_t default_threads = 32;

    explicit TaskPool(std::size_t threads = default_threads);
    // Lets the running tasks finish and drops the ones that have not started (dropping a task
    // drops what it captured, so a captured responder rejects its call).
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Queues a task; it runs as soon as a thread is free. Safe from any thread.
    void post(Task task);

    std::size_t threads() const { return workers_.size(); }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::uint64_t, Task>> queue_;
    std::uint64_t posted_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

} // namespace zuv::dispatch

#pragma once
// The fixed pool of worker threads on which task commands run. Tasks start in the order they
// were posted and finish in whatever order their work takes. A task goes to the thread that
// became idle last, so that calls one after another keep to one thread (its stack and its
// allocator arena stay warm, and the other threads' are never touched).

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace zuv::dispatch {

class TaskPool {
public:
    // A task receives its number: 1 for the first posted, counting up.
    using Task = std::move_only_function<void(std::uint64_t number)>;

    static constexpr std::size_t default_threads = 32;

    // `on_idle`, when given, runs on a pool thread each time the last running task ends with
    // none queued (the dispatcher gives the allocator's free memory back there).
    explicit TaskPool(std::size_t threads = default_threads,
                      std::function<void()> on_idle = nullptr);
    // Lets the running tasks finish and drops the ones that have not started (dropping a task
    // drops what it captured, so a captured responder rejects its call).
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Queues a task; it runs as soon as a thread is free. Safe from any thread.
    void post(Task task);

    std::size_t threads() const { return workers_.size(); }

private:
    using Numbered = std::pair<std::uint64_t, Task>;

    struct Worker {
        std::condition_variable wake;
        std::optional<Numbered> handed; // given to this thread while it was idle
        std::thread thread;
    };

    void work(Worker& self);

    std::mutex mutex_;
    std::deque<Numbered> queue_; // only while no thread is idle
    std::vector<Worker*> idle_;  // the last to become idle at the back
    std::uint64_t posted_ = 0;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::function<void()> on_idle_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace zuv::dispatch

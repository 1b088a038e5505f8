#include "dispatch/task_pool.hpp"

namespace zuv::dispatch {

TaskPool::TaskPool(std::size_t threads, std::function<void()> on_idle)
    : on_idle_(std::move(on_idle)) {
    const std::size_t count = threads == 0 ? 1 : threads;
    workers_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        workers_.push_back(std::make_unique<Worker>());
        idle_.push_back(workers_.back().get());
    }
    for (const auto& worker : workers_) {
        worker->thread = std::thread([this, &self = *worker] { work(self); });
    }
}

TaskPool::~TaskPool() {
    std::deque<Numbered> unstarted;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        unstarted.swap(queue_);
    }
    for (const auto& worker : workers_) {
        worker->wake.notify_one();
    }
    for (const auto& worker : workers_) {
        worker->thread.join();
    }
    // `unstarted` and the tasks handed to threads that had not woken yet go only now, after
    // the workers: they never run.
}

void TaskPool::post(Task task) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
        return; // dropped: see the destructor
    }
    Numbered numbered(++posted_, std::move(task));
    if (idle_.empty()) {
        queue_.push_back(std::move(numbered));
        return;
    }
    // The queue is empty whenever a thread is idle, so handing over keeps the posting order.
    Worker* worker = idle_.back();
    idle_.pop_back();
    worker->handed = std::move(numbered);
    ++running_;
    worker->wake.notify_one();
}

void TaskPool::work(Worker& self) {
    std::unique_lock lock(mutex_);
    bool listed = true; // as idle: the constructor lists every thread before it starts
    for (;;) {
        Numbered next;
        if (!listed && !queue_.empty()) {
            next = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        } else {
            if (!listed) {
                // Idle first, then the notice: a task posted after it comes to this thread.
                idle_.push_back(&self);
                listed = true;
                if (running_ == 0 && on_idle_) {
                    lock.unlock();
                    on_idle_();
                    lock.lock();
                }
            }
            self.wake.wait(lock, [&] { return stopping_ || self.handed.has_value(); });
            if (stopping_) {
                return;
            }
            next = std::move(*self.handed);
            self.handed.reset();
            listed = false; // post() took this thread off the idle list
        }
        lock.unlock();
        next.second(next.first);
        next.second = nullptr; // what the task captured goes before the pool may idle
        lock.lock();
        --running_;
    }
}

} // namespace zuv::dispatch

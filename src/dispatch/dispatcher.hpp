#pragma once
// The dispatcher: the shell's invoke handler. It matches a call's name against the command
// table, runs a window-thread command at once and moves a task command, arguments and
// responder, onto the task pool; arguments are decoded where the body runs. A name outside the
// table, or a command whose body is not bound, is left to the shell ("not found").

#include <atomic>
#include <cstddef>
#include <functional>

#include "dispatch/command_bindings.hpp"
#include "dispatch/task_pool.hpp"
#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

namespace zuv::dispatch {

class Dispatcher {
public:
    // The handle must outlive the dispatcher. Destroying the dispatcher waits for the tasks
    // that run and drops those that have not started (their calls are rejected).
    // `on_pool_idle` runs each time the task pool goes idle (see TaskPool).
    Dispatcher(shell::AppHandle& app, CommandBindings bindings,
               std::size_t threads = TaskPool::default_threads,
               std::function<void()> on_pool_idle = nullptr);
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // True when the call was taken: it is then answered (window-thread commands before this
    // returns). False leaves the call untouched.
    bool handle(shell::InvokeCall& call);

    // handle() as the shell's handler; valid while the dispatcher lives.
    shell::InvokeHandler handler() {
        return [this](shell::InvokeCall& call) { return handle(call); };
    }

private:
    shell::AppHandle& app_;
    CommandBindings bindings_;
    std::atomic<bool> first_call_seen_{false}; // for the start-up marks of test builds
    TaskPool pool_;                            // last: its threads end before the bindings go
};

} // namespace zuv::dispatch

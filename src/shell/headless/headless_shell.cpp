/*
 * Records what the application does to its shell and plays the page's side of a call. One mutex
 * guards all the state; emit() and invoke() copy the callback under it and run it unlocked, so a
 * callback may use the shell again without deadlock. The getters return copies, which later events
 * do not change.
 */
#include "shell/headless/headless_shell.hpp"

#include <memory>
#include <utility>

namespace zuv::shell {

void HeadlessShell::set_invoke_handler(InvokeHandler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void HeadlessShell::set_event_listener(EventListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void HeadlessShell::emit(std::string_view window, std::string_view event,
                         const json::RawValue& payload) {
    EmittedEvent emitted{std::string(window), std::string(event), payload};
    EventListener listener;
    {
        std::lock_guard lock(mutex_);
        events_.push_back(emitted);
        listener = listener_;
    }
    if (listener) {
        listener(emitted);
    }
}

void HeadlessShell::exit(int status) {
    std::lock_guard lock(mutex_);
    // The first status stays: exit(1) followed by exit(0) leaves 1.
    if (!exit_status_) {
        exit_status_ = status;
    }
}

PageWindows& HeadlessShell::page_windows() {
    std::lock_guard lock(mutex_);
    // The reference is used after the lock is released, so the set must not be replaced while a
    // caller still holds it.
    return page_windows_ ? *page_windows_ : AppHandle::page_windows();
}

void HeadlessShell::set_page_windows(std::shared_ptr<PageWindows> windows) {
    std::lock_guard lock(mutex_);
    page_windows_ = std::move(windows);
}

void HeadlessShell::restart(RestartRequest request) {
    std::lock_guard lock(mutex_);
    restarts_.push_back(std::move(request));
}

std::vector<RestartRequest> HeadlessShell::restarts() const {
    std::lock_guard lock(mutex_);
    return restarts_;
}

std::future<Answer> HeadlessShell::invoke(std::string command, InvokeBody body,
                                          std::string window) {
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    InvokeCall call{
        .command = std::move(command),
        .body = std::move(body),
        .window = std::move(window),
        .responder = Responder([promise](bool ok, std::string text) {
            promise->set_value(Answer{ok, std::move(text)});
        }),
    };
    InvokeHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = handler_;
    }
    // If the handler returns true but leaves the responder unanswered in the call, its destructor
    // rejects on return, so the future still completes.
    if (!handler || !handler(call)) {
        call.responder.reject(command_not_found_text(call.command));
    }
    return answer;
}

std::vector<EmittedEvent> HeadlessShell::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::optional<int> HeadlessShell::exit_status() const {
    std::lock_guard lock(mutex_);
    return exit_status_;
}

} // namespace zuv::shell

#pragma once
// The shell without GTK: the backend of the tests and zuv-invoke. It has no windows (window()
// is always null; page windows only when a test gives it a scripted set of them), records every
// emitted event with the label it was sent to, and hands calls to the same invoke handler as the
// desktop shell, answering them through a future. Answers and payloads are kept as the texts a
// page would receive.

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "json/raw_value.hpp"
#include "shell/app_handle.hpp"
#include "shell/invoke.hpp"

namespace zuv::shell {

struct EmittedEvent {
    std::string window;
    std::string event;
    json::RawValue payload;
};

// How a call was answered: resolved with a value (ok) or rejected with one, as compact JSON.
struct Answer {
    bool ok = false;
    std::string text;

    // The text read back as a generic value (whose objects are sorted by key), for a look at
    // single members.
    nlohmann::json value() const { return nlohmann::json::parse(text); }

    bool operator==(const Answer&) const = default;
};

class HeadlessShell final : public AppHandle {
public:
    using EventListener = std::function<void(const EmittedEvent&)>;

    HeadlessShell() = default;

    // The dispatcher; without one every call is rejected as not found.
    void set_invoke_handler(InvokeHandler handler);
    // Called for every event, on the emitting thread, after it is recorded.
    void set_event_listener(EventListener listener);

    void emit(std::string_view window, std::string_view event,
              const json::RawValue& payload) override;
    Window* window(std::string_view) override { return nullptr; }
    // Records the status; the owner of the shell decides when to stop.
    void exit(int status) override;
    // Records the request: the tests see what would be started, and live on.
    void restart(RestartRequest request) override;

    // The page windows given with set_page_windows, else none that can open.
    PageWindows& page_windows() override;
    // Before the first call that may open one.
    void set_page_windows(std::shared_ptr<PageWindows> windows);

    // Makes one call as a page of `window` would. The handler runs on this thread (the
    // headless window thread); the answer may come from any thread.
    std::future<Answer> invoke(std::string command, InvokeBody body,
                               std::string window = std::string(main_window_label));

    std::vector<EmittedEvent> events() const;
    std::optional<int> exit_status() const;
    std::vector<RestartRequest> restarts() const;

private:
    mutable std::mutex mutex_;
    InvokeHandler handler_;
    EventListener listener_;
    std::vector<EmittedEvent> events_;
    std::optional<int> exit_status_;
    std::shared_ptr<PageWindows> page_windows_;
    std::vector<RestartRequest> restarts_;
};

} // namespace zuv::shell

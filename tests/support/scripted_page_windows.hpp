#pragma once
// Page windows without a display, for the headless shell: each operation is carried out at once
// on the calling thread and written to a log, and the test plays the pages' part: it follows
// links and redirects (the navigation handler judges each), asks for pop-ups, closes a window as
// a user would, puts cookies in a window's store as the site would, holds the store's answers
// back, or makes the next cookie or navigation request fail.
//
//   auto windows = std::make_shared<ScriptedPageWindows>();
//   app.shell().set_page_windows(windows);
//   ... site_flow_open ...
//   windows->follow("site-flow", site.origin() + "/panel.html?desktop=giris");
//   windows->log(); // {"open site-flow about:blank", "cookie zuv_session=…", "navigate …", …}

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/page_windows.hpp"

namespace zuv::testing {

class ScriptedPageWindows final : public shell::PageWindows {
public:
    struct State {
        shell::PageWindowId id = 0;
        std::string label;
        std::string title;
        std::string owner_label;
        shell::Size inner_size;
        shell::Size minimum_inner_size;
        std::optional<std::string> page = {}; // the URL loaded last; none before the first
        std::vector<shell::PageCookie> cookies = {};
        bool destroyed = false;
    };

    std::future<std::expected<shell::PageWindowId, std::string>>
    open(shell::PageWindowSpec spec) override {
        shell::PageWindowId id = 0;
        {
            std::lock_guard lock(mutex_);
            note("open " + spec.label + " " + spec.first_url);
            if (live_locked(spec.label) != nullptr) {
                return shell::answered<std::expected<shell::PageWindowId, std::string>>(
                    std::unexpected("a window labelled " + spec.label + " exists"));
            }
            id = next_id_++;
            windows_[id] = Entry{State{.id = id,
                                       .label = spec.label,
                                       .title = spec.title,
                                       .owner_label = spec.owner_label,
                                       .inner_size = spec.inner_size,
                                       .minimum_inner_size = spec.minimum_inner_size},
                                 spec.handlers};
        }
        load(id, spec.first_url);
        return shell::answered<std::expected<shell::PageWindowId, std::string>>(id);
    }

    std::future<std::optional<shell::PageWindowId>> find(std::string label) override {
        std::lock_guard lock(mutex_);
        const Entry* entry = live_locked(label);
        return shell::answered<std::optional<shell::PageWindowId>>(
            entry != nullptr ? std::optional(entry->state.id) : std::nullopt);
    }

    std::future<bool> destroy(shell::PageWindowId id) override {
        {
            std::lock_guard lock(mutex_);
            note("destroy " + std::to_string(id));
        }
        return shell::answered(end_window(id));
    }

    std::future<std::expected<void, std::string>> set_cookie(shell::PageWindowId id,
                                                             shell::PageCookie cookie) override {
        std::lock_guard lock(mutex_);
        note("cookie " + cookie.name + "=" + cookie.value + " domain=" + cookie.domain +
             " path=" + cookie.path + (cookie.secure ? " secure" : "") +
             (cookie.http_only ? " httponly" : "") +
             (cookie.same_site == shell::SameSite::lax ? " lax" : ""));
        Entry* entry = live_locked(id);
        if (entry == nullptr) {
            return failed("No such window.");
        }
        if (cookie_failure_) {
            return failed(*std::exchange(cookie_failure_, std::nullopt));
        }
        entry->state.cookies.push_back(std::move(cookie));
        return shell::answered<std::expected<void, std::string>>({});
    }

    // The name and value of every cookie in the window's store, in the order they came; held
    // while hold_cookie_reads() is in force.
    std::future<std::expected<std::vector<shell::CookieValue>, std::string>>
    cookies(shell::PageWindowId id, std::string url) override {
        using Result = std::expected<std::vector<shell::CookieValue>, std::string>;
        std::unique_lock lock(mutex_);
        note("cookies " + url);
        ++cookie_reads_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !reads_held_; });
        const Entry* entry = find_locked(id);
        if (entry == nullptr || entry->state.destroyed) {
            return shell::answered<Result>(std::unexpected("No such window."));
        }
        std::vector<shell::CookieValue> values;
        for (const shell::PageCookie& cookie : entry->state.cookies) {
            values.push_back({cookie.name, cookie.value});
        }
        return shell::answered<Result>(std::move(values));
    }

    std::future<std::expected<void, std::string>> navigate(shell::PageWindowId id,
                                                           std::string url) override {
        {
            std::lock_guard lock(mutex_);
            note("navigate " + url);
            if (live_locked(id) == nullptr) {
                return failed("No such window.");
            }
            if (navigation_failure_) {
                return failed(*std::exchange(navigation_failure_, std::nullopt));
            }
        }
        load(id, url);
        return shell::answered<std::expected<void, std::string>>({});
    }

    // The page of the window labelled so asks to go to this URL (a link, a redirect): whether the
    // navigation handler let it load. False too when there is no such window.
    bool follow(const std::string& label, const std::string& url) {
        std::optional<shell::PageWindowId> id;
        {
            std::lock_guard lock(mutex_);
            if (const Entry* entry = live_locked(label)) {
                id = entry->state.id;
            }
        }
        return id && load(*id, url);
    }

    // The page asks for a window of its own.
    void request_popup(const std::string& label, const std::string& url) {
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard lock(mutex_);
            if (const Entry* entry = live_locked(label)) {
                handler = entry->handlers.new_window;
            }
        }
        if (handler) {
            handler(url);
        }
    }

    // The user closes the window: a close request, then its destruction.
    void close_by_user(const std::string& label) {
        std::optional<shell::PageWindowId> id;
        std::function<void(shell::PageWindowEvent)> handler;
        {
            std::lock_guard lock(mutex_);
            if (const Entry* entry = live_locked(label)) {
                id = entry->state.id;
                handler = entry->handlers.window_event;
            }
        }
        if (!id) {
            return;
        }
        if (handler) {
            handler(shell::PageWindowEvent::close_requested);
        }
        end_window(*id);
    }

    // A cookie the site set in the window's store (by a reply the window loaded).
    void add_site_cookie(const std::string& label, const std::string& name,
                         const std::string& value) {
        std::lock_guard lock(mutex_);
        if (Entry* entry = live_locked(label)) {
            entry->state.cookies.push_back(
                {.name = name, .value = value, .domain = {}, .path = "/"});
        }
    }

    void fail_next_cookie(std::string text) {
        std::lock_guard lock(mutex_);
        cookie_failure_ = std::move(text);
    }
    void fail_next_navigation(std::string text) {
        std::lock_guard lock(mutex_);
        navigation_failure_ = std::move(text);
    }

    // Cookie reads wait until release_cookie_reads().
    void hold_cookie_reads() {
        std::lock_guard lock(mutex_);
        reads_held_ = true;
    }
    void release_cookie_reads() {
        {
            std::lock_guard lock(mutex_);
            reads_held_ = false;
        }
        changed_.notify_all();
    }
    // Waits until this many cookie reads have been asked for, or the limit passes.
    bool wait_for_cookie_reads(int count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return cookie_reads_ >= count; });
    }

    std::vector<std::string> log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    // The window of this label that exists now.
    std::optional<State> window(const std::string& label) const {
        std::lock_guard lock(mutex_);
        for (const auto& [id, entry] : windows_) {
            if (entry.state.label == label && !entry.state.destroyed) {
                return entry.state;
            }
        }
        return std::nullopt;
    }
    // Every window ever opened, the destroyed ones included, by id.
    std::vector<State> all_windows() const {
        std::lock_guard lock(mutex_);
        std::vector<State> states;
        for (const auto& [id, entry] : windows_) {
            states.push_back(entry.state);
        }
        return states;
    }

private:
    struct Entry {
        State state;
        shell::PageWindowHandlers handlers;
    };

    static std::future<std::expected<void, std::string>> failed(std::string text) {
        return shell::answered<std::expected<void, std::string>>(std::unexpected(std::move(text)));
    }

    void note(std::string line) { log_.push_back(std::move(line)); }

    Entry* find_locked(shell::PageWindowId id) {
        const auto found = windows_.find(id);
        return found == windows_.end() ? nullptr : &found->second;
    }
    Entry* live_locked(shell::PageWindowId id) {
        Entry* entry = find_locked(id);
        return entry != nullptr && !entry->state.destroyed ? entry : nullptr;
    }
    Entry* live_locked(const std::string& label) {
        for (auto& [id, entry] : windows_) {
            if (entry.state.label == label && !entry.state.destroyed) {
                return &entry;
            }
        }
        return nullptr;
    }

    // The navigation handler judges the URL; an allowed page loads and retitles the window.
    bool load(shell::PageWindowId id, const std::string& url) {
        shell::PageWindowHandlers handlers;
        {
            std::lock_guard lock(mutex_);
            const Entry* entry = live_locked(id);
            if (entry == nullptr) {
                return false;
            }
            handlers = entry->handlers;
        }
        if (!handlers.navigation || !handlers.navigation(url)) {
            return false;
        }
        const std::string title = handlers.page_title ? handlers.page_title(url) : std::string();
        std::lock_guard lock(mutex_);
        if (Entry* entry = live_locked(id)) {
            entry->state.page = url;
            entry->state.title = title;
        }
        return true;
    }

    // Whoever destroys the window first tells its handler; false when it was gone already.
    bool end_window(shell::PageWindowId id) {
        std::function<void(shell::PageWindowEvent)> handler;
        {
            std::lock_guard lock(mutex_);
            Entry* entry = live_locked(id);
            if (entry == nullptr) {
                return false;
            }
            entry->state.destroyed = true;
            handler = entry->handlers.window_event;
        }
        if (handler) {
            handler(shell::PageWindowEvent::destroyed);
        }
        return true;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<shell::PageWindowId, Entry> windows_;
    shell::PageWindowId next_id_ = 1;
    std::vector<std::string> log_;
    std::optional<std::string> cookie_failure_;
    std::optional<std::string> navigation_failure_;
    bool reads_held_ = false;
    int cookie_reads_ = 0;
};

} // namespace zuv::testing

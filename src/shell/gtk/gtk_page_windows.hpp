#pragma once
// The page windows of the GTK shell: every operation is posted to the window thread and joins
// one queue there, which runs them one at a time in the order they were asked; one that waits
// for a web view's cookie store holds the queue until the store has answered.

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <gtk/gtk.h>

#include "shell/gtk/page_window.hpp"
#include "shell/page_windows.hpp"

namespace zuv::shell::gtk {

class GtkPageWindows final : public PageWindows {
public:
    // `owner_window` finds the GTK window of one of the shell's own windows by label (window
    // thread), or null.
    explicit GtkPageWindows(std::function<GtkWindow*(std::string_view label)> owner_window);
    ~GtkPageWindows() override;
    GtkPageWindows(const GtkPageWindows&) = delete;
    GtkPageWindows& operator=(const GtkPageWindows&) = delete;

    std::future<std::expected<PageWindowId, std::string>> open(PageWindowSpec spec) override;
    std::future<std::optional<PageWindowId>> find(std::string label) override;
    std::future<bool> destroy(PageWindowId window) override;
    std::future<std::expected<void, std::string>> set_cookie(PageWindowId window,
                                                             PageCookie cookie) override;
    std::future<std::expected<std::vector<CookieValue>, std::string>>
    cookies(PageWindowId window, std::string url) override;
    std::future<std::expected<void, std::string>> navigate(PageWindowId window,
                                                           std::string url) override;

    // Window thread: destroys every page window, as the program ends.
    void close_all();

private:
    // One operation on the window thread; it calls `done` when the next may start.
    using Step = std::function<void(std::function<void()> done)>;

    void post(Step step);
    static gboolean on_posted(gpointer data);
    void run_next();
    // The window of this id while it exists (window thread).
    PageWindow* live(PageWindowId id);
    void reap();

    std::function<GtkWindow*(std::string_view)> owner_window_;
    // Window thread only.
    std::deque<Step> queue_;
    bool running_ = false;
    std::vector<std::unique_ptr<PageWindow>> windows_;
    PageWindowId next_id_ = 1;
};

} // namespace zuv::shell::gtk

/*
 * Turns calls from other threads into steps on the window thread and returns a future for each. An
 * operation shares a promise with its step and posts it; an idle callback queues the step, and the
 * queue runs it when the one before is done. A step sets its answer and then calls `done`; a
 * cookie step hands `done` to the engine's callback, which holds the queue until then. Waiting for
 * a future on the window thread would block it for good, since the step that answers has to run
 * there.
 */
#include "shell/gtk/gtk_page_windows.hpp"

#include <algorithm>
#include <utility>

#include "platform/glib_user_data.hpp"

namespace zuv::shell::gtk {
namespace {

constexpr char no_such_window_text[] = "No such window.";

// Shared because a step is a std::function, which must be copyable, while a promise can only be
// moved.
template <class T>
using Answer = std::shared_ptr<std::promise<T>>;

template <class T>
Answer<T> new_answer() {
    return std::make_shared<std::promise<T>>();
}

SoupSameSitePolicy soup_same_site(SameSite same_site) {
    switch (same_site) {
    case SameSite::lax:
        return SOUP_SAME_SITE_POLICY_LAX;
    case SameSite::strict:
        return SOUP_SAME_SITE_POLICY_STRICT;
    case SameSite::none:
        return SOUP_SAME_SITE_POLICY_NONE;
    }
    // Reached only by a value outside the enumeration.
    return SOUP_SAME_SITE_POLICY_LAX;
}

// What an asynchronous call of the cookie manager answers into, and the step it holds.
template <class T>
struct CookieCall {
    WebKitCookieManager* manager;
    Answer<T> answer;
    // Has to be called on success and on failure alike, or the queue stands still.
    std::function<void()> done;
};

// Takes the error over and frees it; the message is copied into the result before that happens.
std::string error_text(GError* raw) {
    const platform::GErrorPtr error(raw);
    return error ? error->message : "unknown error";
}

} // namespace

// What an idle source owns until it has run. The step's type is written out because the class
// keeps its own alias private.
struct PostedStep {
    // A plain pointer, so the GtkPageWindows must outlive the steps posted to it.
    GtkPageWindows* windows;
    std::function<void(std::function<void()>)> step;
};

GtkPageWindows::GtkPageWindows(std::function<GtkWindow*(std::string_view)> owner_window)
    : owner_window_(std::move(owner_window)) {}

GtkPageWindows::~GtkPageWindows() {
    close_all();
}

void GtkPageWindows::close_all() {
    for (const auto& window : windows_) {
        window->destroy();
    }
    windows_.clear();
}

// Idle sources of one priority run in the order they were added, also from other threads.
void GtkPageWindows::post(Step step) {
    const auto [data, destroy] =
        platform::give_user_data(std::make_unique<PostedStep>(PostedStep{this, std::move(step)}));
    // The default priority puts steps ahead of GTK's redraws and ordinary idle work. GLib calls
    // `destroy` once the source is removed.
    g_idle_add_full(G_PRIORITY_DEFAULT, &GtkPageWindows::on_posted, data, destroy);
}

gboolean GtkPageWindows::on_posted(gpointer data) {
    auto& posted = *static_cast<PostedStep*>(data);
    // The step moves into the queue, since the source and its data go away after this call.
    posted.windows->queue_.push_back(std::move(posted.step));
    posted.windows->run_next();
    return G_SOURCE_REMOVE;
}

// Runs steps until one has to wait. Take open, set_cookie and find in the queue: open calls `done`
// within its own body, so the loop goes on; set_cookie returns with `done` still to come, so
// `running_` stays true and the loop ends. When the cookie callback calls `done`, that clears
// `running_` and starts find.
void GtkPageWindows::run_next() {
    // `running_` also stops a call that comes in while a step is still in its body, for example
    // from a nested main loop.
    while (!running_ && !queue_.empty()) {
        Step step = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Whether the step is still running its own body, and whether it was done by then.
        auto inside = std::make_shared<bool>(true);
        auto done_inside = std::make_shared<bool>(false);
        // A `done` from inside the body just leaves a mark, so a long row of quick steps runs in
        // this loop and does not deepen the stack. Both flags are shared because `done` may
        // outlive this round.
        step([this, inside, done_inside] {
            if (*inside) {
                *done_inside = true;
                return;
            }
            // Done from a callback, later: the queue starts again from here.
            running_ = false;
            reap();
            run_next();
        });
        *inside = false;
        if (*done_inside) {
            running_ = false;
        }
        // Windows are removed here, after the step has returned, and not while it may be walking
        // the list.
        reap();
    }
}

// A destroyed window can stay in the list until the next reap, so it is treated as missing here.
PageWindow* GtkPageWindows::live(PageWindowId id) {
    const auto found = std::ranges::find_if(
        windows_, [&](const auto& window) { return window->id() == id && !window->destroyed(); });
    return found == windows_.end() ? nullptr : found->get();
}

// Windows the user closed, or that were destroyed, hold their handlers until here.
void GtkPageWindows::reap() {
    std::erase_if(windows_, [](const auto& window) { return window->destroyed(); });
}

std::future<std::expected<PageWindowId, std::string>> GtkPageWindows::open(PageWindowSpec spec) {
    auto answer = new_answer<std::expected<PageWindowId, std::string>>();
    post([this, answer, spec = std::move(spec)](std::function<void()> done) mutable {
        // A label is free again as soon as its window is destroyed, even before that window has
        // left the list.
        const bool taken = std::ranges::any_of(windows_, [&](const auto& window) {
            return window->label() == spec.label && !window->destroyed();
        });
        if (taken) {
            answer->set_value(std::unexpected("a window labelled " + spec.label + " exists"));
            done();
            return;
        }
        // Looked up when the step runs, as the owner may be looked for on the window thread only.
        GtkWindow* owner = spec.owner_label.empty() ? nullptr : owner_window_(spec.owner_label);
        // Ids count up from 1 and are not given out again, so an old id cannot reach a newer
        // window.
        const PageWindowId id = next_id_++;
        windows_.push_back(std::make_unique<PageWindow>(id, std::move(spec), owner));
        answer->set_value(id);
        done();
    });
    return answer->get_future();
}

std::future<std::optional<PageWindowId>> GtkPageWindows::find(std::string label) {
    auto answer = new_answer<std::optional<PageWindowId>>();
    post([this, answer, label = std::move(label)](std::function<void()> done) {
        std::optional<PageWindowId> found;
        for (const auto& window : windows_) {
            if (window->label() == label && !window->destroyed()) {
                // The search need not stop here: open refuses a label in use, so at most one live
                // window matches.
                found = window->id();
            }
        }
        answer->set_value(found);
        done();
    });
    return answer->get_future();
}

std::future<bool> GtkPageWindows::destroy(PageWindowId id) {
    auto answer = new_answer<bool>();
    post([this, answer, id](std::function<void()> done) {
        PageWindow* window = live(id);
        if (window != nullptr) {
            window->destroy();
        }
        // True when this call found a live window, false for an unknown id or one destroyed
        // before. The object itself goes in the reap after this step.
        answer->set_value(window != nullptr);
        done();
    });
    return answer->get_future();
}

std::future<std::expected<void, std::string>> GtkPageWindows::set_cookie(PageWindowId id,
                                                                         PageCookie cookie) {
    using Result = std::expected<void, std::string>;
    auto answer = new_answer<Result>();
    post([this, answer, id, cookie = std::move(cookie)](std::function<void()> done) {
        PageWindow* window = live(id);
        if (window == nullptr) {
            answer->set_value(std::unexpected(no_such_window_text));
            done();
            return;
        }
        // No expiry: a cookie for the view's session.
        SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(),
                                           cookie.domain.c_str(), cookie.path.c_str(), -1);
        soup_cookie_set_secure(soup, cookie.secure ? TRUE : FALSE);
        soup_cookie_set_http_only(soup, cookie.http_only ? TRUE : FALSE);
        soup_cookie_set_same_site_policy(soup, soup_same_site(cookie.same_site));
        WebKitCookieManager* manager = window->cookie_manager();
        // The engine's callback is a plain C function without captures, so what it needs to finish
        // the step travels in this object.
        auto call = std::make_unique<CookieCall<Result>>(
            CookieCall<Result>{manager, answer, std::move(done)});
        webkit_cookie_manager_add_cookie(
            manager, soup, nullptr,
            +[](GObject*, GAsyncResult* result, gpointer data) {
                const auto pending = platform::take_user_data<CookieCall<Result>>(data);
                GError* error = nullptr;
                if (webkit_cookie_manager_add_cookie_finish(pending->manager, result, &error)) {
                    pending->answer->set_value({});
                } else {
                    pending->answer->set_value(std::unexpected(error_text(error)));
                }
                // Comes after the answer, because it may run the next steps before it returns.
                pending->done();
            },
            platform::give_to_one_shot(std::move(call)));
        // The call above does not take the cookie over, so it is freed here.
        soup_cookie_free(soup);
    });
    return answer->get_future();
}

std::future<std::expected<std::vector<CookieValue>, std::string>>
GtkPageWindows::cookies(PageWindowId id, std::string url) {
    using Result = std::expected<std::vector<CookieValue>, std::string>;
    auto answer = new_answer<Result>();
    post([this, answer, id, url = std::move(url)](std::function<void()> done) {
        PageWindow* window = live(id);
        if (window == nullptr) {
            answer->set_value(std::unexpected(no_such_window_text));
            done();
            return;
        }
        WebKitCookieManager* manager = window->cookie_manager();
        auto call = std::make_unique<CookieCall<Result>>(
            CookieCall<Result>{manager, answer, std::move(done)});
        webkit_cookie_manager_get_cookies(
            manager, url.c_str(), nullptr,
            +[](GObject*, GAsyncResult* result, gpointer data) {
                const auto pending = platform::take_user_data<CookieCall<Result>>(data);
                GError* error = nullptr;
                GList* list =
                    webkit_cookie_manager_get_cookies_finish(pending->manager, result, &error);
                // The error alone tells a failure: an empty GList is null, so a null list may
                // simply mean that there are no cookies for this address.
                if (error != nullptr) {
                    pending->answer->set_value(std::unexpected(error_text(error)));
                } else {
                    std::vector<CookieValue> found;
                    for (GList* item = list; item != nullptr; item = item->next) {
                        auto* cookie = static_cast<SoupCookie*>(item->data);
                        // The getters lend strings that belong to the cookie, and the cookies are
                        // freed right after the loop.
                        found.push_back(
                            {soup_cookie_get_name(cookie), soup_cookie_get_value(cookie)});
                    }
                    g_list_free_full(list, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
                    pending->answer->set_value(std::move(found));
                }
                pending->done();
            },
            platform::give_to_one_shot(std::move(call)));
    });
    return answer->get_future();
}

std::future<std::expected<void, std::string>> GtkPageWindows::navigate(PageWindowId id,
                                                                       std::string url) {
    auto answer = new_answer<std::expected<void, std::string>>();
    post([this, answer, id, url = std::move(url)](std::function<void()> done) {
        PageWindow* window = live(id);
        // A window can be live and have no view; the caller gets the same answer as for a missing
        // one.
        if (window == nullptr || window->view() == nullptr) {
            answer->set_value(std::unexpected(no_such_window_text));
        } else {
            // This only starts the load, so the answer says that the window was there and not that
            // the page arrived.
            webkit_web_view_load_uri(window->view(), url.c_str());
            answer->set_value({});
        }
        done();
    });
    return answer->get_future();
}

} // namespace zuv::shell::gtk

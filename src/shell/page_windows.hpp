#pragma once
// The second kind of window: a window that shows pages from the network (the site's sign-in,
// payment and site pages) beside the application's own. Such a window has no bridge script, no
// message handler and no application scheme, so no page in it can reach a command, and its
// cookies and storage are its own and live in memory only.
//
// Every operation may be asked from any thread. The shell carries them out on the window
// thread, one after the other in the order they were asked (an operation that waits for the
// web view's cookie store holds the next until it is done), and answers through the future.
// The window thread itself never waits for one of these futures: handlers run there.

#include <cstdint>
#include <expected>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "shell/window_geometry.hpp"

namespace zuv::shell {

// One opened page window; never given to another window of the same process.
using PageWindowId = std::uint64_t;

enum class PageWindowEvent : std::uint8_t {
    close_requested, // the user asked to close it; never refused: it is destroyed next
    destroyed,       // gone, whoever destroyed it
};

// Called on the window thread for as long as the window lives.
struct PageWindowHandlers {
    // Whether the view may load this URL: every navigation (the first page, redirects, links,
    // scripted ones; a sub-frame's as well, which WebKitGTK hands over in the same way). False
    // cancels it, and the view stays on the page it showed.
    std::function<bool(const std::string& url)> navigation;
    // A page asked for a new window (a script, a link with a target): the shell opens nothing.
    std::function<void(const std::string& url)> new_window;
    // The window's title once a page of this URL starts or finishes loading.
    std::function<std::string(const std::string& url)> page_title;
    std::function<void(PageWindowEvent event)> window_event;
};
// Downloads need no handler: a page window refuses every one, and nothing is saved.

struct PageWindowSpec {
    std::string label;
    std::string first_url;
    std::string title;
    Size inner_size;
    Size minimum_inner_size;
    // Made transient for (owned by) the window of this label when that window exists.
    std::string owner_label;
    PageWindowHandlers handlers;
};

enum class SameSite : std::uint8_t { lax, strict, none };

// A cookie for a window's store. It carries no expiry: the view keeps it for its session.
struct PageCookie {
    std::string name;
    std::string value;
    std::string domain; // without a leading ".": for this host alone
    std::string path;
    bool secure = true;
    bool http_only = true;
    SameSite same_site = SameSite::lax;
};

// A cookie as the window's store answers it, the value as stored.
struct CookieValue {
    std::string name;
    std::string value;
    bool operator==(const CookieValue&) const = default;
};

class PageWindows {
public:
    virtual ~PageWindows() = default;

    // Builds the window and shows it on its first page. Fails with the shell's text, also while
    // a window of the same label exists.
    [[nodiscard]] virtual std::future<std::expected<PageWindowId, std::string>>
    open(PageWindowSpec spec) = 0;
    // The page window of this label that exists now, if any.
    [[nodiscard]] virtual std::future<std::optional<PageWindowId>> find(std::string label) = 0;
    // Destroys the window (no close request comes first): true once it is gone, its handler
    // having heard `destroyed`, and its label free; false when it did not exist.
    [[nodiscard]] virtual std::future<bool> destroy(PageWindowId window) = 0;
    // Adds the cookie to the window's store.
    [[nodiscard]] virtual std::future<std::expected<void, std::string>>
    set_cookie(PageWindowId window, PageCookie cookie) = 0;
    // The cookies of the window's store that apply to this URL, in the store's order.
    [[nodiscard]] virtual std::future<std::expected<std::vector<CookieValue>, std::string>>
    cookies(PageWindowId window, std::string url) = 0;
    // Starts loading this URL in the window (the navigation handler still judges it).
    [[nodiscard]] virtual std::future<std::expected<void, std::string>>
    navigate(PageWindowId window, std::string url) = 0;
};

// A future that is answered already.
template <class T>
std::future<T> answered(T value) {
    std::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future();
}

} // namespace zuv::shell

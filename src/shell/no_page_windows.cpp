/*
 * Answers every page-window request at once, with no window thread and no stored state. Opening
 * fails with one fixed text, a label lookup finds nothing, and calls that take a window id are
 * answered as for a window that does not exist. Each future is ready on return, so waiting on it
 * does not block.
 */
#include "shell/no_page_windows.hpp"

namespace zuv::shell {
namespace {

constexpr char no_windows_text[] = "This shell shows no windows.";
constexpr char no_such_window_text[] = "No such window.";

} // namespace

std::future<std::expected<PageWindowId, std::string>> NoPageWindows::open(PageWindowSpec) {
    return answered<std::expected<PageWindowId, std::string>>(std::unexpected(no_windows_text));
}

std::future<std::optional<PageWindowId>> NoPageWindows::find(std::string) {
    return answered<std::optional<PageWindowId>>(std::nullopt);
}

// False is the interface's answer for a window that did not exist.
std::future<bool> NoPageWindows::destroy(PageWindowId) {
    return answered(false);
}

std::future<std::expected<void, std::string>> NoPageWindows::set_cookie(PageWindowId, PageCookie) {
    return answered<std::expected<void, std::string>>(std::unexpected(no_such_window_text));
}

std::future<std::expected<std::vector<CookieValue>, std::string>>
NoPageWindows::cookies(PageWindowId, std::string) {
    return answered<std::expected<std::vector<CookieValue>, std::string>>(
        std::unexpected(no_such_window_text));
}

std::future<std::expected<void, std::string>> NoPageWindows::navigate(PageWindowId, std::string) {
    return answered<std::expected<void, std::string>>(std::unexpected(no_such_window_text));
}

} // namespace zuv::shell

/*
 * In builds with ZUV_TEST_HOOKS, replaces chosen timer delays in the application's pages. The list
 * of FROM=TO pairs comes from an environment variable, is parsed as a whole or refused as a whole,
 * and becomes a script that wraps the page's timer functions. Other builds get an empty function,
 * so callers need no condition of their own.
 */
#include "shell/gtk/page_waits.hpp"

#ifdef ZUV_TEST_HOOKS
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "base/c_handle.hpp"
#include "config/app_context.hpp"
#endif

namespace zuv::shell::gtk {

#ifdef ZUV_TEST_HOOKS
namespace {

// A delay of the list: a positive count of milliseconds, digits only, below a day.
std::optional<long> read_delay(std::string_view text) {
    constexpr long longest = 24L * 60 * 60 * 1000;
    long value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first non-digit, so "250ms" leaves stop short of end and is refused;
    // "-5" parses but fails the sign check. Exactly 86400000 still passes.
    if (error != std::errc{} || stop != end || value <= 0 || value > longest) {
        return std::nullopt;
    }
    return value;
}

// Put in front of the page's own scripts: the timers look the delay up as they are set.
std::string page_waits_script(const std::map<long, long>& waits) {
    std::string pairs;
    for (const auto& [from, to] : waits) {
        pairs += fmt::format("{}[{}, {}]", pairs.empty() ? "" : ", ", from, to);
    }
    // Doubled braces are fmt's escape for single ones; only the Map's brackets take the pairs, for
    // example "[1000, 10], [5000, 50]". A delay without an entry passes through unchanged.
    return fmt::format(R"js((() => {{
  const waits = new Map([{}]);
  const shortened = (timer) =>
    function (handler, delay, ...rest) {{
      const wait = waits.get(Number(delay));
      return timer.call(this, handler, wait === undefined ? delay : wait, ...rest);
    }};
  window.setTimeout = shortened(window.setTimeout);
  window.setInterval = shortened(window.setInterval);
}})();)js",
                       pairs);
}

} // namespace

std::optional<std::map<long, long>> read_page_waits(std::string_view text) {
    std::map<long, long> waits;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // After "1000=10," the rest is empty and the loop would end as if the list were complete,
        // so a trailing comma is refused here.
        if (comma != std::string_view::npos && text.empty()) {
            return std::nullopt;
        }
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<long> from = read_delay(pair.substr(0, equals));
        const std::optional<long> to = read_delay(pair.substr(equals + 1));
        // emplace does not overwrite, so a repeated FROM refuses the list instead of leaving one
        // of its two values to win.
        if (!from || !to || !waits.emplace(*from, *to).second) {
            return std::nullopt;
        }
    }
    if (waits.empty()) {
        return std::nullopt;
    }
    return waits;
}

void shorten_page_waits(WebKitUserContentManager* content) {
    const char* text = std::getenv("ZUV_TEST_PAGE_WAITS");
    if (text == nullptr) {
        return;
    }
    const std::optional<std::map<long, long>> waits = read_page_waits(text);
    if (!waits) {
        std::fprintf(stderr, "ZUV_TEST_PAGE_WAITS is no list of FROM=TO delays: %s\n", text);
        return;
    }
    const std::string source = page_waits_script(*waits);
    const std::string allowed = std::string(config::app_origin) + "/*";
    const char* allow_list[] = {allowed.c_str(), nullptr};
    // Made without a named script world, so it replaces the timers the page's own scripts see.
    const CHandle<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr));
    webkit_user_content_manager_add_script(content, script.get());
}
#else
void shorten_page_waits(WebKitUserContentManager*) {}
#endif

} // namespace zuv::shell::gtk

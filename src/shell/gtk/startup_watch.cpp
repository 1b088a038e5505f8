#include "shell/gtk/startup_watch.hpp"

#ifdef ZUV_TEST_HOOKS
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "base/c_handle.hpp"
#include "base/startup_mark.hpp"
#include "config/app_context.hpp"
#include "platform/glib_handles.hpp"
#endif

namespace zuv::shell::gtk {

#ifdef ZUV_TEST_HOOKS
namespace {

constexpr char startup_handler_name[] = "zuvStartupMoment";

// Watches the document from its start and tells the program, one message a moment:
//   - "at first web frame": the page's first frame has gone out;
//   - "at browse first result": the Browse screen's first result (a card or a row) is drawn;
//   - for the splash, from the page's own frame loop (its animation frames, whose times the
//     splash's loop receives too) and a chain of 0 ms timers that runs between the page's
//     tasks: "at splash first frame", "at splash gone", and the figures "measure splash
//     longest still" (the longest time between two frames) and "measure splash longest still
//     from" (when it began, since the splash's first frame), "measure splash longest task" (the
//     longest time between two turns of the timer chain: the longest task, plus the chain's own
//     minimum of a few milliseconds), "measure splash frames" and "measure splash rain frames"
//     (the frames drawn while the blocks fall, before the wordmark resolves).
// A frame is drawn between an animation frame and the task after it, so "at" messages of drawn
// things leave from that task. Each "at" message carries how many milliseconds ago its moment
// was; each figure is in milliseconds, or a count.
constexpr char watch_source[] = R"js((() => {
  const post = (text) => window.webkit.messageHandlers.zuvStartupMoment.postMessage(text);
  const afterFrame = (name) =>
    requestAnimationFrame(() => setTimeout(() => post(`at ${name}\t0`)));
  afterFrame('first web frame');

  const found = () => document.querySelector('.br-results [role="listitem"]');
  const watch = new MutationObserver(() => {
    if (!found()) return;
    watch.disconnect();
    afterFrame('browse first result');
  });
  watch.observe(document, { childList: true, subtree: true });

  const RAIN_START = 120;
  const RESOLVE = 1180;
  let first = null;
  let last = 0;
  let still = 0;
  let stillAt = 0;
  let frames = 0;
  let rainFrames = 0;
  let turn = null;
  let longestTurn = 0;
  const nextTurn = () => {
    const now = performance.now();
    if (turn !== null) longestTurn = Math.max(longestTurn, now - turn);
    turn = now;
    if (first === null || document.documentElement.hasAttribute('data-boot')) setTimeout(nextTurn, 0);
  };
  const frame = (now) => {
    const root = document.documentElement;
    if (first === null) {
      if (!document.querySelector('.sp-canvas')) {
        requestAnimationFrame(frame);
        return;
      }
      first = now;
      last = now;
      turn = null;
      longestTurn = 0;
    }
    if (!root.hasAttribute('data-boot')) {
      const ended = performance.now();
      post(`at splash first frame\t${ended - first}`);
      post(`at splash gone\t${ended - now}`);
      if (now - last > still) {
        still = now - last;
        stillAt = last - first;
      }
      post(`measure splash longest still\t${still}`);
      post(`measure splash longest still from\t${stillAt}`);
      post(`measure splash longest task\t${longestTurn}`);
      post(`measure splash frames\t${frames}`);
      post(`measure splash rain frames\t${rainFrames}`);
      return;
    }
    if (now - last > still) {
      still = now - last;
      stillAt = last - first;
    }
    last = now;
    frames += 1;
    const t = now - first;
    if (t >= RAIN_START && t < RESOLVE && document.querySelector('.sp-mark[data-stage="rain"]')) rainFrames += 1;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  nextTurn();
})();)js";

bool is_moment_name(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || c == ' ')) {
            return false;
        }
    }
    return true;
}

// "at NAME<TAB>MS_AGO" marks NAME that long ago; "measure NAME<TAB>VALUE" writes the figure
// (milliseconds as nanoseconds, or a count as it is).
void on_moment(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    const platform::GMallocPtr<char> text(
        jsc_value_to_string(webkit_javascript_result_get_js_value(result)));
    const std::string_view message = text ? text.get() : "";
    const auto tab = message.find('\t');
    if (tab == std::string_view::npos) {
        return;
    }
    const std::string number(message.substr(tab + 1));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0' || !std::isfinite(value) || value < 0) {
        return;
    }
    const std::string_view head = message.substr(0, tab);
    if (head.starts_with("at ") && is_moment_name(head.substr(3))) {
        // A moment counts once, at the program's first page (a reload starts the watch again).
        static std::set<std::string, std::less<>> seen;
        if (seen.emplace(head.substr(3)).second) {
            startup_mark(head.substr(3), std::chrono::nanoseconds(std::llround(value * 1e6)));
        }
    } else if (head.starts_with("measure ") && is_moment_name(head.substr(8))) {
        const bool count = head.ends_with(" frames");
        startup_line(head, count ? std::llround(value) : std::llround(value * 1e6));
    }
}

} // namespace

void watch_startup_moments(WebKitUserContentManager* content) {
    const char* marks = std::getenv("ZUV_STARTUP_MARKS");
    if (marks == nullptr || *marks == '\0') {
        return;
    }
    const std::string allowed = std::string(config::app_origin) + "/*";
    const char* allow_list[] = {allowed.c_str(), nullptr};
    const CHandle<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(watch_source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr));
    webkit_user_content_manager_add_script(content, script.get());
    webkit_user_content_manager_register_script_message_handler(content, startup_handler_name);
    g_signal_connect(content, "script-message-received::zuvStartupMoment", G_CALLBACK(&on_moment),
                     nullptr);
}
#else
void watch_startup_moments(WebKitUserContentManager*) {}
#endif

} // namespace zuv::shell::gtk

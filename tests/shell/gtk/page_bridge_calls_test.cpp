// Calls of the page through the bridge: a call reaches the shell while the script that made it
// is still running, ahead of what that script posts after it, rather than in one of the page's
// later tasks (at start, those come after the whole interface has set itself up).

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "platform/glib_handles.hpp"
#include "shell/gtk/page_bridge.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

// Calls twice and, right after each call in the same script, posts a note to a handler of the
// page's own world: the order in which the shell receives calls and notes shows whether each
// call left before its script went on.
constexpr char calling_page[] =
    "<!doctype html><html><body><script>"
    "const note = (text) => window.webkit.messageHandlers.testNote.postMessage(text);"
    "const answered = [];"
    "const done = (value) => { answered.push(value);"
    "  if (answered.length === 2) document.title = 'answered ' + answered.join(' '); };"
    "window.__ZUV_SHELL__.invoke('first_command', { n: 1 }).then(done);"
    "note('after first');"
    "window.__ZUV_SHELL__.invoke('second_command', { n: 2 }).then(done);"
    "note('after second');"
    "</script></body></html>";

using PageBridgeCalls = GtkOnItsOwnDisplay;

TEST_F(PageBridgeCalls, EachCallReachesTheShellBeforeTheCallingScriptGoesOn) {
    std::vector<std::string> received;
    const InvokeHandler dispatcher = [&](InvokeCall& call) {
        received.push_back(call.command);
        call.responder.resolve(json::RawValue{std::to_string(received.size())});
        return true;
    };
    const config::AppContext context{};
    const platform::GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new_ephemeral());
    const AppPages pages(web_context.get(), {{"/index.html", calling_page}});
    const platform::GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    webkit_user_content_manager_register_script_message_handler(content.get(), "testNote");
    g_signal_connect(
        content.get(), "script-message-received::testNote",
        G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
            const platform::GMallocPtr<char> text(
                jsc_value_to_string(webkit_javascript_result_get_js_value(result)));
            static_cast<std::vector<std::string>*>(data)->push_back(text.get());
        }),
        &received);
    const auto [window, view] = view_in_window(web_context.get(), content.get());
    PageBridge bridge("main", BridgeServices{.context = &context,
                                             .invoke_key = "key",
                                             .invoke_handler = &dispatcher,
                                             .toggle_maximize = {}});
    bridge.attach(GTK_WINDOW(window), view, content.get());
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(view, "zuv://localhost/index.html");

    const auto title = [&] { return page_title(view); };
    ASSERT_TRUE(pumped_until([&] { return title().starts_with("answered"); }, 20s)) << title();
    EXPECT_EQ(title(), "answered 1 3");
    EXPECT_EQ(received, (std::vector<std::string>{"first_command", "after first", "second_command",
                                                  "after second"}));
    gtk_widget_destroy(window);
}

} // namespace
} // namespace zuv::shell::gtk

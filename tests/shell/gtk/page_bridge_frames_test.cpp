// The page bridge answers the application's top frame only. Here no navigation rule keeps a
// frame of another origin out of the page, and the frame even knows the process's key: it
// still finds no message handler, and no call of it reaches the dispatcher, while the top
// frame's calls are answered.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "platform/glib_handles.hpp"
#include "shell/gtk/page_bridge.hpp"
#include "support/fake_server.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

constexpr char known_key[] = "the-frame-knows-this-key";

std::string top_page(const std::string& frame_url) {
    return "<!doctype html><html><body><iframe src=\"" + frame_url +
           "\"></iframe><script>"
           "window.__ZUV_SHELL__.invoke('top_command', {})"
           "  .then((value) => { document.title = 'answered ' + value; });"
           "</script></body></html>";
}

// The frame tells its server what it found, and what its call was answered.
constexpr char frame_page[] =
    "<!doctype html><html><body><script>"
    "const handler = window.webkit && window.webkit.messageHandlers &&"
    "  window.webkit.messageHandlers.zuv;"
    "const report = (what) => { new Image().src = '/report?' + what; };"
    "if (!handler) { report('handler=none'); } else {"
    "  handler.postMessage(JSON.stringify({key: 'the-frame-knows-this-key',"
    "    cmd: 'frame_command', args: '{}'}))"
    "    .then((answer) => report('answer=' + encodeURIComponent(answer)),"
    "          (error) => report('error=' + encodeURIComponent(String(error))));"
    "}"
    "</script></body></html>";

using PageBridgeFrames = GtkOnItsOwnDisplay;

TEST_F(PageBridgeFrames, AFrameOfAnotherOriginReachesNoCommand) {
    std::mutex mutex;
    std::vector<std::string> reports;
    testing::FakeServer frame_host([&](httplib::Server& server) {
        server.Get("/frame.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(frame_page, "text/html");
        });
        server.Get("/report", [&](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            for (const auto& [key, value] : request.params) {
                reports.push_back(key + "=" + value);
            }
            response.status = 204;
        });
    });
    const auto reported = [&] {
        const std::lock_guard lock(mutex);
        return reports;
    };

    std::vector<std::string> dispatched;
    const InvokeHandler dispatcher = [&](InvokeCall& call) {
        dispatched.push_back(call.command);
        call.responder.resolve(json::RawValue{"1"});
        return true;
    };
    const config::AppContext context{};
    const platform::GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new_ephemeral());
    const AppPages pages(web_context.get(),
                         {{"/index.html", top_page(frame_host.url("/frame.html"))}});
    const platform::GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    const auto [window, view] = view_in_window(web_context.get(), content.get());
    PageBridge bridge("main", BridgeServices{.context = &context,
                                             .invoke_key = known_key,
                                             .invoke_handler = &dispatcher,
                                             .toggle_maximize = {}});
    bridge.attach(GTK_WINDOW(window), view, content.get());
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(view, "zuv://localhost/index.html");

    const auto title = [&] { return page_title(view); };
    ASSERT_TRUE(pumped_until([&] { return title() == "answered 1"; }, 20s)) << title();
    ASSERT_TRUE(pumped_until([&] { return !reported().empty(); }, 20s));
    EXPECT_EQ(reported(), std::vector<std::string>{"handler=none"});
    EXPECT_EQ(dispatched, std::vector<std::string>{"top_command"});
    gtk_widget_destroy(window);
}

} // namespace
} // namespace zuv::shell::gtk

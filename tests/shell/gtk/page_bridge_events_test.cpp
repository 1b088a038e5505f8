// Events of the page bridge that wait for their listener: one the shell holds (as it holds its
// word to a view it started again) reaches the first listener of its name that the page
// registers, right after the answer to that listen call, and no later document hears it again.

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "gtk_steps.hpp"
#include "platform/glib_handles.hpp"
#include "shell/gtk/page_bridge.hpp"

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

// Listens at once, as the interface does when it starts; the title tells what the page heard.
constexpr char listening_page[] =
    "<!doctype html><html><body><script>"
    "window.heard = [];"
    "const note = (name) => (event) => {"
    "  window.heard.push([name, event.payload]); document.title = 'heard ' + heard.length; };"
    "Promise.all([window.__ZUV_SHELL__.listen('view-restarted', note('view-restarted')),"
    "             window.__ZUV_SHELL__.listen('probe', note('probe'))])"
    "  .then(() => { if (!heard.length) document.title = 'listening'; });"
    "</script></body></html>";

using PageBridgeEvents = GtkOnItsOwnDisplay;

TEST_F(PageBridgeEvents, AHeldEventReachesTheNextListenerOfItsNameOnce) {
    config::AppContext context{};
    context.capability = {{"main", "plugin:event|listen"}, {"main", "plugin:event|unlisten"}};
    const platform::GObjectPtr<WebKitWebContext> web_context(webkit_web_context_new_ephemeral());
    const AppPages pages(web_context.get(), {{"/index.html", listening_page}});
    const platform::GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    const auto [window, view] = view_in_window(web_context.get(), content.get());
    PageBridge bridge("main", BridgeServices{.context = &context,
                                             .invoke_key = "key",
                                             .invoke_handler = nullptr,
                                             .toggle_maximize = {}});
    bridge.attach(GTK_WINDOW(window), view, content.get());
    gtk_widget_show_all(window);
    const auto title = [&] { return page_title(view); };

    bridge.deliver_when_listened("view-restarted", json::RawValue{R"({"times":1})"});
    webkit_web_view_load_uri(view, "zuv://localhost/index.html");
    ASSERT_TRUE(pumped_until([&] { return title() == "heard 1"; }, 20s)) << title();
    EXPECT_EQ(evaluated(view, "JSON.stringify(heard)"), R"([["view-restarted",{"times":1}]])");

    // The next document listens as well and hears only what comes now.
    webkit_web_view_reload(view);
    ASSERT_TRUE(pumped_until([&] { return title() == "listening"; }, 20s)) << title();
    bridge.deliver("probe", json::RawValue{"2"});
    ASSERT_TRUE(pumped_until([&] { return title() == "heard 1"; }, 20s)) << title();
    EXPECT_EQ(evaluated(view, "JSON.stringify(heard)"), R"([["probe",2]])");
    gtk_widget_destroy(window);
}

} // namespace
} // namespace zuv::shell::gtk

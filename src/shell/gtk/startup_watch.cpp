#include "shell/gtk/startup_watch.hpp"

#ifdef ZUV_TEST_HOOKS
#include <cstdlib>
#include <string>

#include "base/c_handle.hpp"
#include "base/startup_mark.hpp"
#include "config/app_context.hpp"
#endif

namespace zuv::shell::gtk {

#ifdef ZUV_TEST_HOOKS
namespace {

constexpr char handler_name[] = "zuvBrowseFirstResult";

// Watches the document from its start; a frame is drawn between the animation frame and the
// task after it, so the message leaves once the first result is on the screen.
constexpr char watch_source[] = R"js((() => {
  const found = () => document.querySelector('.br-results [role="listitem"]');
  const tell = () =>
    requestAnimationFrame(() =>
      setTimeout(() => window.webkit.messageHandlers.zuvBrowseFirstResult.postMessage('')),
    );
  const watch = new MutationObserver(() => {
    if (!found()) return;
    watch.disconnect();
    tell();
  });
  watch.observe(document, { childList: true, subtree: true });
})();)js";

void on_first_result(WebKitUserContentManager*, gpointer, gpointer) {
    static bool marked = false;
    if (!marked) {
        marked = true;
        startup_mark("browse first result");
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
    webkit_user_content_manager_register_script_message_handler(content, handler_name);
    g_signal_connect(content, "script-message-received::zuvBrowseFirstResult",
                     G_CALLBACK(&on_first_result), nullptr);
}
#else
void watch_startup_moments(WebKitUserContentManager*) {}
#endif

} // namespace zuv::shell::gtk

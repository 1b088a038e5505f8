// The platform's floor for start-up: a bare GTK 3 + WebKitGTK 4.1 program with what the
// program's own start needs of them and nothing else. A frameless 1500 x 980 window, a custom
// secure scheme serving one page whose script posts to a reply-capable message handler, and web
// storage under the given folder. The handler's first message appends the line
// "first command<TAB>NANOSECONDS" (the monotonic clock) to the file named by ZUV_STARTUP_MARKS,
// as each request of the scheme appends "request PATH". On the answer the page adds one element
// and, once the frame that draws it has gone out, posts again: "first rendered", the floor for
// a screen's first rendered result. A script at the document's start posts once its first frame
// has gone out: "first web frame", as the program's test build marks it. Its own steps are marked
// too ("run", "gtk ready", "web views loading", "windows shown"), for the driver's side-by-side
// timeline.
//
//   zuv-bench-bare-program DATA_FOLDER

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

constexpr char page[] = "<!doctype html><html><head><meta charset=\"utf-8\">"
                        "<script src=\"bare://localhost/main.js\"></script></head>"
                        "<body style=\"background:#070709\"></body></html>";
constexpr char script[] =
    "window.webkit.messageHandlers.bare.postMessage(JSON.stringify({cmd:'first'}))"
    ".then(function (answer) {"
    "  document.title = answer;"
    "  var card = document.createElement('div');"
    "  card.setAttribute('role', 'listitem');"
    "  card.textContent = 'A result';"
    "  document.body.appendChild(card);"
    "  requestAnimationFrame(function () {"
    "    setTimeout(function () { window.webkit.messageHandlers.bareRendered.postMessage(''); });"
    "  });"
    "});";

constexpr char first_frame_watch[] =
    "requestAnimationFrame(function () {"
    "  setTimeout(function () { window.webkit.messageHandlers.bareFrame.postMessage(''); });"
    "});";

void mark(const char* name) {
    const char* file = std::getenv("ZUV_STARTUP_MARKS");
    if (file == nullptr) {
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    if (std::FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%s\t%lld\n", name, static_cast<long long>(now.count()));
        std::fclose(out);
    }
}

void serve(WebKitURISchemeRequest* request, gpointer) {
    const std::string path = webkit_uri_scheme_request_get_path(request);
    mark(("request " + path).c_str());
    const bool is_script = path == "/main.js";
    const char* body = is_script ? script : page;
    GInputStream* stream = g_memory_input_stream_new_from_data(body, -1, nullptr);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(
        stream, static_cast<gint64>(std::char_traits<char>::length(body)));
    webkit_uri_scheme_response_set_content_type(response,
                                                is_script ? "text/javascript" : "text/html");
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

gboolean on_message(WebKitUserContentManager*, WebKitJavascriptResult*,
                    WebKitScriptMessageReply* reply, gpointer) {
    static bool marked = false;
    if (!marked) {
        marked = true;
        mark("first command");
    }
    JSCContext* context = jsc_context_new();
    JSCValue* answer = jsc_value_new_string(context, "{\"ok\":true}");
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    g_object_unref(context);
    return TRUE;
}

// The page's answer drawn: the bare counterpart of a screen's first rendered result.
void on_rendered(WebKitUserContentManager*, gpointer, gpointer) {
    static bool marked = false;
    if (!marked) {
        marked = true;
        mark("first rendered");
    }
}

void on_first_frame(WebKitUserContentManager*, gpointer, gpointer) {
    static bool marked = false;
    if (!marked) {
        marked = true;
        mark("first web frame");
    }
}

} // namespace

int main(int argc, char** argv) {
    mark("run");
    if (argc != 2) {
        std::fprintf(stderr, "usage: zuv-bench-bare-program DATA_FOLDER\n");
        return 2;
    }
    gdk_set_allowed_backends("x11,*");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "cannot open a display\n");
        return 1;
    }
    mark("gtk ready");
    const std::string base = std::string(argv[1]) + "/data";
    const std::string cache = std::string(argv[1]) + "/cache";
    WebKitWebsiteDataManager* data = WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", base.c_str(),
                     "base-cache-directory", cache.c_str(), nullptr));
    WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data);
    webkit_web_context_register_uri_scheme(web_context, "bare", serve, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1500, 980);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bare",
                                                                           nullptr);
    g_signal_connect(content, "script-message-with-reply-received::bare", G_CALLBACK(on_message),
                     nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "bareRendered");
    g_signal_connect(content, "script-message-received::bareRendered", G_CALLBACK(on_rendered),
                     nullptr);
    webkit_user_content_manager_register_script_message_handler(content, "bareFrame");
    g_signal_connect(content, "script-message-received::bareFrame", G_CALLBACK(on_first_frame),
                     nullptr);
    WebKitUserScript* watch =
        webkit_user_script_new(first_frame_watch, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, watch);
    webkit_user_script_unref(watch);
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                              "user-content-manager", content, nullptr));
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "bare://localhost/index.html");
    mark("web views loading");
    gtk_widget_show_all(window);
    mark("windows shown");
    gtk_main();
    return 0;
}

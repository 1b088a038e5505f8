#pragma once
// The page-side bridge of one window: injects the bridge script into the window's own
// pages, takes their messages (program commands and the granted shell operations) and
// delivers events to the page's listeners.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "config/app_context.hpp"
#include "json/raw_value.hpp"
#include "shell/invoke.hpp"

namespace zuv::shell::gtk {

struct BridgeServices {
    const config::AppContext* context = nullptr;
    std::string invoke_key;                        // this process's invocation key
    const InvokeHandler* invoke_handler = nullptr; // the dispatcher, may be empty
    std::function<void()> toggle_maximize;         // the window's maximize toggle
};

class PageBridge {
public:
    PageBridge(std::string window_label, BridgeServices services);
    ~PageBridge();
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    // Installs the script and the message handler into the window's content manager, and
    // watches the view for the pointer presses that window drags start from.
    void attach(GtkWindow* window, WebKitWebView* view, WebKitUserContentManager* content);

    // Window thread only: hands the event to the page's listeners of this name, the payload's
    // text as it was written.
    void deliver(const std::string& event, const json::RawValue& payload);
    // Window thread only: keeps the event for the first listener of this name that the page
    // registers from now on (the next document's, while the page loads again), which alone
    // hears it.
    void deliver_when_listened(const std::string& event, const json::RawValue& payload);

private:
    struct Press {
        int button = 0;
        int x_root = 0;
        int y_root = 0;
        std::uint32_t time = 0;
        bool repeated = false; // the second press of a double press
    };

    static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                               WebKitScriptMessageReply* reply, gpointer self);
    static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean on_button_release(GtkWidget*, GdkEventButton* event, gpointer self);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);

    void handle_message(JSCValue* value, WebKitScriptMessageReply* reply);
    void deliver_to(std::uint32_t listener, const std::string& event,
                    const json::RawValue& payload);
    void run_shell_operation(const std::string& command, const nlohmann::json& args,
                             Responder& responder);

    std::string label_;
    BridgeServices services_;
    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    gulong message_signal_ = 0;
    std::map<std::uint32_t, std::string> listeners_; // id -> event name
    std::uint32_t next_listener_ = 1;
    std::map<std::string, json::RawValue> held_; // event name -> payload, for its next listener
    // The press still held, from which a window move starts; empty once released.
    Press last_press_;
};

} // namespace zuv::shell::gtk

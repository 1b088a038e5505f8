#include "shell/gtk/page_bridge.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "base/c_handle.hpp"
#include "json/writer.hpp"
#include "platform/glib_handles.hpp"
#include "platform/glib_user_data.hpp"
#include "shell/bridge_message.hpp"

namespace zuv::shell::gtk {

std::string_view bridge_script_source();    // generated from bridge.js
std::string_view bridge_transport_source(); // generated from bridge_transport.js

namespace {

constexpr char bridge_handler_name[] = "zuv";
// The script world of the message handler and its transport: only scripts the shell injects
// there run in it, and it injects them into the top frame alone.
constexpr char bridge_world[] = "zuv-bridge";
constexpr std::string_view key_placeholder = "__ZUV_INVOKE_KEY__";

using ReplyHandle = CHandle<WebKitScriptMessageReply, webkit_script_message_reply_unref>;

// One answer on its way back to the page, moved to the window thread.
struct PendingReply {
    ReplyHandle reply;
    platform::GObjectPtr<JSCContext> js_context;
    std::string text;
};

gboolean send_reply(gpointer data) {
    const auto& pending = *static_cast<const PendingReply*>(data);
    const platform::GObjectPtr<JSCValue> value(
        jsc_value_new_string(pending.js_context.get(), pending.text.c_str()));
    webkit_script_message_reply_return_value(pending.reply.get(), value.get());
    return G_SOURCE_REMOVE;
}

// A responder whose answers reach the page from whichever thread gives them.
Responder page_responder(WebKitScriptMessageReply* reply, JSCContext* js_context) {
    // One reference to each until the answer takes them over.
    struct Handles {
        ReplyHandle reply;
        platform::GObjectPtr<JSCContext> js_context;
    };
    auto handles = std::make_shared<Handles>(
        ReplyHandle(webkit_script_message_reply_ref(reply)),
        platform::GObjectPtr<JSCContext>(JSC_CONTEXT(g_object_ref(js_context))));
    return Responder([handles](bool ok, std::string text) {
        const auto [data,
                    destroy] = platform::give_user_data(std::make_unique<PendingReply>(PendingReply{
            std::move(handles->reply), std::move(handles->js_context), bridge_reply(ok, text)}));
        g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, &send_reply, data, destroy);
    });
}

// What a shell operation answers when it has nothing to say.
json::RawValue no_value() {
    return json::RawValue{"null"};
}

std::string script_with_key(std::string_view key) {
    std::string source(bridge_script_source());
    const size_t at = source.find(key_placeholder);
    if (at != std::string::npos) {
        source.replace(at, key_placeholder.size(), key);
    }
    return source;
}

// Whether the display still holds this pointer button down; the release may be on its way to
// the window already.
bool button_still_down(GtkWindow* window, int button) {
    GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (surface == nullptr || pointer == nullptr || button < 1 || button > 5) {
        return false;
    }
    GdkModifierType state{};
    gdk_device_get_state(pointer, surface, nullptr, &state);
    return (state & (GDK_BUTTON1_MASK << (button - 1))) != 0;
}

} // namespace

PageBridge::PageBridge(std::string window_label, BridgeServices services)
    : label_(std::move(window_label)), services_(std::move(services)) {}

PageBridge::~PageBridge() {
    if (content_ != nullptr && message_signal_ != 0) {
        g_signal_handler_disconnect(content_, message_signal_);
    }
}

void PageBridge::attach(GtkWindow* window, WebKitWebView* view, WebKitUserContentManager* content) {
    window_ = window;
    view_ = view;
    content_ = content;
    const std::string source = script_with_key(services_.invoke_key);
    const std::string allowed = std::string(config::app_origin) + "/*";
    const char* allow_list[] = {allowed.c_str(), nullptr};
    const std::string transport(bridge_transport_source());
    const CHandle<WebKitUserScript, webkit_user_script_unref> transport_script(
        webkit_user_script_new_for_world(transport.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, bridge_world,
                                         allow_list, nullptr));
    webkit_user_content_manager_add_script(content, transport_script.get());
    const CHandle<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr));
    webkit_user_content_manager_add_script(content, script.get());

    // No frame but the top one runs a script in the handler's world, so the origin the bridge
    // checks, the view's address, is the calling frame's.
    webkit_user_content_manager_register_script_message_handler_with_reply(
        content, bridge_handler_name, bridge_world);
    message_signal_ = g_signal_connect(content, "script-message-with-reply-received::zuv",
                                       G_CALLBACK(&PageBridge::on_message), this);
    g_signal_connect(view, "button-press-event", G_CALLBACK(&PageBridge::on_button_press), this);
    g_signal_connect(view, "button-release-event", G_CALLBACK(&PageBridge::on_button_release),
                     this);
    g_signal_connect(view, "load-changed", G_CALLBACK(&PageBridge::on_load_changed), this);
}

void PageBridge::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    // A new document has listeners of its own.
    if (event == WEBKIT_LOAD_COMMITTED) {
        static_cast<PageBridge*>(self)->listeners_.clear();
    }
}

gboolean PageBridge::on_message(WebKitUserContentManager*, JSCValue* value,
                                WebKitScriptMessageReply* reply, gpointer self) {
    static_cast<PageBridge*>(self)->handle_message(value, reply);
    return TRUE;
}

gboolean PageBridge::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* bridge = static_cast<PageBridge*>(self);
    if (event->type != GDK_BUTTON_PRESS) {
        // GDK follows the second press of a double press with a press of this kind.
        bridge->last_press_.repeated = true;
        return FALSE;
    }
    bridge->last_press_ = Press{static_cast<int>(event->button), static_cast<int>(event->x_root),
                                static_cast<int>(event->y_root), event->time, false};
    return FALSE; // the page gets the press as usual
}

// A press that has ended can start no window move: the window manager would take the next
// press, the second of a double press, to end it.
gboolean PageBridge::on_button_release(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* bridge = static_cast<PageBridge*>(self);
    if (static_cast<int>(event->button) == bridge->last_press_.button) {
        bridge->last_press_ = Press{};
    }
    return FALSE;
}

void PageBridge::handle_message(JSCValue* value, WebKitScriptMessageReply* reply) {
    Responder responder = page_responder(reply, jsc_value_get_context(value));
    if (!jsc_value_is_string(value)) {
        responder.reject("The call is not a text message.");
        return;
    }
    const platform::GMallocPtr<char> text(jsc_value_to_string(value));
    const char* uri = webkit_web_view_get_uri(view_);
    auto request =
        read_bridge_message(text.get(), services_.invoke_key,
                            origin_of_uri(uri != nullptr ? uri : ""), *services_.context, label_);
    if (!request) {
        responder.reject(request.error());
        return;
    }
    if (auto* operation = std::get_if<ShellOperation>(&*request)) {
        run_shell_operation(operation->command, operation->args, responder);
        return;
    }
    auto& program = std::get<ProgramCommand>(*request);
    InvokeCall call{program.command, JsonArgs{std::move(program.args_text)}, label_,
                    std::move(responder)};
    const bool taken = services_.invoke_handler != nullptr && *services_.invoke_handler &&
                       (*services_.invoke_handler)(call);
    if (!taken) {
        call.responder.reject(command_not_found_text(call.command));
    }
}

void PageBridge::run_shell_operation(const std::string& command, const nlohmann::json& args,
                                     Responder& responder) {
    if (command == "plugin:event|listen") {
        if (!args.is_object() || !args.contains("event") || !args["event"].is_string()) {
            responder.reject("listen needs an event name");
            return;
        }
        const std::uint32_t id = next_listener_++;
        const std::string event = args["event"].get<std::string>();
        listeners_[id] = event;
        responder.resolve(json::RawValue{std::to_string(id)});
        // After the answer; the page keeps an event that overtakes it until it knows the id.
        if (const auto held = held_.find(event); held != held_.end()) {
            const json::RawValue payload = std::move(held->second);
            held_.erase(held);
            deliver_to(id, event, payload);
        }
    } else if (command == "plugin:event|unlisten") {
        if (args.is_object() && args.contains("id") && args["id"].is_number_unsigned()) {
            listeners_.erase(args["id"].get<std::uint32_t>());
        }
        responder.resolve(no_value());
    } else if (command == "plugin:window|close") {
        responder.resolve(no_value());
        gtk_window_close(window_);
    } else if (command == "plugin:window|minimize") {
        gtk_window_iconify(window_);
        responder.resolve(no_value());
    } else if (command == "plugin:window|start_dragging") {
        // A late call, from the first press of a double press that has meanwhile come to an
        // end, moves nothing: the second press toggles the maximize instead.
        if (last_press_.button != 0 && !last_press_.repeated &&
            button_still_down(window_, last_press_.button)) {
            gtk_window_begin_move_drag(window_, last_press_.button, last_press_.x_root,
                                       last_press_.y_root, last_press_.time);
        }
        responder.resolve(no_value());
    } else if (command == "plugin:window|internal_toggle_maximize") {
        if (services_.toggle_maximize) {
            services_.toggle_maximize();
        }
        responder.resolve(no_value());
    } else {
        responder.reject(config::not_allowed_by_acl_text(command));
    }
}

void PageBridge::deliver(const std::string& event, const json::RawValue& payload) {
    if (view_ == nullptr) {
        return;
    }
    for (const auto& [id, name] : listeners_) {
        if (name == event) {
            deliver_to(id, event, payload);
        }
    }
}

void PageBridge::deliver_when_listened(const std::string& event, const json::RawValue& payload) {
    held_.insert_or_assign(event, payload);
}

void PageBridge::deliver_to(std::uint32_t listener, const std::string& event,
                            const json::RawValue& payload) {
    if (view_ == nullptr) {
        return;
    }
    const std::string event_text = json::replace_invalid_utf8(json::dump(event));
    const std::string payload_text = json::replace_invalid_utf8(payload.text);
    // Through the transport, on the channel of the replies. A reply travels it once the
    // handler's promise has settled, which may be after an event given later: the page keeps
    // an event for a listener it does not know yet until the answer that names it.
    const std::string script = "window.__ZUV_BRIDGE_DELIVER__ && window.__ZUV_BRIDGE_DELIVER__(" +
                               std::to_string(listener) + "," + event_text + "," + payload_text +
                               ");";
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                        bridge_world, nullptr, nullptr, nullptr, nullptr);
}

} // namespace zuv::shell::gtk

/*
 * Asks before a link goes to the browser, in two asynchronous steps. A script first reads the
 * page's language; its answer picks the texts and builds the dialog, and the dialog's response
 * opens the link or drops it. One heap object carries the window and the link all the way: the
 * script call holds it first, then the dialog, which frees it when it goes itself.
 */
#include "shell/gtk/external_link_dialog.hpp"

#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/glib_handles.hpp"
#include "platform/glib_user_data.hpp"

namespace zuv::shell::gtk {
namespace {

struct DialogTexts {
    const char* title;
    const char* description; // {} stands for the host
    const char* address;
    const char* stay;
    const char* open;
};

constexpr DialogTexts english{
    "Open in your web browser?",
    "This opens {} in your web browser, outside ZUV skills. Nothing is installed or sent.",
    "Address",
    "Stay in ZUV skills",
    "Open in browser",
};

constexpr DialogTexts turkish{
    "Web tarayıcında açılsın mı?",
    "Bu bağlantı {} adresini ZUV skills dışında, web tarayıcında açar. Hiçbir şey kurulmaz ya "
    "da gönderilmez.",
    "Adres",
    "ZUV skills’te kal",
    "Tarayıcıda aç",
};

// The link on its way through the page's answer to the dialog's.
struct PendingLink {
    // A reference of its own: the user may close the window before the page answers, and the
    // pointer must still be valid for the check made then.
    platform::GObjectPtr<GtkWindow> window;
    BrowserLink link;
};

void open_in_browser(const std::string& address) {
    GError* raw = nullptr;
    // A failed launch is reported on stderr alone; the dialog closes in either case.
    if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &raw)) {
        const platform::GErrorPtr error(raw);
        fmt::print(stderr, "ZUV skills could not open a link: {}\n",
                   error ? error->message : "unknown error");
    }
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
    const auto& pending = *static_cast<const PendingLink*>(data);
    // Any other response, such as Escape or the dialog's close button, leaves the link unopened.
    if (response == GTK_RESPONSE_ACCEPT) {
        open_in_browser(pending.link.address);
    }
    // This comes last because the dialog owns `pending`, which may be gone once the dialog is
    // destroyed.
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

void show_dialog(std::unique_ptr<PendingLink> pending, const DialogTexts& texts) {
    GtkWidget* dialog = gtk_message_dialog_new(
        pending->window.get(),
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", texts.title);
    gtk_window_set_title(GTK_WINDOW(dialog), texts.title);
    // The text is chosen at run time, so fmt checks it only in this call: a description with a
    // second {} would throw fmt::format_error here.
    const std::string description =
        fmt::format(fmt::runtime(texts.description), pending->link.host);
    // The address goes in as an argument and not as part of the format, where an escape such as
    // %20 would be read as a conversion.
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s\n\n%s\n%s",
                                             description.c_str(), texts.address,
                                             pending->link.address.c_str());
    GtkWidget* stay = gtk_dialog_add_button(GTK_DIALOG(dialog), texts.stay, GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), texts.open, GTK_RESPONSE_ACCEPT);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    // The dialog holds the link for as long as it lives.
    const auto [data, destroy] = platform::give_user_data(std::move(pending));
    g_object_set_data_full(G_OBJECT(dialog), "zuv-browser-link", data, destroy);
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), data);
    gtk_widget_show_all(dialog);
    // The first focus on the button that keeps the user in the application.
    gtk_widget_grab_focus(stay);
}

// The page's language decides the texts; without an answer the dialog speaks English.
void on_language(GObject* source, GAsyncResult* result, gpointer data) {
    // Taken back into a unique pointer first, so that the early return below frees it too.
    auto pending = platform::take_user_data<PendingLink>(data);
    GError* raw = nullptr;
    const platform::GObjectPtr<JSCValue> value(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &raw));
    // Held just to be freed: when the script fails, `value` is null and the English texts are
    // used.
    const platform::GErrorPtr error(raw);
    // The page's window went away meanwhile: nobody is left to ask.
    if (!gtk_widget_get_realized(GTK_WIDGET(pending->window.get()))) {
        return;
    }
    const bool in_turkish =
        value && jsc_value_is_boolean(value.get()) && jsc_value_to_boolean(value.get()) != 0;
    show_dialog(std::move(pending), in_turkish ? turkish : english);
}

} // namespace

void ask_to_open_in_browser(GtkWindow* window, WebKitWebView* view, BrowserLink link) {
    auto pending = std::make_unique<PendingLink>(PendingLink{
        platform::GObjectPtr<GtkWindow>(GTK_WINDOW(g_object_ref(window))), std::move(link)});
    // The comparison is exact: a page with the language "tr" gets the Turkish texts, one with
    // "tr-TR" the English ones.
    constexpr char language_script[] = "document.documentElement.lang === 'tr'";
    webkit_web_view_evaluate_javascript(view, language_script, -1, nullptr, nullptr, nullptr,
                                        &on_language,
                                        platform::give_to_one_shot(std::move(pending)));
}

} // namespace zuv::shell::gtk

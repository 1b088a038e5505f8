/*
 * Answers the end of a view's web process in two ways. ViewRestarter loads its start address again
 * for as long as the budget grants it, then shows a message whose closing closes the window.
 * destroy_when_web_process_ends starts nothing again and destroys the window instead.
 */
#include "shell/gtk/web_process_watch.hpp"

#include <chrono>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace zuv::shell::gtk {
namespace {

using namespace std::chrono_literals;

// A page that brings its process down again and again is given up after this.
constexpr std::size_t restarts_allowed = 3;
// gave_up_detail says "within a minute" in words, in both languages, so a change here needs a
// change there; the count is filled in from restarts_allowed.
constexpr auto restarts_within = 60s;

// The page is gone, so the message cannot know the interface's language: it speaks both.
constexpr char gave_up_title[] = "ZUV skills stopped";
constexpr char gave_up_text[] =
    "The window's view keeps stopping.\nPencerenin görünümü tekrar tekrar duruyor.";
constexpr char gave_up_detail[] =
    "ZUV skills restarted it {0} times within a minute and now stops trying. Your skills, "
    "settings and sign-in are kept; start ZUV skills again to go on.\n\n"
    "ZUV skills onu bir dakika içinde {0} kez yeniden başlattı ve artık denemiyor. Becerilerin, "
    "ayarların ve oturumun korunuyor; devam etmek için ZUV skills’i yeniden başlat.";
constexpr char gave_up_close[] = "Close · Kapat";

std::string_view reason_text(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
        return "it crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
        return "it exceeded the memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
        return "the program ended it";
    }
    return "unknown reason";
}

// Shows the message and returns without waiting; the response handler does the rest.
void show_gave_up_message(GtkWindow* window) {
    GtkWidget* dialog = gtk_message_dialog_new(
        window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE, "%s", gave_up_text);
    gtk_window_set_title(GTK_WINDOW(dialog), gave_up_title);
    const std::string detail = fmt::format(fmt::runtime(gave_up_detail), restarts_allowed);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), gave_up_close, GTK_RESPONSE_CLOSE);
    // Any response leads here, the dialog's own closing included. gtk_window_close asks as a
    // user's close does, so the window's delete-event handlers still run.
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* shown, gint, gpointer owner) {
                         gtk_widget_destroy(GTK_WIDGET(shown));
                         gtk_window_close(GTK_WINDOW(owner));
                     }),
                     window);
    gtk_widget_show_all(dialog);
}

} // namespace

ViewRestarter::ViewRestarter(GtkWindow* window, WebKitWebView* view, std::string url,
                             PageBridge& bridge)
    : window_(window), view_(view), url_(std::move(url)), bridge_(bridge),
      budget_(restarts_allowed, restarts_within) {
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(&ViewRestarter::on_terminated),
                     this);
}

void ViewRestarter::on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                  gpointer self) {
    static_cast<ViewRestarter*>(self)->restart(reason);
}

void ViewRestarter::restart(WebKitWebProcessTerminationReason reason) {
    // Only the program itself ends a process on purpose, and then it wants no page there; nor
    // is a view that goes with its window started again.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || given_up_ ||
        gtk_widget_in_destruction(GTK_WIDGET(view_))) {
        return;
    }
    // Asked only after the return above, so an ending that is ignored uses up no restart.
    if (!budget_.grant(RestartBudget::Clock::now())) {
        // Stays set for good: later endings show no second message.
        given_up_ = true;
        fmt::print(stderr,
                   "ZUV skills: the view's web process ended ({}) once too often; not "
                   "starting it again\n",
                   reason_text(reason));
        show_gave_up_message(window_);
        return;
    }
    fmt::print(stderr, "ZUV skills: the view's web process ended ({}); loading the view again\n",
               reason_text(reason));
    // Handed over before the load, so that it is waiting when the new document starts to listen.
    bridge_.deliver_when_listened(view_restarted_event, json::RawValue{"null"});
    // Loads the start address instead of reloading: wherever the page was, it begins at url_
    // again.
    webkit_web_view_load_uri(view_, url_.c_str());
}

// Any reason counts here, an end by the program included. For a PageWindow this leads to
// on_destroy, so its owner hears destroyed with no close_requested before it.
void destroy_when_web_process_ends(GtkWindow* window, WebKitWebView* view) {
    g_signal_connect(
        view, "web-process-terminated",
        G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer target) {
            // Not inside the view's own signal: the window takes the view with it.
            g_idle_add_full(
                G_PRIORITY_DEFAULT,
                +[](gpointer data) -> gboolean {
                    // The reference taken for the idle call keeps the window valid if it is closed
                    // before this runs, and is dropped with the source.
                    gtk_widget_destroy(GTK_WIDGET(data));
                    return G_SOURCE_REMOVE;
                },
                g_object_ref(target), g_object_unref);
        }),
        window);
}

} // namespace zuv::shell::gtk

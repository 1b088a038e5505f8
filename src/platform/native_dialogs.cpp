/*
 * Shows GTK dialogs and hands their answers back to the calling thread. Both public calls pass a
 * job to on_window_thread, which runs it on the spot or gives it to GLib's default main context
 * and blocks on a future. The job picks a parent window, builds the dialog, runs it in a nested
 * loop and turns the response into a path or a bool.
 */
#include "platform/native_dialogs.hpp"

#include <future>
#include <memory>
#include <utility>

#include <gtk/gtk.h>

#include "base/c_handle.hpp"
#include "platform/glib_handles.hpp"
#include "platform/glib_user_data.hpp"

namespace zuv::platform {
namespace {

// Runs `work` where GTK may be used: at once when this thread owns the default main context
// (or nobody does), else on the thread that runs it, waiting for the result. Without a
// display the fallback is answered.
template <class Result, class Work>
Result on_window_thread(Work work, Result fallback) {
    if (gdk_display_get_default() == nullptr) {
        return fallback;
    }
    GMainContext* context = g_main_context_default();
    // Acquiring also succeeds when this thread already owns the context; ownership is counted, so
    // each success needs its own release.
    if (g_main_context_acquire(context)) {
        Result result = work();
        g_main_context_release(context);
        return result;
    }

    // Work and promise travel together, so that destroying a job that never ran breaks the promise
    // and wakes the waiting caller.
    struct Job {
        Work work;
        std::promise<Result> done;
    };
    auto job = std::make_unique<Job>(Job{std::move(work), {}});
    // Taken before the job is moved away, because the pointer is null after that.
    std::future<Result> answer = job->done.get_future();
    const auto [data, destroy] = give_user_data(std::move(job));
    g_main_context_invoke_full(
        context, G_PRIORITY_DEFAULT,
        [](gpointer queued) -> gboolean {
            // Borrowed, not taken back: cleaning up is left to the destroy function passed along
            // with the data.
            auto& running = *static_cast<Job*>(queued);
            running.done.set_value(running.work());
            return G_SOURCE_REMOVE;
        },
        data, destroy);
    try {
        return answer.get();
    } catch (const std::future_error&) {
        // The source went away without running: nothing was shown.
        return fallback;
    }
}

// The window the dialog belongs to: the active toplevel, else the first visible one.
GtkWindow* dialog_parent() {
    // The list is ours to free, but the windows in it are not, so only the list goes.
    const CHandle<GList, g_list_free> windows(gtk_window_list_toplevels());
    GtkWindow* visible = nullptr;
    for (GList* item = windows.get(); item != nullptr; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL ||
            !gtk_widget_get_visible(GTK_WIDGET(window))) {
            continue;
        }
        if (gtk_window_is_active(window)) {
            return window;
        }
        if (visible == nullptr) {
            visible = window;
        }
    }
    // Null when no window qualifies; the dialog then opens without a parent.
    return visible;
}

GtkMessageType message_type(MessageKind kind) {
    switch (kind) {
    case MessageKind::info:
        return GTK_MESSAGE_INFO;
    case MessageKind::warning:
        return GTK_MESSAGE_WARNING;
    case MessageKind::error:
        return GTK_MESSAGE_ERROR;
    case MessageKind::question:
        return GTK_MESSAGE_QUESTION;
    }
    return GTK_MESSAGE_INFO;
}

GtkButtonsType buttons_type(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::ok:
        return GTK_BUTTONS_OK;
    case MessageButtons::ok_cancel:
        return GTK_BUTTONS_OK_CANCEL;
    case MessageButtons::yes_no:
        return GTK_BUTTONS_YES_NO;
    }
    return GTK_BUTTONS_OK;
}

std::optional<std::filesystem::path> run_folder_picker() {
    const GObjectPtr<GtkFileChooserNative> picker(gtk_file_chooser_native_new(
        nullptr, dialog_parent(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr));
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(picker.get()), TRUE);
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(picker.get())) != GTK_RESPONSE_ACCEPT) {
        return std::nullopt;
    }
    // Null for a chosen location that is no local path.
    const GMallocPtr<gchar> name(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(picker.get())));
    if (!name) {
        return std::nullopt;
    }
    return std::filesystem::path(name.get());
}

bool run_message_box(const MessageBox& box) {
    // The text goes through "%s" so that a percent sign in it, as in "50% done", is shown and not
    // read as a format.
    const CHandle<GtkWidget, gtk_widget_destroy> dialog(gtk_message_dialog_new(
        dialog_parent(),
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        message_type(box.kind), buttons_type(box.buttons), "%s", box.text.c_str()));
    gtk_window_set_title(GTK_WINDOW(dialog.get()), box.title.c_str());
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog.get()));
    // Closing the box by its window button gives GTK_RESPONSE_DELETE_EVENT, which counts as false
    // just like Cancel or No, even in an OK-only box.
    return response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES;
}

} // namespace

std::optional<std::filesystem::path> NativeDialogs::pick_folder() const {
    return on_window_thread<std::optional<std::filesystem::path>>(run_folder_picker, std::nullopt);
}

bool NativeDialogs::show_message(const MessageBox& box) const {
    // Capturing by reference is enough: this call does not return before the work has run or been
    // dropped.
    return on_window_thread<bool>([&box] { return run_message_box(box); }, false);
}

} // namespace zuv::platform

/*
 * Answers a page's request for a folder from the view's file chooser signal. The accepted types
 * decide who answers: a folder request runs the picker while the handler waits, and any other goes
 * back to the engine.
 */
#include "shell/gtk/folder_chooser.hpp"

#include <string_view>
#include <utility>

#include "platform/native_dialogs.hpp"

namespace zuv::shell::gtk {
namespace {

gboolean on_run_file_chooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
    if (!asks_for_folder(webkit_file_chooser_request_get_mime_types(request))) {
        // FALSE passes the request on to the engine's default handler.
        return FALSE;
    }
    const auto& pick = *static_cast<const FolderPicker*>(data);
    const std::optional<std::filesystem::path> folder = pick();
    if (!folder) {
        // A request taken over must be answered even when the user picks nothing.
        webkit_file_chooser_request_cancel(request);
        return TRUE;
    }
    const std::string path = folder->string();
    const gchar* const files[] = {path.c_str(), nullptr};
    webkit_file_chooser_request_select_files(request, files);
    return TRUE;
}

} // namespace

bool asks_for_folder(const gchar* const* mime_types) {
    for (const gchar* const* type = mime_types; type != nullptr && *type != nullptr; ++type) {
        if (std::string_view(*type) == "inode/directory") {
            return true;
        }
    }
    return false;
}

void answer_folder_choosers(WebKitWebView* view, FolderPicker pick) {
    if (!pick) {
        pick = [] { return platform::NativeDialogs{}.pick_folder(); };
    }
    // The view's data owns the picker and the handler borrows it. Call this once per view: a
    // second call would free the picker that the first handler still uses.
    auto* kept = new FolderPicker(std::move(pick));
    g_object_set_data_full(
        G_OBJECT(view), "zuv-folder-picker", kept,
        +[](gpointer data) { delete static_cast<FolderPicker*>(data); });
    g_signal_connect(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), kept);
}

} // namespace zuv::shell::gtk

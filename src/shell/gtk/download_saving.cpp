#include "shell/gtk/download_saving.hpp"

#include <system_error>
#include <utility>

#include "platform/glib_handles.hpp"

namespace zuv::shell::gtk {
namespace {

struct DownloadRule {
    std::string origin;
    std::filesystem::path folder;
};

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
    const auto& rule = *static_cast<const DownloadRule*>(data);
    std::error_code error;
    std::filesystem::create_directories(rule.folder, error);
    const std::filesystem::path target =
        free_download_path(rule.folder, download_file_name(suggested ? suggested : ""));
    const platform::GMallocPtr<gchar> uri(g_filename_to_uri(target.c_str(), nullptr, nullptr));
    if (error || !uri) {
        webkit_download_cancel(download);
        return TRUE;
    }
    // A file that appears under the name before the engine writes makes the download fail.
    webkit_download_set_allow_overwrite(download, FALSE);
    webkit_download_set_destination(download, uri.get());
    return TRUE;
}

void save_started_download(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    const auto& rule = *static_cast<const DownloadRule*>(data);
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    if (uri == nullptr || !is_own_blob_address(uri, rule.origin)) {
        webkit_download_cancel(download);
        return;
    }
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), data);
}

} // namespace

std::string download_file_name(std::string_view suggested) {
    const std::size_t slash = suggested.find_last_of("/\\");
    const std::string_view last =
        slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
    std::string name;
    for (const char c : last) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            name.push_back(c);
        }
    }
    if (name.empty() || name == "." || name == "..") {
        return "download";
    }
    return name;
}

std::filesystem::path free_download_path(const std::filesystem::path& folder,
                                         std::string_view name) {
    const std::filesystem::path plain(name);
    std::error_code error;
    std::filesystem::path candidate = folder / plain;
    const std::string stem = plain.stem().string();
    const std::string extension = plain.extension().string();
    // Past the last number tried the name is taken as it is: the engine refuses to overwrite it.
    constexpr int last_number = 10000;
    for (int number = 2;
         number <= last_number && std::filesystem::symlink_status(candidate, error).type() !=
                                      std::filesystem::file_type::not_found;
         ++number) {
        candidate = folder / (stem + " (" + std::to_string(number) + ")" + extension);
    }
    return candidate;
}

std::filesystem::path user_downloads_folder() {
    if (const char* own = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); own && *own) {
        return own;
    }
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

void save_own_downloads(WebKitWebContext* context, std::string origin,
                        std::filesystem::path folder) {
    auto* rule = new DownloadRule{std::move(origin), std::move(folder)};
    g_object_set_data_full(
        G_OBJECT(context), "zuv-download-rule", rule,
        +[](gpointer data) { delete static_cast<DownloadRule*>(data); });
    g_signal_connect(context, "download-started", G_CALLBACK(save_started_download), rule);
}

} // namespace zuv::shell::gtk

/*
 * Saves the downloads that the page makes from its own blob addresses and cancels the rest.
 * save_own_downloads ties a rule to the web context; each accepted download then gets an
 * OwnDownload record shared by its three signal handlers. The destination handler reserves a free
 * name by creating an empty file, the failure handler removes that file, and the finish handler
 * reports success. The listener hears of each state on the way.
 */
#include "shell/gtk/download_saving.hpp"

#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/exclusive_file.hpp"
#include "platform/glib_handles.hpp"

namespace zuv::shell::gtk {
namespace {

struct DownloadRule {
    std::string origin;
    std::filesystem::path folder;
    DownloadListener listener;
};

// One download of the page's own, from its start to its end.
struct OwnDownload {
    // Borrowed from the web context's data, so the rule must outlive the download.
    const DownloadRule* rule;
    WebKitWebView* view;
    std::string address;
    std::filesystem::path reserved; // the name taken for it; empty until then
    std::string problem;            // why the shell gave it up, when it did
    bool failed = false;
};

void tell(const OwnDownload& own, DownloadState state) {
    if (own.rule->listener) {
        own.rule->listener(DownloadNews{own.view, own.address, state});
    }
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
    auto& own = *static_cast<OwnDownload*>(data);
    // From here on the download is the network process's own: no later navigation of the page
    // can drop it, so the page may start its next one.
    tell(own, DownloadState::Started);
    const std::string name = download_file_name(suggested ? suggested : "");
    std::error_code error;
    std::filesystem::create_directories(own.rule->folder, error);
    // A folder error is put into the same expected as a reservation error, so one branch below
    // handles both.
    auto reserved = error ? std::unexpected(error) : reserve_download_path(own.rule->folder, name);
    if (reserved) {
        own.reserved = *reserved;
    }
    // The conversion fails for a path that is not absolute. The name is already reserved by then,
    // and on_failed removes the empty file.
    const platform::GMallocPtr<gchar> uri(
        reserved ? g_filename_to_uri(reserved->c_str(), nullptr, nullptr) : nullptr);
    if (!reserved || !uri) {
        // Set before the cancel, because cancelling raises the failed signal and on_failed prints
        // this text in preference to WebKit's.
        own.problem = fmt::format("no free name for {} in {}: {}", name, own.rule->folder.string(),
                                  reserved ? "not a file address" : reserved.error().message());
        webkit_download_cancel(download);
        // TRUE says the decision has been made here, also after a cancel.
        return TRUE;
    }
    // The empty file is this download's own: the engine writes over it.
    webkit_download_set_allow_overwrite(download, TRUE);
    webkit_download_set_destination(download, uri.get());
    return TRUE;
}

void on_failed(WebKitDownload*, GError* error, gpointer data) {
    auto& own = *static_cast<OwnDownload*>(data);
    own.failed = true;
    if (!own.reserved.empty()) {
        std::error_code ignored;
        // symlink_status does not follow links, so only a regular file is removed; a link or
        // folder now at that name is left alone.
        if (std::filesystem::symlink_status(own.reserved, ignored).type() ==
            std::filesystem::file_type::regular) {
            std::filesystem::remove(own.reserved, ignored);
        }
    }
    fmt::print(stderr, "ZUV skills could not save a download{}: {}\n",
               own.reserved.empty() ? "" : " as " + own.reserved.string(),
               !own.problem.empty() ? own.problem
               : error != nullptr   ? error->message
                                    : "unknown failure");
    tell(own, DownloadState::Failed);
}

void on_finished(WebKitDownload*, gpointer data) {
    const auto& own = *static_cast<const OwnDownload*>(data);
    // WebKit raises finished after failed as well, so without this test a failed download would
    // also be reported as saved.
    if (own.failed) {
        return;
    }
    fmt::print(stderr, "ZUV skills saved a download as {}\n", own.reserved.string());
    tell(own, DownloadState::Saved);
}

void save_started_download(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    const auto& rule = *static_cast<const DownloadRule*>(data);
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    // Cancelled before any handler is connected, so the listener hears nothing of a foreign
    // download.
    if (uri == nullptr || !is_own_blob_address(uri, rule.origin)) {
        webkit_download_cancel(download);
        return;
    }
    auto* own = new OwnDownload{&rule, webkit_download_get_web_view(download), uri, {}, {}};
    // The download owns the record and frees it at its own end, which keeps the pointer good for
    // the handlers below.
    g_object_set_data_full(
        G_OBJECT(download), "zuv-own-download", own,
        +[](gpointer held) { delete static_cast<OwnDownload*>(held); });
    g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), own);
    g_signal_connect(download, "failed", G_CALLBACK(on_failed), own);
    g_signal_connect(download, "finished", G_CALLBACK(on_finished), own);
}

std::string_view state_word(DownloadState state) {
    switch (state) {
    case DownloadState::Started:
        return "started";
    case DownloadState::Saved:
        return "saved";
    case DownloadState::Failed:
        return "failed";
    }
    // Reached only by a value outside the enumeration.
    return "failed";
}

} // namespace

json::RawValue download_state_payload(const DownloadNews& news) {
    // ordered_json keeps url ahead of state, where plain json would sort them. The replace handler
    // turns invalid UTF-8 in the address into U+FFFD; the default one would throw.
    return json::RawValue{
        nlohmann::ordered_json{{"url", news.address}, {"state", state_word(news.state)}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

std::string download_file_name(std::string_view suggested) {
    // Both separators count: "a/b\c.txt" gives "c.txt", while "a/" leaves nothing and ends as
    // "download".
    const std::size_t slash = suggested.find_last_of("/\\");
    const std::string_view last =
        slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);
    std::string name;
    for (const char c : last) {
        // Without the cast, the bytes of non-ASCII letters would be negative where char is signed,
        // and would be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            name.push_back(c);
        }
    }
    if (name.empty() || name == "." || name == "..") {
        return "download";
    }
    return name;
}

std::expected<std::filesystem::path, std::error_code>
reserve_download_path(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path plain(name);
    // Only the last extension is split off: "a.tar.gz" is followed by "a.tar (2).gz".
    const std::string stem = plain.stem().string();
    const std::string extension = plain.extension().string();
    constexpr int last_number = 10000;
    std::filesystem::path candidate = folder / plain;
    for (int number = 2;; ++number) {
        // Creating the file is itself the test for a free name, so no other program can take the
        // name between a check and its use.
        auto created = platform::create_new_empty_file(candidate);
        if (created) {
            return candidate;
        }
        // number is one ahead of the name just tried: the plain name fails at 2, "(2)" at 3. The
        // last name tried is therefore "(10000)", at 10001. An error other than an existing file
        // stops the search at once.
        if (created.error() != std::errc::file_exists || number > last_number) {
            return std::unexpected(created.error());
        }
        candidate = folder / (stem + " (" + std::to_string(number) + ")" + extension);
    }
}

std::filesystem::path user_downloads_folder() {
    // GLib answers null when no download folder is configured; the folder under the home directory
    // then stands in.
    if (const char* own = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); own && *own) {
        return own;
    }
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

void save_own_downloads(WebKitWebContext* context, std::string origin, std::filesystem::path folder,
                        DownloadListener listener) {
    auto* rule = new DownloadRule{std::move(origin), std::move(folder), std::move(listener)};
    // The context owns the rule under this name. A second call on the same context would replace
    // it and free the rule that the first handler still points to.
    g_object_set_data_full(
        G_OBJECT(context), "zuv-download-rule", rule,
        +[](gpointer data) { delete static_cast<DownloadRule*>(data); });
    g_signal_connect(context, "download-started", G_CALLBACK(save_started_download), rule);
}

} // namespace zuv::shell::gtk

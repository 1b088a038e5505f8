#pragma once
// Downloads of the main view: the interface saves files it made itself (a `blob:` address of
// its own origin) into the user's Downloads folder, under a name that is still free there, and
// never over an existing file. Every other download is cancelled as it starts. The page hears
// of each of its downloads: taken, saved, or failed.

#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include <webkit2/webkit2.h>

#include "json/raw_value.hpp"
#include "shell/navigation_rule.hpp"

namespace zuv::shell::gtk {

// The event by which a view's page hears of a download of one of its own addresses.
inline constexpr char download_state_event[] = "download-state";

enum class DownloadState {
    Started, // the engine has the file's answer and asks where to save it: the page's later
             // navigations can no longer drop the download, so it may start its next one
    Saved,   // the whole file is in the Downloads folder
    Failed,  // nothing was saved
};

struct DownloadNews {
    WebKitWebView* view = nullptr; // the view whose page asked for it; null when none did
    std::string address;           // the page's own address, as it gave it
    DownloadState state = DownloadState::Started;
};

using DownloadListener = std::function<void(const DownloadNews&)>;

// {"url": address, "state": "started" | "saved" | "failed"}
json::RawValue download_state_payload(const DownloadNews& news);

// The page's suggested name as a plain file name: its last path segment without control
// characters; "download" when nothing usable is left.
std::string download_file_name(std::string_view suggested);

// Takes `name` in `folder`, or else "stem (2).ext", "stem (3).ext" …, the first that nobody
// holds, by creating it empty: two downloads at once never get the same name, and an existing
// entry (a symbolic link included) is never touched. A folder where no name can be created
// answers the error of the last try.
std::expected<std::filesystem::path, std::error_code>
reserve_download_path(const std::filesystem::path& folder, std::string_view name);

// The user's Downloads folder: the desktop's own, else "~/Downloads".
std::filesystem::path user_downloads_folder();

// Saves the context's downloads of `origin`'s own `blob:` addresses into `folder` (made when
// missing) and tells `listener` how each goes; cancels every other download.
void save_own_downloads(WebKitWebContext* context, std::string origin, std::filesystem::path folder,
                        DownloadListener listener);

} // namespace zuv::shell::gtk

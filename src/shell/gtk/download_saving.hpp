#pragma once
// Downloads of the main view: the interface saves files it made itself (a `blob:` address of
// its own origin) into the user's Downloads folder, under a name that is still free there, and
// never over an existing file. Every other download is cancelled as it starts.

#include <filesystem>
#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

#include "shell/navigation_rule.hpp"

namespace zuv::shell::gtk {

// The page's suggested name as a plain file name: its last path segment without control
// characters; "download" when nothing usable is left.
std::string download_file_name(std::string_view suggested);

// `name` in `folder`, or "stem (2).ext", "stem (3).ext" … the first that does not exist yet.
std::filesystem::path free_download_path(const std::filesystem::path& folder,
                                         std::string_view name);

// The user's Downloads folder: the desktop's own, else "~/Downloads".
std::filesystem::path user_downloads_folder();

// Saves the context's downloads of `origin`'s own `blob:` addresses into `folder` (made when
// missing); cancels every other download.
void save_own_downloads(WebKitWebContext* context, std::string origin,
                        std::filesystem::path folder);

} // namespace zuv::shell::gtk

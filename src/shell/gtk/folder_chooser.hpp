#pragma once
// Folder mode for the page's file inputs: the engine's own chooser has none, but given a
// folder's path for an input that asks for folders (its accepted types name
// "inode/directory"), the engine lists the folder itself, each file with its path inside it.
// Such requests are answered with the desktop's folder picker; every other one keeps the
// engine's own chooser.

#include <filesystem>
#include <functional>
#include <optional>

#include <webkit2/webkit2.h>

namespace zuv::shell::gtk {

using FolderPicker = std::function<std::optional<std::filesystem::path>()>;

// True when one of the accepted types is "inode/directory".
bool asks_for_folder(const gchar* const* mime_types);

// Answers the view's folder requests with `pick` (the desktop's folder picker when empty);
// the picker is kept as long as the view.
void answer_folder_choosers(WebKitWebView* view, FolderPicker pick = {});

} // namespace zuv::shell::gtk

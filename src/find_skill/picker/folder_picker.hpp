#pragma once
// Choosing a project folder with the system's folder picker, and the chosen folder as the
// command's JSON answer.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::find_skill {

// Opens a folder picker and blocks until it closes: the chosen local folder, or nothing.
using FolderDialog = std::function<std::optional<std::filesystem::path>()>;

// The dialog the command uses in place of the system's, registered as shared state (tests).
struct FolderDialogService {
    FolderDialog pick;
};

inline constexpr std::string_view invalid_folder_text = "path contains invalid UTF-8 characters";

// The folder chosen with `dialog`; nothing when it was cancelled. Test builds answer the
// preset ZUV_TEST_PICKED_FOLDER instead when it is set (empty: cancelled).
std::optional<std::filesystem::path> pick_project_folder(const FolderDialog& dialog);

// The path as a JSON string exactly as given, or null; a path that is not UTF-8 fails.
[[nodiscard]] std::expected<std::string, std::string>
folder_choice_json(const std::optional<std::filesystem::path>& folder);

} // namespace zuv::find_skill

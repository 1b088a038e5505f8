#pragma once
// The colour theme the user saved, read from state.json before anything else of the store: the
// window takes its colour from it before the page has painted.

#include <filesystem>
#include <string>

namespace zuv::storage {

// "light" or "dark" when state.json in `data_dir` holds that preference, otherwise "system"
// (no file, an unreadable one, or any other text).
[[nodiscard]] std::string stored_theme_preference(const std::filesystem::path& data_dir);

} // namespace zuv::storage

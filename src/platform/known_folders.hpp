#pragma once
// The user's home folder and the application-data folder on Linux.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace zuv::platform {

// $HOME when set and absolute, else the passwd entry's folder; nothing when neither exists.
std::optional<std::filesystem::path> home_folder();

// $XDG_DATA_HOME when set and absolute, else ~/.local/share; joined with the identifier.
[[nodiscard]] std::expected<std::filesystem::path, std::string>
application_data_folder(std::string_view identifier);

// Creates the folder and its missing parents; the folder itself is made 0700. The error is
// the system's text.
[[nodiscard]] std::expected<void, std::string>
create_private_folder(const std::filesystem::path& folder);

} // namespace zuv::platform

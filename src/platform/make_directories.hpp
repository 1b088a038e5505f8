#pragma once
// Creating a folder and its missing ancestors with chosen permission bits.

#include <expected>
#include <filesystem>
#include <system_error>

namespace zuv::platform {

// Creates `path` and every missing folder above it, each with `mode` less the umask; folders
// that exist are left as they are. An entry in the way that is no folder is an error.
[[nodiscard]] std::expected<void, std::error_code>
make_directories(const std::filesystem::path& path, unsigned mode);

} // namespace zuv::platform

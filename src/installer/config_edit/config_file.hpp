#pragma once
// Reading an agent's configuration file before an edit: only a regular file is read (a link, a
// folder or a FIFO is refused without waiting on it), and its bytes must be UTF-8.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::installer {

// The file's bytes, none when it does not exist. Errors: "<name> is not a regular file",
// "<name> is larger than <limit> bytes", the system's text.
[[nodiscard]] std::expected<std::optional<std::string>, std::string>
read_config_file(const std::filesystem::path& path, std::size_t limit);

// "invalid UTF-8 at byte offset N" for bytes that are not UTF-8.
[[nodiscard]] std::expected<void, std::string> check_config_utf8(std::string_view bytes);

} // namespace zuv::installer

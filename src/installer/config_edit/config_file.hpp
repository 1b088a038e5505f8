#pragma once
// Reading an agent's configuration file before an edit: only a regular file is read (a link, a
// folder or a FIFO is refused without waiting on it), and its bytes must be UTF-8. The agents
// write these files themselves and some grow with their history (Claude Code's keeps every
// project's), so a file of any size is read whole, as the health check reads it.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::installer {

// The file's bytes whatever their size (an agent's own file grows with its history), none when
// it does not exist. Errors: "<name> is not a regular file", the system's text.
[[nodiscard]] std::expected<std::optional<std::string>, std::string>
read_config_file(const std::filesystem::path& path);

// "invalid UTF-8 at byte offset N" for bytes that are not UTF-8.
[[nodiscard]] std::expected<void, std::string> check_config_utf8(std::string_view bytes);

} // namespace zuv::installer

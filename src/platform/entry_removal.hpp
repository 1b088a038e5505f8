#pragma once
// Removing files and whole folders without following links. Each removal passes a failpoint
// and is logged in test builds (failpoints.hpp, durable_log.hpp); a fired point fails the
// removal with an I/O error.

#include <expected>
#include <filesystem>
#include <system_error>

namespace zuv::platform {

// Unlinks one entry that is no folder (a link itself, never its target). A missing entry is
// an error (ENOENT). Failpoint "durable.remove_file".
[[nodiscard]] std::expected<void, std::error_code> remove_file(const std::filesystem::path& path);

// Removes the entry and, for a real folder, everything below it, deepest first; links inside
// are removed as links. Stops at the first failure, leaving the rest. A missing entry is an
// error (ENOENT). Failpoint "durable.remove_tree" before each entry is removed.
[[nodiscard]] std::expected<void, std::error_code> remove_tree(const std::filesystem::path& path);

} // namespace zuv::platform

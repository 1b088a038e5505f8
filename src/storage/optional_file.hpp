#pragma once
// Reading a whole file that may not exist.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace zuv::storage {

// The size cap for state files whose readers name none of their own.
inline constexpr std::size_t state_file_size_limit = 16 * 1024 * 1024;
// No cap but memory: for the agents' own files (their configurations), which grow as the agents
// please and are read whole wherever they are read.
inline constexpr std::size_t no_size_limit = std::numeric_limits<std::size_t>::max();

// The file's bytes, or none when it does not exist. Any other failure, a folder in its
// place or a file larger than `limit` bytes is an error text.
[[nodiscard]] std::expected<std::optional<std::string>, std::string>
read_optional_file(const std::filesystem::path& path, std::size_t limit);

} // namespace zuv::storage

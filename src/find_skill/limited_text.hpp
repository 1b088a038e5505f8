#pragma once
// The one way Find Skill reads a file: a regular file reached without links, of at most a
// given size, as UTF-8 text. Anything else gives nothing and never waits (a FIFO is refused
// at once).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zuv::find_skill {

// The file's text, or none when the path or a folder above it is a link, when it is no
// regular file, cannot be read, is longer than `limit` bytes (at most limit + 1 are read) or
// is not valid UTF-8. A file of exactly `limit` bytes is read.
std::optional<std::string> read_text_limited(const std::filesystem::path& path, std::size_t limit);

} // namespace zuv::find_skill

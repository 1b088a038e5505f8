#pragma once
// Replacing a sealed file (the site session, the installation identity) through a fresh
// sibling that is flushed to the disk and renamed over it.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::storage {

// Writes a new sibling (temporary_sibling.hpp) 0600, flushes it and renames it over the
// target; missing folders are made 0700. A link or file planted under a sibling's name is left
// alone, and no sibling is left behind after a failure. Fails with "no parent directory" for a
// target without one, else with the system's text. No link check of the target itself.
[[nodiscard]] std::expected<void, std::string>
write_file_synced(const std::filesystem::path& target, std::string_view bytes);

} // namespace zuv::storage

#pragma once
// Replacing a sealed file through its fixed sibling with the extension "tmp".

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::storage {

// Writes the sibling (session.bin -> session.tmp) 0600, flushes it and renames it over the
// target; missing folders are made 0700. Fails with "no parent directory" for a target without
// one, else with the system's text; a failed write leaves the sibling for the next write to
// reuse. No link check, one fixed sibling: writes of one target must not overlap.
[[nodiscard]] std::expected<void, std::string>
write_file_synced(const std::filesystem::path& target, std::string_view bytes);

} // namespace zuv::storage

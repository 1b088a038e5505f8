#pragma once
// Moving fully read inbox files older than two days into the folder "processed" beside the
// inbox. A name already taken there gives "<stem>-<now ms>.jsonl"; when that is taken too the
// file stays in the inbox for a later pass. Nothing in "processed" is ever replaced.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zuv::reports {

// The names that were moved, in the order given. When "processed" cannot be made, none.
std::vector<std::string> archive_inbox_files(const std::filesystem::path& inbox_root,
                                             const std::vector<std::string>& names,
                                             std::int64_t now_ms);

} // namespace zuv::reports

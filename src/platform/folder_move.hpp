#pragma once
// Moving a folder to a new name in one rename that never replaces what is there, and flushing
// both parent folders so that the move survives a crash.

#include <expected>
#include <filesystem>
#include <system_error>

namespace zuv::platform {

struct MoveFailure {
    std::error_code error;
    // False: nothing moved. True: the rename happened but a parent could not be flushed, so
    // after a crash the folder may be found under either name.
    bool moved = false;
};

// Renames `from` to `to` (the same volume), refusing with EEXIST when anything, even a link
// or an empty folder, is at `to`; then flushes the parent of `to` and the parent of `from`
// (once when they are the same folder). Passes the failpoint "durable.move_folder" before the
// rename and those of sync_directory after it.
[[nodiscard]] std::expected<void, MoveFailure>
move_folder_durably(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace zuv::platform

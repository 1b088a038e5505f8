#pragma once
// What an entry of the file system is, seen without following a link at its last component.

#include <chrono>
#include <expected>
#include <filesystem>
#include <system_error>

namespace zuv::platform {

enum class EntryKind { regular, directory, symlink, other }; // other: FIFO, socket, device

struct EntryInfo {
    EntryKind kind;
    std::chrono::system_clock::time_point modified;
};

// lstat(2) of the path; a missing entry fails with ENOENT.
[[nodiscard]] std::expected<EntryInfo, std::error_code>
entry_info(const std::filesystem::path& path);

} // namespace zuv::platform

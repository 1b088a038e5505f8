#pragma once
// One listing of a folder with what each entry is, its size and its last modification, as a
// directory listing reports them elsewhere: one look per entry (fstatat(2) on the listed name),
// links not followed.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/entry_info.hpp"

namespace zuv::platform {

struct FolderEntry {
    std::string name;
    EntryKind kind;     // of the entry itself: a link is a symlink
    std::uint64_t size; // of the entry itself, in bytes
    std::chrono::system_clock::time_point modified;
};

// The entries in the order the system lists them, without "." and "..". An entry that goes
// away or cannot be looked at while the folder is listed is left out. Fails with the system's
// error when the folder cannot be opened or read.
[[nodiscard]] std::expected<std::vector<FolderEntry>, std::error_code>
list_folder(const std::filesystem::path& folder);

} // namespace zuv::platform

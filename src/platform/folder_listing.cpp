/*
 * Reads a folder with readdir and looks at each name with fstatat, collecting type, size and
 * modification time in one pass. A failed look at a single entry only skips that entry, while a
 * failed open or read discards the whole listing.
 */
#include "platform/folder_listing.hpp"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "base/c_handle.hpp"
#include "platform/stat_time.hpp"

namespace zuv::platform {
namespace {

using FolderHandle = CHandle<DIR, closedir>;

EntryKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) {
        return EntryKind::regular;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::directory;
    }
    if (S_ISLNK(mode)) {
        return EntryKind::symlink;
    }
    return EntryKind::other;
}

} // namespace

std::expected<std::vector<FolderEntry>, std::error_code>
list_folder(const std::filesystem::path& folder) {
    const FolderHandle handle(::opendir(folder.c_str()));
    if (!handle) {
        return std::unexpected(std::error_code(errno, std::system_category()));
    }
    const int descriptor = ::dirfd(handle.get());
    std::vector<FolderEntry> entries;
    for (;;) {
        // readdir returns null both at the end and on error, and leaves errno alone at the end.
        // Clearing it before each call keeps a leftover value, such as one from a failed fstatat,
        // from passing for a read error.
        errno = 0;
        const struct dirent* entry = ::readdir(handle.get());
        if (entry == nullptr) {
            if (errno != 0) {
                return std::unexpected(std::error_code(errno, std::system_category()));
            }
            return entries;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat info {};
        // The name is resolved against the open folder, so the look stays in that folder even if
        // its path is renamed meanwhile.
        if (::fstatat(descriptor, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        entries.push_back(FolderEntry{
            .name = name,
            .kind = kind_of(info.st_mode),
            .size = static_cast<std::uint64_t>(info.st_size),
            .modified = system_time_of(info.st_mtim),
        });
    }
}

} // namespace zuv::platform

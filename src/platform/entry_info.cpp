/*
 * Looks at a path once with lstat and turns its mode bits and modification time into an EntryInfo,
 * so that a link is reported as itself even when its target is missing.
 */
#include "platform/entry_info.hpp"

#include <cerrno>

#include <sys/stat.h>

#include "platform/stat_time.hpp"

namespace zuv::platform {

std::expected<EntryInfo, std::error_code> entry_info(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::unexpected(std::error_code(errno, std::system_category()));
    }
    EntryKind kind = EntryKind::other;
    // Types that match no branch stay EntryKind::other.
    if (S_ISREG(info.st_mode)) {
        kind = EntryKind::regular;
    } else if (S_ISDIR(info.st_mode)) {
        kind = EntryKind::directory;
    } else if (S_ISLNK(info.st_mode)) {
        kind = EntryKind::symlink;
    }
    return EntryInfo{kind, system_time_of(info.st_mtim)};
}

} // namespace zuv::platform

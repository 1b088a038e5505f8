#include "platform/entry_info.hpp"

#include <cerrno>

#include <sys/stat.h>

namespace zuv::platform {

std::expected<EntryInfo, std::error_code> entry_info(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::unexpected(std::error_code(errno, std::system_category()));
    }
    EntryKind kind = EntryKind::other;
    if (S_ISREG(info.st_mode)) {
        kind = EntryKind::regular;
    } else if (S_ISDIR(info.st_mode)) {
        kind = EntryKind::directory;
    } else if (S_ISLNK(info.st_mode)) {
        kind = EntryKind::symlink;
    }
    const auto since_epoch =
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return EntryInfo{
        kind, std::chrono::system_clock::time_point(
                  std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch))};
}

} // namespace zuv::platform

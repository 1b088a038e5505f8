/*
 * Lets the kernel refuse an occupied name where it can, and otherwise checks the name and then
 * renames.
 */
#include "platform/rename_no_replace.hpp"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/last_error.hpp"

namespace zuv::platform {

std::expected<void, std::error_code> rename_no_replace(const std::filesystem::path& from,
                                                       const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    // These two can mean that the flag or the call is not supported; other errors, EEXIST among
    // them, are final.
    if (errno != EINVAL && errno != ENOSYS) {
        return std::unexpected(last_error());
    }
    struct stat existing {};
    // lstat, so that a dangling link at the new name also counts as present.
    if (::lstat(to.c_str(), &existing) == 0) {
        return std::unexpected(std::make_error_code(std::errc::file_exists));
    }
    if (errno != ENOENT) {
        return std::unexpected(last_error());
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

} // namespace zuv::platform

#include "platform/folder_move.hpp"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/durable_file.hpp"
#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"
#include "platform/last_error.hpp"

namespace zuv::platform {
namespace {

// rename(2) that keeps whatever is at `to`. File systems without RENAME_NOREPLACE get a look
// first; under the program's single-instance lock nothing of ours races that look.
std::expected<void, std::error_code> rename_no_replace(const std::filesystem::path& from,
                                                       const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return std::unexpected(last_error());
    }
    struct stat existing {};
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

} // namespace

std::expected<void, MoveFailure> move_folder_durably(const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
    if (failpoint_fires("durable.move_folder")) {
        return std::unexpected(MoveFailure{std::make_error_code(std::errc::io_error), false});
    }
    log_durable_step(DurableStep::rename, from, to);
    if (auto renamed = rename_no_replace(from, to); !renamed) {
        return std::unexpected(MoveFailure{renamed.error(), false});
    }
    const std::filesystem::path to_parent = to.parent_path();
    const std::filesystem::path from_parent = from.parent_path();
    if (auto synced = sync_directory(to_parent); !synced) {
        return std::unexpected(MoveFailure{synced.error(), true});
    }
    if (from_parent.lexically_normal() != to_parent.lexically_normal()) {
        if (auto synced = sync_directory(from_parent); !synced) {
            return std::unexpected(MoveFailure{synced.error(), true});
        }
    }
    return {};
}

} // namespace zuv::platform

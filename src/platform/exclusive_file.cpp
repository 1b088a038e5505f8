/*
 * Claims a file name by atomically creating an empty file there and closing it at once; a failure
 * of either step is returned.
 */
#include "platform/exclusive_file.hpp"

#include <fcntl.h>

#include "platform/unique_fd.hpp"

namespace zuv::platform {

std::expected<void, std::error_code> create_new_empty_file(const std::filesystem::path& path) {
    auto fd =
        open_descriptor(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    return fd->close();
}

} // namespace zuv::platform

#include "platform/bounded_read.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/last_error.hpp"
#include "platform/unique_fd.hpp"

namespace zuv::platform {
std::expected<std::string, std::error_code>
read_file_bounded(const std::filesystem::path& path, std::size_t limit, FinalLink final_link) {
    const int flags = O_RDONLY | O_CLOEXEC | (final_link == FinalLink::Refuse ? O_NOFOLLOW : 0);
    const auto fd = open_descriptor(path.c_str(), flags);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    struct stat info {};
    if (::fstat(fd->get(), &info) != 0) {
        return std::unexpected(last_error());
    }
    if (S_ISDIR(info.st_mode)) {
        return std::unexpected(std::make_error_code(std::errc::is_a_directory));
    }
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > limit) {
        return std::unexpected(std::make_error_code(std::errc::file_too_large));
    }
    // The size seen by fstat is only a hint (the file may grow or be a pipe): read up to one
    // byte past the limit to tell a file that is too large.
    std::string bytes;
    const std::size_t hint = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    bytes.reserve(std::min(hint, limit) + 1);
    char buffer[65536];
    for (;;) {
        // One byte past the limit is room enough to tell; written so that a limit of
        // SIZE_MAX does not wrap.
        const std::size_t left = limit - bytes.size();
        const std::size_t room = left < sizeof buffer ? left + 1 : sizeof buffer;
        const ssize_t got = ::read(fd->get(), buffer, room);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(last_error());
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            return std::unexpected(std::make_error_code(std::errc::file_too_large));
        }
    }
    return bytes;
}

} // namespace zuv::platform

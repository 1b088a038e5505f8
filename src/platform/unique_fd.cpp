/*
 * Owns a descriptor, with -1 standing for none, and closes it on destruction or when another is
 * moved in.
 */
#include "platform/unique_fd.hpp"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace zuv::platform {

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test a self-move would close the descriptor it means to keep.
    if (this != &other) {
        (void)close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    (void)close();
}

std::expected<void, std::error_code> UniqueFd::close() {
    // Given up before closing, so a failed close is not tried again on a number that may by then
    // belong to another file; Linux frees it even on EINTR.
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        return std::unexpected(std::error_code(errno, std::system_category()));
    }
    return {};
}

std::expected<UniqueFd, std::error_code> open_descriptor(const char* path, int flags,
                                                         unsigned mode) {
    for (;;) {
        const int fd = ::open(path, flags, static_cast<mode_t>(mode));
        if (fd >= 0) {
            return UniqueFd(fd);
        }
        if (errno != EINTR) {
            return std::unexpected(std::error_code(errno, std::system_category()));
        }
    }
}

} // namespace zuv::platform

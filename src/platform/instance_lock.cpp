/*
 * Opens the lock file and takes an exclusive flock on it, then moves the descriptor into the
 * returned object, whose lifetime is that of the lock.
 */
#include "platform/instance_lock.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>

namespace zuv::platform {

std::expected<InstanceLock, InstanceLock::Error>
InstanceLock::acquire(const std::filesystem::path& file) {
    // Close-on-exec, so that programs we start never inherit the lock.
    auto fd = open_descriptor(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (!fd) {
        return std::unexpected(Error{Failure::Open, std::strerror(fd.error().value())});
    }
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    if (::flock(fd->get(), LOCK_EX | LOCK_NB) != 0) {
        return std::unexpected(Error{Failure::Held, std::strerror(errno)});
    }
    return InstanceLock(std::move(*fd));
}

} // namespace zuv::platform

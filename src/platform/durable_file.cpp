#include "platform/durable_file.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuv::platform {
namespace {

std::error_code last_error() {
    return {errno, std::system_category()};
}

std::expected<int, std::error_code> open_retrying(const char* path, int flags, unsigned mode) {
    for (;;) {
        const int fd = ::open(path, flags, static_cast<mode_t>(mode));
        if (fd >= 0) {
            return fd;
        }
        if (errno != EINTR) {
            return std::unexpected(last_error());
        }
    }
}

} // namespace

std::expected<DurableFile, std::error_code>
DurableFile::create_new(const std::filesystem::path& path, unsigned mode) {
    auto fd = open_retrying(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    return DurableFile(*fd);
}

std::expected<DurableFile, std::error_code>
DurableFile::open_truncated(const std::filesystem::path& path, unsigned mode) {
    auto fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    return DurableFile(*fd);
}

DurableFile::DurableFile(DurableFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DurableFile& DurableFile::operator=(DurableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DurableFile::~DurableFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::expected<void, std::error_code> DurableFile::write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(last_error());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::expected<void, std::error_code> DurableFile::sync() {
    if (::fsync(fd_) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> DurableFile::set_mode(unsigned mode) {
    if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> DurableFile::close() {
    const int fd = std::exchange(fd_, -1);
    // The descriptor is gone after close(2) even when it reports an error; never retry it.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> replace_file(const std::filesystem::path& from,
                                                  const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> sync_directory(const std::filesystem::path& directory) {
    auto fd = open_retrying(directory.empty() ? "." : directory.c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    const bool synced = ::fsync(*fd) == 0;
    const std::error_code error = synced ? std::error_code{} : last_error();
    ::close(*fd);
    if (!synced) {
        return std::unexpected(error);
    }
    return {};
}

} // namespace zuv::platform

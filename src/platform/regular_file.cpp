/*
 * Opens a path, checks through the descriptor that it is a regular file, and reads from it. The
 * reader owns the descriptor and remembers the size and time seen at opening. seek and read share
 * the kernel's file position, so read_all starts wherever they left it.
 */
#include "platform/regular_file.hpp"

#include <array>
#include <cerrno>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stat_time.hpp"

namespace zuv::platform {

std::expected<RegularFileReader, RegularOpenError>
RegularFileReader::open(const std::filesystem::path& path, FinalLink final_link) {
    const int no_follow = final_link == FinalLink::Refuse ? O_NOFOLLOW : 0;
    // For reading, a FIFO without a writer would block here; O_NONBLOCK lets the open succeed at
    // once, and the type check below refuses it.
    auto fd = open_descriptor(path.c_str(), O_RDONLY | no_follow | O_NONBLOCK | O_CLOEXEC);
    if (!fd) {
        if (fd.error() == std::errc::too_many_symbolic_link_levels) {
            return std::unexpected(RegularOpenError{RegularOpenFailure::link, fd.error()});
        }
        // O_NONBLOCK makes opening a FIFO without a writer for writing, or some devices, fail.
        if (fd.error() == std::errc::no_such_device_or_address) {
            return std::unexpected(RegularOpenError{RegularOpenFailure::not_regular, fd.error()});
        }
        return std::unexpected(RegularOpenError{RegularOpenFailure::system, fd.error()});
    }
    struct stat info {};
    // Asking the descriptor and not the path checks the very file that was opened, even if the
    // name has since been given to another.
    if (::fstat(fd->get(), &info) != 0) {
        return std::unexpected(RegularOpenError{RegularOpenFailure::system,
                                                std::error_code(errno, std::system_category())});
    }
    if (!S_ISREG(info.st_mode)) {
        const std::errc reason =
            S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument;
        return std::unexpected(
            RegularOpenError{RegularOpenFailure::not_regular, std::make_error_code(reason)});
    }
    return RegularFileReader(std::move(*fd), static_cast<std::uint64_t>(info.st_size),
                             system_time_of(info.st_mtim));
}

std::expected<void, std::error_code> RegularFileReader::seek(std::uint64_t offset) {
    // off_t is signed, so a larger offset would turn negative in the cast.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return std::unexpected(std::make_error_code(std::errc::invalid_argument));
    }
    if (::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        return std::unexpected(std::error_code(errno, std::system_category()));
    }
    return {};
}

std::expected<std::size_t, std::error_code> RegularFileReader::read(std::span<char> buffer) {
    for (;;) {
        const ssize_t got = ::read(fd_.get(), buffer.data(), buffer.size());
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // A signal came before any byte was read, so the read is simply repeated.
        if (errno != EINTR) {
            return std::unexpected(std::error_code(errno, std::system_category()));
        }
    }
}

std::expected<std::string, std::error_code> RegularFileReader::read_all() {
    std::string bytes;
    // Just a hint for the first allocation; the loop stops on a read of 0, not on this size. A
    // file of 100000 bytes may come as 65536, then 34464, then 0.
    bytes.reserve(static_cast<std::size_t>(size_));
    std::array<char, 65536> buffer{};
    for (;;) {
        auto got = read(buffer);
        if (!got) {
            return std::unexpected(got.error());
        }
        if (*got == 0) {
            return bytes;
        }
        bytes.append(buffer.data(), *got);
    }
}

} // namespace zuv::platform

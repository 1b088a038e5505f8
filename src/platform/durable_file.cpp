/*
 * Wraps POSIX file calls so that a caller can write a file, flush it, rename it over a target and
 * flush the folder, each stage reporting its own error. The order is the caller's to keep: content
 * is synced before replace_file and the folder after it, since a rename is not durable until its
 * directory is flushed. Writes, flushes and renames first ask their failpoint, then log the step,
 * then make the system call, so a logged step was attempted but may still have failed.
 */
#include "platform/durable_file.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"
#include "platform/last_error.hpp"

namespace zuv::platform {
namespace {

std::error_code failpoint_error() {
    return std::make_error_code(std::errc::io_error);
}

} // namespace

std::expected<DurableFile, std::error_code>
DurableFile::create_new(const std::filesystem::path& path, unsigned mode) {
    // O_CREAT with O_EXCL makes the check for an existing name and the creation one atomic step,
    // so two processes cannot both succeed.
    auto fd =
        open_descriptor(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    return DurableFile(std::move(*fd), path);
}

std::expected<DurableFile, std::error_code>
DurableFile::open_truncated(const std::filesystem::path& path, unsigned mode) {
    // Old content is gone as soon as this open succeeds, before the first write.
    auto fd = open_descriptor(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    return DurableFile(std::move(*fd), path);
}

std::expected<void, std::error_code> DurableFile::write_all(std::string_view bytes) {
    if (failpoint_fires("durable.write")) {
        return std::unexpected(failpoint_error());
    }
    log_durable_step(DurableStep::write, path_);
    // write(2) may accept fewer bytes than offered, so the accepted part is dropped and the rest
    // offered again: with 10 bytes and 4 written, the next call gets the last 6. Empty input makes
    // no call and succeeds. After an error, bytes already accepted stay in the file.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_.get(), bytes.data(), bytes.size());
        if (written < 0) {
            // A signal that arrived before anything was written is no failure; the same range is
            // tried again.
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
    if (failpoint_fires("durable.fsync")) {
        return std::unexpected(failpoint_error());
    }
    log_durable_step(DurableStep::fsync, path_);
    if (::fsync(fd_.get()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> DurableFile::set_mode(unsigned mode) {
    if (::fchmod(fd_.get(), static_cast<mode_t>(mode)) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> DurableFile::close() {
    return fd_.close();
}

std::expected<void, std::error_code> replace_file(const std::filesystem::path& from,
                                                  const std::filesystem::path& to) {
    if (failpoint_fires("durable.replace")) {
        return std::unexpected(failpoint_error());
    }
    log_durable_step(DurableStep::rename, from, to);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> sync_directory(const std::filesystem::path& directory) {
    if (failpoint_fires("durable.sync_directory")) {
        return std::unexpected(failpoint_error());
    }
    // parent_path() of a bare file name is empty, so an empty path stands for the current folder.
    log_durable_step(DurableStep::fsync, directory.empty() ? "." : directory);
    auto fd = open_descriptor(directory.empty() ? "." : directory.c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    if (::fsync(fd->get()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

std::expected<void, std::error_code> sync_file(const std::filesystem::path& file) {
    if (failpoint_fires("durable.sync_file")) {
        return std::unexpected(failpoint_error());
    }
    log_durable_step(DurableStep::fsync, file);
    // A read-only descriptor is enough, because fsync flushes the file's data whichever descriptor
    // wrote it.
    auto fd = open_descriptor(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (!fd) {
        return std::unexpected(fd.error());
    }
    if (::fsync(fd->get()) != 0) {
        return std::unexpected(last_error());
    }
    return {};
}

} // namespace zuv::platform

#pragma once
// Reading a file that must be a regular file: a link at its last component is not followed
// (unless the caller asks for it), and a FIFO or device is refused without waiting on it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "platform/bounded_read.hpp"
#include "platform/unique_fd.hpp"

namespace zuv::platform {

enum class RegularOpenFailure {
    link,        // the last component is a symbolic link
    not_regular, // a FIFO, socket, device or folder (a folder's error is EISDIR, others EINVAL)
    system,      // any other failure, in `error`
};

struct RegularOpenError {
    RegularOpenFailure failure;
    std::error_code error;
};

class RegularFileReader {
public:
    // open(2) with O_NONBLOCK (and O_NOFOLLOW unless `final_link` is Follow), then fstat(2):
    // only a regular file is kept.
    [[nodiscard]] static std::expected<RegularFileReader, RegularOpenError>
    open(const std::filesystem::path& path, FinalLink final_link = FinalLink::Refuse);

    // The size fstat(2) saw at opening; the file may have grown or shrunk since.
    std::uint64_t size_at_open() const noexcept { return size_; }
    // The last modification fstat(2) saw at opening.
    std::chrono::system_clock::time_point modified_at_open() const noexcept { return modified_; }

    // Moves the reading position to `offset` bytes from the start (past the end is allowed:
    // reading there gives 0).
    [[nodiscard]] std::expected<void, std::error_code> seek(std::uint64_t offset);

    // Up to `buffer.size()` bytes; 0 at the end of the file.
    [[nodiscard]] std::expected<std::size_t, std::error_code> read(std::span<char> buffer);

    // Everything from here to the end of the file, however large: memory is the only bound, and
    // the time is linear in the size (the text grows from room for the size seen at opening).
    [[nodiscard]] std::expected<std::string, std::error_code> read_all();

private:
    RegularFileReader(UniqueFd fd, std::uint64_t size,
                      std::chrono::system_clock::time_point modified)
        : fd_(std::move(fd)), size_(size), modified_(modified) {}
    UniqueFd fd_;
    std::uint64_t size_ = 0;
    std::chrono::system_clock::time_point modified_;
};

} // namespace zuv::platform

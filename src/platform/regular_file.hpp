#pragma once
// Reading a file that must be a regular file: a link at its last component is not followed,
// and a FIFO or device is refused without waiting on it.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "platform/unique_fd.hpp"

namespace zuv::platform {

enum class RegularOpenFailure {
    link,        // the last component is a symbolic link
    not_regular, // a FIFO, socket, device or folder
    system,      // any other failure, in `error`
};

struct RegularOpenError {
    RegularOpenFailure failure;
    std::error_code error;
};

class RegularFileReader {
public:
    // open(2) with O_NOFOLLOW and O_NONBLOCK, then fstat(2): only a regular file is kept.
    [[nodiscard]] static std::expected<RegularFileReader, RegularOpenError>
    open(const std::filesystem::path& path);

    // Up to `buffer.size()` bytes; 0 at the end of the file.
    [[nodiscard]] std::expected<std::size_t, std::error_code> read(std::span<char> buffer);

private:
    explicit RegularFileReader(UniqueFd fd) : fd_(std::move(fd)) {}
    UniqueFd fd_;
};

} // namespace zuv::platform

#pragma once
// The single-instance lock: an open file with an exclusive advisory lock, held while the
// object lives. The file is never truncated, read or written.

#include <expected>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/unique_fd.hpp"

namespace zuv::platform {

class InstanceLock {
public:
    enum class Failure { Open, Held };
    struct Error {
        Failure failure;
        std::string text; // the system's text
    };

    // Opens (creating when missing) and locks without waiting.
    [[nodiscard]] static std::expected<InstanceLock, Error>
    acquire(const std::filesystem::path& file);

private:
    explicit InstanceLock(UniqueFd fd) : fd_(std::move(fd)) {}
    UniqueFd fd_;
};

} // namespace zuv::platform

#pragma once
// The single-instance lock: an open file with an exclusive advisory lock, held while the
// object lives. The file is never truncated, read or written.

#include <expected>
#include <filesystem>
#include <string>

namespace zuv::platform {

class InstanceLock {
public:
    enum class Failure { Open, Held };
    struct Error {
        Failure failure;
        std::string text; // the system's text
    };

    // Opens (creating when missing) and locks without waiting.
    static std::expected<InstanceLock, Error> acquire(const std::filesystem::path& file);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace zuv::platform

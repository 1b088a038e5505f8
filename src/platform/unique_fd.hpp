#pragma once
// The one owner of a file descriptor: closed exactly once, when the owner goes out of scope or
// is closed on purpose.

#include <expected>
#include <system_error>

namespace zuv::platform {

class UniqueFd {
public:
    UniqueFd() = default;
    // Takes over `fd`; a negative value owns nothing.
    explicit UniqueFd(int fd) noexcept : fd_(fd < 0 ? -1 : fd) {}
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    // Closes now and reports close(2)'s failure. The descriptor is gone either way (it is never
    // closed a second time); an interrupted close counts as done.
    [[nodiscard]] std::expected<void, std::error_code> close();

private:
    int fd_ = -1;
};

// open(2), retried while a signal interrupts it; `flags` and `mode` are open(2)'s.
[[nodiscard]] std::expected<UniqueFd, std::error_code> open_descriptor(const char* path, int flags,
                                                                       unsigned mode = 0);

} // namespace zuv::platform

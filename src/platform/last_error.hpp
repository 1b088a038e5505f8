#pragma once
// The error of the system call that just failed, read from errno.

#include <cerrno>
#include <system_error>

namespace zuv::platform {

inline std::error_code last_error() {
    return {errno, std::system_category()};
}

} // namespace zuv::platform

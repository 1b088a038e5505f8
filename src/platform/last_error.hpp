#pragma once
// The error of a failed system call: from a saved errno value, or from errno itself.

#include <cerrno>
#include <system_error>

namespace zuv::platform {

inline std::error_code system_error_code(int value) {
    return {value, std::system_category()};
}

inline std::error_code last_error() {
    return system_error_code(errno);
}

} // namespace zuv::platform

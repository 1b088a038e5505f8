#pragma once
// The process's own memory figures from /proc/self/status, for benchmarks that report what a
// run adds: the resident size now ("VmRSS:") and its peak ("VmHWM:"), in bytes.

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

namespace zuv::bench {

// The field's value in bytes, or 0 when the file or the field is missing.
inline std::size_t status_bytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

// Starts a new peak at the present resident size.
inline void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace zuv::bench

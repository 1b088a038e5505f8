#pragma once
// The process's own memory figures from /proc/self/status, for benchmarks that report what a
// run adds: the resident size now ("VmRSS:") and its peak ("VmHWM:"), in bytes.

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include <malloc.h>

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

// The bytes as MiB, for the printed figures.
inline double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The peak resident memory that `run` adds while its result is alive, what it reads already in
// memory.
template <class Run>
std::size_t memory_added_by(Run&& run) {
    ::malloc_trim(0);
    reset_peak();
    const std::size_t before = status_bytes("VmRSS:");
    const auto result = run();
    const std::size_t peak = status_bytes("VmHWM:");
    return peak > before ? peak - before : 0;
}

} // namespace zuv::bench

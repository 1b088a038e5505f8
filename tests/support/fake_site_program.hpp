#pragma once
// zuv-fake-site, the fake site's own program, as tests start it: the origin it prints as its
// first line.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "support/child_process.hpp"

namespace zuv::testing {

// The first line of the program's output, once it is there (within ten seconds), or none.
inline std::optional<std::string> fake_site_origin(const ChildProcess& site) {
    std::string origin;
    const bool printed = eventually(
        [&] {
            const std::string out = site.standard_output();
            const std::size_t end = out.find('\n');
            origin = out.substr(0, end);
            return end != std::string::npos;
        },
        std::chrono::seconds(10));
    return printed ? std::optional<std::string>(origin) : std::nullopt;
}

} // namespace zuv::testing

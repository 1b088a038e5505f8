#pragma once
// The kernel's random source.

#include <expected>
#include <span>
#include <system_error>

namespace zuv::platform {

// Fills `out` with bytes from the system's cryptographic random source.
[[nodiscard]] std::expected<void, std::error_code> fill_system_random(std::span<unsigned char> out);

} // namespace zuv::platform

#pragma once
// A flow's id: a random version-4 UUID, 36 lower-case hexadecimal characters and hyphens.

#include <expected>
#include <string>

namespace zuv::site::flow {

// From the system's random source; its error text when that fails.
[[nodiscard]] std::expected<std::string, std::string> new_flow_id();

} // namespace zuv::site::flow

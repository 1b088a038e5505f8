#pragma once
// Random version-4 UUIDs: install record ids, activity ids, names of folders set aside, the
// ids of site flows.

#include <array>
#include <expected>
#include <string>

namespace zuv::platform {

// 36 characters: 8, 4, 4, 4 and 12 lower-case hexadecimal digits joined by hyphens, with the
// version (4) and the variant (10xx) bits set over the given random bytes.
std::string uuid_v4_text(std::array<unsigned char, 16> random);

// A new UUID from the system's random source, or that source's error text.
[[nodiscard]] std::expected<std::string, std::string> new_uuid_v4();

} // namespace zuv::platform

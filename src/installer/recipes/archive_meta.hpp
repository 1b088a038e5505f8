#pragma once
// The version a registry archive names in its own "_meta.json".

#include <optional>
#include <string>
#include <string_view>

namespace zuv::installer {

// At most this much of "_meta.json" is read.
inline constexpr std::size_t meta_read_limit = 65'536;

// The text member `version` of the root entry named exactly "_meta.json", read from its first
// 64 KiB as UTF-8 JSON; none on every failure on the way.
std::optional<std::string> archive_meta_version(std::string_view archive);

} // namespace zuv::installer

#pragma once
// Reading the site's answer head for a lookup, and the project folder check that the lookup
// and the inspection share.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>

#include "http/client.hpp"

namespace zuv::find_skill {

// The wait asked for when the site names none that reads.
inline constexpr std::uint64_t default_retry_seconds = 60;

// The first `retry-after` value, read as an optional "+" and decimal digits within 64 bits;
// 60 for a missing or empty value, one with bytes other than visible ASCII and tab, or any
// other form (a date, "30s", "-5", " 30").
std::uint64_t retry_after_seconds(const http::ResponseHead& head);
// The same rule on one header value as received (untrimmed).
std::uint64_t retry_after_value_seconds(std::optional<std::string_view> value);

// The failure of the project folder check, and the text the inspection fails with.
inline constexpr std::string_view project_failure_text = "project";

// The canonical path of an existing folder named by an absolute path (links, "." and ".."
// resolved); the failure "project" for an empty or relative text, a missing path or one that
// is no folder.
[[nodiscard]] std::expected<std::filesystem::path, std::string_view>
canonical_project_folder(std::string_view folder);

} // namespace zuv::find_skill

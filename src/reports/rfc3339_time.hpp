#pragma once
// RFC 3339 date-times read into milliseconds since 1970: "2026-11-19T08:30:00Z",
// "2026-11-19t08:30:00.123456+03:00". A time without an offset, a leap second (60), a field out
// of its range or anything after the offset is none; digits of a second past the third are
// dropped.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zuv::reports {

std::optional<std::int64_t> parse_rfc3339_milliseconds(std::string_view text);

} // namespace zuv::reports

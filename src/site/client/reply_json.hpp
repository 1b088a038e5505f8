#pragma once
// A reply body read as any JSON value: one value and nothing after it but white space, a key
// that an object repeats keeping its last value.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuv::site {

// None when the body is not such JSON (a body cut at the read limit included).
std::optional<nlohmann::json> parse_reply_json(std::string_view body);

} // namespace zuv::site

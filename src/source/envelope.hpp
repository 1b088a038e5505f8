#pragma once
// The answer of every source section and the content of every source cache file: the data, the
// second at which the reply behind it arrived, and whether it came from the cache because the
// network failed (then with the failure's text).
//
//   {"data":{...},"fetchedAt":1767225600,"stale":false,"warning":null}
//
// Written with the members in that order, "warning" always (null when none); `data` is a
// generic value, so its objects come out with their keys in ascending byte order. Read with
// "data", "fetchedAt" and "stale" required, "warning" missing or null as none, unknown keys
// skipped, a repeated key refused, and also as the array of the four values in that order.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json/error.hpp"
#include "json/schema.hpp"

namespace zuv::source {

struct Envelope {
    nlohmann::json data;
    std::uint64_t fetchedAt = 0; // whole seconds since 1970-01-01 00:00 UTC
    bool stale = false;
    std::optional<std::string> warning;

    bool operator==(const Envelope&) const = default;
};

constexpr auto json_schema(json::tag<Envelope>) {
    return json::record<Envelope>("Envelope", json::required("data", &Envelope::data),
                                  json::required("fetchedAt", &Envelope::fetchedAt),
                                  json::required("stale", &Envelope::stale),
                                  json::optional("warning", &Envelope::warning))
        .allow_array();
}

// The most arrays and objects nested in an envelope's text; its data may nest one less.
inline constexpr std::size_t envelope_max_depth = 128;

// One envelope as a whole text (strict JSON; only white space may follow).
[[nodiscard]] std::expected<Envelope, json::Error> read_envelope(std::string_view text);

// The compact text.
std::string write_envelope(const Envelope& envelope);

} // namespace zuv::source

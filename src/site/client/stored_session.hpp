#pragma once
// The session kept between runs, as the JSON text inside the sealed session file, and the rules
// under which a decoded one is used at start-up.
//
// Read from an object or from an array of exactly its four fields in order; `v`, `token` and
// `expiresAt` are required (null fails), `user` absent or null is a session without a user;
// unknown keys are skipped, a repeated key fails, nothing but white space may follow.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/error.hpp"
#include "json/schema.hpp"
#include "site/client/session_view.hpp"

namespace zuv::site {

// The format number every written session carries, and the only one used.
inline constexpr std::uint8_t stored_session_version = 1;

struct Stored {
    std::uint8_t v = stored_session_version;
    std::string token;          // 64 lower-case hexadecimal characters when written
    std::int64_t expiresAt = 0; // milliseconds since 1970-01-01 UTC
    std::optional<SiteUser> user;

    bool operator==(const Stored&) const = default;
};

constexpr auto json_schema(json::tag<Stored>) {
    using namespace json;
    return record<Stored>("Stored", required("v", &Stored::v), required("token", &Stored::token),
                          required("expiresAt", &Stored::expiresAt),
                          optional("user", &Stored::user))
        .allow_full_array();
}

// Exactly 64 characters, each "0" to "9" or "a" to "f".
bool is_session_token(std::string_view text);

// The opened content of the session file as one Stored.
[[nodiscard]] std::expected<Stored, json::Error> deserialize_stored_session(std::string_view bytes);

// The compact JSON text, members in declaration order.
std::string serialize_stored_session(const Stored& stored);

// Whether a decoded session may be used: version 1, a well-formed token and an expiry later
// than `now_ms`.
bool is_usable_session(const Stored& stored, std::int64_t now_ms);

} // namespace zuv::site

/*
 * Turns the stored session into JSON text and back, and judges apart from decoding whether it may
 * be used, so a text that parses can still be refused for its version, token or expiry.
 */
#include "site/client/stored_session.hpp"

#include <algorithm>

#include "json/record.hpp"

namespace zuv::site {

bool is_session_token(std::string_view text) {
    constexpr std::size_t token_length = 64;
    return text.size() == token_length && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::expected<Stored, json::Error> deserialize_stored_session(std::string_view bytes) {
    return json::read<Stored>(bytes, json::strict());
}

std::string serialize_stored_session(const Stored& stored) {
    return json::dump(stored);
}

bool is_usable_session(const Stored& stored, std::int64_t now_ms) {
    // An expiry equal to `now_ms` is already too late.
    return stored.v == stored_session_version && is_session_token(stored.token) &&
           stored.expiresAt > now_ms;
}

} // namespace zuv::site

#pragma once
// What the `zuv_session` cookies of a reply ask of the stored session, one step per cookie in
// the reply's order (so the last one wins).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "site/client/site_response.hpp"

namespace zuv::site {

inline constexpr std::string_view session_cookie_name = "zuv_session";
// The lifetime of a session whose cookie gives no Max-Age: 30 days.
inline constexpr std::int64_t default_session_lifetime_s = 2'592'000;

struct SessionCookieStep {
    enum class Kind : std::uint8_t { sign_out, store };
    Kind kind = Kind::sign_out;
    std::string token;           // store: the new token
    std::int64_t lifetime_s = 0; // store: seconds from now
    bool operator==(const SessionCookieStep&) const = default;
};

// For every "set-cookie" header whose pair is named exactly `zuv_session`: an empty value or a
// Max-Age of 0 or less signs out; a 64-character lower-case hexadecimal value is stored for its
// Max-Age (the first Max-Age attribute in any letter case decides; one that does not read as a
// signed decimal counts as none) or the default lifetime; any other value is passed over.
std::vector<SessionCookieStep> session_cookie_steps(std::span<const HeaderPair> headers);

// The text as a signed 64-bit decimal: one optional sign, then digits only.
std::optional<std::int64_t> read_signed_decimal(std::string_view text);

} // namespace zuv::site

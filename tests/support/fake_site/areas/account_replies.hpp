#pragma once
// What the account areas answer alike: the `zuv_session` cookie that opens and ends a session,
// {"ok":true}, the answer to a request without a live session, and the members of a body.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

inline constexpr std::int64_t session_lifetime_s = 2'592'000;
inline constexpr char cleared_cookie[] = "zuv_session=; Max-Age=0; Path=/; HttpOnly; SameSite=Lax";

// The Set-Cookie value of a new session.
std::string session_cookie(const std::string& token);

SiteReply ok_reply(HeaderList headers = {});
// 401 "oturum", the cookie cleared.
SiteReply signed_out_reply();

// A member that must be a text.
std::optional<std::string> text_member(const nlohmann::json& body, const char* key);

struct SiteStore;

// The id of the account of this address (lower case, as kept); none without one.
std::optional<std::string> account_id_by_email(SiteStore& site, const std::string& email);

} // namespace zuv::testing::fake_site

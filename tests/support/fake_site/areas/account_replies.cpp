/*
 * Builds the replies and the cookie text that the account routes share, and reads text members out
 * of request bodies.
 */
#include "support/fake_site/areas/account_replies.hpp"

#include <utility>

#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {

std::string session_cookie(const std::string& token) {
    // Max-Age is in seconds: 2,592,000 is 30 days.
    return "zuv_session=" + token + "; Max-Age=" + std::to_string(session_lifetime_s) +
           "; Path=/; HttpOnly; SameSite=Lax";
}

SiteReply ok_reply(HeaderList headers) {
    SiteReply reply = json_reply({{"ok", true}});
    // This replaces the whole header list of the JSON reply, it does not add to it.
    reply.headers = std::move(headers);
    return reply;
}

SiteReply signed_out_reply() {
    SiteReply reply = error_reply(401, "oturum");
    reply.headers.emplace_back("Set-Cookie", cleared_cookie);
    return reply;
}

std::optional<std::string> text_member(const nlohmann::json& body, const char* key) {
    const auto found = body.find(key);
    // A member of another type, null included, counts as missing, so callers have one case to
    // handle.
    if (found == body.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<std::string> account_id_by_email(SiteStore& site, const std::string& email) {
    return site.accounts.with_state([&](AccountState& accounts) -> std::optional<std::string> {
        const Account* account = accounts.find_by_email(email);
        // The id is copied into the result, so the caller holds no pointer into the state once the
        // call ends.
        return account == nullptr ? std::nullopt : std::optional(account->id);
    });
}

} // namespace zuv::testing::fake_site

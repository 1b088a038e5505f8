#include "site/client/fetch_me.hpp"

#include <optional>
#include <string>

#include "base/try.hpp"
#include "site/client/session_cookie.hpp"
#include "site/client/site_request.hpp"

namespace zuv::site {
namespace {

// The token of the session a reply speaks for: the last one its own `zuv_session` cookies
// stored (none when they signed out last), else the one the request was sent with.
std::optional<std::string> session_of_reply(const SiteResponse& reply,
                                            std::optional<std::string> sent) {
    const std::vector<SessionCookieStep> steps = session_cookie_steps(reply.headers);
    if (steps.empty()) {
        return sent;
    }
    if (steps.back().kind == SessionCookieStep::Kind::sign_out) {
        return std::nullopt;
    }
    return steps.back().token;
}

} // namespace

std::expected<Me, SiteError> fetch_me(SiteClient& client) {
    std::optional<std::string> sent = client.read_session_token();
    const SiteResponse reply =
        ZUV_TRY(send_site_request(client, RequestMethod::Get, "api/me", JsonBody(), 0, {}));
    auto raw = deserialize_raw_me(reply.body);
    if (!raw) {
        return std::unexpected(make_bad_response_error(reply.status));
    }
    if (raw->user) {
        if (const auto owner = session_of_reply(reply, sent)) {
            client.replace_user_of(*owner, *raw->user);
        }
    } else if (sent) {
        client.forget_session_if_current(*sent);
    }
    return convert_me(std::move(*raw));
}

std::expected<Me, SiteError> fetch_signed_in_me(SiteClient& client) {
    Me me = ZUV_TRY(fetch_me(client));
    if (!me.user) {
        return std::unexpected(site_error(SiteErrorKind::unauthenticated));
    }
    return me;
}

} // namespace zuv::site

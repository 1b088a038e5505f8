// The site's sign-in: api/me with the site's settings and the signed-in user, sign-up
// ("kayitli" for a known address, "zayif-sifre" from the site's own password test, a
// verification mail), sign-in ("hatali"; 429 with Retry-After once an address has failed too
// often) and sign-out, each new session a `zuv_session` cookie of 64 lower-case hexadecimal
// characters with its Max-Age.

#include "support/fake_site/areas/account_mail.hpp"
#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/commerce_replies.hpp"
#include "support/fake_site/areas/password_rules.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

bool is_sign_in_address(const std::string& email) {
    const std::size_t at = email.find('@');
    return at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos &&
           email.find('.', at + 2) != std::string::npos && email.back() != '.' &&
           email.find(' ') == std::string::npos;
}

nlohmann::json signed_in_user_json(const Account& account) {
    return {{"id", account.id},
            {"name", account.name},
            {"email", account.email},
            {"joined", account.joined},
            {"emailVerified", account.email_verified},
            {"locale", account.locale}};
}

// Answers without a session too: the caller then gets the settings with a null `user` instead of
// an error. The account pointer comes from `state`, so everything read from it, the commerce part
// included, is read inside the callback.
SiteReply signed_in_me(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        nlohmann::json body = {{"config", commerce_config()},
                               {"oauth", {{"google", false}, {"github", true}, {"whop", false}}},
                               {"country", "TR"}};
        body["official"] = site.communities.with_state(
            [](const CommunityState& communities) { return communities.official; });
        const Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            body["user"] = nullptr;
            return json_reply(body);
        }
        body["user"] = signed_in_user_json(*account);
        body["freeLeft"] = 3;
        body["shelf"] = nlohmann::json::array();
        add_commerce_to_me(site, account->id, body);
        return json_reply(body);
    });
}

// The order of the checks decides the reply: malformed fields come first, then a known address,
// then a weak password. A known address sent with a weak password therefore gets 409, not 400.
SiteReply sign_up_reply(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto name = body ? text_member(*body, "name") : std::nullopt;
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    const auto password = body ? text_member(*body, "password") : std::nullopt;
    if (!name || !email || !password) {
        return error_reply(400, "gecersiz");
    }
    const std::string address = ascii_lower(trimmed(*email));
    const std::string shown = trimmed(*name);
    // The name is measured in characters after trimming, 2 to 40 inclusive: "Çağ" takes five bytes
    // but counts as three.
    if (!is_sign_in_address(address) || character_count(shown) < 2 || character_count(shown) > 40) {
        return error_reply(400, "gecersiz");
    }
    // `body` can be dereferenced here because an absent one leaves `name` empty and has already
    // returned 400.
    const std::string locale = mail_locale(text_member(*body, "locale"));
    const std::int64_t now = site.clock.now_ms();
    // Lookup and insertion share one callback, so the address is checked against the same state
    // the account is added to.
    return site.accounts.with_state([&](AccountState& state) {
        if (state.find_by_email(address) != nullptr) {
            return error_reply(409, "kayitli");
        }
        if (is_weak_password(*password, address)) {
            return error_reply(400, "zayif-sifre");
        }
        const Account& stored = state.add_account(
            {.name = shown, .email = address, .joined = now, .locale = locale}, *password);
        send_mail(state, site.origins.site, stored, "verify", locale, now);
        // The lifetime is held in seconds and `now` in milliseconds, hence the factor of 1000.
        const std::string token = state.open_session(stored.id, session_lifetime_s * 1000, now);
        return ok_reply({{"Set-Cookie", session_cookie(token)}});
    });
}

SiteReply sign_in_reply(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    const auto password = body ? text_member(*body, "password") : std::nullopt;
    if (!email || !password) {
        return error_reply(400, "gecersiz");
    }
    const std::string address = ascii_lower(trimmed(*email));
    // Checked before the password, so even the right one gets 429 while the pause lasts. Pauses
    // run on the steady clock, sessions on `now_ms`.
    if (const auto pause = site.sign_in_failures.pause_left(address, site.clock.steady_now())) {
        SiteReply reply = error_reply(429, "cok-deneme");
        reply.headers.emplace_back("Retry-After", std::to_string(pause->count()));
        return reply;
    }
    const std::int64_t now = site.clock.now_ms();
    std::optional<std::string> token = site.accounts.with_state([&](AccountState& state) {
        const Account* account = state.find_by_email(address);
        // An unknown address and a wrong password both give an empty token, so both end in the
        // same 401 and both count as a failure.
        if (account == nullptr || !state.password_matches(*account, *password)) {
            return std::optional<std::string>();
        }
        return std::optional<std::string>(
            state.open_session(account->id, session_lifetime_s * 1000, now));
    });
    if (!token) {
        site.sign_in_failures.note_failure(address, site.clock.steady_now());
        return error_reply(401, "hatali");
    }
    // A success clears the address's failures, so earlier mistakes do not add up with later ones.
    site.sign_in_failures.forget(address);
    return ok_reply({{"Set-Cookie", session_cookie(*token)}});
}

SiteReply sign_out_reply(SiteStore& site, const SiteRequest& request) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const auto token = request.session_cookie();
        // This lookup comes before `*token` is used: without a live session the handler returns
        // here and closes nothing.
        if (state.session_account(token, now) == nullptr) {
            return signed_out_reply();
        }
        state.close_session(*token);
        return ok_reply({{"Set-Cookie", cleared_cookie}});
    });
}

constexpr Route sign_in_routes_table[] = {
    {"GET", "/api/me", &signed_in_me},
    {"POST", "/api/auth/signup", &sign_up_reply},
    {"POST", "/api/auth/login", &sign_in_reply},
    {"POST", "/api/auth/logout", &sign_out_reply},
};

} // namespace

RouteTable sign_in_routes() {
    return sign_in_routes_table;
}

} // namespace zuv::testing::fake_site

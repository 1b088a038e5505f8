// The account's mailed links: a new verification mail for the signed-in account, the
// verification of its address by the link's token ("baglanti-gecersiz" for a token that is
// used, expired or unknown), a reset mail for any address (the same answer with or without an
// account) and the reset by its token, which ends every session of the account.

#include "support/fake_site/areas/account_mail.hpp"
#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/password_rules.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

SiteReply send_verification_link(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const std::string locale = mail_locale(body ? text_member(*body, "locale") : std::nullopt);
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        send_mail(state, site.origins.site, *account, "verify", locale, now);
        return ok_reply();
    });
}

SiteReply verify_account_link(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto token = body ? text_member(*body, "token") : std::nullopt;
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const auto owner = token ? state.use_link("verify", *token, now) : std::nullopt;
        Account* account = owner ? state.find_by_id(*owner) : nullptr;
        if (account == nullptr) {
            return error_reply(400, "baglanti-gecersiz");
        }
        account->email_verified = true;
        return ok_reply();
    });
}

SiteReply send_reset_link(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto email = body ? text_member(*body, "email") : std::nullopt;
    if (!email) {
        return error_reply(400, "gecersiz");
    }
    const std::string locale = mail_locale(text_member(*body, "locale"));
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        // The answer is the same whether or not the address has an account.
        if (const Account* account = state.find_by_email(ascii_lower(trimmed(*email)))) {
            send_mail(state, site.origins.site, *account, "reset", locale, now);
        }
        return ok_reply();
    });
}

SiteReply reset_password_by_link(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto token = body ? text_member(*body, "token") : std::nullopt;
    const auto password = body ? text_member(*body, "password") : std::nullopt;
    if (!token || !password) {
        return error_reply(400, "gecersiz");
    }
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const auto owner = state.link_owner("reset", *token, now);
        Account* account = owner ? state.find_by_id(*owner) : nullptr;
        if (account == nullptr) {
            return error_reply(400, "baglanti-gecersiz");
        }
        // A weak password leaves the link good for another try.
        if (is_weak_password(*password, account->email)) {
            return error_reply(400, "zayif-sifre");
        }
        (void)state.use_link("reset", *token, now);
        state.set_password(*account, *password);
        state.close_sessions_of(account->id);
        return ok_reply();
    });
}

constexpr Route account_link_routes_table[] = {
    {"POST", "/api/auth/send-verification", &send_verification_link},
    {"POST", "/api/auth/verify", &verify_account_link},
    {"POST", "/api/auth/forgot", &send_reset_link},
    {"POST", "/api/auth/reset", &reset_password_by_link},
};

} // namespace

RouteTable account_link_routes() {
    return account_link_routes_table;
}

} // namespace zuv::testing::fake_site

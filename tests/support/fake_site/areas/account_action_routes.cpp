// The signed-in account's actions, by the body's "action": "ad" (the shown name, 2 to 40
// characters), "dil" (the mails' language, "en" or "tr"), "cikis" (signs out everywhere) and,
// with the current password ("hatali" without it), "sifre" (a new password that passes the
// site's test) and "sil" (deletes the account; its sessions and links go with it).

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/password_rules.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
namespace {

// The text is trimmed before it is measured, so a name of one letter between spaces counts as one
// character and is refused. A missing or non-text name becomes the empty string and fails the same
// check, which leaves the old name in place.
SiteReply rename_account(Account& account, const nlohmann::json& body) {
    const auto name = text_member(body, "name");
    const std::string shown = name ? trimmed(*name) : std::string();
    if (character_count(shown) < 2 || character_count(shown) > 40) {
        return error_reply(400, "gecersiz");
    }
    account.name = shown;
    return ok_reply();
}

SiteReply change_account_locale(Account& account, const nlohmann::json& body) {
    const auto locale = text_member(body, "locale");
    // A missing locale is an empty optional, which equals neither literal, so it is refused here
    // too and the dereference below has a value.
    if (locale != "en" && locale != "tr") {
        return error_reply(400, "gecersiz");
    }
    account.locale = *locale;
    return ok_reply();
}

// The id is taken by value because the caller passes the string held inside the account that the
// erase destroys. Sessions and links go first, matched by that id, and the caller must not touch
// its account pointer afterwards.
SiteReply delete_account(AccountState& state, std::string id) {
    state.close_sessions_of(id);
    std::erase_if(state.links, [&](const auto& entry) { return entry.second.account_id == id; });
    state.accounts.erase(id);
    return ok_reply({{"Set-Cookie", cleared_cookie}});
}

SiteReply change_account_password(AccountState& state, Account& account,
                                  const nlohmann::json& body) {
    const auto next = text_member(body, "password");
    // The account's address takes part in the test, so the same password can pass for one account
    // and fail for another.
    if (!next || is_weak_password(*next, account.email)) {
        return error_reply(400, "zayif-sifre");
    }
    state.set_password(account, *next);
    return ok_reply();
}

// The checks run in a fixed order: session, action present, action known, current password. A
// request without a live session therefore gets the signed-out answer even when its body is
// unreadable.
SiteReply account_action(SiteStore& site, const SiteRequest& request) {
    const auto body = request.json_object();
    const auto action = body ? text_member(*body, "action") : std::nullopt;
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        Account* account = state.session_account(request.session_cookie(), now);
        if (account == nullptr) {
            return signed_out_reply();
        }
        // An action exists only when the body was read as an object, so every use of the body
        // below this check has one.
        if (!action) {
            return error_reply(400, "gecersiz");
        }
        if (*action == "ad") {
            return rename_account(*account, *body);
        }
        if (*action == "dil") {
            return change_account_locale(*account, *body);
        }
        if (*action == "cikis") {
            // The session that sent this request ends as well, which is why the reply also clears
            // the cookie.
            state.close_sessions_of(account->id);
            return ok_reply({{"Set-Cookie", cleared_cookie}});
        }
        // Unknown actions are turned away before the password is looked at, so a misspelt action
        // answers 400 and not the 401 of a wrong password.
        if (*action != "sifre" && *action != "sil") {
            return error_reply(400, "gecersiz");
        }
        const auto current = text_member(*body, "current");
        if (!current || !state.password_matches(*account, *current)) {
            return error_reply(401, "hatali");
        }
        if (*action == "sil") {
            return delete_account(state, account->id);
        }
        return change_account_password(state, *account, *body);
    });
}

constexpr Route account_action_routes_table[] = {
    {"POST", "/api/account", &account_action},
};

} // namespace

RouteTable account_action_routes() {
    return account_action_routes_table;
}

} // namespace zuv::testing::fake_site

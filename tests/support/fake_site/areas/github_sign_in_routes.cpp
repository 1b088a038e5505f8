// The GitHub sign-in of the flow window: "auth/github" sends the browser to the stand-in
// GitHub's "login/oauth/authorize", which grants at once and returns to "auth/github/callback",
// which signs in the stand-in GitHub's one user (registering them the first time), sets
// `zuv_session` and sends the browser on to "panel.html?desktop=giris" or the page asked for; a
// bad code or state goes to "giris.html?auth_error=github".
//
// The stand-in GitHub is the same server under a second loopback name ("localhost"), so that
// its host is not the site's.

#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/store/site_tokens.hpp"

namespace zuv::testing::fake_site {
namespace {

// The user whom the stand-in GitHub signs in.
constexpr char github_user_name[] = "Octo Cat";
constexpr char github_user_email[] = "octocat@github.example";

constexpr char github_callback_path[] = "/auth/github/callback";
constexpr char github_default_next[] = "panel.html?desktop=giris";

std::string github_form_encoded(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0f];
        }
    }
    return out;
}

// Signs in the stand-in GitHub's user, registered with the address GitHub confirmed: the
// Set-Cookie value of the new session.
std::string sign_in_github_user(SiteStore& site) {
    const std::int64_t now = site.clock.now_ms();
    return site.accounts.with_state([&](AccountState& state) {
        const Account* account = state.find_by_email(github_user_email);
        if (account == nullptr) {
            // No password of its own: the account signs in through GitHub only.
            account = &state.add_account({.name = github_user_name,
                                          .email = github_user_email,
                                          .joined = now,
                                          .email_verified = true},
                                         random_token());
        }
        return session_cookie(state.open_session(account->id, session_lifetime_s * 1000, now));
    });
}

SiteReply start_github(SiteStore& site, const SiteRequest& request) {
    std::string next = request.query_value("next");
    if (next.empty()) {
        next = github_default_next;
    }
    const std::string state = site.github_grants.start(std::move(next));
    return redirect(
        site.origins.github + "/login/oauth/authorize?client_id=zuv-fake&redirect_uri=" +
        github_form_encoded(site.origins.site + github_callback_path) + "&state=" + state);
}

// The stand-in GitHub grants every request of the site's own callback at once.
SiteReply github_authorize(SiteStore& site, const SiteRequest& request) {
    const std::string redirect_uri = request.query_value("redirect_uri");
    if (redirect_uri != site.origins.site + github_callback_path) {
        return html_page("GitHub", "<p>redirect_uri mismatch</p>");
    }
    const std::string code = site.github_grants.grant(request.query_value("state"));
    return redirect(redirect_uri + "?code=" + code + "&state=" + request.query_value("state"));
}

SiteReply github_callback(SiteStore& site, const SiteRequest& request) {
    const auto next =
        site.github_grants.finish(request.query_value("code"), request.query_value("state"));
    if (!next) {
        return redirect("/giris.html?auth_error=github");
    }
    return redirect("/" + *next, {{"Set-Cookie", sign_in_github_user(site)}});
}

constexpr Route github_sign_in_routes_table[] = {
    {"GET", "/auth/github", &start_github},
    {"GET", "/login/oauth/authorize", &github_authorize},
    {"GET", github_callback_path, &github_callback},
};

} // namespace

RouteTable github_sign_in_routes() {
    return github_sign_in_routes_table;
}

} // namespace zuv::testing::fake_site

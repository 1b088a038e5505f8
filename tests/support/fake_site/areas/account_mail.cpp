/*
 * Opens a one-time link for an account and records the mail that carries it in the outbox of the
 * same state. The caller passes in the state it is already working on, so token and mail belong to
 * one change.
 */
#include "support/fake_site/areas/account_mail.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::int64_t verify_link_lifetime_ms = 24LL * 3600 * 1000;
constexpr std::int64_t reset_link_lifetime_ms = 30LL * 60 * 1000;

} // namespace

std::string mail_locale(const std::optional<std::string>& locale) {
    return locale == "en" ? "en" : "tr";
}

void send_mail(AccountState& state, const std::string& origin, const Account& account,
               const std::string& kind, const std::string& locale, std::int64_t now) {
    // Any kind other than "verify" gets the reset link's path and its shorter lifetime.
    const bool verify = kind == "verify";
    const std::string token = state.open_link(
        kind, account.id, verify ? verify_link_lifetime_ms : reset_link_lifetime_ms, now);
    const std::string link =
        origin + (verify ? "/dogrula?verify=" : "/sifre-yenile?reset=") + token;
    state.outbox.push_back(
        {.to = account.email, .kind = kind, .locale = locale, .link = link, .at = now});
}

} // namespace zuv::testing::fake_site

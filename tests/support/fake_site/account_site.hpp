#pragma once
// The fake site's account API, with the site's own behaviour: sign-up ("kayitli" for a known
// address, "zayif-sifre" from the site's own password test), sign-in ("hatali"; 429 with
// Retry-After once an address has failed five times in a row, for a minute), `zuv_session`
// cookies (64 lower-case hexadecimal characters, Max-Age), api/me, sign-out, the verification
// and reset links (sent to the outbox), the account actions (signing out everywhere and
// deletion end every session of the account, as a password reset does) and the notifications.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_site/account_state.hpp"
#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

// The user whom the stand-in GitHub signs in.
inline constexpr char github_user_name[] = "Octo Cat";
inline constexpr char github_user_email[] = "octocat@github.example";

// Failed sign-ins of one address in a row before the site asks to wait, and for how long.
inline constexpr int sign_in_attempts = 5;
inline constexpr std::chrono::seconds sign_in_pause{60};

class AccountSite {
public:
    // `origin` begins the links of the mails.
    AccountSite(std::filesystem::path state_file, std::string origin);

    // The answer of an account route; none for a path that is not one.
    std::optional<SiteReply> answer(const SiteRequest& request);

    // Adds a notification for the account of this address; its id, or none without one.
    std::optional<std::int64_t> notify(const std::string& email, const std::string& kind,
                                       const std::string& text,
                                       const std::optional<std::string>& link);
    std::vector<Mail> outbox();

    // Signs in the one user of the stand-in GitHub, registering them the first time with the
    // address GitHub confirmed: the Set-Cookie value of the new session.
    std::string sign_in_github_user();

private:
    SiteReply me(const SiteRequest& request);
    SiteReply sign_up(const SiteRequest& request);
    SiteReply sign_in(const SiteRequest& request);
    SiteReply sign_out(const SiteRequest& request);
    SiteReply send_verification(const SiteRequest& request);
    SiteReply verify(const SiteRequest& request);
    SiteReply forgot(const SiteRequest& request);
    SiteReply reset(const SiteRequest& request);
    SiteReply account(const SiteRequest& request);
    SiteReply notifications(const SiteRequest& request);
    SiteReply mark_notifications_read(const SiteRequest& request);

    // The pause left for an address that failed too often, or none.
    std::optional<std::chrono::seconds> pause_left(const std::string& email);
    void note_failure(const std::string& email);
    void forget_failures(const std::string& email);

    AccountStore store_;
    std::string origin_;

    struct Failures {
        int count = 0;
        std::chrono::steady_clock::time_point last;
    };
    std::mutex failures_mutex_;
    std::map<std::string, Failures> failures_;
};

// The site's own password test: at least 15 characters, not one character repeated, not the
// address or its part before "@", not a common password or one of its stems followed by
// digits and signs only.
bool is_weak_password(const std::string& password, const std::string& email);

} // namespace zuv::testing::fake_site

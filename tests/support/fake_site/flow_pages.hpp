#pragma once
// The fake site's pages for the flow window: the GitHub sign-in ("auth/github" sends the browser
// to the stand-in GitHub's "login/oauth/authorize", which grants at once and returns to
// "auth/github/callback", which sets `zuv_session` and sends the browser on to
// "panel.html?desktop=giris"; a bad code or state goes to "giris.html?auth_error=github"), the
// panel and sign-in pages, the legal pages "yasal/kosullar" and "yasal/gizlilik", and test pages
// under "deneme/": one that opens a pop-up, one that starts a download and one that tells the
// site, by loading "deneme/kopru-sonucu", whether the shell's bridge is in its window.
//
// The stand-in GitHub is the same server under a second loopback name ("localhost"), so that
// its host is not the site's.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "support/fake_site/account_site.hpp"
#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

class FlowPages {
public:
    FlowPages(AccountSite& accounts, std::string site_origin, std::string github_origin);

    // The answer of a flow page; none for a path that is not one.
    std::optional<SiteReply> answer(const SiteRequest& request);

private:
    SiteReply start_github(const SiteRequest& request);
    SiteReply authorize(const SiteRequest& request);
    SiteReply github_callback(const SiteRequest& request);

    AccountSite& accounts_;
    std::string site_origin_;
    std::string github_origin_;

    std::mutex mutex_;
    std::map<std::string, std::string> next_by_state_; // the page after the sign-in
    std::map<std::string, std::string> state_by_code_; // codes GitHub handed out
};

} // namespace zuv::testing::fake_site

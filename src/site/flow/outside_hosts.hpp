#pragma once
// The hosts outside the site that a flow window may show, in one table: GitHub's web host comes
// from the peers' settings (so that tests can name a stand-in for it), the others are the
// current names of those services.

#include <string>
#include <vector>

#include "config/peer_config.hpp"

namespace zuv::site::flow {

struct OutsideHosts {
    std::string payment_platform_domain; // the payment platform, Whop
    std::string stripe_domain;
    std::string stripe_network_domain;
    std::string paypal_domain;
    std::string github_web_host;
    std::string google_accounts_host;
    std::string youtube_accounts_host;
    std::string google_sign_in_host;   // the fourth Google host of its sign-in, under "/web/"
    std::string checkout_host;         // the payment platform's checkout host, from the peers
    std::string checkout_sandbox_host; // and its sandbox host; empty when it does not parse

    // The domains a checkout may visit, every subdomain of each included.
    std::vector<std::string> checkout_domains() const;
    // The two hosts a checkout starts on, matched exactly (no subdomain); empty ones left out.
    std::vector<std::string> checkout_hosts() const;
};

inline constexpr char whop_domain[] = "whop.com";
inline constexpr char stripe_domain[] = "stripe.com";
inline constexpr char stripe_network_domain[] = "stripe.network";
inline constexpr char paypal_domain[] = "paypal.com";
inline constexpr char google_accounts_host[] = "accounts.google.com";
inline constexpr char youtube_accounts_host[] = "accounts.youtube.com";
inline constexpr char google_sign_in_host[] = "gds.google.com";

// The table with GitHub's web host read from `githubWeb` and the checkout hosts from `checkout`
// and `checkoutSandbox` (each empty when it does not parse, so that no page of it is allowed).
OutsideHosts outside_hosts(const config::PeerConfig& peers);

} // namespace zuv::site::flow

#include "site/flow/outside_hosts.hpp"

#include "url/url.hpp"

namespace zuv::site::flow {

std::vector<std::string> OutsideHosts::checkout_domains() const {
    return {payment_platform_domain, stripe_domain, stripe_network_domain, paypal_domain};
}

OutsideHosts outside_hosts(const config::PeerConfig& peers) {
    const auto github = url::parse_url(peers.githubWeb);
    return OutsideHosts{
        .payment_platform_domain = whop_domain,
        .stripe_domain = stripe_domain,
        .stripe_network_domain = stripe_network_domain,
        .paypal_domain = paypal_domain,
        .github_web_host = github ? github->host : std::string(),
        .google_accounts_host = google_accounts_host,
        .youtube_accounts_host = youtube_accounts_host,
        .google_sign_in_host = google_sign_in_host,
    };
}

} // namespace zuv::site::flow

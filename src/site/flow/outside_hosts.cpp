/*
 * Builds the host table that the flow's page rules read, and hands out its checkout entries as
 * lists. Hosts from the peers' settings are cut down to their parsed host, the rest are constants.
 */
#include "site/flow/outside_hosts.hpp"

#include "url/url.hpp"

namespace zuv::site::flow {

std::vector<std::string> OutsideHosts::checkout_domains() const {
    return {payment_platform_domain, stripe_domain, stripe_network_domain, paypal_domain};
}

std::vector<std::string> OutsideHosts::checkout_hosts() const {
    std::vector<std::string> hosts;
    // An empty entry comes from an address that did not parse. With only the sandbox host empty,
    // the list has one element.
    for (const std::string& host : {checkout_host, checkout_sandbox_host}) {
        if (!host.empty()) {
            hosts.push_back(host);
        }
    }
    return hosts;
}

namespace {
// Gives the host alone; an unparsable address gives an empty string instead of an error.
std::string host_of(const std::string& origin) {
    const auto parsed = url::parse_url(origin);
    return parsed ? parsed->host : std::string();
}
} // namespace

OutsideHosts outside_hosts(const config::PeerConfig& peers) {
    return OutsideHosts{
        .payment_platform_domain = whop_domain,
        .stripe_domain = stripe_domain,
        .stripe_network_domain = stripe_network_domain,
        .paypal_domain = paypal_domain,
        .github_web_host = host_of(peers.githubWeb),
        .google_accounts_host = google_accounts_host,
        .youtube_accounts_host = youtube_accounts_host,
        .google_sign_in_host = google_sign_in_host,
        .checkout_host = host_of(peers.checkout),
        .checkout_sandbox_host = host_of(peers.checkoutSandbox),
    };
}

} // namespace zuv::site::flow

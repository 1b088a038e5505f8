#include "site/client/site_address.hpp"

#include "url/transport_scheme.hpp"
#include "url/url.hpp"

namespace zuv::site {
namespace {

// Plain http by the one transport rule: to a loopback host, in a test build only.
bool plain_http_allowed(std::string_view base_url) {
    const auto parsed = url::parse_url(base_url);
    return parsed && parsed->scheme == "http" && url::transport_allowed(*parsed);
}

} // namespace

SiteAddress read_site_address(std::string_view setting) {
    std::string base(setting);
    while (base.ends_with('/')) {
        base.pop_back();
    }
    const bool plain_http = plain_http_allowed(base);
    return SiteAddress{std::move(base), plain_http};
}

} // namespace zuv::site

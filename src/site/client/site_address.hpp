#pragma once
// The site's base URL as the client keeps it, every trailing "/" removed, and whether its
// client may speak plain http: only a build with the test hooks, and only to a loopback host,
// where the fake sites of the tests listen. Every other client speaks https alone, so a base
// URL of another scheme leaves the site offline rather than reached in the clear.

#include <string>
#include <string_view>

namespace zuv::site {

struct SiteAddress {
    std::string base_url; // without a trailing "/"
    bool plain_http = false;
};

SiteAddress read_site_address(std::string_view setting);

} // namespace zuv::site

#include "site/client/site_address.hpp"

#include "url/url.hpp"

namespace zuv::site {
namespace {

[[maybe_unused]] bool is_loopback(const url::Url& url) {
    switch (url.host_kind) {
    case url::HostKind::ipv4:
        return url.host.starts_with("127.");
    case url::HostKind::ipv6:
        return url.host == "[::1]";
    case url::HostKind::domain:
        return url.host == "localhost";
    }
    return false;
}

} // namespace

bool is_test_loopback_http([[maybe_unused]] std::string_view url) {
#ifdef ZUV_TEST_HOOKS
    const auto parsed = url::parse_url(url);
    return parsed && parsed->scheme == "http" && is_loopback(*parsed);
#else
    return false;
#endif
}

SiteAddress read_site_address(std::string_view setting) {
    std::string base(setting);
    while (base.ends_with('/')) {
        base.pop_back();
    }
    const bool plain_http = is_test_loopback_http(base);
    return SiteAddress{std::move(base), plain_http};
}

} // namespace zuv::site

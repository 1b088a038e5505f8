/*
 * Compares text exactly, relying on parse_url to have lower-cased the scheme and normalised the
 * host.
 */
#include "url/transport_scheme.hpp"

namespace zuv::url {

bool is_loopback_host(const Url& url) {
    switch (url.host_kind) {
    case HostKind::ipv4:
        return url.host.starts_with("127.");
    case HostKind::ipv6:
        return url.host == "[::1]";
    case HostKind::domain:
        return url.host == "localhost";
    }
    return false;
}

bool transport_allowed(const Url& url) {
    if (url.scheme == "https") {
        return true;
    }
#ifdef ZUV_TEST_HOOKS
    return url.scheme == "http" && is_loopback_host(url);
#else
    return false;
#endif
}

} // namespace zuv::url

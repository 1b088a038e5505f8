#include "shell/navigation_rule.hpp"

#include "config/app_context.hpp"

namespace zuv::shell {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The host of an authority without user information: "[::1]:8443" gives "[::1]".
std::string_view host_of(std::string_view authority) {
    if (starts_with(authority, "[")) {
        const size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view()
                                               : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

} // namespace

std::optional<BrowserLink> plain_https_link(std::string_view uri) {
    constexpr std::string_view scheme = "https://";
    if (!starts_with(uri, scheme)) {
        return std::nullopt;
    }
    const std::string_view rest = uri.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user name or password would let the address name one host and show another.
    if (authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view host = host_of(authority);
    if (host.empty()) {
        return std::nullopt;
    }
    return BrowserLink{std::string(uri), std::string(host)};
}

bool is_own_blob_address(std::string_view uri, std::string_view origin) {
    constexpr std::string_view blob = "blob:";
    if (!starts_with(uri, blob)) {
        return false;
    }
    const std::string_view rest = uri.substr(blob.size());
    return rest.size() > origin.size() && starts_with(rest, origin) && rest[origin.size()] == '/';
}

NavigationDecision decide_navigation(std::string_view uri, bool followed_by_user) {
    const std::string_view origin = config::app_origin;
    // Not even the blank page: a view that left the origin would no longer be the
    // application's page.
    if (starts_with(uri, origin) &&
        (uri.size() == origin.size() ||
         std::string_view("/?#").find(uri[origin.size()]) != std::string_view::npos)) {
        return NavigationDecision::Allow;
    }
    if (is_own_blob_address(uri, origin)) {
        return NavigationDecision::Download;
    }
    if (followed_by_user && plain_https_link(uri)) {
        return NavigationDecision::AskToOpenInBrowser;
    }
    return NavigationDecision::Refuse;
}

} // namespace zuv::shell

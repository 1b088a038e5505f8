/*
 * Turns a decoded flow request into the URL its window starts at. Each kind of request is first
 * checked against its own rules, then joined to the base URL as text, and `checked` parses the
 * result before it is returned. A sign-in and the payment platform's link use fixed paths; only a
 * page flow takes its path from the request.
 */
#include "site/flow/flow_url.hpp"

#include <algorithm>

#include "url/url.hpp"

namespace zuv::site::flow {
namespace {

constexpr std::size_t page_path_limit = 300;

SiteError bad(const char* field) {
    return make_validation_error("gecersiz", field);
}

bool is_page_path_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("#%&-./=?_").find(c) != std::string_view::npos;
}

// Expects the leading "/" characters to be gone already, or "/auth/" would pass the prefix test.
// An empty path is accepted and leads to the site's root; ".." is refused even inside a name, as
// in "a..b".
bool is_clean_page_path(std::string_view path) {
    return path.size() <= page_path_limit && path.find("..") == std::string_view::npos &&
           path.find("//") == std::string_view::npos && !path.starts_with("auth/") &&
           std::ranges::all_of(path, is_page_path_byte);
}

// The target when its URL parses (and, for a page, lies on the site's host).
std::expected<FlowTarget, SiteError> checked(FlowTarget target, std::string_view base_url) {
    // The parsed URL serves only for the check; the target goes back with its text as it was
    // joined.
    const auto url = url::parse_url(target.url);
    if (!url) {
        return std::unexpected(bad("path"));
    }
    if (target.kind == FlowKind::page) {
        const auto base = url::parse_url(base_url);
        if (!base || url->host != base->host) {
            return std::unexpected(bad("path"));
        }
    }
    return target;
}

} // namespace

std::expected<FlowTarget, SiteError> build_flow_url(std::string_view base_url,
                                                    const FlowRequest& request) {
    const std::string base(base_url);
    if (const auto* sign_in = std::get_if<SignInRequest>(&request)) {
        if (sign_in->provider != "github" && sign_in->provider != "google") {
            return std::unexpected(bad("provider"));
        }
        return checked({base + "/auth/" + sign_in->provider + "?next=panel.html%3Fdesktop%3Dgiris",
                        FlowKind::signIn, sign_in->provider},
                       base_url);
    }
    if (std::holds_alternative<ConnectWhopRequest>(request)) {
        return checked(
            {base + "/auth/whop?next=panel.html%3Fdesktop%3Dwhop", FlowKind::connectWhop, {}},
            base_url);
    }
    // The two other alternatives have returned above, so the request holds a page here. The view
    // points into `request`, which outlives the call.
    std::string_view path = std::get<PageRequest>(request).path;
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    if (!is_clean_page_path(path)) {
        return std::unexpected(bad("path"));
    }
    return checked({base + "/" + std::string(path), FlowKind::page, {}}, base_url);
}

} // namespace zuv::site::flow

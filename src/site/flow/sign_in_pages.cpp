/*
 * Decides whether a host and path may be shown, either by a list of domains or by a provider's
 * sign-in rules. A provider is picked by its exact name and its own function then compares host
 * and path; whatever matches no rule is refused. No state is kept, so the answer depends on the
 * arguments alone.
 */
#include "site/flow/sign_in_pages.hpp"

#include <vector>

namespace zuv::site::flow {
namespace {

bool is_country_code(std::string_view part) {
    return part.size() == 2 && part[0] >= 'a' && part[0] <= 'z' && part[1] >= 'a' && part[1] <= 'z';
}

// Keeps empty parts, so "de." gives "de" and "", and the count of parts exposes a stray dot. The
// parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> split_at_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(dot + 1);
    }
}

// "accounts.google.de", "accounts.google.co.uk", "accounts.google.com.tr" and the like.
bool is_country_variant(std::string_view accounts_host, std::string_view host) {
    const std::size_t last_dot = accounts_host.rfind('.');
    if (last_dot == std::string_view::npos) {
        return false;
    }
    // The stem keeps its dot: "accounts.google.com" gives "accounts.google.", so
    // "accounts.google.co.uk" leaves "co.uk", split into "co" and "uk".
    const std::string_view stem = accounts_host.substr(0, last_dot + 1);
    if (!host.starts_with(stem)) {
        return false;
    }
    const std::vector<std::string_view> parts = split_at_dots(host.substr(stem.size()));
    if (parts.size() == 1) {
        return is_country_code(parts[0]);
    }
    return parts.size() == 2 && (parts[0] == "co" || parts[0] == "com") &&
           is_country_code(parts[1]);
}

bool allow_github_page(const OutsideHosts& hosts, std::string_view host, std::string_view path) {
    // The empty check comes first, since an unset host would otherwise equal an empty one.
    return !hosts.github_web_host.empty() && host == hosts.github_web_host &&
           (path == "/login" || path == "/session" || path.starts_with("/login/oauth/") ||
            path.starts_with("/sessions/"));
}

bool allow_google_page(const OutsideHosts& hosts, std::string_view host, std::string_view path) {
    if (host == hosts.google_accounts_host) {
        return true;
    }
    if (host == hosts.youtube_accounts_host ||
        is_country_variant(hosts.google_accounts_host, host)) {
        return path.starts_with("/accounts/");
    }
    return host == hosts.google_sign_in_host && path.starts_with("/web/");
}

} // namespace

bool host_matches_domain(std::string_view host, std::span<const std::string> domains) {
    for (const std::string& domain : domains) {
        // Every host ends with an empty string, so an empty domain is skipped.
        if (domain.empty()) {
            continue;
        }
        // The dot before the suffix is required: for "stripe.com", "js.stripe.com" has it at index
        // 2, while "notstripe.com" has "t" there and fails.
        if (host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                               host[host.size() - domain.size() - 1] == '.')) {
            return true;
        }
    }
    return false;
}

bool allow_sign_in_page(const OutsideHosts& hosts, std::string_view provider, std::string_view host,
                        std::string_view path) {
    if (provider == "github") {
        return allow_github_page(hosts, host, path);
    }
    if (provider == "google") {
        return allow_google_page(hosts, host, path);
    }
    return false;
}

} // namespace zuv::site::flow

/*
 * Judges a URL in stages, from the general to the particular. About pages pass first, then URLs
 * that do not parse, use a transport that is not allowed or carry credentials are refused. What
 * remains is split by host: another host gets a plain yes or no from the flow's outside rules,
 * while a page on the site's host can also end the flow. Nothing is reported or changed here; the
 * caller acts on the verdict.
 */
#include "site/flow/flow_navigation.hpp"

#include <algorithm>

#include "site/flow/flow_query.hpp"
#include "site/flow/sign_in_pages.hpp"
#include "url/transport_scheme.hpp"
#include "url/url.hpp"

namespace zuv::site::flow {
namespace {

using Kind = NavigationVerdict::Kind;

NavigationVerdict allow() {
    return {.kind = Kind::allow};
}

// An empty host becomes an absent one, so the event built from the verdict leaves the member out.
NavigationVerdict block(std::string_view host) {
    return {.kind = Kind::block,
            .host = host.empty() ? std::nullopt : std::optional<std::string>(host)};
}

NavigationVerdict end(FlowStatus status, std::optional<std::string> code = std::nullopt) {
    return {.kind = Kind::end, .status = status, .code = std::move(code)};
}

// Compares without regard to ASCII case, so "About:blank" matches too. Flows that start on a blank
// page depend on this, as that page has no host for the later rules to judge.
bool is_about(std::string_view url) {
    constexpr std::string_view about = "about:";
    if (url.size() < about.size()) {
        return false;
    }
    for (std::size_t i = 0; i < about.size(); ++i) {
        const char c = url[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != about[i]) {
            return false;
        }
    }
    return true;
}

bool allow_outside(const FlowRules& rules, std::string_view host, std::string_view path) {
    switch (rules.kind) {
    case FlowKind::checkout: {
        const auto domains = rules.hosts.checkout_domains();
        const auto hosts = rules.hosts.checkout_hosts();
        return host_matches_domain(host, domains) ||
               std::find(hosts.begin(), hosts.end(), host) != hosts.end();
    }
    case FlowKind::connectWhop: {
        const std::string domains[] = {rules.hosts.payment_platform_domain};
        return host_matches_domain(host, domains);
    }
    case FlowKind::signIn:
        return allow_sign_in_page(rules.hosts, rules.provider, host, path);
    case FlowKind::page:
        return false;
    }
    return false;
}

bool is_panel(std::string_view path) {
    return path == "/panel.html" || path == "/panel";
}

NavigationVerdict judge_site_page(const FlowRules& rules, const url::Url& url) {
    const std::string& path = url.path;
    switch (rules.kind) {
    case FlowKind::checkout:
        // Either key is enough, but the value must match exactly; the panel page without one of
        // them is refused and does not end the flow.
        if (is_panel(path) && (flow_query_value(url, "kredi") == "tamam" ||
                               flow_query_value(url, "odeme") == "tamam")) {
            return end(FlowStatus::completed);
        }
        return block(url.host);
    case FlowKind::signIn: {
        const std::string start = "/auth/" + rules.provider;
        if (path == start || path == start + "/callback") {
            return allow();
        }
        // This is the page named by the `next` value that build_flow_url puts into the sign-in's
        // URL: "panel.html%3Fdesktop%3Dgiris" decodes to "panel.html?desktop=giris".
        if (is_panel(path) && flow_query_value(url, "desktop") == "giris") {
            return end(FlowStatus::completed);
        }
        if (path == "/giris.html" || path == "/giris") {
            // The site's own reason is passed on: "auth_error=denied" gives the code "denied", and
            // without that key the code is "giris".
            return end(FlowStatus::failed, flow_query_value(url, "auth_error").value_or("giris"));
        }
        return block(url.host);
    }
    case FlowKind::connectWhop:
        if (path == "/auth/whop" || path == "/auth/whop/callback") {
            return allow();
        }
        // Here the panel page ends the flow whatever its query: "whop=baglandi" completes it,
        // another value becomes the failure's code, and a missing key gives "giris".
        if (is_panel(path)) {
            const auto whop = flow_query_value(url, "whop");
            if (whop == "baglandi") {
                return end(FlowStatus::completed);
            }
            return end(FlowStatus::failed, whop.value_or("giris"));
        }
        return block(url.host);
    case FlowKind::page:
        if (path.starts_with("/auth/")) {
            return block(url.host);
        }
        return allow();
    }
    return block(url.host);
}

} // namespace

NavigationVerdict judge_flow_navigation(const FlowRules& rules, std::string_view text) {
    if (is_about(text)) {
        return allow();
    }
    const auto url = url::parse_url(text);
    if (!url) {
        return block({});
    }
    if (!url::transport_allowed(*url) || !url->username.empty() || url->password) {
        return block(url->host);
    }
    // The hosts must be equal as text, so a subdomain of the site is judged as an outside host.
    if (url->host != rules.site_host) {
        return allow_outside(rules, url->host, url->path) ? allow() : block(url->host);
    }
    return judge_site_page(rules, *url);
}

} // namespace zuv::site::flow

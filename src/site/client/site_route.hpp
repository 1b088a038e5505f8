#pragma once
// The in-app target of a link into the site, as notifications carry it: which screen the link
// names (its kind) and the identifiers that screen needs. route_site_link reads absolute links
// on the site's own origin (with or without "www.") and relative paths, knows the site's pages
// in their short and their file-name forms, and answers the kind `site` (open the link as a
// site page) for everything else. It never fails.

#include <optional>
#include <string>
#include <string_view>

#include "json/schema.hpp"

namespace zuv::site {

enum class SiteRouteKind {
    site,
    skill,
    bundle,
    product,
    profile,
    community,
    topic,
    support,
    panel,
    people,
    messages,
};

constexpr auto json_schema(json::tag<SiteRouteKind>) {
    using namespace json;
    using K = SiteRouteKind;
    return enumeration<K>(
        "SiteRouteKind", choice("site", K::site), choice("skill", K::skill),
        choice("bundle", K::bundle), choice("product", K::product), choice("profile", K::profile),
        choice("community", K::community), choice("topic", K::topic), choice("support", K::support),
        choice("panel", K::panel), choice("people", K::people), choice("messages", K::messages));
}

struct SiteRoute {
    SiteRouteKind kind = SiteRouteKind::site;
    std::optional<std::string> id;        // skill, bundle, product, user, topic, ticket or slug
    std::optional<std::string> anchor;    // the link's fragment, on every kind
    std::optional<std::string> community; // the slug of a topic or support route under "c/"

    bool operator==(const SiteRoute&) const = default;
};

// Written with the four keys in this order, a none value as null.
constexpr auto json_schema(json::tag<SiteRoute>) {
    using namespace json;
    return record<SiteRoute>("SiteRoute", required("kind", &SiteRoute::kind),
                             optional("id", &SiteRoute::id), optional("anchor", &SiteRoute::anchor),
                             optional("community", &SiteRoute::community));
}

// 1 to 160 ASCII letters, digits, "-", "." and "_" (percent-escapes are not decoded).
bool is_link_identifier(std::string_view text);

// The value of the first "key=" piece of the query (the text between "?" and "#"), when it is
// an identifier; later pieces of the same key are not looked at.
std::optional<std::string> read_link_param(std::string_view query, std::string_view key);

// A route of the kind with a copy of the anchor and no community.
SiteRoute make_site_route(SiteRouteKind kind, std::optional<std::string> id,
                          const std::optional<std::string>& anchor);

// A topic route of the id when there is one, else the fallback.
SiteRoute topic_route_or(std::optional<std::string> topic, const std::optional<std::string>& anchor,
                         SiteRoute fallback);

// The route of a link. `base_url` is the site's base URL: a link that begins with its scheme,
// "://", an optional "www." and its host (with the port it names) is read as a path on the
// site; any other absolute link keeps its scheme and host in the path and falls back to `site`.
SiteRoute route_site_link(std::string_view link, std::string_view base_url);

} // namespace zuv::site

/*
 * Takes a link apart as text and matches the pieces against the site's known paths.
 * route_site_link strips the origin, the fragment, the query and the outer slashes in that order;
 * what is left is either a single page name, for page_route, or a first segment with a remainder,
 * where "c" goes to community_route. A fallback route of kind `site` is built beforehand and
 * handed down, so an unmatched path still keeps its anchor. Ids and slugs must pass
 * is_link_identifier before they enter a route, while the anchor is taken as it stands.
 */
#include "site/client/site_route.hpp"

#include <string>
#include <utility>

#include "text/white_space.hpp"
#include "url/url.hpp"

namespace zuv::site {
namespace {

constexpr std::size_t identifier_maximum = 160;

bool is_route_identifier_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

std::optional<std::string> identifier_or_none(std::string_view text) {
    if (!is_link_identifier(text)) {
        return std::nullopt;
    }
    return std::string(text);
}

std::string ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Scheme, "://", the given host prefix, the host and the port the base URL names; none when
// the base URL is no absolute URL with a host.
std::optional<std::string> origin_of(std::string_view base_url, std::string_view host_prefix) {
    const auto parsed = url::parse_url(base_url);
    if (!parsed || !parsed->has_host()) {
        return std::nullopt;
    }
    std::string origin = parsed->scheme + "://";
    origin.append(host_prefix);
    origin += parsed->host;
    if (parsed->port) {
        origin += ":" + std::to_string(*parsed->port);
    }
    return origin;
}

// The link without the site's origin when it begins with it. The origin must end there (the
// end of the link, or a "/", "?" or "#" after it), so that a longer host that merely starts
// like the site's is not taken for it.
std::string_view strip_site_origin(std::string_view link, std::string_view base_url) {
    for (const std::string_view prefix : {std::string_view(""), std::string_view("www.")}) {
        const auto origin = origin_of(base_url, prefix);
        // The comparison is byte for byte, so a link that writes the scheme or host in other
        // letter case is not stripped.
        if (!origin || !link.starts_with(*origin)) {
            continue;
        }
        const std::string_view rest = link.substr(origin->size());
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
            return rest;
        }
    }
    return link;
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (text == name) {
            return true;
        }
    }
    return false;
}

// "c/" and a remainder: a community, its support area or ticket, or one of its topics.
SiteRoute community_route(std::string_view remainder, std::string_view query,
                          const std::optional<std::string>& anchor, SiteRoute fallback) {
    // Lower case makes "c/Foo" and "c/foo" the same community. A remainder with a further "/" is
    // no identifier and ends in the fallback.
    const std::string slug = ascii_lower(remainder);
    if (!is_link_identifier(slug)) {
        return fallback;
    }
    // The order of these checks decides when a link carries several hints: a ticket wins over the
    // "destek" anchor, and that anchor over a topic. So "c/foo?topic=7#destek" is a support route
    // without an id, and the topic is ignored.
    if (auto ticket = read_link_param(query, "kayit")) {
        SiteRoute route = make_site_route(SiteRouteKind::support, std::move(ticket), anchor);
        route.community = slug;
        return route;
    }
    if (anchor == "destek") {
        SiteRoute route = make_site_route(SiteRouteKind::support, std::nullopt, anchor);
        route.community = slug;
        return route;
    }
    if (auto topic = read_link_param(query, "topic")) {
        SiteRoute route = make_site_route(SiteRouteKind::topic, std::move(topic), anchor);
        route.community = slug;
        return route;
    }
    // Here the slug is the route's id and `community` stays none, unlike the support and topic
    // routes above.
    return make_site_route(SiteRouteKind::community, slug, anchor);
}

// A path of one segment (or none): the site's pages by their short and their file names.
SiteRoute page_route(std::string_view page, std::string_view query,
                     const std::optional<std::string>& anchor, SiteRoute fallback) {
    using K = SiteRouteKind;
    // The page name alone settles the kind for this and the next three groups: "skill?id=a/b" is
    // still a skill route, only with no id, because "a/b" is not an identifier.
    if (is_one_of(page, {"skill", "skill.html"})) {
        return make_site_route(K::skill, read_link_param(query, "id"), anchor);
    }
    if (is_one_of(page, {"paket", "paket.html", "bundle", "bundle.html"})) {
        return make_site_route(K::bundle, read_link_param(query, "id"), anchor);
    }
    if (is_one_of(page, {"product", "product.html", "urun", "urun.html"})) {
        return make_site_route(K::product, read_link_param(query, "id"), anchor);
    }
    if (is_one_of(page, {"profil", "profil.html", "profile", "profile.html"})) {
        return make_site_route(K::profile, read_link_param(query, "id"), anchor);
    }
    // One page stands for three screens, told apart by the anchor; an anchor that is absent or
    // unknown means the panel itself.
    if (is_one_of(page, {"panel", "panel.html"})) {
        if (anchor == "people") {
            return make_site_route(K::people, std::nullopt, anchor);
        }
        if (anchor == "messages") {
            return make_site_route(K::messages, read_link_param(query, "to"), anchor);
        }
        return make_site_route(K::panel, std::nullopt, anchor);
    }
    if (is_one_of(page, {"topluluk", "topluluk.html"})) {
        // Unlike the pages above, this one needs its parameter: without a usable topic the route
        // becomes the fallback.
        return topic_route_or(read_link_param(query, "konu"), anchor, std::move(fallback));
    }
    if (is_one_of(page, {"community", "community.html"})) {
        return topic_route_or(read_link_param(query, "topic"), anchor, std::move(fallback));
    }
    // The empty path, such as a link to the bare origin, ends here too.
    return fallback;
}

} // namespace

bool is_link_identifier(std::string_view text) {
    if (text.empty() || text.size() > identifier_maximum) {
        return false;
    }
    for (const char c : text) {
        if (!is_route_identifier_byte(c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> read_link_param(std::string_view query, std::string_view key) {
    while (true) {
        const std::size_t end = query.find('&');
        const std::string_view piece = query.substr(0, end);
        // The size test comes first so that the byte after the key exists. That byte must be "=",
        // so the key "id" does not match the piece "idx=3".
        if (piece.size() > key.size() && piece.starts_with(key) && piece[key.size()] == '=') {
            // The first match ends the search even when its value is unusable: "id=&id=5" gives
            // none.
            return identifier_or_none(piece.substr(key.size() + 1)); // empty: none
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        // After a trailing "&" the query is empty, and the next round finds no separator and
        // returns none.
        query.remove_prefix(end + 1);
    }
}

SiteRoute make_site_route(SiteRouteKind kind, std::optional<std::string> id,
                          const std::optional<std::string>& anchor) {
    return SiteRoute{
        .kind = kind, .id = std::move(id), .anchor = anchor, .community = std::nullopt};
}

SiteRoute topic_route_or(std::optional<std::string> topic, const std::optional<std::string>& anchor,
                         SiteRoute fallback) {
    if (!topic) {
        return fallback;
    }
    return make_site_route(SiteRouteKind::topic, std::move(topic), anchor);
}

SiteRoute route_site_link(std::string_view link, std::string_view base_url) {
    std::string_view rest = strip_site_origin(text::trim_white_space(link), base_url);

    std::optional<std::string> anchor;
    // The fragment is cut before the query because a "?" after the "#" belongs to the fragment:
    // "skill#a?id=3" has the anchor "a?id=3" and no query. A lone "#" at the end gives no anchor.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        if (hash + 1 < rest.size()) {
            anchor = std::string(rest.substr(hash + 1));
        }
        rest = rest.substr(0, hash);
    }
    std::string_view query;
    if (const std::size_t mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    // Slashes are trimmed only now, when the query is off, so "/c/foo/?topic=7" also comes down to
    // "c/foo".
    while (rest.starts_with('/')) {
        rest.remove_prefix(1);
    }
    while (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }

    SiteRoute fallback = make_site_route(SiteRouteKind::site, std::nullopt, anchor);
    const std::size_t slash = rest.find('/');
    // Without an inner slash the path is one segment, and a bare "c" is the community kind with no
    // slug.
    if (slash == std::string_view::npos) {
        if (rest == "c") {
            return make_site_route(SiteRouteKind::community, std::nullopt, anchor);
        }
        return page_route(rest, query, anchor, std::move(fallback));
    }
    const std::string_view first = rest.substr(0, slash);
    const std::string_view remainder = rest.substr(slash + 1);
    // The first segment fixes the kind, so "k/a/b" is a skill route without an id rather than the
    // fallback.
    if (first == "k") {
        return make_site_route(SiteRouteKind::skill, identifier_or_none(remainder), anchor);
    }
    if (first == "c") {
        return community_route(remainder, query, anchor, std::move(fallback));
    }
    if (first == "u" || first == "dev") {
        return make_site_route(SiteRouteKind::profile, identifier_or_none(remainder), anchor);
    }
    return fallback;
}

} // namespace zuv::site

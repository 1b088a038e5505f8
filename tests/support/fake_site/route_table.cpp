/*
 * Finds the handler for a request by trying the table's routes in order, method first and then
 * path. A path that fits leaves its captured values in the request before the handler runs, so the
 * handler can read them by name.
 */
#include "support/fake_site/route_table.hpp"

#include <utility>

namespace zuv::testing::fake_site {

// Each round matches the text before the next "{" and cuts it off both views: "/k/{slug}" against
// "/k/abc" drops "/k/", then captures "abc". The two empty rests then compare equal.
std::optional<PathParams> match_path(std::string_view pattern, std::string_view path) {
    PathParams params;
    for (;;) {
        const std::size_t open = pattern.find('{');
        if (open == std::string_view::npos) {
            return pattern == path ? std::optional(std::move(params)) : std::nullopt;
        }
        if (!path.starts_with(pattern.substr(0, open))) {
            return std::nullopt;
        }
        path.remove_prefix(open);
        const std::size_t close = pattern.find('}', open);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view name = pattern.substr(open + 1, close - open - 1);
        pattern.remove_prefix(close + 1);
        // A star capture may be empty, and nothing may follow it in the pattern.
        if (name.ends_with('*')) {
            name.remove_suffix(1);
            params.emplace(name, path);
            return pattern.empty() ? std::optional(std::move(params)) : std::nullopt;
        }
        const std::string_view segment = path.substr(0, path.find('/'));
        // An empty segment does not fit, so "/k/" is no match for "/k/{slug}".
        if (segment.empty()) {
            return std::nullopt;
        }
        params.emplace(name, segment);
        path.remove_prefix(segment.size());
    }
}

std::optional<SiteReply> answer_from(RouteTable table, SiteStore& site, SiteRequest& request) {
    for (const Route& route : table) {
        if (route.method != any_method && route.method != request.method) {
            continue;
        }
        auto params = match_path(route.pattern, request.path);
        if (!params) {
            continue;
        }
        request.params = std::move(*params);
        return route.handler(site, request);
    }
    return std::nullopt;
}

} // namespace zuv::testing::fake_site

#pragma once
// A route table of the fake site: for each method and path pattern, the handler that answers.
// A pattern is a path whose segments may be "{name}" (any one segment, not empty) and whose last
// segment may be "{name*}" (the rest of the path, slashes and all, or nothing); the handler finds
// the values in SiteRequest::param.
//
//   constexpr Route routes[] = {
//       {"GET", "/api/me", &me},
//       {"GET", "/k/{slug}", &item_page},
//   };

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct SiteStore;

using RouteHandler = SiteReply (*)(SiteStore& site, const SiteRequest& request);

// The method of a route that answers every method.
inline constexpr std::string_view any_method = "*";

struct Route {
    std::string_view method; // "GET", "POST", ... or any_method
    std::string_view pattern;
    RouteHandler handler;
};

using RouteTable = std::span<const Route>;

// The values of the pattern's names in this path; none when the path does not fit the pattern.
std::optional<PathParams> match_path(std::string_view pattern, std::string_view path);

// The answer of the table's first route for the request's method and path (its params set on
// the request); none when no route takes it.
std::optional<SiteReply> answer_from(RouteTable table, SiteStore& site, SiteRequest& request);

} // namespace zuv::testing::fake_site

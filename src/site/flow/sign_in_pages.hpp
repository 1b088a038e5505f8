#pragma once
// The outside pages a flow may load: domain rules (a host that is the domain or ends with "."
// and the domain) and the sign-in pages of each provider (exact hosts). Hosts arrive lower-cased
// from URL parsing; all comparisons are byte for byte.

#include <span>
#include <string>
#include <string_view>

#include "site/flow/outside_hosts.hpp"

namespace zuv::site::flow {

bool host_matches_domain(std::string_view host, std::span<const std::string> domains);

// "github": GitHub's web host at "/login" or "/session" exactly, or under "/login/oauth/" or
// "/sessions/". "google": Google's accounts host with any path; under "/accounts/" its country
// variants (the last label replaced by two lower-case letters, or by "co." or "com." and two),
// and YouTube's accounts host; under "/web/" the fourth sign-in host. Any other provider: none.
bool allow_sign_in_page(const OutsideHosts& hosts, std::string_view provider, std::string_view host,
                        std::string_view path);

} // namespace zuv::site::flow

#pragma once
// Where a flow window may go, judged before each page loads: the site's pages that the flow
// needs, the few outside hosts it needs, and the end pages on which it stops. A judgement is a
// pure function of the flow's rules and the URL; handle_flow_navigation acts on it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "site/flow/flow_event.hpp"
#include "site/flow/flow_kind.hpp"
#include "site/flow/outside_hosts.hpp"

namespace zuv::site::flow {

struct FlowRules {
    FlowKind kind = FlowKind::page;
    std::string provider;  // a sign-in's provider, else empty
    std::string site_host; // the host of the site's base URL
    OutsideHosts hosts;
};

struct NavigationVerdict {
    enum class Kind : std::uint8_t { allow, block, end };
    Kind kind = Kind::block;
    std::optional<std::string> host = {};    // block: the refused URL's host, when it has one
    FlowStatus status = FlowStatus::blocked; // end: the outcome
    std::optional<std::string> code = {};    // end: its reason, when there is one

    bool operator==(const NavigationVerdict&) const = default;
};

// About pages load; other pages need https (a test build also takes http to a loopback host)
// and no user name or password; then the flow's outside rules judge other hosts, and the
// flow's table of site pages judges the site's.
NavigationVerdict judge_flow_navigation(const FlowRules& rules, std::string_view url);

} // namespace zuv::site::flow

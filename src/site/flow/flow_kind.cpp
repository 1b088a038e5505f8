/*
 * Picks the title text by the flow's kind; a value outside the enumeration falls through to the
 * site's host.
 */
#include "site/flow/flow_kind.hpp"

namespace zuv::site::flow {

std::string flow_title_part(FlowKind kind, std::string_view site_host) {
    switch (kind) {
    case FlowKind::checkout:
        return "Secure checkout";
    case FlowKind::signIn:
        return "Sign in";
    case FlowKind::connectWhop:
        return "Connect Whop";
    case FlowKind::page:
        return std::string(site_host);
    }
    return std::string(site_host);
}

} // namespace zuv::site::flow

#pragma once
// The four kinds of site flow, as a FlowEvent writes them ("checkout", "signIn", "connectWhop",
// "page"), and the part of the window's title that names each.

#include <cstdint>
#include <string>
#include <string_view>

#include "json/schema.hpp"

namespace zuv::site::flow {

enum class FlowKind : std::uint8_t { checkout, signIn, connectWhop, page };

constexpr auto json_schema(json::tag<FlowKind>) {
    using namespace json;
    return enumeration<FlowKind>(
        "FlowKind", choice("checkout", FlowKind::checkout), choice("signIn", FlowKind::signIn),
        choice("connectWhop", FlowKind::connectWhop), choice("page", FlowKind::page));
}

// "Secure checkout", "Sign in", "Connect Whop", and for a page flow the site's host.
std::string flow_title_part(FlowKind kind, std::string_view site_host);

} // namespace zuv::site::flow

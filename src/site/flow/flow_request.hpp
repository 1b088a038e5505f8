#pragma once
// The argument `request` of site_flow_open: a JSON object tagged "kind" (the tag anywhere in it,
// matched exactly): "signIn" with the text `provider`, "connectWhop" alone (any other key
// ignored) or "page" with the text `path`. Which providers and paths are good is decided when
// the flow's URL is built (flow_url.hpp); the decoding takes any text. A checkout is no request:
// the page cannot open one on a URL of its own choosing.

#include <string>
#include <variant>

#include "json/schema.hpp"

namespace zuv::site::flow {

struct SignInRequest {
    std::string provider;
};
struct ConnectWhopRequest {};
struct PageRequest {
    std::string path; // relative to the site's base URL, with an optional query and fragment
};

constexpr auto json_schema(json::tag<SignInRequest>) {
    return json::record<SignInRequest>("FlowRequest::SignIn",
                                       json::required("provider", &SignInRequest::provider));
}
constexpr auto json_schema(json::tag<ConnectWhopRequest>) {
    return json::record<ConnectWhopRequest>("FlowRequest::ConnectWhop");
}
constexpr auto json_schema(json::tag<PageRequest>) {
    return json::record<PageRequest>("FlowRequest::Page",
                                     json::required("path", &PageRequest::path));
}

struct FlowRequest : std::variant<SignInRequest, ConnectWhopRequest, PageRequest> {
    using variant::variant;
};

constexpr auto json_schema(json::tag<FlowRequest>) {
    using namespace json;
    return tagged<FlowRequest>("FlowRequest", "kind", alternative<SignInRequest>("signIn"),
                               alternative<ConnectWhopRequest>("connectWhop"),
                               alternative<PageRequest>("page"));
}

} // namespace zuv::site::flow

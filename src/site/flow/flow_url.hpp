#pragma once
// The URL on the site at which each requested flow starts: a sign-in at "/auth/" and the
// provider ("github" or "google", exactly), the payment platform's link at "/auth/whop", both
// sent back to the panel page with "desktop" set; a page at a cleaned path below the site.

#include <expected>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"
#include "site/flow/flow_kind.hpp"
#include "site/flow/flow_request.hpp"

namespace zuv::site::flow {

struct FlowTarget {
    std::string url;
    FlowKind kind = FlowKind::page;
    std::string provider; // a sign-in's, else empty

    bool operator==(const FlowTarget&) const = default;
};

// A page path loses its leading "/" characters and must then be at most 300 bytes of ASCII
// letters, digits and "#%&-./=?_", without ".." or "//", not beginning with "auth/", and name a
// URL on the site's host. A bad provider is `validation` "gecersiz" with field "provider"; a bad
// path, or a flow URL that does not parse, the same with field "path".
[[nodiscard]] std::expected<FlowTarget, SiteError> build_flow_url(std::string_view base_url,
                                                                  const FlowRequest& request);

} // namespace zuv::site::flow

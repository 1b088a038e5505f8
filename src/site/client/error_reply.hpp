#pragma once
// The site error that a reply outside 200 to 299 calls for: its kind from the status, the
// site's code from the body, the form field from the caller's table, the detail members and
// the Retry-After delay.

#include <cstdint>
#include <optional>
#include <span>

#include "site/client/site_error.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site {

// Never fails: a body that is not a JSON object gives the empty code and no detail.
SiteError map_error_reply(const SiteResponse& reply, CodeFieldTable table);

// The delay of the first "retry-after" header: decimal seconds within 64 bits, white space
// around and one leading "+" allowed; none when that first header holds anything else.
std::optional<std::uint64_t> read_retry_after(std::span<const HeaderPair> headers);

} // namespace zuv::site

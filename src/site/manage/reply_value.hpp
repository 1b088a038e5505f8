#pragma once
// The reply of a management request whose content the command does not read as a record.

#include <expected>

#include <nlohmann/json.hpp>

#include "site/client/site_error.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site::manage {

// An empty body is null; any other body must be one JSON value (127 arrays and objects deep at
// most) with only white space around it, else `server` "bad-response" with the reply's status.
[[nodiscard]] std::expected<nlohmann::json, SiteError> parse_reply_value(const SiteResponse& reply);

} // namespace zuv::site::manage

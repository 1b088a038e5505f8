#pragma once
// The ticket id of every support command that names a ticket: a UUID in its hyphenated form.

#include <expected>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"

namespace zuv::site::support {

// The id trimmed and in ASCII lower case, when it is five hyphen-separated groups of 8, 4, 4,
// 4 and 12 hexadecimal digits; else validation "gecersiz" on "id". The answer goes into the
// ticket's path as it is.
[[nodiscard]] std::expected<std::string, SiteError> check_ticket_id(std::string_view id);

} // namespace zuv::site::support

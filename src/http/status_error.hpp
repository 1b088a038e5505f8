#pragma once
// The one wording of an answer whose status is an error, shared by the clients that pass the
// HTTP client's own text on.

#include <string>
#include <string_view>

namespace zuv::http {

// 400 to 599.
bool is_error_status(long status);

// "HTTP status 404 Not Found for url (https://host/path)"; statuses without a known reason
// phrase are given by number alone.
std::string status_error_text(long status, std::string_view url);

} // namespace zuv::http

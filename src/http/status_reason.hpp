#pragma once
// The standard reason phrase of an HTTP status code, for texts that name a status as
// "404 Not Found".

#include <string>
#include <string_view>

namespace zuv::http {

// The phrase of a registered status; empty for any other.
[[nodiscard]] std::string_view reason_phrase(long status);

// "404 Not Found"; the bare number for a status without a registered phrase.
[[nodiscard]] std::string status_text(long status);

} // namespace zuv::http

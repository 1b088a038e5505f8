#pragma once
// A non-ASCII domain in its ASCII (punycode) form, mapped as browsers map host names
// (UTS #46, non-transitional, hyphen and length rules not applied).

#include <optional>
#include <string>
#include <string_view>

namespace zuv::url {

// The lower-case ASCII form, or none when the domain holds a character that has none.
std::optional<std::string> domain_to_ascii(std::string_view domain);

} // namespace zuv::url

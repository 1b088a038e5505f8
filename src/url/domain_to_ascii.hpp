#pragma once
// A domain in the ASCII form browsers give it (the URL standard's "domain to ASCII", not
// strict): UTS #46 mapping, non-transitional, without the STD3 rules, the hyphen rules or the
// DNS lengths, so U+FF0F becomes "/" and U+2005 a space; a result that holds a forbidden domain
// code point (host_code_points.hpp) or is empty has no ASCII form. An ASCII domain without a
// label that begins with "xn--" is only lower-cased; a punycode label is checked.

#include <optional>
#include <string>
#include <string_view>

namespace zuv::url {

// The lower-case ASCII form, or none when the domain has none.
std::optional<std::string> domain_to_ascii(std::string_view domain);

} // namespace zuv::url

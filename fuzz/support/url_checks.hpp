#pragma once
// What the URL targets require of an accepted URL and its serialisation.

#include <string>
#include <string_view>

#include "url/url.hpp"

namespace zuv::fuzz {

bool is_lower_scheme(std::string_view scheme);

// The serialisation reads as a URL whose serialisation is the same text, and holds no byte the
// standard always encodes (controls, space, non-ASCII).
void check_serialisation(const std::string& serialised);

// The host of a URL of a special scheme: not empty, and by its kind a lower-case ASCII domain
// without forbidden domain code points, a dotted-decimal IPv4 address or "[...]". Its path
// holds no dot segment in any spelling ("..", ".%2E", "%2e", ...): the standard resolves them.
void check_special_url(const url::Url& url, const std::string& serialised);

} // namespace zuv::fuzz

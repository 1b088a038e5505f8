#pragma once
// The path of a URL as the standard builds it from the text after the host: segments split at
// "/" (and at "\" for the special schemes), "." and ".." removed in any spelling ("%2e",
// ".%2E", ...), a ".." at the root staying there.
//
//   resolve_path("/a/%2e%2E/b", true) == "/b";   resolve_path("/a/.", true) == "/a/";

#include <string>
#include <string_view>

namespace zuv::url {

// A "." or "%2e" segment, in any case.
bool is_single_dot(std::string_view segment);
// "..", ".%2e", "%2e." or "%2e%2e", in any case: two single dots in a row.
bool is_double_dot(std::string_view segment);

// The resolved path, beginning with "/"; an empty text gives "/".
std::string resolve_path(std::string_view path, bool special);

} // namespace zuv::url

#pragma once
// The path of a URL as the standard builds it from the text after the host: segments split at
// "/" (and at "\" for the special schemes), "." and ".." removed in any spelling ("%2e",
// ".%2E", ...), a ".." at the root staying there.
//
//   resolve_path("/a/%2e%2E/b", true) == "/b";   resolve_path("/a/.", true) == "/a/";

#include <string>
#include <string_view>

namespace zuv::url {

// The resolved path, beginning with "/"; an empty text gives "/".
std::string resolve_path(std::string_view path, bool special);

} // namespace zuv::url

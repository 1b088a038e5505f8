#pragma once
// The picture paths of the site (the avatars and covers of people and communities) that the
// media command may fetch: "/m/", the owner "u" or "c", an id of 1 to 64 ASCII letters, digits,
// "-" and "_", and a file "avatar" or "cover", "-", 8 lower-case hexadecimal digits, "." and
// "jpg", "png" or "webp". The site's base URL may stand in front; nothing may follow.

#include <optional>
#include <string>
#include <string_view>

namespace zuv::site::communities {

// The request path ("m/" and the three segments as written) of the trimmed text, or none when
// it is no such picture path. `base_url` is the site's base URL as the request core writes it
// (no trailing "/"), matched byte for byte.
[[nodiscard]] std::optional<std::string> check_media_path(std::string_view text,
                                                          std::string_view base_url);

} // namespace zuv::site::communities

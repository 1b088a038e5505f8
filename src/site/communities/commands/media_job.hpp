#pragma once
// The media command's job: one picture of the site fetched and answered as a data URL
// ("data:", the media type its first bytes show, ";base64," and the bytes in Base64). No
// session is needed; the cookie goes along when one is stored.

#include <cstddef>
#include <expected>
#include <string>

#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"

namespace zuv::site::communities {

// The largest picture answered; a longer body is `tooLarge`, whatever its bytes.
inline constexpr std::size_t media_size_limit = 614'400;

// A path that check_media_path refuses is validation "gecersiz" on "path" and sends nothing;
// bytes of no known picture type are server "bad-response" with the reply's status.
[[nodiscard]] std::expected<std::string, SiteError> media_job(SiteClient& client,
                                                              const std::string& path);

} // namespace zuv::site::communities

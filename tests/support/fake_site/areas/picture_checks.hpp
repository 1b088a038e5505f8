#pragma once
// What the site checks of an uploaded picture, for the people's and the communities' pictures:
// its declared type against its first bytes, and its size by kind.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/profile_state.hpp"

namespace zuv::testing::fake_site {

inline constexpr std::size_t avatar_picture_limit = 204'800;
inline constexpr std::size_t cover_picture_limit = 512'000;

// Whether the bytes begin as a picture of this media type (PNG, JPEG or WebP) does.
bool bytes_show(std::string_view media_type, std::string_view bytes);

// The kept picture with its media type, to anyone; 404 "yok" when there is none.
SiteReply picture_reply(std::optional<StoredPicture> picture);

// The request's Content-Type, or an empty text.
std::string content_type_of(const SiteRequest& request);

} // namespace zuv::testing::fake_site

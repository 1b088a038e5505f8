#pragma once
// The media type of an uploaded picture, told by its first bytes.

#include <optional>
#include <string_view>

namespace zuv::site {

// "image/webp" (RIFF at 0 and WEBP at 8), "image/jpeg" (FF D8 FF) or "image/png" (the PNG
// signature), tested in this order; none for anything else.
std::optional<std::string_view> detect_image_type(std::string_view bytes);

} // namespace zuv::site

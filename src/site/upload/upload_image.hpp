#pragma once
// A picture of an upload: a data URL whose Base64 is decoded, recognised by its own signature
// and written again with its true media type.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"
#include "site/upload/paid_submission.hpp"

namespace zuv::site::upload {

inline constexpr std::size_t max_upload_images = 4;

// "image/png" (33 bytes or more, the signature, IHDR at 12), "image/jpeg" (FF D8 FF at the
// start, FF D9 at the end) or "image/webp" (RIFF, WEBP, a VP8 / VP8L / VP8X chunk); none
// for anything else.
[[nodiscard]] std::optional<std::string_view> recognize_upload_image(std::string_view bytes);

// The rebuilt data URL, or validation "image-too-large" / "image-format" with the field
// "images." and the index.
[[nodiscard]] std::expected<std::string, SiteError> check_upload_image(std::size_t index,
                                                                       const UploadImage& image);

} // namespace zuv::site::upload

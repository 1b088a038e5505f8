#pragma once
// A community picture given as a data URL, checked and decoded before anything is sent: the
// kind ("cover" up to 512,000 bytes, "avatar" up to 204,800), then "data:", any media type
// text, ";base64," and strict standard Base64, then the bytes' own image type. The media type
// that the URL declares is never used.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "site/client/site_error.hpp"

namespace zuv::site::manage {

struct DecodedImage {
    std::string bytes;
    std::string_view media_type; // "image/webp", "image/jpeg" or "image/png"
};

// The largest picture of a kind, in decoded bytes; 0 for anything but "cover" and "avatar".
[[nodiscard]] std::size_t image_size_limit(std::string_view kind);

// The longest Base64 payload worth decoding for a picture of `limit` bytes: 4 * (limit / 3) + 8.
[[nodiscard]] constexpr std::size_t payload_text_limit(std::size_t limit) {
    return 4 * (limit / 3) + 8;
}

// A bad kind is validation "gecersiz" on "kind"; a text that is no Base64 data URL, decodes to
// nothing or to no WebP, JPEG or PNG is validation "gorsel" on "image"; a payload longer than
// the text limit (told before decoding) or more bytes than the kind's limit is `tooLarge`.
[[nodiscard]] std::expected<DecodedImage, SiteError> decode_image_data_url(std::string_view kind,
                                                                           std::string_view url);

} // namespace zuv::site::manage

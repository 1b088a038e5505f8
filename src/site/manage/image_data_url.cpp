/*
 * Decodes a picture from a data URL, with the cheap tests ahead of the costly ones. The kind gives
 * the byte limit, the prefix and marker locate the payload, and the payload's length is bounded
 * before it is decoded. The decoded bytes are then measured again, and their content decides the
 * media type.
 */
#include "site/manage/image_data_url.hpp"

#include <optional>

#include "site/client/image_type.hpp"
#include "text/base64.hpp"
#include "text/white_space.hpp"

namespace zuv::site::manage {
namespace {

constexpr std::size_t cover_limit = 512'000;
constexpr std::size_t avatar_limit = 204'800;
constexpr std::string_view scheme = "data:";
constexpr std::string_view base64_marker = ";base64,";

SiteError not_an_image() {
    return make_validation_error("gorsel", "image");
}

} // namespace

std::size_t image_size_limit(std::string_view kind) {
    if (kind == "cover") {
        return cover_limit;
    }
    if (kind == "avatar") {
        return avatar_limit;
    }
    return 0;
}

std::expected<DecodedImage, SiteError> decode_image_data_url(std::string_view kind,
                                                             std::string_view url) {
    const std::size_t limit = image_size_limit(kind);
    // A limit of 0 stands for an unknown kind, so a new kind needs its limit in `image_size_limit`
    // first.
    if (limit == 0) {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    const std::string_view text = text::trim_white_space(url);
    if (!text.starts_with(scheme)) {
        return std::unexpected(not_an_image());
    }
    const std::size_t marker = text.find(base64_marker, scheme.size());
    if (marker == std::string_view::npos) {
        return std::unexpected(not_an_image());
    }
    const std::string_view payload = text.substr(marker + base64_marker.size());
    if (payload.size() > payload_text_limit(limit)) {
        return std::unexpected(site_error(SiteErrorKind::tooLarge));
    }
    auto bytes = text::decode_base64(text::trim_white_space(payload));
    if (!bytes || bytes->empty()) {
        return std::unexpected(not_an_image());
    }
    // The text limit is slightly generous, so the bytes must be measured too. For an avatar it is
    // 4 * 68,266 + 8 = 273,072 characters, which can decode to 204,816 bytes, 16 over the limit.
    if (bytes->size() > limit) {
        return std::unexpected(site_error(SiteErrorKind::tooLarge));
    }
    const std::optional<std::string_view> media_type = detect_image_type(*bytes);
    if (!media_type) {
        return std::unexpected(not_an_image());
    }
    return DecodedImage{.bytes = std::move(*bytes), .media_type = *media_type};
}

} // namespace zuv::site::manage

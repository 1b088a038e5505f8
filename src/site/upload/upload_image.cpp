/*
 * Checks one picture of an upload and rebuilds its data URL from the decoded bytes. The media type
 * written out comes from recognize_upload_image, which looks at the bytes, so whatever type the
 * incoming URL claims has no influence.
 */
#include "site/upload/upload_image.hpp"

#include <array>

#include "text/base64.hpp"
#include "text/white_space.hpp"

namespace zuv::site::upload {
namespace {

// The Base64 of 400,000 bytes takes 533,336 characters, which leaves 64 for the text before it.
constexpr std::size_t max_data_url_bytes = 533'400;
constexpr std::size_t max_picture_bytes = 400'000;
constexpr std::string_view base64_marker = ";base64,";
constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";

SiteError image_error(std::string code, std::size_t index) {
    return make_validation_error(std::move(code), "images." + std::to_string(index));
}

bool is_webp_chunk(std::string_view type) {
    constexpr std::array<std::string_view, 3> chunks = {"VP8 ", "VP8L", "VP8X"};
    for (const std::string_view chunk : chunks) {
        if (type == chunk) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string_view> recognize_upload_image(std::string_view bytes) {
    // 33 bytes are the 8 of the signature and the 25 of a whole IHDR chunk, whose type follows its
    // 4 length bytes.
    if (bytes.size() >= 33 && bytes.starts_with(png_signature) && bytes.substr(12, 4) == "IHDR") {
        return "image/png";
    }
    if (bytes.size() >= 4 && bytes.starts_with("\xFF\xD8\xFF") && bytes.ends_with("\xFF\xD9")) {
        return "image/jpeg";
    }
    // 20 is the 12 bytes of the RIFF header plus the 8 that open the first chunk.
    if (bytes.size() >= 20 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP" &&
        is_webp_chunk(bytes.substr(12, 4))) {
        return "image/webp";
    }
    return std::nullopt;
}

std::expected<std::string, SiteError> check_upload_image(std::size_t index,
                                                         const UploadImage& image) {
    const std::string_view url = image.dataUrl;
    // Checked first so that an oversized text is not decoded.
    if (url.size() > max_data_url_bytes) {
        return std::unexpected(image_error("image-too-large", index));
    }
    const std::size_t marker = url.find(base64_marker);
    if (marker == std::string_view::npos) {
        return std::unexpected(image_error("image-format", index));
    }
    auto bytes =
        text::decode_base64(text::trim_white_space(url.substr(marker + base64_marker.size())));
    if (!bytes) {
        return std::unexpected(image_error("image-format", index));
    }
    // Still needed after the first limit, since the 533,392 characters that can follow the marker
    // decode to as many as 400,044 bytes.
    if (bytes->size() > max_picture_bytes) {
        return std::unexpected(image_error("image-too-large", index));
    }
    const auto type = recognize_upload_image(*bytes);
    if (!type) {
        return std::unexpected(image_error("image-format", index));
    }
    std::string out = "data:";
    out += *type;
    out += base64_marker;
    out += text::encode_base64(*bytes);
    return out;
}

} // namespace zuv::site::upload

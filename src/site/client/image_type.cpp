/*
 * Tells a picture's media type by comparing its leading bytes with fixed signatures.
 */
#include "site/client/image_type.hpp"

namespace zuv::site {

std::optional<std::string_view> detect_image_type(std::string_view bytes) {
    using namespace std::string_view_literals;
    // Bytes 4 to 7 hold the RIFF size and may be anything.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF"sv && bytes.substr(8, 4) == "WEBP"sv) {
        return "image/webp";
    }
    if (bytes.starts_with("\xFF\xD8\xFF"sv)) {
        return "image/jpeg";
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"sv)) {
        return "image/png";
    }
    return std::nullopt;
}

} // namespace zuv::site

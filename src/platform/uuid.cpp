/*
 * Turns sixteen random bytes into the text of a version-4 UUID; new_uuid_v4 draws them from the
 * system and makes no UUID when that fails.
 */
#include "platform/uuid.hpp"

#include "platform/system_random.hpp"

namespace zuv::platform {

std::string uuid_v4_text(std::array<unsigned char, 16> random) {
    // The low four bits stay random: 0xab becomes 0x4b, and in byte 8 below 0xff becomes 0xbf.
    random[6] = static_cast<unsigned char>((random[6] & 0x0f) | 0x40);
    random[8] = static_cast<unsigned char>((random[8] & 0x3f) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < random.size(); ++i) {
        // Hyphens go in before these bytes, so 32 digits and 4 hyphens fill the 36 reserved
        // characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[random[i] >> 4];
        text += digits[random[i] & 0x0f];
    }
    return text;
}

std::expected<std::string, std::string> new_uuid_v4() {
    std::array<unsigned char, 16> random{};
    if (auto filled = platform::fill_system_random(random); !filled) {
        return std::unexpected(filled.error().message());
    }
    return uuid_v4_text(random);
}

} // namespace zuv::platform

/*
 * Draws 16 random bytes, fixes the version and variant bits, and writes the bytes as hexadecimal
 * text.
 */
#include "site/flow/flow_id.hpp"

#include <array>

#include "platform/system_random.hpp"

namespace zuv::site::flow {

std::expected<std::string, std::string> new_flow_id() {
    std::array<unsigned char, 16> random{};
    if (auto filled = platform::fill_system_random(random); !filled) {
        return std::unexpected(filled.error().message());
    }
    // These two lines fix six bits and leave 122 random; a byte 0xab here becomes 0x4b.
    random[6] = static_cast<unsigned char>((random[6] & 0x0f) | 0x40); // version 4
    random[8] = static_cast<unsigned char>((random[8] & 0x3f) | 0x80); // variant 10xx
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < random.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[random[i] >> 4];
        text += digits[random[i] & 0x0f];
    }
    return text;
}

} // namespace zuv::site::flow

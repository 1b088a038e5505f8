#include "text/base64.hpp"

#include <array>
#include <cstdint>

#include <sodium.h>

namespace zuv::text {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t not_in_alphabet = 0xff;

// The six bits of each byte of the alphabet; `not_in_alphabet` for every other byte.
constexpr std::array<std::uint8_t, 256> make_sextets() {
    std::array<std::uint8_t, 256> sextets{};
    sextets.fill(not_in_alphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        sextets[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return sextets;
}
constexpr std::array<std::uint8_t, 256> sextets = make_sextets();

std::uint8_t sextet_of(char c) {
    return sextets[static_cast<unsigned char>(c)];
}

} // namespace

std::string encode_base64(std::string_view bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

std::expected<std::string, std::string> decode_base64(std::string_view text) {
    const auto refused = [] { return std::unexpected(std::string(not_base64_text)); };
    if (text.size() % 4 != 0) {
        return refused();
    }
    // Only the last group may be padded, by one or two "=" at its end.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const std::size_t data_chars = text.size() - padding;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bit_count = 0;
    for (std::size_t i = 0; i < data_chars; ++i) {
        const std::uint8_t sextet = sextet_of(text[i]);
        if (sextet == not_in_alphabet) {
            return refused();
        }
        bits = (bits << 6) | sextet;
        bit_count += 6;
        if (bit_count >= 8) {
            bit_count -= 8;
            bytes += static_cast<char>((bits >> bit_count) & 0xff);
        }
    }
    // What is left over are the 4 (two "=") or 2 (one "=") bits of the last character that carry
    // no data.
    if ((bits & ((1U << bit_count) - 1)) != 0) {
        return refused();
    }
    return bytes;
}

} // namespace zuv::text

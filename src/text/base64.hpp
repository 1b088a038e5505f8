#pragma once
// Base64 as RFC 4648 gives it with the standard alphabet and "=" padding, by libsodium.

#include <expected>
#include <string>
#include <string_view>

namespace zuv::text {

inline constexpr std::string_view not_base64_text = "it is not base64";

[[nodiscard]] std::string encode_base64(std::string_view bytes);

// The bytes of the text; `not_base64_text` unless the whole text is base64 with its padding
// and no stray bits in its last character.
[[nodiscard]] std::expected<std::string, std::string> decode_base64(std::string_view text);

} // namespace zuv::text

#pragma once
// Base64 as RFC 4648 gives it with the standard alphabet and "=" padding. Encoding is
// libsodium's; decoding is our own and strict, the one decoder of the program: every byte
// outside the alphabet is refused, bytes from 0x80 up included (libsodium 1.0.18 reads those
// as "/").

#include <expected>
#include <string>
#include <string_view>

namespace zuv::text {

inline constexpr std::string_view not_base64_text = "is not base64";

[[nodiscard]] std::string encode_base64(std::string_view bytes);

// The bytes of the text; `not_base64_text` unless the whole text is groups of four characters
// of the alphabet, the last group ending in "=" or "==" where its bytes need it, and the bits
// of the last character that carry no data are zero. The empty text gives no bytes.
[[nodiscard]] std::expected<std::string, std::string> decode_base64(std::string_view text);

} // namespace zuv::text

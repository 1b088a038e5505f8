#pragma once
// The texts of detached Ed25519 signatures in the minisign format, as release manifests carry
// them: the public key and the signature each as the base64 of its whole file.
//
// Key file:        "untrusted comment: ..." then base64 of "Ed" + key id (8) + public key (32).
// Signature file:  "untrusted comment: ..." then base64 of algorithm ("ED": over the BLAKE2b-512
//                  of the file; "Ed": over the file itself) + key id (8) + signature (64), then
//                  "trusted comment: {text}", then base64 of the signature (64) over the first
//                  signature followed by the text.

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zuv::app_update {

using KeyId = std::array<std::uint8_t, 8>;

struct MinisignKey {
    std::array<char, 2> algorithm{};
    KeyId keyId{};
    std::array<std::uint8_t, 32> publicKey{};
};

struct MinisignSignature {
    std::array<char, 2> algorithm{};
    KeyId keyId{};
    std::array<std::uint8_t, 64> signature{};
    std::string trustedComment;
    std::array<std::uint8_t, 64> globalSignature{};
};

// The key of the base64 text of a key file; fails with a text naming what did not decode.
[[nodiscard]] std::expected<MinisignKey, std::string> decode_minisign_key(std::string_view text);

// The signature of the base64 text of a signature file; fails likewise.
[[nodiscard]] std::expected<MinisignSignature, std::string>
decode_minisign_signature(std::string_view text);

} // namespace zuv::app_update

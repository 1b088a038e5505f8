#pragma once
// Sealing bytes for the current user: XChaCha20-Poly1305 under the per-user key, with a fixed
// entropy text per file kind as associated data, so that opening needs the same text.
// A blob is one version byte, a 24-byte nonce, the ciphertext and its 16-byte tag.

#include <expected>
#include <string>
#include <string_view>

#include "platform/user_key_store.hpp"

namespace zuv::platform {

// Fails with "too large" or "CryptProtectData failed".
[[nodiscard]] std::expected<std::string, std::string>
protect_bytes(std::string_view plain, std::string_view entropy, UserKeyStore& keys);
// Fails with "too large" or "CryptUnprotectData failed" (another key, another entropy text,
// a damaged blob). Never makes a key.
[[nodiscard]] std::expected<std::string, std::string>
unprotect_bytes(std::string_view blob, std::string_view entropy, UserKeyStore& keys);

// The same with the system's key store (SystemUserKeyStore with its defaults).
[[nodiscard]] std::expected<std::string, std::string> protect_bytes(std::string_view plain,
                                                                    std::string_view entropy);
[[nodiscard]] std::expected<std::string, std::string> unprotect_bytes(std::string_view blob,
                                                                      std::string_view entropy);

} // namespace zuv::platform

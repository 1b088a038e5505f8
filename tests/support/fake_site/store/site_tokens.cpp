/*
 * Makes the random tokens and hashes as raw bytes through libsodium and passes them all through
 * token_hex, so every result is lower-case hexadecimal, two characters a byte. The functions share
 * no state.
 */
#include "support/fake_site/store/site_tokens.hpp"

#include <array>
#include <vector>

#include <sodium.h>

namespace zuv::testing::fake_site {
namespace {

std::string token_hex(const unsigned char* bytes, std::size_t size) {
    // One character more than the digits, for the closing zero that sodium_bin2hex writes;
    // pop_back takes it off again.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace

std::string random_hex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return token_hex(buffer.data(), buffer.size());
}

std::string random_token() {
    return random_hex(32);
}

std::string hash_hex(const std::string& text, const std::string& key) {
    std::array<unsigned char, crypto_generichash_BYTES> out{};
    // An empty key goes in as a null pointer with length zero, which is libsodium's plain hash
    // without a key.
    crypto_generichash(
        out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
        key.empty() ? nullptr : reinterpret_cast<const unsigned char*>(key.data()), key.size());
    return token_hex(out.data(), out.size());
}

std::string hmac_sha256_hex(const std::string& key, const std::string& message) {
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> out{};
    crypto_auth_hmacsha256_state state;
    // The three-step form takes a key of any length, where the single call expects exactly 32
    // bytes.
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&state, out.data());
    return token_hex(out.data(), out.size());
}

} // namespace zuv::testing::fake_site

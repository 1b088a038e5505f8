/*
 * Seals and opens byte strings with XChaCha20-Poly1305 under a key that a UserKeyStore hands out.
 * Sealing lays the whole blob out in one string; opening checks length and version before it asks
 * for the key, then lets the tag decide. Both refuse oversized input first, run sodium_init before
 * they touch the key store or the cipher, and keep the key in a holder that wipes it. The
 * two-argument forms build a SystemUserKeyStore for the one call and forward to the three-argument
 * forms.
 */
#include "platform/user_data_protection.hpp"

#include <cstdint>
#include <limits>

#include <sodium.h>

namespace zuv::platform {
namespace {

constexpr unsigned char blob_version = 1;
constexpr std::size_t nonce_size = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t tag_size = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// With the 24-byte nonce this is 25, so an empty plaintext seals to 25 + 16 = 41 bytes, the
// shortest blob unprotect_bytes goes on to open.
constexpr std::size_t header_size = 1 + nonce_size;
constexpr std::uint64_t size_limit = std::numeric_limits<std::uint32_t>::max();

// The cipher takes the key as a bare pointer and reads its fixed length from it, so a UserKey of
// another size must stop the build.
static_assert(UserKey{}.size() == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

const auto* bytes_of(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Each length is checked on its own, not their sum; exactly 4294967295 bytes still pass.
bool too_large(std::string_view data, std::string_view entropy) {
    return data.size() > size_limit || entropy.size() > size_limit;
}

// Zeroes the key copy when it goes out of scope.
struct WipedKey {
    UserKey key{};
    WipedKey() = default;
    WipedKey(const WipedKey&) = delete;
    WipedKey& operator=(const WipedKey&) = delete;
    ~WipedKey() { sodium_memzero(key.data(), key.size()); }
};

} // namespace

std::expected<std::string, std::string>
protect_bytes(std::string_view plain, std::string_view entropy, UserKeyStore& keys) {
    const std::string failed = "CryptProtectData failed";
    if (too_large(plain, entropy)) {
        return std::unexpected(std::string("too large"));
    }
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure and calling it each time is fine.
    if (sodium_init() < 0) {
        return std::unexpected(failed);
    }
    auto obtained = keys.obtain_key();
    if (!obtained) {
        return std::unexpected(failed);
    }
    WipedKey key;
    key.key = *obtained;
    // The store's result is a second copy of the key that WipedKey does not cover, so it is zeroed
    // by hand.
    sodium_memzero(obtained->data(), obtained->size());

    std::string blob(header_size + plain.size() + tag_size, '\0');
    auto* out = reinterpret_cast<unsigned char*>(blob.data());
    out[0] = blob_version;
    // Each blob gets its own random nonce, since one nonce must not serve two messages under the
    // same key. It travels unencrypted in the blob because opening needs it.
    randombytes_buf(out + 1, nonce_size);
    unsigned long long sealed_size = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(out + header_size, &sealed_size, bytes_of(plain),
                                                   plain.size(), bytes_of(entropy), entropy.size(),
                                                   nullptr, out + 1, key.key.data()) != 0 ||
        sealed_size != plain.size() + tag_size) {
        return std::unexpected(failed);
    }
    return blob;
}

std::expected<std::string, std::string>
unprotect_bytes(std::string_view blob, std::string_view entropy, UserKeyStore& keys) {
    const std::string failed = "CryptUnprotectData failed";
    if (too_large(blob, entropy)) {
        return std::unexpected(std::string("too large"));
    }
    // The length test must come first: it keeps blob[0] from being read on an empty blob and the
    // subtraction that sizes the plaintext below from wrapping around.
    if (blob.size() < header_size + tag_size ||
        static_cast<unsigned char>(blob[0]) != blob_version || sodium_init() < 0) {
        return std::unexpected(failed);
    }
    auto found = keys.find_key();
    // The outer test is a store that failed, the inner one a store without a key; the caller gets
    // the same text for both.
    if (!found || !*found) {
        return std::unexpected(failed);
    }
    WipedKey key;
    key.key = **found;
    sodium_memzero(found->value().data(), found->value().size());

    const auto* in = bytes_of(blob);
    // A 50-byte blob leaves 50 - 25 - 16 = 9 bytes of plaintext.
    std::string plain(blob.size() - header_size - tag_size, '\0');
    unsigned long long plain_size = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()),
                                                   &plain_size, nullptr, in + header_size,
                                                   blob.size() - header_size, bytes_of(entropy),
                                                   entropy.size(), in + 1, key.key.data()) != 0) {
        // Decryption failed, so the buffer is zeroed before it is released and none of it reaches
        // the caller.
        sodium_memzero(plain.data(), plain.size());
        return std::unexpected(failed);
    }
    plain.resize(static_cast<std::size_t>(plain_size));
    return plain;
}

std::expected<std::string, std::string> protect_bytes(std::string_view plain,
                                                      std::string_view entropy) {
    SystemUserKeyStore keys;
    return protect_bytes(plain, entropy, keys);
}

std::expected<std::string, std::string> unprotect_bytes(std::string_view blob,
                                                        std::string_view entropy) {
    SystemUserKeyStore keys;
    return unprotect_bytes(blob, entropy, keys);
}

} // namespace zuv::platform

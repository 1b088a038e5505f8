/*
 * Computes SHA-256 with libsodium and returns it as hexadecimal text. A stream is set up by its
 * constructor, fed in any number of pieces and closed by one call for the text; the one-shot
 * function runs the same steps over a single piece.
 */
#include "installer/fingerprint/content_digest.hpp"

#include <array>

namespace zuv::installer {

Sha256Stream::Sha256Stream() {
    crypto_hash_sha256_init(&state_);
}

void Sha256Stream::add(std::string_view bytes) {
    crypto_hash_sha256_update(&state_, reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size());
}

std::string Sha256Stream::hex() {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256_final(&state_, digest.data());
    // 32 digest bytes make 64 characters, plus one for the NUL that sodium_bin2hex() writes. The
    // returned string leaves the NUL out.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> text{};
    sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
    return std::string(text.data(), crypto_hash_sha256_BYTES * 2);
}

std::string sha256_hex(std::string_view bytes) {
    Sha256Stream stream;
    stream.add(bytes);
    return stream.hex();
}

} // namespace zuv::installer

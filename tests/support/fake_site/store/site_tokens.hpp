#pragma once
// The fake site's secrets: random tokens and the hashes it keeps of tokens and passwords, from
// libsodium (sodium_init has run: the account store sees to it before anything else).

#include <cstddef>
#include <string>

namespace zuv::testing::fake_site {

// `bytes` bytes from the system's random source, as lower-case hexadecimal characters.
std::string random_hex(std::size_t bytes);

// 64 lower-case hexadecimal characters from the system's random source.
std::string random_token();

// BLAKE2b-256 of the text, keyed with the key when one is given, in hexadecimal.
std::string hash_hex(const std::string& text, const std::string& key = {});

// HMAC-SHA256 of the message under the key, in lower-case hexadecimal.
std::string hmac_sha256_hex(const std::string& key, const std::string& message);

} // namespace zuv::testing::fake_site

#pragma once
// SHA-256 digests as the installer writes them: 64 lower-case hexadecimal characters.

#include <string>
#include <string_view>

#include <sodium.h>

namespace zuv::installer {

std::string sha256_hex(std::string_view bytes);

// A digest fed piece by piece.
class Sha256Stream {
public:
    Sha256Stream();
    void add(std::string_view bytes);
    // The digest of everything added; the stream is used up.
    std::string hex();

private:
    crypto_hash_sha256_state state_;
};

} // namespace zuv::installer

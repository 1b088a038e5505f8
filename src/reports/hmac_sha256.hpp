#pragma once
// HMAC-SHA256 under one key for many messages: the key's inner and outer blocks are folded
// once, so each message costs only its own blocks and the two final ones. The report ids of a
// whole ingest pass and the upload's signatures go through it.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "reports/sha256_blocks.hpp"

namespace zuv::reports {

class HmacSha256 {
public:
    // The key's bytes, any length (a key longer than a block is hashed first).
    explicit HmacSha256(std::string_view key);
    // The folded key stands for the key itself: it is wiped with the object.
    ~HmacSha256();
    HmacSha256(const HmacSha256&) = default;
    HmacSha256& operator=(const HmacSha256&) = default;

    using Digest = std::array<unsigned char, 32>;

    // The HMAC of the parts' bytes one after the other, as if they were one message.
    Digest digest(std::initializer_list<std::string_view> parts) const;
    // The same as 64 lower-case hex digits.
    std::string hex(std::initializer_list<std::string_view> parts) const;

private:
    Sha256State inner_{}; // after the key xor 0x36 block
    Sha256State outer_{}; // after the key xor 0x5c block
};

} // namespace zuv::reports

/*
 * Computes HMAC-SHA256 on top of a SHA-256 block function. The constructor hashes the padded key
 * once for the inner and once for the outer pass and keeps only the two resulting states. digest
 * starts from copies of them, runs the message parts through the inner pass and that result
 * through the outer one, so one object serves many messages without hashing the key again. hex
 * gives the same digest as text.
 */
#include "reports/hmac_sha256.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <sodium.h>

namespace zuv::reports {
namespace {

using Block = std::array<unsigned char, sha256_block_bytes>;

// SHA-256 from a given state over bytes that follow `already` bytes hashed into it.
class Sha256Run {
public:
    // `already` must be a multiple of the block size, because the run starts with nothing pending.
    // It counts towards total_, as the length in the final padding covers those bytes too.
    Sha256Run(const Sha256State& state, std::uint64_t already) : state_(state), total_(already) {}

    void add(std::string_view bytes) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        std::size_t size = bytes.size();
        total_ += size;
        if (filled_ > 0) {
            // Pending bytes come before the new ones in the message: with 60 pending and 10 new, 4
            // complete the block and 6 go on below.
            const std::size_t taken = std::min(size, pending_.size() - filled_);
            std::memcpy(pending_.data() + filled_, data, taken);
            filled_ += taken;
            data += taken;
            size -= taken;
            if (filled_ < pending_.size()) {
                return;
            }
            sha256_blocks(state_, pending_.data(), 1);
            filled_ = 0;
        }
        const std::size_t whole = size / sha256_block_bytes;
        if (whole > 0) {
            sha256_blocks(state_, data, whole);
        }
        // Less than a block is left here: 150 bytes with nothing pending make two blocks and leave
        // 22. finish relies on this, since it appends a byte without checking for room.
        filled_ = size - whole * sha256_block_bytes;
        std::memcpy(pending_.data(), data + whole * sha256_block_bytes, filled_);
    }

    // Pads and hashes in place, so a run can be finished once and takes no more bytes afterwards.
    HmacSha256::Digest finish() {
        const std::uint64_t bits = total_ * 8;
        pending_[filled_++] = 0x80;
        // The last 8 bytes of the final block hold the length. With 55 bytes pending the marker
        // makes 56 and the length still fits; with 56 it makes 57, so this block is filled with
        // zeros and the length goes into another.
        if (filled_ > pending_.size() - 8) {
            std::memset(pending_.data() + filled_, 0, pending_.size() - filled_);
            sha256_blocks(state_, pending_.data(), 1);
            filled_ = 0;
        }
        std::memset(pending_.data() + filled_, 0, pending_.size() - 8 - filled_);
        for (int i = 0; i < 8; ++i) {
            // The length is stored big-endian: i = 0 puts its lowest byte at the very end.
            pending_[pending_.size() - 1 - static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(bits >> (8 * i));
        }
        sha256_blocks(state_, pending_.data(), 1);
        HmacSha256::Digest digest{};
        for (std::size_t i = 0; i < state_.size(); ++i) {
            for (std::size_t b = 0; b < 4; ++b) {
                digest[4 * i + b] = static_cast<unsigned char>(state_[i] >> (24 - 8 * b));
            }
        }
        return digest;
    }

private:
    Sha256State state_;
    std::uint64_t total_;
    Block pending_{};
    std::size_t filled_ = 0;
};

std::string_view bytes_of(const HmacSha256::Digest& digest) {
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// The key as one block: itself, zero-padded, or its hash when it is longer than a block.
Block key_block(std::string_view key) {
    Block block{};
    // A key of exactly one block is used as it is; a longer one becomes its 32-byte digest
    // followed by 32 zeros.
    if (key.size() > block.size()) {
        Sha256Run hash(sha256_initial_state, 0);
        hash.add(key);
        const HmacSha256::Digest digest = hash.finish();
        std::memcpy(block.data(), digest.data(), digest.size());
    } else {
        std::memcpy(block.data(), key.data(), key.size());
    }
    return block;
}

// The state covers exactly one block, which is why digest starts its runs with sha256_block_bytes
// already counted. The padded copy is wiped because XOR with the pad would give the key back.
Sha256State after_padded_key(const Block& key, unsigned char pad) {
    Block padded = key;
    for (unsigned char& byte : padded) {
        byte ^= pad;
    }
    Sha256State state = sha256_initial_state;
    sha256_blocks(state, padded.data(), 1);
    sodium_memzero(padded.data(), padded.size());
    return state;
}

} // namespace

HmacSha256::HmacSha256(std::string_view key) {
    Block block = key_block(key);
    // 0x36 and 0x5c are the inner and outer pad bytes the HMAC standard sets; with others the
    // digests would match no other implementation.
    inner_ = after_padded_key(block, 0x36);
    outer_ = after_padded_key(block, 0x5c);
    sodium_memzero(block.data(), block.size());
}

HmacSha256::~HmacSha256() {
    // These states are enough to compute digests without the key, so they are wiped like it.
    // sizeof counts bytes, where size() would count the words.
    sodium_memzero(inner_.data(), sizeof inner_);
    sodium_memzero(outer_.data(), sizeof outer_);
}

HmacSha256::Digest HmacSha256::digest(std::initializer_list<std::string_view> parts) const {
    Sha256Run inner(inner_, sha256_block_bytes);
    // The parts are hashed as one text with nothing between them: "ab", "c" and "a", "bc" give the
    // same digest.
    for (const std::string_view part : parts) {
        inner.add(part);
    }
    const Digest inner_digest = inner.finish();
    Sha256Run outer(outer_, sha256_block_bytes);
    outer.add(bytes_of(inner_digest));
    return outer.finish();
}

std::string HmacSha256::hex(std::initializer_list<std::string_view> parts) const {
    static constexpr std::string_view digits = "0123456789abcdef";
    const Digest bytes = digest(parts);
    std::string text(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The high half comes first: 0xa7 is written as "a7".
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace zuv::reports

/*
 * Holds the SHA-256 block functions, the HMAC built with a prepared key, and the report ids
 * derived from it to answers obtained another way. The block functions are checked first against a
 * known digest and then against each other. HmacSha256 is compared with libsodium over many key
 * lengths, message lengths and cuts. The report id test only shows that two ways of passing the
 * key agree, not that the id has a particular value. Random input comes from generators with fixed
 * seeds, so a failing case comes back on the next run.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sodium.h>

#include "reports/hmac_sha256.hpp"
#include "reports/ids.hpp"
#include "reports/sha256_blocks.hpp"

namespace zuv::reports {
namespace {

std::string random_bytes(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        // One draw per byte, keeping its low eight bits; a size of 0 draws nothing and leaves the
        // generator where it was.
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// libsodium's HMAC-SHA256 as lower-case hex: the reference the keyed form is held to.
std::string reference_hmac(std::string_view key, std::string_view message) {
    crypto_auth_hmacsha256_state state;
    // The init, update and final calls are used because they accept a key of any length, while
    // libsodium's one-shot call expects exactly 32 bytes.
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    unsigned char digest[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_final(&state, digest);
    std::string hex(sizeof digest * 2, '\0');
    // The size passed counts the closing zero: 32 digest bytes give 64 digits, and the zero lands
    // on the string's own terminator.
    sodium_bin2hex(hex.data(), hex.size() + 1, digest, sizeof digest);
    return hex;
}

TEST(Sha256Blocks, BothFormsGiveTheStandardDigestOfOnePaddedBlock) {
    // "abc", padded to one block: its SHA-256 is the standard's first example.
    std::array<unsigned char, 64> block{};
    block[0] = 'a';
    block[1] = 'b';
    block[2] = 'c';
    // Padding starts with a single 1 bit right after the message.
    block[3] = 0x80;
    // The length is stored in bits, big-endian, in the last eight bytes: 3 bytes are 24 bits,
    // which fit in the final one.
    block[63] = 24;
    const Sha256State expected = {0xba7816bf, 0x8f01cfea, 0x414140de, 0x5dae2223,
                                  0xb00361a3, 0x96177a9c, 0xb410ff61, 0xf20015ad};
    Sha256State portable = sha256_initial_state;
    sha256_blocks_portable(portable, block.data(), 1);
    EXPECT_EQ(portable, expected);
    Sha256State chosen = sha256_initial_state;
    sha256_blocks(chosen, block.data(), 1);
    EXPECT_EQ(chosen, expected);
}

TEST(Sha256Blocks, TheProcessorFormAgreesWithThePortableOneOverManyBlocks) {
    if (!sha256_uses_processor_instructions()) {
        GTEST_SKIP() << "this processor has no SHA instructions";
    }
    std::mt19937 random(7);
    for (std::size_t count : {1u, 2u, 3u, 7u, 16u}) {
        // Whole blocks without padding, so the states compared are intermediate ones and not
        // finished digests.
        const std::string bytes = random_bytes(random, count * sha256_block_bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        Sha256State portable = sha256_initial_state;
        Sha256State processor = sha256_initial_state;
        sha256_blocks_portable(portable, data, count);
        sha256_blocks(processor, data, count);
        EXPECT_EQ(processor, portable) << count << " blocks";
        // Blocks fed one at a time chain to the same state as all at once.
        Sha256State stepwise = sha256_initial_state;
        for (std::size_t i = 0; i < count; ++i) {
            sha256_blocks(stepwise, data + i * sha256_block_bytes, 1);
        }
        EXPECT_EQ(stepwise, portable) << count << " blocks one by one";
    }
}

// Every message length around the padding's edges (55, 56, 63, 64 bytes and their multiples)
// and keys shorter than, as long as and longer than a block.
TEST(HmacSha256, MatchesTheReferenceForEveryLengthNearTheBlockEdges) {
    std::mt19937 random(11);
    for (std::size_t key_size : {0u, 1u, 32u, 63u, 64u, 65u, 131u}) {
        const std::string key = random_bytes(random, key_size);
        const HmacSha256 keyed(key);
        // Padding needs nine bytes: 55 message bytes still fit in one block, 56 spill into
        // another. HMAC's leading 64-byte key block leaves these edges in place.
        for (std::size_t size = 0; size <= 300; ++size) {
            const std::string message = random_bytes(random, size);
            ASSERT_EQ(keyed.hex({message}), reference_hmac(key, message))
                << "key " << key_size << " bytes, message " << size << " bytes";
        }
    }
}

TEST(HmacSha256, PartsHashAsTheirJoinedBytesWhereverTheyAreCut) {
    std::mt19937 random(13);
    const std::string key = random_bytes(random, 64);
    const HmacSha256 keyed(key);
    const std::string message = random_bytes(random, 200);
    const std::string expected = reference_hmac(key, message);
    for (std::size_t first = 0; first <= message.size(); first += 7) {
        // Starting at first allows an empty middle part; first 84 and second 200 leave the last
        // part empty.
        for (std::size_t second = first; second <= message.size(); second += 29) {
            const std::string_view all(message);
            EXPECT_EQ(keyed.hex({all.substr(0, first), all.substr(first, second - first),
                                 all.substr(second)}),
                      expected)
                << "cut at " << first << " and " << second;
        }
    }
    // A long message after a short part: whole blocks straight from the caller's bytes.
    const std::string long_message = random_bytes(random, 5000);
    // After the 3 bytes, 61 more complete a block; the remaining 4,936 are 77 whole blocks and 8
    // bytes.
    EXPECT_EQ(keyed.hex({std::string_view(long_message).substr(0, 3),
                         std::string_view(long_message).substr(3)}),
              reference_hmac(key, long_message));
}

TEST(HmacSha256, OneKeyGivesTheSameAnswersAcrossManyMessages) {
    // The folded key is not changed by a message: the hundredth answer is still the reference.
    const std::string key(64, 'k');
    const HmacSha256 keyed(key);
    for (int i = 0; i < 100; ++i) {
        // Lengths grow from 6 to 106 bytes, passing the padding edge at i = 48 and 49 (55 and 56
        // bytes).
        const std::string message = "line " + std::to_string(i) + std::string(i, 'x');
        ASSERT_EQ(keyed.hex({message}), reference_hmac(key, message)) << i;
    }
    const HmacSha256 copied = keyed;
    EXPECT_EQ(copied.hex({"after a copy"}), reference_hmac(key, "after a copy"));
}

TEST(ReportId, ThePreparedKeyGivesTheIdOfTheKeyText) {
    const std::string key(64, 'c');
    const HmacSha256 prepared(key);
    for (const std::string& line :
         {std::string(R"({"agent":"codex"})"), std::string(900, 'l'), std::string()}) {
        EXPECT_EQ(derive_report_id(prepared, "claude-20261119.jsonl", line),
                  derive_report_id(key, "claude-20261119.jsonl", line));
    }
}

} // namespace
} // namespace zuv::reports

/*
 * Checks that bytes sealed with a user key and an entropy text come back only under the same key
 * and entropy, and only if the blob is undamaged. Sealing and opening both take the key from the
 * store passed in, here a key file in a temporary folder, and sealing is what brings the key into
 * being. Whatever the cause, a failed opening gives one and the same error text.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/key_file_store.hpp"
#include "platform/user_data_protection.hpp"
#include "support/temp_dir.hpp"

namespace zuv::platform {
namespace {

// The two texts stand for two purposes: a blob sealed with one must not open with the other under
// the same key.
constexpr std::string_view session_entropy = "zuv-test-session-entropy!";
constexpr std::string_view identity_entropy = "zuv-test-identity-entropy-28";

class Sealing : public ::testing::Test {
protected:
    testing::TempDir config;
    // The store is built from the folder's path, so it has to be declared after the folder.
    KeyFileStore keys{config.path()};
};

TEST_F(Sealing, RoundTripGivesThePlainBytesBack) {
    using Opened = std::expected<std::string, std::string>;
    // The length 8 is given because the text starts with a zero byte, at which a plain C string
    // would end at once.
    for (const std::string& plain : {std::string(), std::string("{\"v\":1,\"token\":\"abc\"}"),
                                     std::string("\0binary\xff", 8), std::string(100000, 'x')}) {
        const auto blob = protect_bytes(plain, session_entropy, keys);
        ASSERT_TRUE(blob.has_value()) << blob.error();
        // The blob is 41 bytes longer than its content: an empty text gives 41 bytes, the longest
        // one here 100041.
        EXPECT_EQ(blob->size(), 1 + 24 + plain.size() + 16);
        // An empty text is found at position 0 of any string, so the check would fail for it
        // without cause.
        if (!plain.empty()) {
            EXPECT_EQ(blob->find(plain), std::string::npos) << "the blob shows the plain bytes";
        }
        EXPECT_EQ(unprotect_bytes(*blob, session_entropy, keys), Opened(plain));
    }
}

TEST_F(Sealing, SealingTwiceGivesDifferentBlobs) {
    const auto first = protect_bytes("same", session_entropy, keys);
    const auto second = protect_bytes("same", session_entropy, keys);
    ASSERT_TRUE(first && second);
    // Equal blobs would show an onlooker that the same content was sealed twice.
    EXPECT_NE(*first, *second);
}

TEST_F(Sealing, OpeningFailsWithAnotherEntropyKeyOrDamage) {
    const auto blob = protect_bytes("secret", session_entropy, keys);
    ASSERT_TRUE(blob.has_value());
    const std::unexpected<std::string> failed("CryptUnprotectData failed");

    EXPECT_EQ(unprotect_bytes(*blob, identity_entropy, keys), failed);

    std::string damaged = *blob;
    // One flipped bit in the last byte is enough to make the whole blob unusable.
    damaged.back() = static_cast<char>(damaged.back() ^ 1);
    EXPECT_EQ(unprotect_bytes(damaged, session_entropy, keys), failed);

    std::string other_version = *blob;
    // The first byte is the format's version; with another value the blob is refused though the
    // rest is intact.
    other_version[0] = 2;
    EXPECT_EQ(unprotect_bytes(other_version, session_entropy, keys), failed);

    EXPECT_EQ(unprotect_bytes("", session_entropy, keys), failed);
    // Forty bytes are one short of the 41 that even an empty content takes up.
    EXPECT_EQ(unprotect_bytes(blob->substr(0, 40), session_entropy, keys), failed);

    testing::TempDir other_config;
    // This store looks in a folder of its own and so does not have the key that sealed the blob.
    KeyFileStore other_user(other_config.path());
    EXPECT_EQ(unprotect_bytes(*blob, session_entropy, other_user), failed);
}

TEST_F(Sealing, OpeningWithoutAKeyMakesNone) {
    // Sixty bytes are more than the least length of 41, so the length alone is no reason to refuse
    // them.
    EXPECT_EQ(unprotect_bytes(std::string(60, '\x01'), session_entropy, keys),
              std::unexpected<std::string>("CryptUnprotectData failed"));
    // A key made while opening could not fit a blob sealed earlier, so opening only looks for one.
    EXPECT_FALSE(std::filesystem::exists(keys.path()));
}

} // namespace
} // namespace zuv::platform

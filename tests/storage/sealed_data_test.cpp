/*
 * Checks the sealed container for user data by protecting short texts and opening them again with
 * a key store in a temporary folder. A container opens only with the entropy text it was made
 * with. Content without the marker and content that fails to open give two different error texts,
 * and the tests pin both.
 */
#include <gtest/gtest.h>

#include "storage/sealed_data.hpp"
#include "platform/key_file_store.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

constexpr std::string_view entropy = "zuv-test-session-entropy!";
using Opened = std::expected<std::string, std::string>;

class SealedContainer : public ::testing::Test {
protected:
    testing::TempDir config;
    // Declared after config because it is built from that folder's path, and members are
    // initialised in declaration order.
    platform::KeyFileStore keys{config.path()};
};

TEST_F(SealedContainer, IsD1FollowedByTheBlobAndOpensAgain) {
    const std::string plain = R"({"install":"0123","secret":"s"})";
    const auto container = protect_user_data(plain, entropy, keys);
    ASSERT_TRUE(container.has_value()) << container.error();
    EXPECT_TRUE(container->starts_with("D1"));
    // The container is 43 bytes longer than its content: the 31 bytes of this text give 74.
    EXPECT_EQ(container->size(), 2 + 1 + 24 + plain.size() + 16);
    EXPECT_EQ(open_user_data(*container, entropy, keys), Opened(plain));

    const auto empty = protect_user_data("", entropy, keys);
    ASSERT_TRUE(empty.has_value());
    // Empty content still yields bytes after the marker, so it can be told from a bare "D1".
    EXPECT_GT(empty->size(), 2u);
    EXPECT_EQ(open_user_data(*empty, entropy, keys), Opened(""));
}

TEST_F(SealedContainer, ContentWithoutTheMarkerIsAnUnknownFormat) {
    // With a key in place, the failures below come from the content and not from a missing key.
    ASSERT_TRUE(protect_user_data("x", entropy, keys)); // a key exists
    for (const std::string content : {"", "D", "{", "{\"v\":1}", "d1xxxxxxxxxxxxxxxxxxxxxxxxxxx"}) {
        EXPECT_EQ(open_user_data(content, entropy, keys),
                  std::unexpected<std::string>("unknown session format"))
            << content;
    }
    // The marker alone passes the format check and fails at the next stage, hence the other error.
    EXPECT_EQ(open_user_data("D1", entropy, keys),
              std::unexpected<std::string>("CryptUnprotectData failed"));
}

TEST_F(SealedContainer, AnotherEntropyTextCannotOpenIt) {
    const auto container = protect_user_data("x", entropy, keys);
    ASSERT_TRUE(container.has_value());
    EXPECT_EQ(open_user_data(*container, "zuv-test-identity-entropy-28", keys),
              std::unexpected<std::string>("CryptUnprotectData failed"));
}

} // namespace
} // namespace zuv::storage

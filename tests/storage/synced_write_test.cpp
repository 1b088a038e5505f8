#include <gtest/gtest.h>

#include "storage/file_test_support.hpp"
#include "storage/synced_write.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

namespace fs = std::filesystem;
using test::mode_of;
using test::names_in;
using test::read_text;

TEST(SyncedWrite, WritesAPrivateFileThroughItsTmpSibling) {
    testing::TempDir data;
    const fs::path target = data / "site" / "session.bin";
    ASSERT_TRUE(write_file_synced(target, "D1sealed"));
    EXPECT_EQ(read_text(target), "D1sealed");
    EXPECT_EQ(mode_of(target), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode_of(data / "site"), fs::perms::owner_all);
    EXPECT_EQ(names_in(data / "site"), std::set<std::string>{"session.bin"});

    ASSERT_TRUE(write_file_synced(target, "D1again"));
    EXPECT_EQ(read_text(target), "D1again");
}

TEST(SyncedWrite, AFailedWriteLeavesTheSiblingAndTheNextWriteReusesIt) {
    testing::TempDir data;
    const fs::path target = data / "reports" / "install.bin";
    fs::create_directories(target / "blocking");

    EXPECT_FALSE(write_file_synced(target, "D1first").has_value());
    EXPECT_EQ(read_text(data / "reports" / "install.tmp"), "D1first");

    fs::remove_all(target);
    ASSERT_TRUE(write_file_synced(target, "D1second"));
    EXPECT_EQ(read_text(target), "D1second");
    EXPECT_EQ(names_in(data / "reports"), std::set<std::string>{"install.bin"});
}

TEST(SyncedWrite, ATargetWithoutAParentIsRefused) {
    EXPECT_EQ(write_file_synced("/", "x").error(), "no parent directory");
}

} // namespace
} // namespace zuv::storage

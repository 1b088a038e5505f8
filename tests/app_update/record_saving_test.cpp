#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "app_update/update_record.hpp"
#include "support/file_text.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app_update {
namespace {

namespace fs = std::filesystem;

// A link planted where a fixed sibling would be ("app-update.json.tmp") is neither written
// through nor chmodded, and the record becomes a file of its own, not the link.
TEST(UpdateRecordSaving, ALinkPlantedBesideTheRecordIsNotFollowed) {
    zuv::testing::TempDir data;
    const fs::path victim = data / "victim";
    const auto victim_mode = fs::perms::owner_read | fs::perms::owner_write;
    zuv::testing::write_file(victim, "keep");
    fs::permissions(victim, victim_mode);
    fs::create_symlink(victim, data / "app-update.json.tmp");

    const Record record{.autoInstall = false, .lastChecked = 12};
    ASSERT_TRUE(save_update_record(data / "app-update.json", record));
    EXPECT_EQ(zuv::testing::read_file(victim), "keep");
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::mask, victim_mode);
    EXPECT_FALSE(fs::is_symlink(data / "app-update.json"));
    EXPECT_EQ(read_update_record(data.path()), std::optional<Record>(record));
    EXPECT_EQ(fs::read_symlink(data / "app-update.json.tmp"), victim);
}

TEST(UpdateRecordSaving, AFailedRenameLeavesNoSibling) {
    zuv::testing::TempDir data;
    fs::create_directories(data / "app-update.json" / "inside");
    EXPECT_FALSE(save_update_record(data / "app-update.json", Record{}));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1U);
}

} // namespace
} // namespace zuv::app_update

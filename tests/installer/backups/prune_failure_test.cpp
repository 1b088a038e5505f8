// A deletion that fails while pruning is reported on its own line, and pruning goes on with
// the next copy.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "installer/backups/config_backup.hpp"
#include "installer/backups/prune_backups.hpp"
#include "platform/failpoints.hpp"
#include "support/temp_dir.hpp"

namespace zuv::installer {
namespace {

namespace fs = std::filesystem;

// 2026-03-01 12:00:00 UTC
constexpr std::time_t prune_now = 1772366400;

TEST(PruneFailure, AFailedDeletionIsReportedAndTheOthersStillGo) {
    zuv::testing::TempDir data;
    const std::time_t old = prune_now - backup_age_limit_seconds - 1;
    std::vector<fs::path> copies;
    for (const char* uuid :
         {"00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002",
          "00000000-0000-4000-8000-000000000003"}) {
        copies.push_back(backups_folder(data.path()) /
                         backup_file_name(old, "codex", uuid, "config.toml"));
        fs::create_directories(copies.back().parent_path());
        std::ofstream(copies.back()) << "x";
    }
    platform::reset_failpoints();
    platform::arm_failpoint("backup.prune", platform::FailpointEffect::fail, 2);
    std::ostringstream errors;
    prune_config_backups(data.path(), prune_now, errors);
    platform::reset_failpoints();

    EXPECT_EQ(errors.str(), "ZUV skills could not remove an old config backup: "
                            "Input/output error\n");
    // Newest first: the second deletion is that of the middle copy.
    EXPECT_FALSE(fs::exists(copies[2]));
    EXPECT_TRUE(fs::exists(copies[1]));
    EXPECT_FALSE(fs::exists(copies[0]));
}
} // namespace
} // namespace zuv::installer

// A failure at any step of staging, from the created-files list to the journal's last step:
// no staging folder is left in the skills folder, and a failure before the move leaves the
// target and the store as they were.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/staging/staging_world.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

using test::StagingWorld;
namespace fs = std::filesystem;

const std::vector<ArchiveFile> failpoint_skill_files = {{"SKILL.md", "# Demo"}, {"ref/a.txt", "x"}};

TEST(StagingFailure, NoStagingFolderIsLeftWhereverStagingFails) {
    std::vector<std::string> passed;
    {
        StagingWorld world;
        platform::reset_failpoints();
        const auto staged = world.stage(failpoint_skill_files);
        passed = platform::failpoints_passed();
        platform::reset_failpoints();
        ASSERT_TRUE(staged.has_value()) << staged.error();
    }
    ASSERT_FALSE(passed.empty());
    std::map<std::string, std::size_t> seen;
    for (const std::string& name : passed) {
        const std::size_t occurrence = ++seen[name];
        SCOPED_TRACE(name + "#" + std::to_string(occurrence));
        StagingWorld world;
        platform::reset_failpoints();
        platform::arm_failpoint(name, platform::FailpointEffect::fail, occurrence);
        const auto staged = world.stage(failpoint_skill_files);
        platform::reset_failpoints();

        EXPECT_EQ(world.staging_folders(), std::vector<std::string>{});
        if (name.starts_with("stage.")) {
            ASSERT_FALSE(staged.has_value());
            EXPECT_EQ(staged.error(), "failpoint " + name);
            EXPECT_FALSE(fs::exists(world.target()));
            EXPECT_EQ(world.stored().installed, std::vector<storage::Installed>{});
        }
    }
    // Every step of staging was among the points failed.
    for (const char* step : {"stage.created_list", "stage.skills_folder", "stage.staging_folder",
                             "stage.file", "stage.sync", "stage.fingerprint"}) {
        EXPECT_TRUE(seen.contains(step)) << step;
    }
}

} // namespace
} // namespace zuv::installer

// What staging flushes: every file it wrote, then every folder it made or changed, deepest
// first, before the journal is written; nothing of the rest of the file system. A failed flush
// is the install's failure, with the system's text, and installs nothing.

#include <algorithm>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "installer/staging/staging_world.hpp"
#include "platform/durable_log.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

using platform::DurableEvent;
using platform::DurableStep;
using test::StagingWorld;
namespace fs = std::filesystem;

const std::vector<ArchiveFile> nested_skill_files = {
    {"SKILL.md", "# Demo"}, {"ref/deep/a.txt", "x"}, {"ref/b.txt", ""}, {"tools/run.sh", "y"}};

bool in_data_folder(const StagingWorld& world, const DurableEvent& event) {
    return event.path.string().starts_with(world.data().string());
}

// The steps staging took from its first file to the next step in the data folder (the
// journal's write); the created-files list written before them is left out.
std::vector<DurableEvent> staging_steps(StagingWorld& world) {
    platform::start_durable_log();
    const auto staged = world.stage(nested_skill_files);
    std::vector<DurableEvent> log = platform::take_durable_log();
    EXPECT_TRUE(staged.has_value()) << staged.error();
    const auto first = std::find_if(log.begin(), log.end(), [&](const DurableEvent& event) {
        return !in_data_folder(world, event);
    });
    const auto journal = std::find_if(
        first, log.end(), [&](const DurableEvent& event) { return in_data_folder(world, event); });
    EXPECT_NE(journal, log.end()) << "no journal written";
    return {first, journal};
}

struct FlushCase {
    const char* name;
    bool skills_folder_there;
};

class StagedFlush : public ::testing::TestWithParam<FlushCase> {};

TEST_P(StagedFlush, EveryFileThenEveryFolderMadeOrChangedIsFlushedBeforeTheJournal) {
    StagingWorld world;
    if (GetParam().skills_folder_there) {
        fs::create_directories(world.skills());
    }
    const std::vector<DurableEvent> steps = staging_steps(world);

    std::set<fs::path> written;
    std::size_t i = 0;
    for (; i < steps.size() && steps[i].step == DurableStep::write; ++i) {
        written.insert(steps[i].path);
    }
    ASSERT_EQ(written.size(), nested_skill_files.size());
    const fs::path staging = steps.front().path.parent_path();
    ASSERT_TRUE(staging.filename().string().starts_with(".zuv-stage-")) << staging;

    // The files, in whatever order they finish, and only they, before any folder.
    std::set<fs::path> flushed_files;
    for (; i < steps.size() && written.contains(steps[i].path); ++i) {
        EXPECT_EQ(steps[i].step, DurableStep::fsync) << steps[i].path;
        flushed_files.insert(steps[i].path);
    }
    EXPECT_EQ(flushed_files, written);

    std::vector<fs::path> folders{staging / "ref/deep", staging / "ref", staging / "tools", staging,
                                  world.skills()};
    if (!GetParam().skills_folder_there) {
        // The skills folder's parent was made too, inside the home folder.
        folders.push_back(world.skills().parent_path());
        folders.push_back(world.home());
    }
    std::vector<fs::path> flushed_folders;
    for (; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].step, DurableStep::fsync) << steps[i].path;
        flushed_folders.push_back(steps[i].path);
    }
    EXPECT_EQ(flushed_folders, folders);
}

INSTANTIATE_TEST_SUITE_P(Staging, StagedFlush,
                         ::testing::Values(FlushCase{"SkillsFolderThere", true},
                                           FlushCase{"SkillsFolderMade", false}),
                         [](const ::testing::TestParamInfo<FlushCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(StagedFlush, AFailedFlushOfAnyFileOrFolderIsTheInstallsFailure) {
    const std::string io_error_text = std::make_error_code(std::errc::io_error).message();
    // Four files; five folders: ref/deep, ref, tools, the staging folder and the skills folder.
    const struct {
        const char* point;
        std::size_t passes;
    } points[] = {{"durable.sync_file", 4}, {"durable.sync_directory", 5}};
    for (const auto& point : points) {
        for (std::size_t occurrence = 1; occurrence <= point.passes; ++occurrence) {
            SCOPED_TRACE(std::string(point.point) + "#" + std::to_string(occurrence));
            StagingWorld world;
            fs::create_directories(world.skills()); // no created-files list is written first
            platform::reset_failpoints();
            platform::arm_failpoint(point.point, platform::FailpointEffect::fail, occurrence);
            const auto staged = world.stage(nested_skill_files);
            platform::reset_failpoints();

            ASSERT_FALSE(staged.has_value());
            EXPECT_EQ(staged.error(), io_error_text);
            EXPECT_FALSE(fs::exists(world.target()));
            EXPECT_EQ(world.staging_folders(), std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(world.data() / "pending-agent-change.json"));
            EXPECT_EQ(world.stored().installed, std::vector<storage::Installed>{});
        }
    }
}

} // namespace
} // namespace zuv::installer

// A removal whose tidying fails says so on standard error and stands; a repair whose commit
// cannot be saved keeps the old record until recovery commits the new one in its place.

#include <filesystem>

#include <gtest/gtest.h>

#include "install_world.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer::test {
namespace {

using nlohmann::json;

// Arms a named failpoint so that one step of a command fails, then checks the answer, standard
// error, the folders and the stored records. Failpoints are state of the whole process and outlive
// a test's world, so they are reset before and after each test, even when an ASSERT ends it early.
// One test breaks the tidying after a removal; the other breaks the save at the end of a repair
// and lets a later overview call finish it.
class LifecycleFailure : public ::testing::Test {
protected:
    void SetUp() override { platform::reset_failpoints(); }
    void TearDown() override { platform::reset_failpoints(); }
};

TEST_F(LifecycleFailure, AFailedTidyingIsReportedAndTheRemovalStands) {
    InstallWorld world;
    world.serve_repo_archive(repo_archive());
    world.start();
    const shell::Answer install = world.install(repo_item, "claude");
    ASSERT_TRUE(install.ok) << install.text;

    // Armed after the install, so the removal is the command that meets it.
    platform::arm_failpoint("remove.tidy", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    const shell::Answer removed = world.remove(install.value()["id"]);
    // Ends the capture before the checks, so their own messages are not swallowed.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(removed, (shell::Answer{true, "null"}));
    EXPECT_EQ(errors, "ZUV skills could not tidy agent folders: failpoint remove.tidy\n");
    EXPECT_TRUE(world.stored().installed.empty());
    // The folder is empty now, and a working tidy step would have deleted it.
    EXPECT_TRUE(fs::is_directory(world.home() / ".claude/skills")) << "left untidied";
}

TEST_F(LifecycleFailure, ARepairWhoseCommitCannotBeSavedKeepsTheOldRecordUntilRecoveryReplacesIt) {
    InstallWorld world;
    world.serve_registry("1.2.3", registry_archive("# Demo", "1.2.3"));
    world.start();
    const shell::Answer install = world.install(registry_item, "claude");
    ASSERT_TRUE(install.ok) << install.text;
    const std::string old_id = install.value()["id"];
    const storage::Store installed = world.stored();
    const fs::path skill = world.home() / ".claude/skills/demo";
    // A repair refuses a skill that is still there, so the folder has to go first.
    fs::remove_all(skill);

    platform::reset_failpoints(); // counted from the repair on
    platform::arm_failpoint("commit.save", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    const shell::Answer repaired = world.repair(old_id);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The command answers with an error although the skill's files are already in place; only the
    // record is still to be saved.
    EXPECT_EQ(repaired, failed("Agent changes were saved. ZUV will recover the installation "
                               "record when storage is writable: failpoint commit.save"));
    EXPECT_EQ(errors, "");
    EXPECT_EQ(world.stored(), installed) << "the old record stays until the new one is committed";
    EXPECT_TRUE(fs::exists(skill / "SKILL.md"));
    // The journal has to stay, because the recovery below works from it.
    EXPECT_TRUE(fs::exists(world.data() / "pending-agent-change.json"));

    platform::reset_failpoints();
    // Loading the overview runs the recovery, now that saving works again.
    const shell::Answer overview = world.app().call("overview");
    ASSERT_TRUE(overview.ok) << overview.text;
    const storage::Store recovered = world.stored();
    ASSERT_EQ(recovered.installed.size(), 1U) << "one record for the item and agent";
    const storage::Installed& record = recovered.installed.front();
    EXPECT_NE(record.id, old_id);
    EXPECT_EQ(record.itemId, registry_item);
    // One entry from the first install and one from the repair.
    EXPECT_EQ(recovered.history.size(), 2U) << "two installs, no removal";
    EXPECT_FALSE(fs::exists(world.data() / "pending-agent-change.json"));

    // The recovered record is complete enough for an ordinary removal, which deletes the folder
    // too.
    EXPECT_EQ(world.remove(record.id), (shell::Answer{true, "null"}));
    EXPECT_TRUE(world.stored().installed.empty());
    EXPECT_FALSE(fs::exists(skill));
}

} // namespace
} // namespace zuv::installer::test

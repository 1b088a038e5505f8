// The standard-error lines of a removal whose tidying fails and of a repair whose old record
// cannot be saved back: neither changes the command's answer.

#include <filesystem>

#include <gtest/gtest.h>

#include "install_world.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer::test {
namespace {

using nlohmann::json;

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

    platform::arm_failpoint("remove.tidy", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    const shell::Answer removed = world.remove(install.value()["id"]);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(removed, (shell::Answer{true, "null"}));
    EXPECT_EQ(errors, "ZUV skills could not tidy agent folders: failpoint remove.tidy\n");
    EXPECT_TRUE(world.stored().installed.empty());
    EXPECT_TRUE(fs::is_directory(world.home() / ".claude/skills")) << "left untidied";
}

TEST_F(LifecycleFailure, AnOldRecordThatCannotBeSavedBackIsReportedAndTheInstallErrorStands) {
    InstallWorld world;
    world.serve_registry("1.2.3", registry_archive("# Demo", "1.2.3"));
    world.start();
    const shell::Answer install = world.install(registry_item, "claude");
    ASSERT_TRUE(install.ok) << install.text;
    fs::remove_all(world.home() / ".claude/skills/demo");
    world.registry().answer_json("/api/v1/skills/demo?owner=acme", "{}", 500);

    platform::arm_failpoint("repair.restore", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    const shell::Answer repaired = world.repair(install.value()["id"]);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(repaired.ok);
    EXPECT_NE(repaired.text.find("[clawhub-no-version]"), std::string::npos) << repaired.text;
    EXPECT_EQ(errors, "ZUV skills could not restore an install record: failpoint repair.restore\n");
    EXPECT_TRUE(world.stored().installed.empty()) << "state.json lost the old record";
}

} // namespace
} // namespace zuv::installer::test

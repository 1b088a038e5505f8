// app_update_install through the dispatcher with the recording shell: the saved program file
// replaces the program file of the install folder and the shell is asked to start it with the
// original command line; every refusal leaves the program file as it was.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_update/saved_download.hpp"
#include "app_update/update_record.hpp"
#include "update_commands_fixture.hpp"

namespace zuv::app_update {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing::ok;
using testing::refused;

// Differs from old_program, so reading the program file back tells whether the replacement took
// place. The text is compared and never run.
const std::string new_program = "#!/bin/sh\necho new program 0.9.1\n";

// Most tests here download in one copy and install in another that has no network, so the install
// has to manage with what the first left in the data folder.
class UpdateInstall : public testing::UpdateCommands {
protected:
    // Checks and downloads 0.9.1 in a copy that then ends.
    void download_release() {
        // The copy is local to this helper, so it has ended when the caller starts its own. A
        // failed ASSERT leaves this helper and not the calling test.
        offer("0.9.1", new_program);
        auto copy = start();
        ASSERT_TRUE(copy->call("app_update_check").ok);
        ASSERT_TRUE(copy->call("app_update_download").ok);
    }

    fs::path saved_file() const {
        return data / "updates" / ("zuv-skills_0.9.1_" + std::string(target_arch));
    }

    // A record that cannot be read, or is not there yet, counts as one without attempts.
    std::vector<Attempt> attempts() const {
        return read_update_record(data.path()).value_or(Record{}).attempts;
    }

    // Nothing of the install is left beside the program file.
    std::set<std::string> program_folder() const { return testing::entries_of(install / "bin"); }

    // A copy whose manifest endpoint answers nothing: the network is off.
    std::unique_ptr<testing::RunningCopy> start_offline() {
        return start("0.8.3", {"http://127.0.0.1:1/app/latest.json"});
    }
};

TEST_F(UpdateInstall, NothingSavedIsRefusedWithoutALogLineOrAnAttempt) {
    auto copy = start();
    EXPECT_EQ(copy->call("app_update_install"), refused("No downloaded update to install."));
    EXPECT_FALSE(fs::exists(data / "app-update.log"));
    EXPECT_TRUE(attempts().empty());

    // Nothing is saved for this copy either, yet the answer is a different one: whether updates
    // are on is decided before the saved download is looked for.
    auto other = std::make_unique<testing::RunningCopy>(
        load_update_state(data.path(), testing::version("0.8.3"), testing::other_copy()));
    EXPECT_EQ(other->call("app_update_install"), refused("Updates are off (not-installed)."));
    EXPECT_TRUE(copy->shell.restarts().empty());
}

TEST_F(UpdateInstall, AfterARestartWithTheNetworkOffTheSavedProgramReplacesTheFileAndReopens) {
    download_release();
    auto copy = start_offline();
    // Taken after the download and compared after the install, so that an install which asks the
    // site for anything fails the test.
    const std::size_t requests = site.requests().size();

    EXPECT_EQ(copy->call("app_update_install"), ok("null"));

    EXPECT_EQ(testing::read_text(program_file()), new_program);
    // The replaced file must be executable, mode 0755, or it could not be started again. The mask
    // keeps the nine permission bits and drops set-id and sticky bits.
    EXPECT_EQ(fs::status(program_file()).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
    // The new file must not leave a temporary or backup file in the program's folder.
    EXPECT_EQ(program_folder(), std::set<std::string>{"zuv-skills"});
    // The arguments begin with the program's own path, as argv[0], followed by those the copy was
    // started with.
    EXPECT_EQ(copy->shell.restarts(),
              (std::vector<shell::RestartRequest>{
                  {.program = program_file(),
                   .arguments = {program_file().string(), "--started-as", "zuv skills"}}}));
    EXPECT_EQ(site.requests().size(), requests);

    // The attempt is kept in the data folder, where the next start can read it. With the manifest
    // endpoint out of reach, its version and notes come from the saved download, while `from` is
    // the running version.
    const std::vector<Attempt> recorded = attempts();
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0].version, "0.9.1");
    EXPECT_EQ(recorded[0].from, "0.8.3");
    EXPECT_EQ(recorded[0].notes, "Release 0.9.1");
    EXPECT_GT(recorded[0].at, 0U);
    EXPECT_EQ(log_messages().back(), "installing 0.9.1 (replace the program file, then reopen)");
    // The saved download stays until the new version runs.
    EXPECT_EQ(testing::read_text(saved_file()), new_program);
}

// Here one copy does all three steps, so the install can use what its own check left in memory
// instead of rebuilding it from the saved record.
TEST_F(UpdateInstall, TheHandleOfTheLastCheckServesAnInstallInTheSameRun) {
    offer("0.9.1", new_program);
    auto copy = start();
    ASSERT_TRUE(copy->call("app_update_check").ok);
    ASSERT_TRUE(copy->call("app_update_download").ok);
    EXPECT_EQ(copy->call("app_update_install"), ok("null"));
    EXPECT_EQ(testing::read_text(program_file()), new_program);
    EXPECT_EQ(copy->shell.restarts().size(), 1U);
}

TEST_F(UpdateInstall, ASavedManifestThatNoLongerOffersANewerReleaseEmptiesTheFolder) {
    download_release();
    const fs::path record = data / "updates" / "pending.json";
    json pending = json::parse(testing::read_text(record));
    // Only the version inside the saved manifest changes, to one below the running 0.8.3. The
    // install compares it again instead of relying on the comparison made at download time.
    pending["raw"]["version"] = "0.8.0";
    testing::write_text(record, pending.dump());

    auto copy = start_offline();
    EXPECT_EQ(copy->call("app_update_install"), refused("the saved update is no longer newer"));
    EXPECT_TRUE(testing::entries_of(data / "updates").empty());
    EXPECT_EQ(log_messages().back(), "install failed: the saved update is no longer newer");
    // This refusal comes before the attempt is recorded, unlike a failed signature, which leaves
    // one behind.
    EXPECT_TRUE(attempts().empty());
    EXPECT_EQ(testing::read_text(program_file()), old_program);
    EXPECT_TRUE(copy->shell.restarts().empty());
}

// The signature is verified again at install time, over the bytes now on disk. A match at download
// time says nothing about a file that changed since.
TEST_F(UpdateInstall, AProgramFileChangedAfterTheDownloadIsRefusedAfterTheAttempt) {
    download_release();
    testing::write_text(saved_file(), "#!/bin/sh\necho something else\n");

    auto copy = start_offline();
    EXPECT_EQ(copy->call("app_update_install"), refused("The signature verification failed"));
    const std::vector<std::string> messages = log_messages();
    // Guards the index below: with fewer than two messages, size() - 2 would wrap around.
    ASSERT_GE(messages.size(), 2U);
    // The order matters: the attempt is announced and recorded first, then the signature is
    // verified, so even an install that fails at that point can be traced.
    EXPECT_EQ(messages[messages.size() - 2],
              "installing 0.9.1 (replace the program file, then reopen)");
    EXPECT_EQ(messages.back(), "install failed: The signature verification failed");
    EXPECT_EQ(attempts().size(), 1U);
    EXPECT_EQ(testing::read_text(program_file()), old_program);
    EXPECT_EQ(program_folder(), std::set<std::string>{"zuv-skills"});
    EXPECT_TRUE(copy->shell.restarts().empty());
    // The saved download stays for another try.
    EXPECT_TRUE(load_pending_update(data / "updates", testing::version("0.8.3")));
}

// The record keeps at most twenty attempts. It starts with 0.8.0 to 0.8.19; adding 0.9.1 makes
// twenty-one, so the oldest is dropped and 0.8.1 becomes the first.
TEST_F(UpdateInstall, TwentyAttemptsStayTwentyWithTheNewOneLast) {
    Record full;
    for (int i = 0; i < 20; ++i) {
        full.attempts.push_back(Attempt{.version = "0.8." + std::to_string(i),
                                        .from = "0.8.0",
                                        .at = static_cast<std::uint64_t>(1000 + i)});
    }
    // Written before the download, so the check and the download also have to carry these attempts
    // along. Saving takes the path of the file, while attempts() reads by the data folder.
    ASSERT_TRUE(save_update_record(data / "app-update.json", full));
    download_release();

    auto copy = start_offline();
    EXPECT_EQ(copy->call("app_update_install"), ok("null"));
    const std::vector<Attempt> recorded = attempts();
    ASSERT_EQ(recorded.size(), 20U);
    EXPECT_EQ(recorded.front().version, "0.8.1");
    EXPECT_EQ(recorded.back().version, "0.9.1");
}

TEST_F(UpdateInstall, AFolderThatStoppedTakingFilesFailsAndLeavesTheProgramFile) {
    download_release();
    // Started while the folder is still in place, so the trouble first shows when the install
    // tries to write.
    auto copy = start_offline();
    // The install folder went away and a file took its name.
    fs::rename(install / "bin", install / "bin.moved");
    // With a plain file named bin, any path below it fails with "Not a directory", which is the
    // system's reason at the end of the expected text.
    testing::write_text(install / "bin", "not a folder");

    const std::string text = "The program folder " + (install / "bin").string() +
                             " does not take the new program file: Not a directory.";
    EXPECT_EQ(copy->call("app_update_install"), refused(text));
    EXPECT_EQ(log_messages().back(), "install failed: " + text);
    // The old program moved along with its folder and must be unchanged there, with nothing added
    // beside it.
    EXPECT_EQ(testing::read_text(install / "bin.moved" / "zuv-skills"), old_program);
    EXPECT_EQ(testing::entries_of(install / "bin.moved"), std::set<std::string>{"zuv-skills"});
    EXPECT_EQ(testing::read_text(install / "bin"), "not a folder");
    EXPECT_TRUE(copy->shell.restarts().empty());
}

} // namespace
} // namespace zuv::app_update

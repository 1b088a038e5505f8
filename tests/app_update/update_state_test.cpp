/*
 * Checks what a start of the program does to the update state in its data folder, and the settings
 * calls made on the loaded state. The fixture hands one temporary data folder to
 * load_update_state, so calling start again inside a test plays a restart that finds what the
 * previous start stored. Tests seed app-update.json or the updates folder, start with a chosen
 * running version, then compare both the returned state and the files on disk. Other tests call
 * update_reason and the log functions directly, without that fixture.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_update/build_target.hpp"
#include "app_update/saved_download.hpp"
#include "app_update/update_log.hpp"
#include "app_update/update_state.hpp"
#include "app_update/update_status.hpp"
#include "app_update/update_test_support.hpp"
#include "platform/failpoints.hpp"
#include "support/temp_dir.hpp"

namespace zuv::app_update {
namespace {

namespace fs = std::filesystem;
using testing::entries_of;
using testing::read_text;
using testing::version;
using testing::write_text;

// Each search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class UpdateStateLoad : public ::testing::Test {
protected:
    // Nothing is kept between calls except the files under data and install_root. A second call in
    // the same test therefore behaves as the next start of the program, with whatever version it
    // is given.
    std::shared_ptr<AppUpdateState> start(const std::string& running) {
        return load_update_state(data.path(), version(running), installed);
    }
    fs::path record_file() const { return data / "app-update.json"; }

    zuv::testing::TempDir data;
    zuv::testing::TempDir install_root;
    // Must stay below install_root: members are initialised in the order they are declared, and
    // this one makes its folder inside that one.
    UpdateCopy installed = testing::installed_copy(install_root / "bin");
};

TEST_F(UpdateStateLoad, FirstStartWritesTheDefaultRecordWithTheRunningVersion) {
    const auto state = start("0.8.3");
    EXPECT_TRUE(state->supported());
    EXPECT_EQ(state->justUpdated, std::nullopt);
    // The whole text is compared, so key order, the two-space indent and the missing final newline
    // are all part of the stored format.
    EXPECT_EQ(read_text(record_file()), "{\n"
                                        "  \"auto\": true,\n"
                                        "  \"lastChecked\": null,\n"
                                        "  \"lastRunVersion\": \"0.8.3\",\n"
                                        "  \"attempts\": []\n"
                                        "}");
    // The temporary name beside the record must be gone once the save is over.
    EXPECT_FALSE(fs::exists(data / "app-update.json.tmp"));
}

// Two attempts match 0.9.0, because a leading "v" does not count in the comparison. The later one
// supplies the notes, "What is new" rather than "Older notes", while 0.9.1 is passed over. The
// start then stores 0.9.0 as lastRunVersion, which is why the second start has nothing to report.
// The switch and all three attempts survive that save.
TEST_F(UpdateStateLoad, FirstStartOnANewVersionReportsItOnceWithTheMatchingAttemptsNotes) {
    write_text(record_file(), R"({"auto":false,"lastRunVersion":"0.8.3","attempts":[
        {"version":"0.9.0","from":"0.8.3","at":1,"notes":"Older notes"},
        {"version":"v0.9.0","from":"0.8.3","at":2,"notes":"What is new"},
        {"version":"0.9.1","from":"0.8.3","at":3,"notes":"Other"}]})");
    const auto first = start("0.9.0");
    EXPECT_EQ(first->justUpdated,
              (Release{.version = "0.9.0", .notes = "What is new", .date = std::nullopt}));
    const auto record = parse_update_record(read_text(record_file()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lastRunVersion, "0.9.0");
    EXPECT_FALSE(record->autoInstall);
    EXPECT_EQ(record->attempts.size(), 3U);

    EXPECT_EQ(start("0.9.0")->justUpdated, std::nullopt);
}

TEST_F(UpdateStateLoad, AVersionInstalledByHandIsReportedWithoutNotes) {
    write_text(record_file(), R"({"lastRunVersion":"0.8.3"})");
    EXPECT_EQ(start("0.9.0")->justUpdated, (Release{.version = "0.9.0"}));
}

// A capital "V" does not parse, unlike the small "v" accepted in attempts. With no earlier version
// to compare against, no update is announced, but the running version is still stored, so the next
// start has a valid value.
TEST_F(UpdateStateLoad, AnUnparsableLastRunVersionIsReplacedWithoutAnAnnouncement) {
    write_text(record_file(), R"({"lastRunVersion":"V0.8.3"})");
    EXPECT_EQ(start("0.9.0")->justUpdated, std::nullopt);
    EXPECT_EQ(parse_update_record(read_text(record_file()))->lastRunVersion, "0.9.0");
}

// One member of the wrong kind discards the whole record: "auto" is a text here, and the number in
// lastChecked is lost along with it. Only the running version is then filled into the defaults.
TEST_F(UpdateStateLoad, AnUnreadableRecordIsReplacedByTheDefaults) {
    write_text(record_file(), R"({"auto":"no","lastChecked":5})");
    const auto state = start("0.8.3");
    EXPECT_TRUE(snapshot_update_record(*state).autoInstall);
    EXPECT_EQ(parse_update_record(read_text(record_file())), (Record{.lastRunVersion = "0.8.3"}));
}

// An unsupported copy still reads the record, so it knows the switch and the new version, but its
// start writes and deletes nothing. The folder holds a saved download and a leftover, either of
// which could show an unwanted clean-up. Status hides the saved download from such a copy although
// its files are present.
TEST_F(UpdateStateLoad, ACopyThatDoesNotUpdateItselfLeavesTheRecordAndFolderAlone) {
    const std::string stored = R"({"lastRunVersion":"0.8.3","auto":false})";
    write_text(record_file(), stored);
    const std::string file = std::string("zuv-skills_1.0.0_") + target_arch;
    write_text(data / "updates" / file, "x");
    write_text(data / "updates" / "pending.json",
               R"({"version":"1.0.0","file":")" + file + R"(","raw":{}})");
    write_text(data / "updates" / "leftover", "x");

    const auto state = load_update_state(data.path(), version("0.9.0"), testing::other_copy());
    EXPECT_EQ(state->reason, "not-installed");
    // The release is read from the record all the same; as the record is left alone, every
    // start of this copy reports it.
    EXPECT_EQ(state->justUpdated, (Release{.version = "0.9.0"}));
    EXPECT_EQ(read_text(record_file()), stored);
    EXPECT_EQ(load_update_state(data.path(), version("0.9.0"), testing::other_copy())->justUpdated,
              (Release{.version = "0.9.0"}));
    EXPECT_EQ(entries_of(data / "updates"),
              (std::set<std::string>{file, "pending.json", "leftover"}));
    EXPECT_FALSE(snapshot_update_record(*state).autoInstall);

    const UpdateStatus status = build_update_status(*state);
    EXPECT_FALSE(status.supported);
    EXPECT_EQ(status.ready, std::nullopt);
    // The switch is stored whether or not this copy updates itself.
    ASSERT_EQ(set_auto_update(*state, true), true);
    EXPECT_TRUE(parse_update_record(read_text(record_file()))->autoInstall);
}

// The folder keeps exactly pending.json and the file it names; "leftover" belongs to neither and
// goes. The saved 1.0.0 is offered while 0.8.3 runs. Starting 1.0.0 itself makes the saved version
// no longer newer, so both files are removed.
TEST_F(UpdateStateLoad, StartTidiesTheUpdatesFolderAroundAValidSavedDownload) {
    const std::string file = std::string("zuv-skills_1.0.0_") + target_arch;
    write_text(data / "updates" / file, "x");
    write_text(data / "updates" / "pending.json",
               R"({"version":"1.0.0","notes":"N","file":")" + file + R"(","raw":{}})");
    write_text(data / "updates" / "leftover", "x");
    const auto state = start("0.8.3");
    EXPECT_EQ(entries_of(data / "updates"), (std::set<std::string>{file, "pending.json"}));
    EXPECT_EQ(build_update_status(*state).ready, (Release{.version = "1.0.0", .notes = "N"}));

    // Once the running version reached it, the saved download is a leftover.
    start("1.0.0");
    EXPECT_EQ(entries_of(data / "updates"), (std::set<std::string>{}));
}

// Deletion needs an exact match: the prefix ".zuv-skills.update-", then sixteen lowercase hex
// digits, on a regular file. Each kept name breaks one of these conditions, and the program file
// itself must stay as well. The two matching files differ in size, 4096 bytes and 1 byte, as an
// interrupted write can stop anywhere.
TEST_F(UpdateStateLoad, StartDeletesOnlyTheNewProgramFilesThatInterruptedInstallsLeft) {
    const fs::path bin = install_root / "bin";
    write_text(bin / "zuv-skills", "the program");
    // An install killed between writing its new program file and the rename.
    write_text(bin / ".zuv-skills.update-0123456789abcdef", std::string(4096, 'p'));
    write_text(bin / ".zuv-skills.update-fedcba9876543210", "p");
    const std::set<std::string> kept = {
        "zuv-skills",
        ".zuv-skills.update-0123456789ABCDEF",  // not as the install names them
        ".zuv-skills.update-0123456789abcde",   // one digit short
        ".zuv-skills.update-0123456789abcdef0", // one digit more
        ".zuv-skills.update-0123456789abcdeg",
        ".other.update-0123456789abcdef", // another program's
        "zuv-skills.update-0123456789abcdef",
        ".zuv-skills.update-1111111111111111", // a folder
        ".zuv-skills.update-2222222222222222", // a link
    };
    // The ending of the name picks what is made: "1111" a folder with something in it, "2222" a
    // link, anything else a plain file. The program file is skipped because it was written above
    // with its own content.
    for (const std::string& name : kept) {
        if (name.ends_with("1111")) {
            fs::create_directories(bin / name / "inside");
        } else if (name.ends_with("2222")) {
            write_text(install_root / "target", "linked");
            fs::create_symlink(install_root / "target", bin / name);
        } else if (name != "zuv-skills") {
            write_text(bin / name, "x");
        }
    }

    start("0.8.3");
    EXPECT_EQ(entries_of(bin), kept);
    // Neither the link nor the file behind it may be touched.
    EXPECT_EQ(read_text(install_root / "target"), "linked");
    EXPECT_TRUE(fs::exists(bin / ".zuv-skills.update-1111111111111111" / "inside"));

    // A copy that does not update itself leaves the folder alone.
    write_text(bin / ".zuv-skills.update-0123456789abcdef", "p");
    // This copy points at the same program file, so only its kind can keep the clean-up from
    // running. The matching file was written again just above because the earlier start had
    // deleted it.
    UpdateCopy other = testing::other_copy();
    other.programFile = bin / "zuv-skills";
    EXPECT_FALSE(load_update_state(data.path(), version("0.8.3"), other)->supported());
    EXPECT_TRUE(fs::exists(bin / ".zuv-skills.update-0123456789abcdef"));
}

// The last attempt aimed at v0.9.0 while 0.8.3 still runs, so each of the two starts adds one
// line. Starting 0.9.0 reaches the target, and the log must then stay the same byte for byte.
TEST_F(UpdateStateLoad, AStaleLastAttemptIsLoggedAtEveryStart) {
    write_text(record_file(), R"({"lastRunVersion":"0.8.3","attempts":[
        {"version":"v0.9.0","from":"0.8.3","at":2}]})");
    start("0.8.3");
    start("0.8.3");
    const std::string log = read_text(data / "app-update.log");
    EXPECT_EQ(count_of(log, " still on 0.8.3 after installing v0.9.0 was started (the setup did "
                            "not finish)\n"),
              2U)
        << log;
    // Reached: no more lines.
    start("0.9.0");
    EXPECT_EQ(read_text(data / "app-update.log"), log);
}

// An empty reason means the copy can update itself.
struct ReasonCase {
    std::string name;
    config::PackageKind kind;
    bool folder_is_a_file;
    std::optional<std::string> reason;
};

TEST(UpdateReason, OnlyAnInstalledCopyInAFolderThatTakesFilesUpdatesItself) {
    const std::vector<ReasonCase> cases = {
        {"other copy", config::PackageKind::none, false, "not-installed"},
        {"installed", config::PackageKind::user_binary, false, std::nullopt},
        {"installed, folder is a file", config::PackageKind::user_binary, true, "not-writable"},
    };
    for (const ReasonCase& c : cases) {
        zuv::testing::TempDir root;
        const fs::path folder = root / "bin";
        if (c.folder_is_a_file) {
            // A plain file in the folder's place refuses new entries for every user, whereas
            // permission bits would not stop root.
            write_text(folder, "not a folder");
        } else {
            fs::create_directories(folder);
        }
        EXPECT_EQ(update_reason({.kind = c.kind, .programFile = folder / "zuv-skills"}), c.reason)
            << c.name;
        // The folder must be empty again after the question, so a file made to try it may not stay
        // behind.
        if (!c.folder_is_a_file) {
            EXPECT_EQ(entries_of(folder), (std::set<std::string>{})) << c.name << ": probe left";
        }
    }
}

// 131072 bytes is still within the limit: the line is appended and the old log is left alone. One
// byte more moves the full log over app-update.log.old, replacing "older", and the new log starts
// with just this line.
TEST(UpdateLog, RotatesOnlyPastTheLimit) {
    for (const std::uintmax_t size : {std::uintmax_t{131072}, std::uintmax_t{131073}}) {
        zuv::testing::TempDir data;
        write_text(data / "app-update.log", std::string(size, 'x'));
        write_text(data / "app-update.log.old", "older");
        append_update_log(data.path(), "next");
        const std::string log = read_text(data / "app-update.log");
        if (size == 131072) {
            // The line takes 26 bytes: 20 for the timestamp, 1 for the space, 4 for "next" and 1
            // for the newline.
            EXPECT_EQ(log.size(), size + 26U);
            EXPECT_EQ(read_text(data / "app-update.log.old"), "older");
        } else {
            EXPECT_EQ(log.size(), 26U) << log;
            EXPECT_EQ(read_text(data / "app-update.log.old").size(), size);
        }
    }
}

TEST(UpdateLog, LinesCarryTheSecondAndTheMessageUnchanged) {
    zuv::testing::TempDir data;
    // The message comes back unchanged for the caller to use, and a line break inside it is not
    // escaped in the log.
    EXPECT_EQ(log_update_failure(data.path(), "check", "no\nroute"), "no\nroute");
    const std::string log = read_text(data / "app-update.log");
    ASSERT_EQ(log.size(), 21U + std::string("check failed: no\nroute\n").size()) << log;
    // The timestamp fills the first 20 characters, so the rest begins with the separating space.
    EXPECT_EQ(log.substr(20), " check failed: no\nroute\n");
}

TEST(UpdateLog, TimestampsRoundToTheNearestSecond) {
    using namespace std::chrono;
    const sys_time<milliseconds> base = sys_days{2026y / 12 / 14} + 19h + 12min + 35s;
    const std::vector<std::pair<milliseconds, std::string>> cases = {
        {0ms, "2026-12-14T19:12:35Z"},
        {499ms, "2026-12-14T19:12:35Z"},
        {500ms, "2026-12-14T19:12:36Z"},
        {-501ms, "2026-12-14T19:12:34Z"},
        {4h + 47min + 24s + 500ms, "2026-12-15T00:00:00Z"},
    };
    for (const auto& [offset, text] : cases) {
        EXPECT_EQ(log_timestamp(base + offset), text) << offset.count();
    }
}

TEST_F(UpdateStateLoad, TheAutoSwitchAndTheCheckStampAreSaved) {
    const auto state = start("0.8.3");
    // Comparing with false demands a stored value of false; a bare truth test would only tell
    // whether the save worked.
    ASSERT_EQ(set_auto_update(*state, false), false);
    EXPECT_FALSE(parse_update_record(read_text(record_file()))->autoInstall);
    const std::uint64_t before = now_in_milliseconds();
    const auto marked = mark_update_checked(*state);
    ASSERT_TRUE(marked) << marked.error();
    ASSERT_TRUE(marked->lastChecked);
    // Equality is allowed because both clock readings can fall in the same millisecond.
    EXPECT_GE(*marked->lastChecked, before);
    // Comparing whole records also shows that saving the stamp did not undo the switch turned off
    // before it.
    EXPECT_EQ(parse_update_record(read_text(record_file())), *marked);
    EXPECT_EQ(build_update_status(*state).lastChecked, marked->lastChecked);
}

#ifdef ZUV_TEST_HOOKS
// The start comes before the failpoint is armed because it saves the record too. When the later
// save fails, the caller gets an error text, the file keeps its old bytes and the loaded state
// keeps the new choice.
TEST_F(UpdateStateLoad, AFailedSaveKeepsTheNewSwitchInMemoryOnly) {
    const auto state = start("0.8.3");
    const std::string stored = read_text(record_file());
    platform::reset_failpoints();
    platform::arm_failpoint("durable.replace", platform::FailpointEffect::fail);
    const auto saved = set_auto_update(*state, false);
    // Disarmed before the assertions, since a failed ASSERT leaves the test at once and would
    // leave the failpoint armed for later tests.
    platform::reset_failpoints();
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    EXPECT_FALSE(snapshot_update_record(*state).autoInstall);
    EXPECT_EQ(read_text(record_file()), stored);
}
#endif

} // namespace
} // namespace zuv::app_update

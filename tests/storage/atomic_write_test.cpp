/*
 * Checks replacing a file through a temporary one, against real files in a temporary folder. The
 * fixture sets up a home folder with the data folder below it and hands both over as trusted
 * bases, and the tests then write through write_file_atomic or through its two-step form,
 * prepare_file_replacement and commit. Results are read back from disk as content, permission bits
 * and the names in a folder, where a left-over temporary file would show up as an extra name.
 * Further tests cover linked paths, which are refused below a base, and the error texts of the
 * steps that can fail.
 */
#include <regex>
#include <vector>

#include <gtest/gtest.h>

#include "platform/durable_log.hpp"
#include "storage/atomic_write.hpp"
#include "storage/file_test_support.hpp"
#include "storage/linked_target.hpp"
#include "support/temp_dir.hpp"

namespace zuv::storage {
namespace {

namespace fs = std::filesystem;
using test::mode_of;
using test::names_in;
using test::read_text;
using test::write_text;

// Mode 0600: the expected mode of a new private file, and a starting mode when an existing file is
// replaced.
constexpr auto rw_owner = fs::perms::owner_read | fs::perms::owner_write;

class AtomicWrite : public ::testing::Test {
protected:
    // Stays the first member: home, data and bases are initialised from it in declaration order,
    // and it is destroyed after them.
    testing::TempDir temp;
    fs::path home = temp / "home";
    // Lies below home, so a target in here is under both bases, and a listing of home shows
    // ".local".
    fs::path data = home / ".local" / "share" / "com.zuvskills.desktop";
    TrustedBases bases{home, data};

    void SetUp() override { fs::create_directories(data); }
};

TEST_F(AtomicWrite, NewFileUnderMissingFoldersLeavesNoTemporaryFile) {
    // Neither ".agent" nor "skills" exists yet, so the write has to create both folders before it
    // can place the file.
    const fs::path target = home / ".agent" / "skills" / "cfg.json";
    ASSERT_TRUE(write_file_atomic(target, "{\"a\":1}", bases));

    EXPECT_EQ(read_text(target), "{\"a\":1}");
    EXPECT_EQ(names_in(target.parent_path()), std::set<std::string>{"cfg.json"});
    // A new shared file gets the bits any new file gets under the process's umask.
    write_text(home / "plain.json", "{}");
    // Compared with a plainly written file instead of a fixed mode, so the test holds under any
    // umask; with 022 both are 0644.
    EXPECT_EQ(mode_of(target), mode_of(home / "plain.json"));
}

TEST_F(AtomicWrite, NewPrivateFileIsOwnerOnlyAndSoAreItsNewFolders) {
    // Only the data folder exists here; "backups" and "2024" are both made by the write.
    const fs::path target = data / "backups" / "2024" / "cfg.json.bak";
    ASSERT_TRUE(write_file_atomic(target, "token", bases, NewFileAccess::Private));

    EXPECT_EQ(mode_of(target), rw_owner);
    // Both levels are checked, because restricting just the innermost folder would leave "backups"
    // with wider bits.
    EXPECT_EQ(mode_of(data / "backups"), fs::perms::owner_all);
    EXPECT_EQ(mode_of(data / "backups" / "2024"), fs::perms::owner_all);
}

TEST_F(AtomicWrite, ReplacedFileKeepsItsPermissionBitsAndGetsTheWholeNewContent) {
    struct Case {
        fs::perms before;
        NewFileAccess access;
    };
    // The access argument applies to new files, so here it must not win over the old mode: 0600 is
    // not widened by Shared and 0640 is not narrowed by Private. The 0400 case works because a
    // rename needs write permission on the folder, not on the file it replaces.
    for (const Case& c : {Case{rw_owner, NewFileAccess::Shared},
                          Case{rw_owner | fs::perms::group_read, NewFileAccess::Private},
                          Case{fs::perms::owner_read, NewFileAccess::Shared}}) {
        const fs::path target = home / "agent.toml";
        // Longer than the new text on purpose: overwriting in place without truncating would leave
        // "new content that is longer than the new one".
        write_text(target, "old content that is longer than the new one");
        fs::permissions(target, c.before);

        ASSERT_TRUE(write_file_atomic(target, "new", bases, c.access));
        EXPECT_EQ(read_text(target), "new");
        EXPECT_EQ(mode_of(target), c.before);
        fs::remove(target);
    }
}

TEST_F(AtomicWrite, RefusesALinkedTargetOrALinkedFolderBelowTheBaseAndCreatesNothing) {
    const fs::path outside = temp / "outside";
    fs::create_directories(outside);
    write_text(outside / "victim", "keep");
    fs::create_symlink(outside / "victim", home / "linked.json");
    fs::create_directory_symlink(outside, home / "linked-folder");

    const std::string refused = "Sembolik bağlantı içeren hedefe yazılamaz.";
    // The link sits in three places: as the target itself, as the parent of an existing file, and
    // above folders that do not exist yet.
    for (const fs::path& target : {home / "linked.json", home / "linked-folder" / "victim",
                                   home / "linked-folder" / "new" / "deeper" / "file.json"}) {
        const auto result = write_file_atomic(target, "changed", bases);
        ASSERT_FALSE(result.has_value()) << target;
        EXPECT_EQ(result.error(), refused);
        // The check gives the same text when called by itself, without a write.
        EXPECT_EQ(refuse_linked_target(target, bases).error(), refused);
    }
    EXPECT_EQ(read_text(outside / "victim"), "keep");
    // A folder named "new" would appear here if missing folders were made before the links were
    // checked.
    EXPECT_EQ(names_in(outside), std::set<std::string>{"victim"});
}

TEST_F(AtomicWrite, ALinkAboveTheTrustedBaseIsNoReason) {
    // As on systems where /home is a link: the bases lie below a linked folder.
    const fs::path real = temp / "real-home-root";
    fs::create_directories(real / "user" / "data");
    fs::create_directory_symlink(real, temp / "linked-home-root");
    // Targets and bases are both spelled through the link, so the link is part of the base's own
    // path and not a step between base and target.
    const fs::path linked_home = temp / "linked-home-root" / "user";
    const TrustedBases linked_bases{linked_home, linked_home / "data"};

    EXPECT_TRUE(write_file_atomic(linked_home / "data" / "state.json", "{}", linked_bases));
    EXPECT_TRUE(write_file_atomic(linked_home / ".agent" / "cfg.json", "{}", linked_bases));
    // Read by the real path, to show that the bytes went through the link into the real folder.
    EXPECT_EQ(read_text(real / "user" / "data" / "state.json"), "{}");

    // A target under neither base is checked up to the root.
    EXPECT_FALSE(
        write_file_atomic(temp / "linked-home-root" / "other" / "cfg.json", "{}", linked_bases));
    // The data folder as base does not trust links between it and the home folder.
    fs::create_directory_symlink(real / "user", home / "jump");
    // The target is not below data, the one base named here, so the check goes on upwards and
    // meets the link "jump".
    EXPECT_FALSE(write_file_atomic(home / "jump" / "x.json", "{}", TrustedBases{{}, data}));
}

TEST_F(AtomicWrite, FailedMoveLeavesTheTargetAndNoTemporaryFile) {
    const fs::path target = home / "is-a-folder";
    // A file cannot be renamed over a folder, so the write gets as far as its last step before it
    // fails.
    fs::create_directories(target / "inside");

    const auto result = write_file_atomic(target, "bytes", bases);
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().starts_with("failed to persist temporary file: ")) << result.error();
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // ".local" comes from SetUp; a temporary file that outlived the failed move would be a third
    // name.
    EXPECT_EQ(names_in(home), (std::set<std::string>{".local", "is-a-folder"}));
}

TEST_F(AtomicWrite, AFileInPlaceOfAFolderFailsWithTheSystemText) {
    write_text(home / "plain-file", "x");
    // Creating "sub" fails because its parent is a regular file, before there is a place for a
    // temporary file.
    const auto result = write_file_atomic(home / "plain-file" / "sub" / "cfg.json", "{}", bases);
    ASSERT_FALSE(result.has_value());
    // The bare system text, without the prefix that a failed move puts in front.
    EXPECT_EQ(result.error(), std::make_error_code(std::errc::not_a_directory).message());
    EXPECT_EQ(read_text(home / "plain-file"), "x");
}

#ifdef ZUV_TEST_HOOKS
TEST_F(AtomicWrite, TheTemporaryFileCarriesTheProgramsPrefixAndIsFlushedBeforeTheRename) {
    const fs::path target = data / "state.json";
    // Started right before the write, so that the log holds the steps of this one write.
    platform::start_durable_log();
    ASSERT_TRUE(write_file_atomic(target, "{}", bases));
    const std::vector<platform::DurableEvent> log = platform::take_durable_log();
    // Must stop the test on a mismatch, since log[0] is read next.
    ASSERT_EQ(log.size(), 4U);
    // The name has a varying part, so it is taken from the log and then expected again in the
    // later steps.
    const fs::path temporary = log[0].path;
    // Being in the target's own folder keeps the rename within one file system, which an atomic
    // rename needs.
    EXPECT_EQ(temporary.parent_path(), data);
    EXPECT_TRUE(
        std::regex_match(temporary.filename().string(), std::regex(R"(\.zuv-tmp-[A-Za-z0-9]{6})")))
        << temporary;
    // The order is the guarantee: flushing the bytes before the rename means that a crash cannot
    // leave the target's name on unwritten content, and flushing the folder afterwards makes the
    // rename itself last.
    EXPECT_EQ(log, (std::vector<platform::DurableEvent>{
                       {platform::DurableStep::write, temporary},
                       {platform::DurableStep::fsync, temporary},
                       {platform::DurableStep::rename, temporary, target},
                       {platform::DurableStep::fsync, data},
                   }));
}
#endif

TEST_F(AtomicWrite, APreparedReplacementLeavesTheTargetAsItWasUntilItsCommit) {
    const fs::path first = data / "first.json";
    const fs::path second = data / "second.json";
    write_text(first, "old first");
    write_text(second, "old second");
    auto prepared_first = prepare_file_replacement(first, "new first", bases);
    auto prepared_second = prepare_file_replacement(second, "new second", bases);
    ASSERT_TRUE(prepared_first && prepared_second);
    // Both new contents wait beside their targets, which are still the old ones.
    EXPECT_EQ(read_text(first), "old first");
    EXPECT_EQ(read_text(second), "old second");
    // Two targets and two temporary files.
    EXPECT_EQ(names_in(data).size(), 4U);

    // Committed in the reverse order of preparing, to show that one commit does not touch the
    // other's target. Commit is called on an rvalue, so a prepared replacement is used up by it.
    ASSERT_TRUE(std::move(*prepared_second).commit());
    EXPECT_EQ(read_text(first), "old first");
    EXPECT_EQ(read_text(second), "new second");
    ASSERT_TRUE(std::move(*prepared_first).commit());
    EXPECT_EQ(read_text(first), "new first");
    EXPECT_EQ(names_in(data), (std::set<std::string>{"first.json", "second.json"}));
}

TEST_F(AtomicWrite, ADroppedPreparedReplacementRemovesItsTemporaryFileAndKeepsTheTarget) {
    const fs::path target = data / "kept.json";
    write_text(target, "old");
    {
        // Goes out of scope at the closing brace without a commit, and its destructor has to clean
        // up.
        auto prepared = prepare_file_replacement(target, "never placed", bases);
        ASSERT_TRUE(prepared);
        EXPECT_EQ(names_in(data).size(), 2U);
    }
    EXPECT_EQ(read_text(target), "old");
    EXPECT_EQ(names_in(data), std::set<std::string>{"kept.json"});
}

TEST_F(AtomicWrite, APreparedReplacementFailsAtTheStepThatFailsWithWriteFileAtomicsTexts) {
    write_text(home / "plain-file", "x");
    // Fails while preparing, since the temporary file's folder would have to be a regular file.
    EXPECT_EQ(prepare_file_replacement(home / "plain-file" / "cfg.json", "{}", bases).error(),
              std::make_error_code(std::errc::not_a_directory).message());
    // A folder where the target is: the bytes are prepared, the move fails.
    fs::create_directories(home / "is-a-folder" / "inside");
    auto prepared = prepare_file_replacement(home / "is-a-folder", "bytes", bases);
    ASSERT_TRUE(prepared);
    const auto placed = std::move(*prepared).commit();
    ASSERT_FALSE(placed.has_value());
    EXPECT_TRUE(placed.error().starts_with("failed to persist temporary file: ")) << placed.error();
    EXPECT_TRUE(fs::is_directory(home / "is-a-folder" / "inside"));
}

TEST_F(AtomicWrite, ATargetWithoutAParentIsInvalid) {
    // An empty path has no parent and "/" is its own parent, so neither names a file inside a
    // folder.
    for (const fs::path& target : {fs::path(), fs::path("/")}) {
        EXPECT_EQ(write_file_atomic(target, "x", bases).error(), "Geçersiz hedef.");
    }
}

TEST_F(AtomicWrite, AMissingTargetUnderRealFoldersPasses) {
    EXPECT_TRUE(refuse_linked_target(home / "a" / "b" / "c.json", bases));
    // With no bases given the check runs up to the root, so the temporary folder's own path must
    // be free of links too.
    EXPECT_TRUE(refuse_linked_target(temp / "nowhere" / "file", TrustedBases{}));
}

} // namespace
} // namespace zuv::storage

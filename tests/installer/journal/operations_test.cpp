// The four guarded agent changes and their frame: what each refuses and leaves untouched,
// and what happens to the journal when a step after it fails.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "installer/fingerprint/content_digest.hpp"
#include "installer/journal/config_change.hpp"
#include "installer/journal/journal_world.hpp"
#include "installer/journal/recovery.hpp"
#include "installer/journal/skill_changes.hpp"
#include "platform/failpoints.hpp"

namespace zuv::installer {
namespace {

using test::config_new;
using test::config_old;
using test::JournalWorld;
namespace fs = std::filesystem;

// The two refusals differ only in what they say was stopped: a removal here, a disable in the next
// one.
constexpr char removal_refused[] =
    "Skill dosyaları değişmiş. Dosyalarını korumak için kaldırma durduruldu.";
constexpr char switch_refused[] =
    "Skill dosyaları değişmiş. Dosyalarını korumak için işlem durduruldu.";

// The tests make a change on a workspace loaded from the world, then check four places: the
// agent's files, the journal, state.json and the store in memory. The helpers build the journal
// and apply it as a caller would, while the expected text, the record or the move comes from the
// test, so that it can disagree with the disk or the journal.
class GuardedChange : public ::testing::Test {
protected:
    // Failpoints are armed through free functions, not through the fixture, so they are reset on
    // both sides of a test to keep one from firing in the next.
    void SetUp() override { platform::reset_failpoints(); }
    void TearDown() override { platform::reset_failpoints(); }

    // symlink_status does not follow links, so even a dangling link at the journal's path counts
    // as a journal left behind.
    bool journal_left() const { return fs::exists(fs::symlink_status(world.journal())); }

    // An installed skill recorded in state.json.
    storage::Installed installed_skill() {
        JournalWorld::write_skill(world.skill());
        // The fingerprint is taken from the folder just written, so the record matches the disk
        // until a test spoils one of them.
        const storage::Installed record = world.skill_record(world.skill());
        storage::Store store;
        // state.json is replaced as a whole: it now holds this one record and an empty history.
        store.installed = {record};
        world.save_store(store);
        return record;
    }

    std::expected<void, std::string> write_config(storage::Workspace& workspace,
                                                  std::optional<std::string_view> expected) {
        // The journal's digests are those of config_old and config_new whatever `expected` says;
        // `expected` is the text the caller claims to have read.
        auto journal =
            build_pending_change(ActivityAction::install, world.mcp_record(),
                                 ConfigChange{sha256_hex(config_old), sha256_hex(config_new)});
        EXPECT_TRUE(journal.has_value());
        return apply_config_change(workspace, *journal, world.config(), expected, config_new);
    }

    std::expected<void, std::string> disable(storage::Workspace& workspace,
                                             const storage::Installed& record,
                                             const SkillMove& move) {
        // A rename does not create the parent of its target, so data/disabled has to exist before
        // the move.
        fs::create_directories(world.disabled().parent_path());
        // The journal names world.disabled() regardless of `move`, which lets a test pass a move
        // that contradicts it.
        auto journal = build_pending_change(ActivityAction::disable, record,
                                            SkillChange{world.disabled().string()});
        EXPECT_TRUE(journal.has_value());
        return apply_skill_files_change(workspace, *journal, move);
    }

    JournalWorld world;
};

// The caller read config_old, but the file first holds another theme and is then missing. Both
// count as a change by someone else, and the missing file must not be created anew from
// config_new.
TEST_F(GuardedChange, AConfigurationChangedSinceItWasReadIsLeftAndNoJournalStays) {
    JournalWorld::write_file(world.config(), R"({"theme": "light"})");
    storage::Workspace workspace = world.load();
    EXPECT_EQ(write_config(workspace, config_old).error(),
              "Ayar dosyası başka bir uygulama tarafından değiştirildi. Tekrar deneyin.");
    fs::remove(world.config());
    EXPECT_EQ(write_config(workspace, config_old).error(),
              "Ayar dosyası başka bir uygulama tarafından değiştirildi. Tekrar deneyin.");
    EXPECT_FALSE(fs::exists(world.config()));
    EXPECT_FALSE(journal_left());
    // An empty store means that neither an install record nor a history entry was saved for the
    // two refused writes.
    EXPECT_EQ(world.stored(), storage::Store{});
}

TEST_F(GuardedChange, AnInstallOverSomethingAlreadyThereKeepsBothAndNoJournal) {
    const fs::path staging = world.skills() / ".zuv-stage-a1";
    JournalWorld::write_skill(staging);
    // The target folder exists with a file of its own, so renaming the staged folder there would
    // have to replace or mix the user's files.
    JournalWorld::write_file(world.skill() / "mine.txt", "the user's");
    storage::Workspace workspace = world.load();
    EXPECT_EQ(apply_skill_install(workspace, world.skill_record(staging), staging).error(),
              "Kurulum sırasında hedef klasör oluşturulmuş. Dosyalar korundu.");
    EXPECT_EQ(JournalWorld::read_file(world.skill() / "mine.txt"), "the user's");
    EXPECT_TRUE(fs::exists(staging / "SKILL.md")); // left to the caller
    EXPECT_FALSE(journal_left());
    EXPECT_TRUE(workspace.store.installed.empty());
}

// Each round installs the skill afresh, spoils either the folder or the record, and expects the
// same refusal with the saved record and the empty history unchanged.
TEST_F(GuardedChange, ARemovalOfAFolderThatChangedOrWentIsRefused) {
    struct Case {
        const char* name;
        void (*spoil)(const JournalWorld&, storage::Installed&);
    };
    for (const Case& c : {
             Case{"a file edited",
                  [](const JournalWorld&w, storage::Installed&) {
                      JournalWorld::write_file(w.skill() / "SKILL.md", "edited");
                  }},
             Case{"a file added",
                  [](const JournalWorld&w, storage::Installed&) {
                      JournalWorld::write_file(w.skill() / "notes.md", "mine");
                  }},
             Case{"the folder deleted",
                  [](const JournalWorld&w, storage::Installed&) { fs::remove_all(w.skill()); }},
             Case{"no fingerprint recorded",
                  [](const JournalWorld&, storage::Installed&r) { r.hash.reset(); }},
         }) {
        storage::Installed record = installed_skill();
        // The last case clears the hash only in this copy; state.json still has it. The refusal
        // therefore rests on the record that is passed in, and a missing fingerprint counts as a
        // mismatch.
        c.spoil(world, record);
        storage::Workspace workspace = world.load();
        EXPECT_EQ(apply_skill_removal(workspace, record).error(), removal_refused) << c.name;
        EXPECT_FALSE(journal_left()) << c.name;
        EXPECT_EQ(world.stored().installed.size(), 1U) << c.name;
        EXPECT_TRUE(world.stored().history.empty()) << c.name;
        // Without this, notes.md from one round would become part of the next round's recorded
        // fingerprint.
        fs::remove_all(world.skill());
    }
}

TEST_F(GuardedChange, ADisableOfAnEditedFolderIsRefusedAndTheFolderStays) {
    const storage::Installed record = installed_skill();
    // The record was made while SKILL.md held "abc", so its hash no longer fits the folder.
    JournalWorld::write_file(world.skill() / "SKILL.md", "edited");
    storage::Workspace workspace = world.load();
    EXPECT_EQ(disable(workspace, record, {world.skill(), world.disabled()}).error(),
              switch_refused);
    EXPECT_TRUE(fs::exists(world.skill() / "SKILL.md"));
    EXPECT_FALSE(fs::exists(world.disabled()));
    EXPECT_FALSE(journal_left());
}

TEST_F(GuardedChange, AMoveOtherThanTheJournaledOneIsRefusedBeforeAnythingIsWritten) {
    const storage::Installed record = installed_skill();
    storage::Workspace workspace = world.load();
    // The source is right but the target is disabled/other, while the journal names disabled/
    // followed by the record's id.
    EXPECT_EQ(
        disable(workspace, record, {world.skill(), world.data() / "disabled" / "other"}).error(),
        "Invalid agent transaction staging path.");
    // These are the journaled folders in the wrong direction: a disable must move out of the
    // skills folder, not into it.
    EXPECT_EQ(disable(workspace, record, {world.disabled(), world.skill()}).error(),
              "Invalid agent transaction staging path.");
    EXPECT_TRUE(fs::exists(world.skill() / "SKILL.md"));
    EXPECT_FALSE(journal_left());
}

TEST_F(GuardedChange, AJournalThatFailsValidationIsNeverWritten) {
    storage::Installed stranger = world.mcp_record();
    stranger.agentId = "vim";
    auto journal = build_pending_change(ActivityAction::install, stranger, ConfigChange{});
    // Building the journal accepts the unknown agent "vim"; it is the apply step that validates,
    // and it must do so before the journal reaches the disk.
    ASSERT_TRUE(journal.has_value());
    // The file matches the expected text, so a stale configuration cannot be the reason for the
    // refusal.
    JournalWorld::write_file(world.config(), config_old);
    storage::Workspace workspace = world.load();
    EXPECT_EQ(
        apply_config_change(workspace, *journal, world.config(), config_old, config_new).error(),
        "Invalid agent in transaction.");
    EXPECT_FALSE(journal_left());
    EXPECT_EQ(JournalWorld::read_file(world.config()), config_old);
}

TEST_F(GuardedChange, AnUnsettledJournalIsNeverWrittenOver) {
    // These bytes are no valid journal, yet their presence alone must block a new change:
    // overwriting them would lose what recovery needs for the earlier one.
    JournalWorld::write_file(world.journal(), "an earlier change");
    JournalWorld::write_file(world.config(), config_old);
    storage::Workspace workspace = world.load();
    EXPECT_EQ(write_config(workspace, config_old).error(),
              "An earlier agent change is still pending and must be recovered first.");
    EXPECT_EQ(JournalWorld::read_file(world.journal()), "an earlier change");
    EXPECT_EQ(JournalWorld::read_file(world.config()), config_old);
}

TEST_F(GuardedChange, AJournalThatCannotBeFlushedStopsTheChangeAndIsRemoved) {
    JournalWorld::write_file(world.config(), config_old);
    storage::Workspace workspace = world.load();
    // The first flush of the data folder is write_file_atomic's own; the second is the
    // journal's, whose failure must stop the change.
    platform::arm_failpoint("durable.sync_directory", platform::FailpointEffect::fail, 2);
    EXPECT_EQ(write_config(workspace, config_old).error(), "Input/output error");
    // The journal has to be durable before the configuration is touched. Otherwise a crash could
    // leave a changed file with no account of it.
    EXPECT_EQ(JournalWorld::read_file(world.config()), config_old);
    EXPECT_FALSE(journal_left());
    EXPECT_TRUE(workspace.store.installed.empty());
}

// A flush that fails after the files have changed must not be returned as a failure, because the
// change has happened. It is committed, the caller gets success, and stderr carries the warning.
TEST_F(GuardedChange, AChangeMadeButNotFlushedIsCommittedAndSaysSo) {
    // The first two flushes of the data folder are the journal's (write_file_atomic's own and
    // the journal's); a configuration's third is write_file_atomic's own, unreported.
    struct Case {
        const char* name;
        const char* failpoint;
        std::size_t occurrence;
        const char* error;
        std::function<std::expected<void, std::string>(storage::Workspace&)> run;
    };
    // The runners prepare their files after the failpoint is armed. They write through
    // std::ofstream, which does not flush folders, so the preparation does not shift the
    // occurrence counted. For an install, occurrences 1 and 2 belong to the journal and 3 to the
    // skills folder.
    const auto install_skill = [this](storage::Workspace& workspace) {
        const fs::path staging = world.skills() / ".zuv-stage-a1";
        JournalWorld::write_skill(staging);
        return apply_skill_install(workspace, world.skill_record(staging), staging);
    };
    const auto write_mcp_entry = [this](storage::Workspace& workspace) {
        JournalWorld::write_file(world.config(), config_old);
        return write_config(workspace, config_old);
    };
    const auto disable_skill = [this](storage::Workspace& workspace) {
        const storage::Installed record = installed_skill();
        // The record was saved after the caller loaded its workspace, so it is loaded again.
        // Assigning through the reference lets the caller's later comparison see the workspace
        // that was changed.
        workspace = world.load();
        return disable(workspace, record, {world.skill(), world.disabled()});
    };
    for (const Case& c : {
             Case{"the skills folder after an install's rename", "durable.sync_directory", 3,
                  "Input/output error", install_skill},
             Case{"the configuration's folder after its write", "durable.sync_directory", 4,
                  "Input/output error", write_mcp_entry},
             Case{"the source's folder after a disable's rename", "durable.sync_directory", 4,
                  "Input/output error", disable_skill},
             Case{"the data folder after state.json is replaced", "commit.sync", 1,
                  "failpoint commit.sync", install_skill},
         }) {
        SCOPED_TRACE(c.name);
        // The rounds share one world, so both folders are emptied; otherwise history would grow
        // past the one entry expected below.
        for (const fs::path& folder : {world.home(), world.data()}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        storage::Workspace workspace = world.load();
        // The reset drops the failpoint of the previous round before the next is armed.
        platform::reset_failpoints();
        platform::arm_failpoint(c.failpoint, platform::FailpointEffect::fail, c.occurrence);
        ::testing::internal::CaptureStderr();
        const auto done = c.run(workspace);
        // The whole captured text is compared, so the warning must appear exactly once and with
        // the cause of the failed flush.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("ZUV skills could not flush a completed change to disk: ") + c.error +
                      "\n");
        EXPECT_TRUE(done.has_value()) << done.error();
        const storage::Store stored = world.stored();
        EXPECT_EQ(stored.history.size(), 1U);
        // One record is right for every case: the installs add it, and the disable keeps the one
        // it started with.
        EXPECT_EQ(stored.installed.size(), 1U);
        EXPECT_EQ(workspace.store, stored);
        EXPECT_FALSE(journal_left());
    }
}

// Two failures are combined: the change itself fails, and then so does the removal of its journal.
// The caller gets the first error, the second goes to stderr, and the journal stays for recovery.
TEST_F(GuardedChange, AFailedChangeWhoseJournalCannotBeRemovedSaysSoAndRecoveryRollsItBack) {
    JournalWorld::write_file(world.config(), config_old);
    storage::Workspace workspace = world.load();
    platform::arm_failpoint("change.config", platform::FailpointEffect::fail);
    platform::arm_failpoint("durable.remove_file", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(write_config(workspace, config_old).error(), "failpoint change.config");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ZUV skills could not clear an unapplied transaction: Input/output error\n");
    EXPECT_TRUE(journal_left());

    // The failpoints are reset first, since recovery has to remove the same journal file.
    platform::reset_failpoints();
    ASSERT_TRUE(recover_pending_change(workspace).has_value());
    // The configuration still holds its old text, so recovery treats the install as not made: it
    // saves no record and no history entry, and drops the journal.
    EXPECT_EQ(JournalWorld::read_file(world.config()), config_old);
    EXPECT_EQ(world.stored(), storage::Store{});
    EXPECT_FALSE(journal_left());
}

TEST_F(GuardedChange, ACommitThatCannotSaveKeepsTheJournalAndTheStoreInMemoryAsBefore) {
    const fs::path staging = world.skills() / ".zuv-stage-a1";
    JournalWorld::write_skill(staging);
    const storage::Installed record = world.skill_record(staging);
    storage::Workspace workspace = world.load();
    // A non-empty folder in the place of state.json cannot be replaced by renaming a file over it,
    // so the save fails. It is made after the load, which would otherwise meet it too.
    JournalWorld::write_file(world.data() / "state.json" / "blocker", "x");
    EXPECT_EQ(apply_skill_install(workspace, record, staging).error(),
              "Agent changes were saved. ZUV will recover the installation record when storage "
              "is writable: failed to persist temporary file: Is a directory");
    // The store in memory must not run ahead of the disk: the skill is already in place, but until
    // a save succeeds only the journal accounts for it.
    EXPECT_TRUE(workspace.store.installed.empty());
    EXPECT_TRUE(workspace.store.history.empty());
    EXPECT_TRUE(fs::exists(world.skill() / "SKILL.md"));
    EXPECT_TRUE(journal_left());

    fs::remove_all(world.data() / "state.json");
    ASSERT_TRUE(recover_pending_change(workspace).has_value());
    // Recovery rebuilds the complete record from the journal. The workspace in memory was still
    // empty, so the install is added once and not twice.
    EXPECT_EQ(world.stored().installed, std::vector<storage::Installed>{record});
    EXPECT_EQ(world.stored().history.size(), 1U);
    EXPECT_FALSE(journal_left());
}

TEST_F(GuardedChange, AClearingThatFailsAfterTheCommitStillSucceedsAndIsFinishedLater) {
    const storage::Installed record = installed_skill();
    storage::Workspace workspace = world.load();
    // This fails the last step only: the folder is removed and state.json saved by then, so the
    // caller must see success.
    platform::arm_failpoint("clear.journal", platform::FailpointEffect::fail);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(apply_skill_removal(workspace, record).has_value());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ZUV skills could not clean up a completed transaction: failpoint clear.journal\n");
    EXPECT_TRUE(world.stored().installed.empty());
    EXPECT_TRUE(journal_left());

    platform::reset_failpoints();
    ASSERT_TRUE(recover_pending_change(workspace).has_value());
    EXPECT_FALSE(journal_left());
    // Recovery finds the change already committed and only clears the journal; a second history
    // entry would mean that it had recorded the removal again.
    EXPECT_EQ(world.stored().history.size(), 1U);
}

TEST_F(GuardedChange, EnableAndDisableChangeOnlyTheFlagOfTheirRecordInPlace) {
    const storage::Installed record = installed_skill();
    storage::Installed other = record;
    // The second record shares the item and agent of the first and differs in id and path, so a
    // match on item and agent alone would change the wrong one.
    other.id = "22222222-2222-4222-8222-222222222222";
    other.path = (world.skills() / "other").string();
    storage::Store store = world.stored();
    store.installed.push_back(other);
    world.save_store(store);
    storage::Workspace workspace = world.load();
    ASSERT_TRUE(disable(workspace, record, {world.skill(), world.disabled()}).has_value());
    EXPECT_TRUE(world.stored().installed[0].disabled);
    EXPECT_FALSE(world.stored().installed[1].disabled);
    EXPECT_TRUE(fs::exists(world.disabled() / "SKILL.md"));

    // The record now comes from the workspace, where the disable has set its flag. The journal
    // names the same disabled folder for both directions; the action and the order of the move
    // tell them apart.
    auto journal = build_pending_change(ActivityAction::enable, workspace.store.installed[0],
                                        SkillChange{world.disabled().string()});
    ASSERT_TRUE(journal.has_value());
    ASSERT_TRUE(apply_skill_files_change(workspace, *journal, {world.disabled(), world.skill()}));
    // Equality with the original records shows that the flag is cleared again, that no other field
    // changed and that the order was kept.
    EXPECT_EQ(world.stored().installed, (std::vector<storage::Installed>{record, other}));
    ASSERT_EQ(world.stored().history.size(), 2U);
    // History is newest first, so the later enable stands before the disable.
    EXPECT_EQ(world.stored().history[0].action, "enable");
    EXPECT_EQ(world.stored().history[1].action, "disable");
}

} // namespace
} // namespace zuv::installer

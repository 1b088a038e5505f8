// Recovery of a journal left behind, beside the decision table (recovery_table_test.cpp): the
// entry a commit makes, and what recovery keeps untouched with its text.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/fingerprint/content_digest.hpp"
#include "installer/journal/journal_world.hpp"
#include "installer/journal/pending_change.hpp"
#include "installer/journal/recovery.hpp"

namespace zuv::installer {
namespace {

using test::config_new;
using test::config_old;
using test::conflict_text;
using test::JournalWorld;
namespace fs = std::filesystem;

// Each test gets its own world, as the test framework builds a new fixture for each. A test puts
// the agent's files in place, builds a journal with journal_of(), writes it with leave() and then
// calls recover().
class Recovery : public ::testing::Test {
protected:
    JournalWorld world;

    // The activity id and time are made anew at each call, so a test that compares them with the
    // history has to keep the journal returned here.
    PendingChange journal_of(ActivityAction action, const storage::Installed& record,
                             Change change) {
        auto journal = build_pending_change(action, record, std::move(change));
        EXPECT_TRUE(journal.has_value());
        return *journal;
    }

    // Uses the same writer as a real change, so the tests that need a broken journal write its
    // text themselves.
    void leave(const PendingChange& journal) {
        auto bytes = pending_change_json(journal);
        ASSERT_TRUE(bytes.has_value());
        JournalWorld::write_file(world.journal(), *bytes);
    }

    // The edit goes from config_old to config_new. Which of the two the test puts in the file, or
    // neither, decides between discard, commit and conflict.
    PendingChange config_install() {
        return journal_of(ActivityAction::install, world.mcp_record(),
                          ConfigChange{sha256_hex(config_old), sha256_hex(config_new)});
    }

    // Loads the workspace anew on each call, as a fresh start of the program would. The comparison
    // runs after failures too, so a refused or failed recovery may not leave changes in memory
    // that state.json does not have.
    std::expected<void, std::string> recover() {
        storage::Workspace workspace = world.load();
        auto recovered = recover_pending_change(workspace);
        EXPECT_EQ(workspace.store, world.stored()) << "memory and state.json differ";
        return recovered;
    }

    // Looks at the entry itself without following a link, so a journal that is a link counts as
    // left even when its target is gone.
    bool journal_left() const { return fs::exists(fs::symlink_status(world.journal())); }
};

TEST_F(Recovery, WithoutAJournalNothingIsTouched) {
    EXPECT_TRUE(recover().has_value());
    // The store is not saved when there is nothing to recover, so no empty state.json appears.
    EXPECT_FALSE(fs::exists(world.data() / "state.json"));
}

// The file already holds the after content, so only the record and the history entry are missing.
// The entry takes its id and time from the journal, not from the moment of recovery.
TEST_F(Recovery, AnEditMadeBeforeTheInterruptionIsCommittedWithTheJournalsEntry) {
    JournalWorld::write_file(world.config(), config_new);
    const PendingChange journal = config_install();
    leave(journal);
    ASSERT_TRUE(recover().has_value());
    const storage::Store store = world.stored();
    EXPECT_EQ(store.installed, std::vector<storage::Installed>{world.mcp_record()});
    ASSERT_EQ(store.history.size(), 1U);
    EXPECT_EQ(store.history[0], (storage::Activity{journal.activity_id, "Demo server", "claude",
                                                   "install", journal.at}));
    EXPECT_FALSE(journal_left());
}

// An agent's configuration is read whole, whatever its size, as its edit read it.
TEST_F(Recovery, AnEditOfAConfigurationPastSixteenMebibytesIsCommitted) {
    std::string large(config_new);
    // One byte more than 16 MiB, that is 16,777,217 bytes. The padding is spaces, which JSON
    // allows after its value, and the digest below covers them too.
    large.resize(std::size_t{16} * 1024 * 1024 + 1, ' ');
    JournalWorld::write_file(world.config(), large);
    leave(journal_of(ActivityAction::install, world.mcp_record(),
                     ConfigChange{sha256_hex(config_old), sha256_hex(large)}));
    ASSERT_TRUE(recover().has_value());
    EXPECT_EQ(world.stored().installed, std::vector<storage::Installed>{world.mcp_record()});
    EXPECT_FALSE(journal_left());
}

// The content matches neither digest, so recovery cannot tell whose edit it is looking at. It runs
// twice to show that the first refusal changes nothing: the second gives the same text, and the
// file, the journal and the empty store stay as they were.
TEST_F(Recovery, AFileChangedByHandMeanwhileKeepsFileAndJournal) {
    JournalWorld::write_file(world.config(), R"({"edited": true})");
    leave(config_install());
    const std::string kept = JournalWorld::read_file(world.journal());
    EXPECT_EQ(recover().error(), conflict_text);
    EXPECT_EQ(recover().error(), conflict_text);
    EXPECT_EQ(JournalWorld::read_file(world.config()), R"({"edited": true})");
    EXPECT_EQ(JournalWorld::read_file(world.journal()), kept);
    EXPECT_EQ(world.stored(), storage::Store{});
}

// A link in the journal's place is refused without being followed, so the file it points to keeps
// its content.
TEST_F(Recovery, AJournalThatIsALinkOrNoJournalIsKeptWithItsText) {
    JournalWorld::write_file(world.home() / "elsewhere.json", "{}");
    fs::create_symlink(world.home() / "elsewhere.json", world.journal());
    EXPECT_EQ(recover().error(), "Sembolik bağlantı içeren hedefe yazılamaz.");
    EXPECT_TRUE(fs::is_symlink(world.journal()));
    EXPECT_EQ(JournalWorld::read_file(world.home() / "elsewhere.json"), "{}");

    // Removes the link and not its target, so that the broken journal written next is a file of
    // its own.
    fs::remove(world.journal());
    JournalWorld::write_file(world.journal(), "{\"action\":");
    // The text breaks off after its tenth character, the colon, which is the column reported.
    EXPECT_EQ(recover().error(), "EOF while parsing a value at line 1 column 10");
    EXPECT_EQ(JournalWorld::read_file(world.journal()), "{\"action\":");
}

// Two journals that can be read but must not be acted on: one with an agent that is not accepted,
// and one whose staging folder has the prefix but nothing after it.
TEST_F(Recovery, AJournalThatFailsValidationIsKept) {
    storage::Installed stranger = world.mcp_record();
    stranger.agentId = "vim";
    leave(journal_of(ActivityAction::install, stranger, ConfigChange{}));
    EXPECT_EQ(recover().error(), "Invalid agent in transaction.");
    EXPECT_TRUE(journal_left());

    JournalWorld::write_skill(world.skill());
    // The skill is in place with its recorded content and the working folder does not exist, which
    // the decision table would commit. The path therefore has to be checked before the files are
    // judged.
    leave(journal_of(ActivityAction::install, world.skill_record(world.skill()),
                     SkillChange{(world.skills() / ".zuv-stage-").string()}));
    EXPECT_EQ(recover().error(), "Invalid agent transaction staging path.");
    EXPECT_TRUE(fs::exists(world.skill() / "SKILL.md"));
    EXPECT_TRUE(journal_left());
}

TEST_F(Recovery, ASkillJournalWithoutAFingerprintIsKept) {
    JournalWorld::write_skill(world.skill());
    storage::Installed record = world.skill_record(world.skill());
    // Without the recorded hash there is nothing to compare the folders with, so neither commit
    // nor discard can be justified, and the journal stays.
    record.hash.reset();
    leave(journal_of(ActivityAction::remove, record,
                     SkillChange{(world.skills() / ".zuv-remove-1").string()}));
    EXPECT_EQ(recover().error(), "Missing skill fingerprint.");
    EXPECT_TRUE(journal_left());
}

TEST_F(Recovery, ACommitThatCannotSaveRestoresTheStoreKeepsTheJournalAndIsMadeLater) {
    JournalWorld::write_file(world.config(), config_new);
    leave(config_install());
    storage::Workspace workspace = world.load();
    // A folder with content in place of state.json: nothing can be renamed over it.
    JournalWorld::write_file(world.data() / "state.json" / "blocker", "x");
    const auto blocked = recover_pending_change(workspace);
    ASSERT_FALSE(blocked.has_value());
    EXPECT_EQ(blocked.error(),
              "Agent changes were saved. ZUV will recover the installation record when storage "
              "is writable: failed to persist temporary file: Is a directory");
    // The record and the history entry added for the commit are taken back out of memory when the
    // save fails.
    EXPECT_EQ(workspace.store, storage::Store{});
    EXPECT_TRUE(journal_left());

    fs::remove_all(world.data() / "state.json");
    // The second attempt uses the same workspace. Anything the failed one had left in memory would
    // show up below as a second record or history entry.
    ASSERT_TRUE(recover_pending_change(workspace).has_value());
    EXPECT_EQ(world.stored().installed, std::vector<storage::Installed>{world.mcp_record()});
    EXPECT_EQ(world.stored().history.size(), 1U);
    EXPECT_FALSE(journal_left());
}

// A journal with replaces set takes the old record out and puts the new one in within a single
// commit, leaving one history entry.
TEST_F(Recovery, ARepairsInstallIsCommittedInThePlaceOfTheOldRecordOfItsItemAndAgent) {
    // The old record differs from the new one in its id alone, while the other record also belongs
    // to another item.
    storage::Installed old = world.mcp_record();
    old.id = "22222222-2222-4222-8222-222222222222";
    storage::Installed other = world.mcp_record();
    other.id = "33333333-3333-4333-8333-333333333333";
    other.itemId = "mcp:other";
    const storage::Installed repaired = world.mcp_record();
    struct Case {
        const char* name;
        std::string replaces;
        std::vector<storage::Installed> installed; // afterwards
    };
    // With old.id the old record goes and the list becomes other, repaired. With other.id the item
    // does not match, so nothing is taken out and the new record is added after the two. An id
    // alone is thus not enough to remove a record.
    for (const Case& c : {
             Case{"the old record", old.id, {other, repaired}},
             Case{"a record of another item", other.id, {old, other, repaired}},
         }) {
        SCOPED_TRACE(c.name);
        // Store, configuration and journal are set up again for each case, since the recovery
        // before has changed the store and removed the journal.
        storage::Store store;
        store.installed = {old, other};
        world.save_store(store);
        JournalWorld::write_file(world.config(), config_new);
        PendingChange journal = config_install();
        journal.replaces = c.replaces;
        leave(journal);
        ASSERT_TRUE(recover().has_value());
        EXPECT_EQ(world.stored().installed, c.installed);
        EXPECT_EQ(world.stored().history.size(), 1U) << "one install entry, no removal";
        EXPECT_FALSE(journal_left());
    }
}

} // namespace
} // namespace zuv::installer

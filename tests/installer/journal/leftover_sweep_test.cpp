// The sweep of the program's own leftovers: only its own names, only in the folders where it
// works, only entries older than the process, never a link; and, through the settler, once
// per process and only once no journal is pending.

#include <chrono>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "installer/journal/journal_world.hpp"
#include "installer/journal/leftover_sweep.hpp"
#include "installer/journal/pending_change_settler.hpp"

namespace zuv::installer {
namespace {

using test::JournalWorld;
namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::system_clock;

// Each test plants entries with chosen ages in a JournalWorld, sweeps, and looks at what is left.
// old_file() and old_folder() date an entry two hours back, which puts it before the process start
// that the tests pass as the present moment.
class LeftoverSweep : public ::testing::Test {
protected:
    // An entry last changed `age` before now (negative: after now).
    static void age(const fs::path& path, hours by) {
        // The time is subtracted, so hours(2) dates the entry two hours back and hours(-1) one
        // hour ahead.
        fs::last_write_time(path, fs::file_time_type::clock::now() - by);
    }
    static void old_file(const fs::path& path) {
        JournalWorld::write_file(path, "left");
        age(path, hours(2));
    }
    static void old_folder(const fs::path& path) {
        JournalWorld::write_file(path / "SKILL.md", "left");
        // The age is set after the write, because creating SKILL.md inside would renew the
        // folder's own time. The file itself keeps its fresh time, so the folder's time alone has
        // to make it old.
        age(path, hours(2));
    }

    // Every entry below the home and the data folder, as relative paths.
    std::set<std::string> entries() const {
        std::set<std::string> found;
        for (const fs::path& folder : {world.home(), world.data()}) {
            // The iterator does not follow links to folders, so a link appears as one entry and
            // its target's files are not listed a second time under it.
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                found.insert(entry.path().lexically_relative(world.root()).string());
            }
        }
        return found;
    }

    void sweep() const { sweep_leftovers(world.home(), world.data(), system_clock::now()); }

    JournalWorld world;
};

// Ten leftovers are planted first, then entries that each miss one condition: the name, the kind,
// the folder, the age, or not being a link. The whole tree is compared afterwards, so an extra
// removal fails the test as surely as a missed one.
TEST_F(LeftoverSweep, RemovesTheProgramsOwnOldEntriesWhereItWorksAndNothingElse) {
    const fs::path claude = world.skills();
    old_folder(claude / ".zuv-stage-Ab12Cd");
    old_folder(claude / ".zuv-remove-0f3c");
    old_file(claude / ".zuv-tmp-AAAAAA");
    old_file(claude / ".zuv-probe-x");
    old_folder(world.home() / ".codex" / "skills" / ".zuv-stage-second");
    old_folder(world.home() / ".agents" / "skills" / ".zuv-remove-shared");
    old_file(world.home() / ".zuv-tmp-claude-config"); // beside ~/.claude.json
    old_file(world.home() / ".cursor" / ".zuv-probe-y");
    old_file(world.data() / ".zuv-tmp-state");
    old_file(world.data() / "backups" / ".zuv-tmp-backup");
    fs::create_directories(world.data() / "backups");

    // Kept: the user's entries, our names of the wrong kind or in other folders, new ones.
    old_folder(claude / "skill");
    // The stage prefix belongs to folders and the tmp prefix to files; this file and the folder
    // below have them the wrong way round.
    old_file(claude / ".zuv-stage-file");
    old_folder(claude / ".zuv-tmp-folder");
    old_folder(world.home() / ".zuv-stage-in-home");
    old_file(world.data() / ".zuv-probe-data");
    old_file(world.data() / "live-items" / ".zuv-tmp-deeper");
    old_file(claude / "skill" / ".zuv-tmp-inside-a-skill");
    JournalWorld::write_file(claude / ".zuv-stage-new" / "SKILL.md", "current");
    // The time has to lie ahead: sweep() takes the present as the process start, so a folder made
    // a moment ago would still count as older.
    age(claude / ".zuv-stage-new", hours(-1));
    // A link of our name is neither followed nor removed.
    old_folder(world.home() / "outside");
    // Both links are created before sweep() reads the clock, so their age does not protect them;
    // being links does.
    fs::create_directory_symlink(world.home() / "outside", claude / ".zuv-stage-link");
    fs::create_symlink(world.home() / "outside" / "SKILL.md", claude / ".zuv-tmp-link");

    sweep();
    // The folders that held leftovers, such as home/.codex/skills and data/backups, stay even when
    // the sweep empties them.
    EXPECT_EQ(entries(), (std::set<std::string>{"home/.claude",
                                                "home/.claude/skills",
                                                "home/.claude/skills/skill",
                                                "home/.claude/skills/skill/SKILL.md",
                                                "home/.claude/skills/skill/.zuv-tmp-inside-a-skill",
                                                "home/.claude/skills/.zuv-stage-file",
                                                "home/.claude/skills/.zuv-tmp-folder",
                                                "home/.claude/skills/.zuv-tmp-folder/SKILL.md",
                                                "home/.claude/skills/.zuv-stage-new",
                                                "home/.claude/skills/.zuv-stage-new/SKILL.md",
                                                "home/.claude/skills/.zuv-stage-link",
                                                "home/.claude/skills/.zuv-tmp-link",
                                                "home/.codex",
                                                "home/.codex/skills",
                                                "home/.agents",
                                                "home/.agents/skills",
                                                "home/.cursor",
                                                "home/.zuv-stage-in-home",
                                                "home/.zuv-stage-in-home/SKILL.md",
                                                "home/outside",
                                                "home/outside/SKILL.md",
                                                "data/backups",
                                                "data/.zuv-probe-data",
                                                "data/live-items",
                                                "data/live-items/.zuv-tmp-deeper"}));
}

TEST_F(LeftoverSweep, ASkillsFolderReachedThroughALinkIsPassedOver) {
    // The entry has a matching name, kind and age, so the link in the path to it is the one reason
    // left for keeping it.
    old_folder(world.home() / "real-skills" / ".zuv-stage-Ab12Cd");
    fs::create_directories(world.home() / ".claude");
    fs::create_directory_symlink(world.home() / "real-skills", world.skills());
    sweep();
    EXPECT_TRUE(fs::exists(world.home() / "real-skills" / ".zuv-stage-Ab12Cd" / "SKILL.md"));
}

TEST_F(LeftoverSweep, TheSettlerSweepsOnceAndOnlyWhenNoJournalIsLeft) {
    PendingChangeSettler settler(system_clock::now());
    old_folder(world.skills() / ".zuv-stage-first");
    // Text that does not parse as a journal makes settle() fail, and the leftover must survive
    // that call.
    JournalWorld::write_file(world.journal(), "not a journal");
    storage::Workspace workspace = world.load();
    EXPECT_FALSE(settler.settle(workspace).has_value());
    EXPECT_TRUE(fs::exists(world.skills() / ".zuv-stage-first"));

    fs::remove(world.journal());
    // The failed call did not use up the single sweep: the same settler sweeps now that the
    // journal is gone.
    ASSERT_TRUE(settler.settle(workspace).has_value());
    EXPECT_FALSE(fs::exists(world.skills() / ".zuv-stage-first"));

    // This leftover is as old as the first and no journal is pending, so it stays only because
    // this settler has already swept.
    old_folder(world.skills() / ".zuv-stage-second");
    ASSERT_TRUE(settler.settle(workspace).has_value());
    EXPECT_TRUE(fs::exists(world.skills() / ".zuv-stage-second"));
}

} // namespace
} // namespace zuv::installer

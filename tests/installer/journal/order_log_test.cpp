// The order of the durable steps of an agent change: the journal on disk and the data folder
// flushed before the first rename in an agent's folder, both parents of every folder rename
// flushed right after it, state.json on disk before the journal goes, the journal unlinked
// last.

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/journal/journal_operations.hpp"
#include "platform/durable_log.hpp"

namespace zuv::installer {
namespace {

using platform::DurableEvent;
using platform::DurableStep;
using test::AgentChange;
using test::JournalWorld;
namespace fs = std::filesystem;

// A step as "rename A -> B" with paths below the world's root and temporary names as
// ".zuv-tmp-*".
std::string step_text(const JournalWorld& world, const DurableEvent& event) {
    // Names of temporary files end in six characters that differ from run to run. Replacing that
    // ending with a star lets the expected steps be plain text. Being static, the pattern is built
    // once, at the first call.
    static const std::regex temporary(R"(\.zuv-tmp-[A-Za-z0-9]{6})");
    const auto relative = [&](const fs::path& path) {
        // The relative path is worked out from the text alone, without asking the file system.
        // That matters because the steps are described after the run, when a temporary file has
        // already been renamed and an unlinked file is gone.
        return std::regex_replace(path.lexically_relative(world.root()).string(), temporary,
                                  ".zuv-tmp-*");
    };
    // Indexed by the numeric value of DurableStep, so the words must stand in the order in which
    // the enum declares its steps.
    static constexpr const char* names[] = {"write", "fsync", "rename", "unlink"};
    std::string text =
        std::string(names[static_cast<int>(event.step)]) + " " + relative(event.path);
    // A rename is the one step described with a second path. For the others the text ends after
    // event.path.
    if (event.step == DurableStep::rename) {
        text += " -> " + relative(event.to);
    }
    return text;
}

// Runs one change and returns its durable steps as text. Preparing the world and loading the
// workspace come before the log is started, so whatever they write stays out of the comparison.
// The log is taken before anything else is done with the result.
std::vector<std::string> logged_steps(const AgentChange& change, const JournalWorld& world) {
    change.prepare(world);
    storage::Workspace workspace = world.load();
    platform::start_durable_log();
    const auto done = change.run(world, workspace);
    const std::vector<DurableEvent> log = platform::take_durable_log();
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one. The error is read only when the check fails, since the streamed part is
    // not evaluated otherwise.
    EXPECT_TRUE(done.has_value()) << done.error();
    std::vector<std::string> steps;
    for (const DurableEvent& event : log) {
        steps.push_back(step_text(world, event));
    }
    return steps;
}

// The journal's write, as write_file_atomic makes it, then the data folder flushed again.
const std::vector<std::string> journal_written = {
    "write data/.zuv-tmp-*",
    "fsync data/.zuv-tmp-*",
    "rename data/.zuv-tmp-* -> data/pending-agent-change.json",
    "fsync data",
    "fsync data",
};

// The commit's save of state.json, then the data folder flushed again.
const std::vector<std::string> store_saved = {
    "write data/.zuv-tmp-*",
    "fsync data/.zuv-tmp-*",
    "rename data/.zuv-tmp-* -> data/state.json",
    "fsync data",
    "fsync data",
};

// Puts the groups one after another in the order given, so an expected log reads as journal, agent
// files, store, journal unlink.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Compares the text of the names, not their pointers, since one side is a std::string. An unknown
// name throws, so a misspelt or renamed change fails its test with that name in the message.
const AgentChange& change_named(const std::string& name) {
    for (const AgentChange& change : test::agent_changes()) {
        if (name == change.name) {
            return change;
        }
    }
    throw std::logic_error("no agent change " + name);
}

// Thirteen steps in all: five for the journal, two for the move, five for the store and one
// unlink. The staging name is spelled out because step_text replaces temporary file names and
// leaves staging names alone. Source and destination share one parent, so a single flush of the
// skills folder covers both sides of the rename.
TEST(OrderLog, ASkillInstallMovesTheStagedFolderOnlyOnceTheJournalIsOnDisk) {
    JournalWorld world;
    EXPECT_EQ(logged_steps(change_named("SkillInstall"), world),
              joined({journal_written,
                      {"rename home/.claude/skills/.zuv-stage-Ab12Cd -> home/.claude/skills/skill",
                       "fsync home/.claude/skills"},
                      store_saved,
                      {"unlink data/pending-agent-change.json"}}));
}

// Here the staging itself is part of the logged run, so the log starts with the new files. They
// are flushed first, then the folders from the inside out: ref, the staging folder, the skills
// folder. A journal on disk therefore names a staging folder whose content is already there.
TEST(OrderLog, StagingFlushesTheStagedFilesBeforeTheJournalIsWritten) {
    JournalWorld world;
    static const std::regex staging(R"(\.zuv-stage-[A-Za-z0-9]{6})");
    std::vector<std::string> steps;
    // The staging folder gets a new name in this change, so its ending is replaced in the same way
    // as that of temporary files.
    for (const std::string& step : logged_steps(change_named("SkillStaging"), world)) {
        steps.push_back(std::regex_replace(step, staging, ".zuv-stage-*"));
    }
    // The files are flushed together, in whatever order they finish.
    ASSERT_GE(steps.size(), 4U);
    // Steps 0 and 1 are the writes, and 2 and 3 are the flushes of the two files, the part without
    // a fixed order. Sorting puts SKILL.md before ref/a.txt, as capital letters sort before small
    // ones, which is the order in the expected list.
    std::sort(steps.begin() + 2, steps.begin() + 4);
    EXPECT_EQ(steps,
              joined({{"write home/.claude/skills/.zuv-stage-*/SKILL.md",
                       "write home/.claude/skills/.zuv-stage-*/ref/a.txt",
                       "fsync home/.claude/skills/.zuv-stage-*/SKILL.md",
                       "fsync home/.claude/skills/.zuv-stage-*/ref/a.txt",
                       "fsync home/.claude/skills/.zuv-stage-*/ref",
                       "fsync home/.claude/skills/.zuv-stage-*", "fsync home/.claude/skills"},
                      journal_written,
                      {"rename home/.claude/skills/.zuv-stage-* -> home/.claude/skills/skill",
                       "fsync home/.claude/skills"},
                      store_saved,
                      {"unlink data/pending-agent-change.json"}}));
}

// The move crosses from the skills folder to data/disabled, so two folders change and each needs
// its own flush. The parent that receives the folder is flushed before the one that loses it, and
// both before state.json is written.
TEST(OrderLog, ADisableFlushesBothParentsOfTheMove) {
    JournalWorld world;
    EXPECT_EQ(logged_steps(change_named("SkillDisable"), world),
              joined({journal_written,
                      {"rename home/.claude/skills/skill -> data/disabled/" +
                           std::string(test::record_id),
                       "fsync data/disabled", "fsync home/.claude/skills"},
                      store_saved,
                      {"unlink data/pending-agent-change.json"}}));
}

// The new configuration is written to a temporary file in the folder of its target and renamed
// over it. Home is flushed twice in a row, like the data folder in the journal and store groups,
// and the exact comparison holds the code to both.
TEST(OrderLog, AConfigWriteIsFlushedBeforeTheCommit) {
    JournalWorld world;
    EXPECT_EQ(logged_steps(change_named("ConfigWrite"), world),
              joined({journal_written,
                      {"write home/.zuv-tmp-*", "fsync home/.zuv-tmp-*",
                       "rename home/.zuv-tmp-* -> home/.claude.json", "fsync home", "fsync home"},
                      store_saved,
                      {"unlink data/pending-agent-change.json"}}));
}

// The removal first renames the folder aside, and its files are unlinked only after state.json has
// been saved. Until that point the whole skill still exists under its .zuv-remove- name, so the
// move can still be told from the files.
TEST(OrderLog, ARemovalDeletesTheMovedFolderAfterTheCommitAndTheJournalLast) {
    JournalWorld world;
    const std::vector<std::string> steps = logged_steps(change_named("SkillRemoval"), world);
    ASSERT_GE(steps.size(), journal_written.size() + 2);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 5), journal_written);
    // The name set aside ends in 36 hexadecimal digits and dashes, new for each removal, so a
    // pattern takes the place of a fixed text. The whole step has to match, not just a part of it.
    EXPECT_TRUE(std::regex_match(
        steps[5], std::regex(R"(rename home/\.claude/skills/skill -> home/\.claude/skills/)"
                             R"(\.zuv-remove-[0-9a-f-]{36})")))
        << steps[5];
    EXPECT_EQ(steps[6], "fsync home/.claude/skills");
    EXPECT_EQ(std::vector<std::string>(steps.begin() + 7, steps.begin() + 12), store_saved);
    // Then the moved folder's entries, deepest first, and the journal.
    for (std::size_t i = 12; i + 1 < steps.size(); ++i) {
        // With 17 steps the loop covers indexes 12 to 15 and leaves index 16, the journal, to the
        // last check. Only the beginning of each path is compared, so the order among the four
        // entries is not checked here.
        EXPECT_TRUE(steps[i].starts_with("unlink home/.claude/skills/.zuv-remove-")) << steps[i];
    }
    EXPECT_EQ(steps.size(), 12U + 4U + 1U); // SKILL.md, ref/a.txt, ref, the folder; the journal
    EXPECT_EQ(steps.back(), "unlink data/pending-agent-change.json");
}

// The repairs are not compared step by step. What counts is where state.json is replaced, and that
// shows only in the rename: the write and flush before it name a temporary file in the data
// folder, just as those of the journal do.
TEST(OrderLog, ARepairWritesStateJsonOnlyInTheCommitOfItsReinstall) {
    const std::string journal_renamed = "rename data/.zuv-tmp-* -> data/pending-agent-change.json";
    const std::string store_renamed = "rename data/.zuv-tmp-* -> data/state.json";
    for (const char* name : {"SkillRepair", "McpRepair"}) {
        SCOPED_TRACE(name);
        JournalWorld world;
        const std::vector<std::string> steps = logged_steps(change_named(name), world);
        const auto journal = std::find(steps.begin(), steps.end(), journal_renamed);
        ASSERT_NE(journal, steps.end());
        // The journal's rename splits the log in two. No replacement of state.json may come before
        // it, and exactly one must follow, so a repair that saved the store once for dropping the
        // old record and again for the new one would fail.
        EXPECT_EQ(std::count(steps.begin(), journal, store_renamed), 0)
            << "state.json changed before the journal was on disk";
        EXPECT_EQ(std::count(journal, steps.end(), store_renamed), 1);
    }
}

} // namespace
} // namespace zuv::installer

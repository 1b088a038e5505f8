// The ingest pass over a real inbox on a fixed clock: what it reads and when, the counters,
// the report id key, the collection switches, the archive, the files it leaves alone, and the
// measurement events it hands on while sharing is on.

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "reports/inbox_part.hpp"
#include "reports/inbox_world.hpp"
#include "reports/measurement/state.hpp"
#include "reports/report_settings.hpp"
#include "support/file_text.hpp"

namespace zuv::reports::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An absent folder gives an empty set rather than an exception, so a test may list the private
// folder or the archive before a pass has made it. Subfolders, links and other entries are named
// too, and the set makes the result independent of listing order.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// The modification time of each file of the private folder, to the nanosecond.
std::map<std::string, std::int64_t> private_times(const fs::path& folder) {
    std::map<std::string, std::int64_t> times;
    for (const std::string& name : names_in(folder)) {
        struct stat info {};
        // EXPECT lets the loop go on after a failed stat. The braces have zeroed info by then, so
        // the name still gets an entry, with the time 0.
        EXPECT_EQ(::stat((folder / name).c_str(), &info), 0);
        // Seconds alone would hide a rewrite within the same second. A file changed at 2 s and 5
        // ns gives 2'000'000'005, so two such writes compare as different.
        times[name] = info.st_mtim.tv_sec * 1'000'000'000 + info.st_mtim.tv_nsec;
    }
    return times;
}

class Ingest : public InboxWorld {};

// The private folder must still be missing after each case: a pass with nothing to read may not
// even make its key. The entries that must be skipped hold valid lines where they can, so reading
// one would show up in the counters.
TEST_F(Ingest, AnInboxWithoutInboxFilesCountsNothingAndCreatesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. One that
        // captured a variable would not convert to it.
        void (*prepare)(const fs::path& inbox);
    };
    const Case cases[] = {
        {"no inbox folder", [](const fs::path&) {}},
        {"an empty inbox", [](const fs::path& inbox) { fs::create_directories(inbox); }},
        {"only other entries",
         [](const fs::path& inbox) {
             testing::write_file(inbox / "notes.txt", report_line());
             testing::write_file(inbox / "codex.JSONL", report_line());
             fs::create_directories(inbox / "folder.jsonl");
             testing::write_file(inbox / ".." / "outside.jsonl", report_line());
             // The link has an accepted name and leads to a file with a valid line, so the name
             // test alone does not keep it out.
             fs::create_symlink(inbox / ".." / "outside.jsonl", inbox / "linked.jsonl");
             // Opening a fifo for reading normally blocks until a writer comes, so a pass that
             // opened this one in the plain way would hang the test. A failed ASSERT here leaves
             // the lambda, not the test.
             ASSERT_EQ(::mkfifo((inbox / "x.jsonl").c_str(), 0600), 0);
         }},
        {"an inbox that is a file",
         [](const fs::path& inbox) { testing::write_file(inbox, report_line()); }},
    };
    for (const Case& c : cases) {
        // remove_all accepts a missing path and removes links without following them, so it clears
        // whatever kind of entry the case before left, the regular file in place of the inbox
        // included.
        fs::remove_all(state.inboxRoot);
        fs::create_directories(state.inboxRoot);
        c.prepare(inbox());
        EXPECT_EQ(counted(), IngestStats{}) << c.name;
        EXPECT_FALSE(fs::exists(state.privateDir)) << c.name;
    }
}

TEST_F(Ingest, AddsEachNewLineAsAPendingEntryOrALocalOneForOtherAgents) {
    append("codex-20261119.jsonl", report_line("codex", {{"model", "gpt-5.1"}}) +
                                       report_line("some agent") +
                                       json{{"outcome", "partial"}}.dump() + "\n");
    // The arguments of stats_of stand for added, duplicate, invalid and ignored lines, in that
    // order. The local entry for the unknown agent counts as added like the pending ones.
    EXPECT_EQ(counted(), stats_of(3, 0, 0, 0));

    const std::vector<Entry> entries = outbox();
    ASSERT_EQ(entries.size(), 3u);
    // The id is derived from the line's exact text, so this must be byte for byte what report_line
    // wrote, without its line feed. The json type sorts its keys, which puts agent before model
    // before outcome in both.
    const std::string first =
        json{{"agent", "codex"}, {"model", "gpt-5.1"}, {"outcome", "completed"}}.dump();
    EXPECT_EQ(entries[0].report.value().at("id"), id_of("codex-20261119.jsonl", first));
    EXPECT_EQ(entries[0].report.value().at("agent"), json({{"name", "codex"}}));
    // The line gives no time of its own, so the report takes the fixed clock of the pass.
    EXPECT_EQ(entries[0].report.value().at("at"), ingest_now);
    EXPECT_EQ(entries[0].status, EntryStatus::pending);
    EXPECT_EQ(entries[0].attempts, 0u);
    EXPECT_EQ(entries[0].receivedAt, static_cast<std::uint64_t>(ingest_now));
    EXPECT_FALSE(entries[0].nextAttemptAt || entries[0].sentAt || entries[0].error);
    // An agent the program does not know is "other", kept on this computer only.
    EXPECT_EQ(entries[1].report.value().at("agent"), json({{"name", "other"}}));
    EXPECT_EQ(entries[1].status, EntryStatus::local);
    // A line without an agent takes the file's.
    EXPECT_EQ(entries[2].report.value().at("agent"), json({{"name", "codex"}}));
    EXPECT_EQ(entries[2].status, EntryStatus::pending);

    const InboxState inbox = load_inbox_state(state);
    // Positions are kept under the bare file name, not the path. One equal to the file's size
    // means that the last line feed was consumed too.
    EXPECT_EQ(inbox.offsets, (std::map<std::string, std::uint64_t>{
                                 {"codex-20261119.jsonl", inbox_size("codex-20261119.jsonl")}}));
    EXPECT_EQ(inbox.lastIngest, stats_of(3, 0, 0, 0));
    EXPECT_EQ(inbox.invalid, 0u);
}

TEST_F(Ingest, CountsEachKindOfLineAndNeverReadsAConsumedLineAgain) {
    const std::string line = report_line();
    // This line sits exactly on the size limit. With one more byte, as appended below, it must be
    // refused.
    const std::string exact = [] {
        // 65,536 bytes once prepared: the padding fills what the members leave.
        json padded = {{"agent", "codex"}, {"outcome", "failed"}, {"note", ""}};
        // With an empty note the object takes 46 bytes, which leaves 65'490 for the padding. The
        // letter n needs no escape, so each one adds a single byte to the dump.
        const std::size_t rest = 65'536 - padded.dump().size();
        padded["note"] = std::string(rest, 'n');
        return padded.dump();
    }();
    // The first line and the exact one are added, and the repeated line is the duplicate. The
    // empty line and the one of spaces count nowhere. The six invalid ones are the line one byte
    // too long, the text that is no JSON, the array, the two unknown outcomes and the object
    // without an outcome.
    append("codex-1.jsonl", line + line + "\n   \n" + exact + "\n" + exact + "x\n" + "not json\n" +
                                "[1,2]\n" + report_line("codex", {}, "Completed") +
                                report_line("codex", {}, "done") + "{\"agent\":\"codex\"}\n");
    EXPECT_EQ(counted(), stats_of(2, 1, 6, 0));
    EXPECT_EQ(outbox().size(), 2u);
    // Invalid and duplicate lines move the position as well. If they did not, the next pass would
    // count them again.
    EXPECT_EQ(offsets().at("codex-1.jsonl"), inbox_size("codex-1.jsonl"));

    // The same text in another file is another report; the consumed file gives nothing.
    append("codex-2.jsonl", line);
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    EXPECT_EQ(outbox().size(), 3u);
    // The running total of invalid lines keeps growing; lastIngest is the last pass's.
    append("codex-2.jsonl", "{\n");
    EXPECT_EQ(counted(), stats_of(0, 0, 1, 0));
    const InboxState inbox = load_inbox_state(state);
    // Six invalid lines from the first pass and one from the third make 7, while the pass between
    // them added none.
    EXPECT_EQ(inbox.invalid, 7u);
    EXPECT_EQ(inbox.lastIngest, stats_of(0, 0, 1, 0));
}

TEST_F(Ingest, ALineWithAByteOrderMarkAndACarriageReturnIsTheSameReport) {
    const std::string plain = json{{"agent", "codex"}, {"outcome", "completed"}}.dump();
    // The marks, the spaces and the carriage return are dropped before the id is derived. Both
    // lines then have the same text in the same file, so the second is a duplicate of the first.
    append("codex-1.jsonl", "\xEF\xBB\xBF\xEF\xBB\xBF " + plain + " \r\n" + plain + "\n");
    EXPECT_EQ(counted(), stats_of(1, 1, 0, 0));
    EXPECT_EQ(outbox().at(0).report.value().at("id"), id_of("codex-1.jsonl", plain));
}

TEST_F(Ingest, AHalfWrittenLineWaitsForItsLineFeed) {
    const std::string second = report_line("claude");
    // The file now ends ten bytes into the second line. Consuming those bytes would lose the
    // report, since neither half is valid JSON by itself.
    append("codex-1.jsonl", report_line() + second.substr(0, 10));
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    // The position stops right after the first line feed, so the next read starts at the beginning
    // of the unfinished line and not in its middle.
    EXPECT_EQ(offsets().at("codex-1.jsonl"), report_line().size());

    // Until the line is ended, each pass stores the same position and writes nothing.
    const auto before = private_times(state.privateDir);
    EXPECT_EQ(counted(), IngestStats{});
    // The map is keyed by name, so this also fails when a pass adds or removes a file, not just
    // when it rewrites one.
    EXPECT_EQ(private_times(state.privateDir), before);

    append("codex-1.jsonl", second.substr(10));
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    // The agent's name can be read only if both halves were joined into one line.
    EXPECT_EQ(outbox().at(1).report.value().at("agent"), json({{"name", "claude"}}));
    EXPECT_EQ(offsets().at("codex-1.jsonl"), inbox_size("codex-1.jsonl"));
}

// A last line without a line feed may still be in the middle of being written, so the age of the
// file decides whether it counts as finished. The third argument of append sets that age against
// the fixed clock.
TEST_F(Ingest, AnUnendedLastLineIsTakenOnlyOnceTheFileIsQuiet) {
    const std::string line = json{{"outcome", "completed"}}.dump(); // no line feed
    struct Case {
        const char* name;
        std::int64_t age_ms;
        bool taken;
    };
    // Nine minutes is too young and ten is enough, so the limit itself counts as quiet. A
    // modification time in the future gives a negative age, which must not pass as old.
    const Case cases[] = {
        {"just written", minute_ms, false},
        {"nine minutes old", 9 * minute_ms, false},
        {"modified in the future", -60 * minute_ms, false},
        {"ten minutes old", 10 * minute_ms, true},
    };
    for (const Case& c : cases) {
        // Appending nothing makes sure that the file exists, because resize_file throws on a
        // missing one and the first case starts without it.
        append("codex-1.jsonl", "");
        fs::resize_file(inbox() / "codex-1.jsonl", 0);
        // The stored position and the outbox go too. Otherwise a line taken in one case would be
        // skipped or counted as a duplicate in the next.
        fs::remove_all(state.privateDir);
        append("codex-1.jsonl", line, c.age_ms);
        EXPECT_EQ(counted().added, c.taken ? 1u : 0u) << c.name;
        EXPECT_EQ(outbox().size(), c.taken ? 1u : 0u) << c.name;
        const auto stored = offsets();
        // A file of which nothing was consumed may have no stored position at all, so a missing
        // one is read as 0.
        EXPECT_EQ(stored.contains("codex-1.jsonl") ? stored.at("codex-1.jsonl") : 0,
                  c.taken ? line.size() : 0)
            << c.name;
    }
}

TEST_F(Ingest, AConsumedInboxIsQuietAndWritesNoFile) {
    append("codex-1.jsonl", report_line() + report_line("claude"));
    append("claude-1.jsonl", report_line("claude"));
    ASSERT_EQ(counted(), stats_of(3, 0, 0, 0));
    const auto before = private_times(state.privateDir);
    const std::string outbox_bytes = read("outbox.jsonl");
    const std::string inbox_bytes = read("inbox.json");

    EXPECT_EQ(counted(), IngestStats{});
    EXPECT_EQ(counted(), IngestStats{});
    // The times catch a file rewritten with the same bytes, which the two comparisons of contents
    // below would let through.
    EXPECT_EQ(private_times(state.privateDir), before);
    EXPECT_EQ(read("outbox.jsonl"), outbox_bytes);
    EXPECT_EQ(read("inbox.json"), inbox_bytes);
}

TEST_F(Ingest, AFileShorterThanItsPositionIsReadFromItsStart) {
    // Two lines are consumed, so the stored position lies beyond the end of the one-line file that
    // takes this file's place below. That is how the pass can tell that the old position no longer
    // fits.
    append("codex-1.jsonl",
           report_line("codex", {{"turns", 1}}) + report_line("codex", {{"turns", 2}}));
    ASSERT_EQ(counted().added, 2u);
    fs::remove(inbox() / "codex-1.jsonl");
    // A new value of turns gives the line a new id. Had an earlier line been repeated, reading
    // from the start would give a duplicate and not an added report.
    append("codex-1.jsonl", report_line("codex", {{"turns", 3}}));
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    EXPECT_EQ(outbox().at(2).report.value().at("turns"), 3);
    EXPECT_EQ(offsets().at("codex-1.jsonl"), inbox_size("codex-1.jsonl"));
}

TEST_F(Ingest, ABacklogOfTwentyMebibytesIsTakenInThreePasses) {
    std::string backlog;
    int lines = 0;
    // The loop stops once the size reaches 20'971'520 bytes, so the backlog is slightly larger
    // than that. With a cap of 8 MiB a pass this takes two nearly full reads and a shorter third
    // one.
    while (backlog.size() < 20 * 1024 * 1024) {
        // The running number makes each line a report of its own; without it all but the first
        // would be duplicates. The note just adds bulk.
        backlog += report_line("codex", {{"turns", lines}, {"note", std::string(4000, 'n')}});
        ++lines;
    }
    append("codex-1.jsonl", backlog);
    std::uint64_t added = 0;
    std::vector<std::uint64_t> positions;
    for (int pass_number = 0; pass_number < 3; ++pass_number) {
        const IngestStats stats = counted();
        // A line cut in two at the cap would be counted as invalid, so zeros here show that each
        // pass ended on a whole line.
        EXPECT_EQ(stats.duplicate + stats.invalid + stats.ignored, 0u);
        added += stats.added;
        positions.push_back(offsets().at("codex-1.jsonl"));
    }
    EXPECT_LT(positions[0], positions[1]);
    // The position may fall short of the cap, because the line that crosses it is left whole for
    // the next pass.
    EXPECT_LE(positions[0], inbox_read_cap);
    EXPECT_LT(positions[1], positions[2]);
    EXPECT_EQ(positions[2], backlog.size());
    EXPECT_EQ(added, static_cast<std::uint64_t>(lines));
    EXPECT_EQ(outbox().size(), static_cast<std::size_t>(lines));
}

TEST_F(Ingest, ALineLongerThanOneReadMovesTheFileOn) {
    // Nine MiB without a line feed, then a report: the first pass consumes the first 8 MiB as
    // one invalid line, the next the rest of it (invalid again) and the report.
    append("codex-1.jsonl", std::string(9 * 1024 * 1024, 'x') + "\n" + report_line(), 3 * day_ms);
    EXPECT_EQ(counted(), stats_of(0, 0, 1, 0));
    // No line feed was found in a full read, so the position moves by the whole cap. Waiting for
    // the end of the line would leave the file stuck at 0 for good.
    EXPECT_EQ(offsets().at("codex-1.jsonl"), inbox_read_cap);
    EXPECT_EQ(counted(), stats_of(1, 0, 1, 0));
    EXPECT_EQ(outbox().size(), 1u);
    // Fully read and three days old: archived by this same pass.
    EXPECT_FALSE(fs::exists(inbox() / "codex-1.jsonl"));
    EXPECT_TRUE(fs::exists(processed() / "codex-1.jsonl"));
    // The position goes with the archived file, so a later file of the same name does not inherit
    // it.
    EXPECT_FALSE(offsets().contains("codex-1.jsonl"));
}

TEST_F(Ingest, TheCollectionSwitchesIgnoreLinesForGood) {
    append("codex-1.jsonl", report_line());
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0)); // collection unset counts as on

    ASSERT_TRUE(save_report_settings(
        state, ReportSettings{.upload = false, .collect = false, .off_agents = {}}));
    append("codex-1.jsonl", report_line("claude") + "not json\n");
    // Text that is no report still counts as invalid while collection is off; the readable line is
    // the ignored one. Both are consumed, which is why the next pass finds nothing.
    EXPECT_EQ(counted(), stats_of(0, 0, 1, 1));
    // Switched on again, the ignored line is not brought back.
    ASSERT_TRUE(save_report_settings(
        state, ReportSettings{
                   .upload = false, .collect = true, .off_agents = {"Claude", "other", "omp"}}));
    EXPECT_EQ(counted(), IngestStats{});
    // "Claude" switches off "claude" (named "Claude Code" in the line), "omp" its report id
    // "pi"; "other" is no agent id and switches nothing off.
    append("codex-1.jsonl", report_line("Claude Code") + report_line("pi") +
                                report_line("unknown agent") +
                                report_line("codex", {{"turns", 1}}));
    // Two of the four lines are ignored, the ones of claude and pi. The unknown agent's line is
    // added in spite of the \"other\" in the list.
    EXPECT_EQ(counted(), stats_of(2, 0, 0, 2));
    const std::vector<Entry> entries = outbox();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].report.value().at("agent").at("name"), "other");
    EXPECT_EQ(entries[2].report.value().at("turns"), 1);
}

TEST_F(Ingest, TheReportIdKeyIsMadeOnceAndAStoredOneIsKept) {
    append("codex-1.jsonl", report_line());
    ASSERT_EQ(counted().added, 1u);
    EXPECT_EQ(read("report-ids.key"), counted_key);
    EXPECT_EQ(mode_of(file("report-ids.key")), 0600u);
    // The key has 64 hexadecimal digits, the length of two UUIDs without their dashes, and making
    // it takes two of them.
    EXPECT_EQ(uuids_made, 2);

    // A valid stored key is used as its trimmed text, case kept; a damaged one is replaced.
    const std::string upper(64, 'A');
    struct Case {
        std::string stored;
        std::string used;
    };
    // The damaged keys are too short, hold a letter that is no hexadecimal digit, or are too long.
    // The fifth is 64 bytes long but ends in a two-byte character, so a check of the length alone
    // would accept it. The last starts with a byte that is not valid UTF-8.
    const Case cases[] = {
        {" \n" + upper + "\n", upper},
        {std::string(63, 'a'), counted_key},
        {std::string(63, 'a') + "g", counted_key},
        {std::string(65, 'a'), counted_key},
        {std::string(62, 'a') + "\xC3\xA9", counted_key},
        {"\xFF" + std::string(63, 'a'), counted_key},
    };
    int line_number = 0;
    for (const Case& c : cases) {
        plant("report-ids.key", c.stored);
        // Counting from 0 again makes a replacement key come out as counted_key each time, so one
        // constant serves all the damaged cases.
        uuids_made = 0;
        // Several cases end up with the same key, so equal lines would get equal ids and count as
        // duplicates. The number keeps them apart.
        const std::string line = json{{"outcome", "completed"}, {"turns", ++line_number}}.dump();
        append("codex-1.jsonl", line + "\n");
        ASSERT_EQ(counted().added, 1u) << c.stored;
        EXPECT_EQ(outbox().back().report.value().at("id"),
                  derive_report_id(c.used, "codex-1.jsonl", line))
            << c.stored;
        // A valid key file is not rewritten in its trimmed form: its space and line feeds stay on
        // disk, and the trimming is applied to the text that is used.
        EXPECT_EQ(read("report-ids.key"), c.used == upper ? c.stored : counted_key) << c.stored;
    }
}

TEST_F(Ingest, KeyFileThatCannotBeWrittenStopsThePassBeforeAnyRead) {
    append("codex-1.jsonl", report_line());
    fs::create_directories(file("report-ids.key")); // a folder where the key should be
    const auto failed = pass();
    ASSERT_FALSE(failed.has_value());
    EXPECT_FALSE(failed.error().empty());
    // Neither an outbox nor an inbox state was written, so no position moved and the line is still
    // there for a later pass.
    EXPECT_EQ(names_in(state.privateDir), std::set<std::string>{"report-ids.key"});
}

// The four files cover the outcomes of archiving: a free name, a taken name that gets a time
// stamp, a name whose stamped form is taken as well, and a file still too young to move.
TEST_F(Ingest, ArchivesOldFullyReadFilesWithoutReplacingAnything) {
    append("codex-old.jsonl", report_line("codex", {{"turns", 1}}), 3 * day_ms);
    append("codex-clash.jsonl", report_line("codex", {{"turns", 2}}), 3 * day_ms);
    append("codex-both.jsonl", report_line("codex", {{"turns", 3}}), 3 * day_ms);
    append("codex-young.jsonl", report_line("codex", {{"turns", 4}}), day_ms);
    // The stamp is the clock of the pass in milliseconds, placed before the extension. The fixed
    // clock is what lets the test occupy the stamped name in advance.
    const std::string stamped = "-" + std::to_string(ingest_now) + ".jsonl";
    testing::write_file(processed() / "codex-clash.jsonl", "kept 1");
    testing::write_file(processed() / "codex-both.jsonl", "kept 2");
    testing::write_file(processed() / ("codex-both" + stamped), "kept 3");

    // Reading does not depend on archiving: the file that cannot be moved has its line added like
    // the others.
    EXPECT_EQ(counted(), stats_of(4, 0, 0, 0));
    EXPECT_EQ(names_in(inbox()), (std::set<std::string>{"codex-both.jsonl", "codex-young.jsonl"}));
    EXPECT_EQ(
        names_in(processed()),
        (std::set<std::string>{"codex-old.jsonl", "codex-clash.jsonl", "codex-clash" + stamped,
                               "codex-both.jsonl", "codex-both" + stamped}));
    EXPECT_EQ(testing::read_file(processed() / "codex-clash.jsonl"), "kept 1");
    EXPECT_EQ(testing::read_file(processed() / ("codex-clash" + stamped)),
              report_line("codex", {{"turns", 2}}));
    EXPECT_EQ(testing::read_file(processed() / "codex-both.jsonl"), "kept 2");
    EXPECT_EQ(testing::read_file(processed() / ("codex-both" + stamped)), "kept 3");
    // The file that could not move keeps its position and is tried again; the young one waits.
    EXPECT_EQ(offsets(), (std::map<std::string, std::uint64_t>{
                             {"codex-both.jsonl", inbox_size("codex-both.jsonl")},
                             {"codex-young.jsonl", inbox_size("codex-young.jsonl")}}));

    // With the stamped name free again the next pass moves the file. It adds nothing, since the
    // kept position already stands at the end, so archiving does not wait for new lines.
    fs::remove(processed() / ("codex-both" + stamped));
    EXPECT_EQ(counted(), IngestStats{});
    EXPECT_EQ(names_in(inbox()), std::set<std::string>{"codex-young.jsonl"});
    EXPECT_EQ(testing::read_file(processed() / ("codex-both" + stamped)),
              report_line("codex", {{"turns", 3}}));
    EXPECT_EQ(offsets().size(), 1u);
    // A pass that merely moved a file leaves the counters of the last pass that met lines.
    EXPECT_EQ(load_inbox_state(state).lastIngest, stats_of(4, 0, 0, 0));
    EXPECT_EQ(outbox().size(), 4u);
}

TEST_F(Ingest, AProcessedEntryThatIsNoFolderArchivesNothing) {
    append("codex-old.jsonl", report_line(), 3 * day_ms);
    // A regular file stands where the archive folder belongs, so nothing can be moved into it. The
    // pass must still succeed, and the position it keeps prevents a second reading of the file.
    testing::write_file(processed(), "in the way");
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    EXPECT_TRUE(fs::exists(inbox() / "codex-old.jsonl"));
    EXPECT_EQ(offsets().at("codex-old.jsonl"), inbox_size("codex-old.jsonl"));
}

TEST_F(Ingest, APassThatMetOnlyBlankLinesKeepsTheLastCounters) {
    append("codex-1.jsonl", report_line());
    ASSERT_EQ(counted(), stats_of(1, 0, 0, 0));
    append("codex-1.jsonl", "\n  \n\r\n");
    EXPECT_EQ(counted(), IngestStats{});
    const InboxState inbox = load_inbox_state(state);
    // The blank lines are consumed although they change no counter, so the position has to be
    // saved even when the counters are all zero.
    EXPECT_EQ(inbox.offsets.at("codex-1.jsonl"), inbox_size("codex-1.jsonl"));
    EXPECT_EQ(inbox.lastIngest, stats_of(1, 0, 0, 0));
}

TEST_F(Ingest, LinksAndFifosInTheInboxAreSkippedWithoutWaiting) {
    testing::write_file(state.inboxRoot / "elsewhere.jsonl", report_line("claude"));
    append("codex-1.jsonl", report_line());
    fs::create_symlink(state.inboxRoot / "elsewhere.jsonl", inbox() / "claude-1.jsonl");
    ASSERT_EQ(::mkfifo((inbox() / "x.jsonl").c_str(), 0600), 0);

    // Following the link would give a second report, and waiting on the fifo would keep this call
    // from returning.
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    EXPECT_EQ(outbox().at(0).report.value().at("agent").at("name"), "codex");
    EXPECT_EQ(offsets(), (std::map<std::string, std::uint64_t>{
                             {"codex-1.jsonl", inbox_size("codex-1.jsonl")}}));
}

TEST_F(Ingest, AnOutboxThatCannotBeReadIsNeverReplaced) {
    // With a valid key in place the pass gets beyond the key step, so the error below comes from
    // the outbox, where a folder stands in place of the file.
    plant("report-ids.key", counted_key);
    fs::create_directories(file("outbox.jsonl"));
    append("codex-1.jsonl", report_line());
    const auto failed = pass();
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), outbox_unreadable_text);
    // No inbox.json was written. Saving the position without the report would lose the line for
    // good.
    EXPECT_EQ(names_in(state.privateDir),
              (std::set<std::string>{"outbox.jsonl", "report-ids.key"}));
    EXPECT_TRUE(fs::is_directory(file("outbox.jsonl")));
}

TEST_F(Ingest, ReportsAddedWhileSharingIsOnQueueTheirEvents) {
    measurement::MeasurementState on;
    on.enabled = true;
    ASSERT_TRUE(measurement::save_measurement_state(state, on));
    append("codex-1.jsonl",
           report_line("codex", json::parse(R"({"at":1765000000,"skills":["pdf","pdf"],
                                                 "installed_skills":["docs"],
                                                 "skill_errors":[{"name":"pdf"}]})")) +
               report_line("unknown agent"));
    EXPECT_EQ(counted(), stats_of(2, 0, 0, 0));

    // Without a catalogue index only keys the measurement already saw count: none yet, so the
    // codex report gives its task-end event alone and the other agent's report none.
    const measurement::MeasurementState after = measurement::load_measurement_state(state);
    ASSERT_EQ(after.queue.size(), 1u);
    EXPECT_EQ(after.queue[0].at("type"), "task_end");
    EXPECT_EQ(after.queue[0].at("id"), outbox().at(0).report.value().at("id"));
    // The line gives seconds and the event carries milliseconds, so 1765000000 becomes
    // 1'765'000'000'000.
    EXPECT_EQ(after.queue[0].at("at"), 1'765'000'000'000);

    // With "k:pdf" and "k:docs" seen, the lists of the next report are keyed against them.
    measurement::MeasurementState seen = after;
    seen.seen["k:pdf"] = {.agent = "claude", .via = "elle"};
    seen.seen["k:docs"] = {.agent = "claude", .via = "uygulama"};
    ASSERT_TRUE(measurement::save_measurement_state(state, seen));
    append("codex-1.jsonl", report_line("codex", json::parse(R"({"at":1765000001,"skills":["pdf"],
                                                 "installed_skills":["docs","docs"],
                                                 "skill_errors":["pdf"]})")));
    EXPECT_EQ(counted(), stats_of(1, 0, 0, 0));
    const measurement::MeasurementState last = measurement::load_measurement_state(state);
    std::vector<std::string> types;
    for (const json& event : last.queue) {
        types.push_back(event.at("type"));
    }
    // The first task_end is still queued from the earlier pass; the other four come from the new
    // report. \"docs\" is listed twice but gives a single install event.
    EXPECT_EQ(types, (std::vector<std::string>{"task_end", "install", "skill_activated", "task_end",
                                               "error"}));
    EXPECT_EQ(last.queue[1].at("skills"),
              json::parse(R"([{"id":"k:docs","installed_via":"otonom"}])"));
    // The install changes the agent and the channel stored for docs. The entry for pdf, which the
    // report used but did not list as installed, stays as it was.
    EXPECT_EQ(last.seen.at("k:docs"), (measurement::InventoryEntry{"codex", "otonom"}));
    EXPECT_EQ(last.seen.at("k:pdf"), (measurement::InventoryEntry{"claude", "elle"}));
}

TEST_F(Ingest, NoMeasurementFileIsWrittenWhileSharingIsOff) {
    append("codex-1.jsonl", report_line("codex", json::parse(R"({"skills":["pdf"]})")));
    EXPECT_EQ(counted().added, 1u);
    // The line names a skill, so there is something to measure, yet a pass with sharing off may
    // not create the state file even to record that.
    EXPECT_FALSE(fs::exists(file("measurement.json")));
}

} // namespace
} // namespace zuv::reports::test

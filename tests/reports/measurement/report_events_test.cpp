// The measurement events of new reports: which events a report makes and in what order, how
// their skill lists are keyed and what `seen` learns, the task-end event's members, reports
// whose events are already queued, and the merge by time after the batch in flight.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "reports/ids.hpp"
#include "reports/line.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/report_events.hpp"
#include "reports/measurement/state.hpp"
#include "reports/reports_folder.hpp"

namespace zuv::reports::measurement {
namespace {

using nlohmann::json;

// The name would give another slug, such as "pdf-tools-skill", so a key "k:pdf-tools" in the
// results can come from nothing but the link.
catalog::Item linked(std::string id, std::string slug) {
    catalog::Item item;
    item.id = std::move(id);
    item.name = slug + " skill";
    item.type = "skill";
    item.source = "https://zuvskills.example/k/" + slug;
    return item;
}

// One report line's worth of input: the report and its two normalised lists.
struct Added {
    // Holds the JSON itself, because the lists handed on by derive() point to the report. Both
    // lists default to an empty array, so a test names just what it needs.
    json report;
    json installed = json::array();
    json errors = json::array();
};

// A test saves a state with start(), derives events and reads the state back with after(). The
// checks therefore see what reached the file, not something held in memory.
class ReportEvents : public test::ReportsFolderTest {
protected:
    void SetUp() override {
        // Three keys are known to the catalogue. Another key in a report counts just when the
        // state's "seen" already holds it.
        context.catalogue_keys =
            std::make_shared<const CatalogueKeyIndex>(build_catalogue_key_index(
                {linked("1", "pdf-tools"), linked("2", "docs-writer"), linked("3", "frontend")},
                "zuvskills.example"));
    }
    void start(MeasurementState measurement) {
        ASSERT_TRUE(save_measurement_state(state, measurement));
    }
    static MeasurementState sharing() {
        MeasurementState on;
        on.enabled = true;
        return on;
    }
    // Passes all the reports in one call, as one batch, so repeats within a batch can be tested
    // too. The lists point into "reports", which has to stay alive until the call returns.
    std::expected<void, std::string> derive(const std::vector<Added>& reports) {
        std::vector<NewReportLists> lists;
        for (const Added& added : reports) {
            lists.push_back(NewReportLists{.report = &added.report,
                                           .installed_skills = added.installed,
                                           .skill_errors = added.errors});
        }
        return derive_report_events(state, lists, context);
    }
    MeasurementState after() const { return load_measurement_state(state); }
    // An event without an id becomes "?" and is not skipped, so positions in this list match
    // positions in the queue.
    static std::vector<std::string> ids_of(const MeasurementState& measurement) {
        std::vector<std::string> ids;
        for (const json& event : measurement.queue) {
            ids.push_back(event.value("id", "?"));
        }
        return ids;
    }

    SkillKeyContext context;
};

// The defaults describe a known agent and a fixed time. Tests that are about agents or about order
// pass their own.
json report(std::string id, json skills, std::string agent = "codex", std::int64_t at = 5000) {
    return {{"id", std::move(id)},
            {"at", at},
            {"agent", {{"name", std::move(agent)}}},
            {"app", "zuvskills-desktop/0.8.3"},
            {"os", "linux"},
            {"outcome", "completed"},
            {"task", {{"category", "kod"}}},
            {"skills", std::move(skills)}};
}

// Covers one report from its lists to the queue and to "seen". The events share the report's id
// with a suffix, and the task-end event has the bare id.
TEST_F(ReportEvents, AReportOfAKnownAgentQueuesInstallActivationAndTaskEnd) {
    start(sharing());
    const json skills = json::parse(R"([{"id":"k:pdf-tools","installed_via":"uygulama"},
                                        {"id":"k:docs-writer"}])");
    ASSERT_TRUE(derive({Added{
        .report = report("r1", skills),
        .installed = json::parse(R"([{"id":"k:frontend","installed_via":"elle"}])"),
    }}));
    const MeasurementState measurement = after();
    EXPECT_EQ(ids_of(measurement), (std::vector<std::string>{"r1-install", "r1-active", "r1"}));
    // The input says "elle", yet the event says "otonom": an install listed by the report is
    // written with that channel whatever the entry held.
    EXPECT_EQ(measurement.queue[0],
              json::parse(R"({"agent":"codex","at":5000,"id":"r1-install","type":"install",
                  "skills":[{"id":"k:frontend","installed_via":"otonom"}]})"));
    // In a use the channel stays as the report gave it, and an entry without one gets none added.
    EXPECT_EQ(measurement.queue[1],
              json::parse(R"({"agent":"codex","at":5000,"id":"r1-active","type":"skill_activated",
                  "skills":[{"id":"k:pdf-tools","installed_via":"uygulama"},{"id":"k:docs-writer"}]})"));
    EXPECT_EQ(measurement.queue[2].at("type"), "task_end");
    EXPECT_EQ(measurement.queue[2].at("skills"), measurement.queue[1].at("skills"));
    // "seen" does need a channel for each key. docs-writer came without one and is stored as
    // "elle", although its event still has none.
    EXPECT_EQ(measurement.seen,
              (std::map<std::string, InventoryEntry>{{"k:frontend", {"codex", "otonom"}},
                                                     {"k:pdf-tools", {"codex", "uygulama"}},
                                                     {"k:docs-writer", {"codex", "elle"}}}));
}

// Each list drops its own repeats, but the lists do not affect each other: pdf-tools stands in
// both the install and the activation event. The error event comes after the task end.
TEST_F(ReportEvents, ListsAreKeyedAgainstSeenAndTheIndexEachKeyOnce) {
    MeasurementState measurement = sharing();
    // "k:local-only" is no catalogue key, but seen has it; a seen key keeps its first channel.
    measurement.seen["k:local-only"] = {"claude", "elle"};
    measurement.seen["k:pdf-tools"] = {"claude", "uygulama"};
    start(measurement);
    ASSERT_TRUE(derive({Added{
        .report = report("r1", json::parse(R"([{"id":"k:PDF-Tools","installed_via":"otonom"},
                {"id":"k:pdf-tools"},{"id":"k:unknown"},{"id":7},"k:docs-writer",
                {"id":"k:local-only"}])")),
        .installed = json::parse(R"([{"id":"k:pdf-tools"}])"),
        .errors =
            json::parse(R"([{"id":"k:nothing"},{"id":"k:docs-writer"},{"id":"k:docs-writer"}])"),
    }}));
    const MeasurementState changed = after();
    EXPECT_EQ(ids_of(changed),
              (std::vector<std::string>{"r1-install", "r1-active", "r1", "r1-error"}));
    // The index resolves "k:PDF-Tools"; the repeat, the unknown key, the id that is no text and
    // the bare text give nothing.
    EXPECT_EQ(
        changed.queue[1].at("skills"),
        json::parse(R"([{"id":"k:pdf-tools","installed_via":"otonom"},{"id":"k:local-only"}])"));
    // "k:nothing" is unknown and docs-writer is listed twice, so one entry remains.
    EXPECT_EQ(changed.queue[3].at("skills"), json::parse(R"([{"id":"k:docs-writer"}])"));
    // The agent's own install replaces what seen held; a use leaves it.
    EXPECT_EQ(changed.seen.at("k:pdf-tools"), (InventoryEntry{"codex", "otonom"}));
    EXPECT_EQ(changed.seen.at("k:local-only"), (InventoryEntry{"claude", "elle"}));
    EXPECT_FALSE(changed.seen.contains("k:docs-writer")); // an error teaches seen nothing
}

// A task end is about the report and not its skills, so it is queued even when no skill can be
// keyed. A list that is a bare text counts as an empty one.
TEST_F(ReportEvents, AReportWithoutKnownSkillsGivesOnlyItsTaskEnd) {
    start(sharing());
    ASSERT_TRUE(derive({Added{.report = report("r1", json::parse(R"([{"id":"k:unknown"}])")),
                              .installed = json::parse(R"("not a list")")}}));
    const MeasurementState measurement = after();
    ASSERT_EQ(measurement.queue.size(), 1u);
    EXPECT_EQ(measurement.queue[0].at("skills"), json::array());
    EXPECT_TRUE(measurement.seen.empty());
}

// "skills" is not among the fifteen, since it is replaced by the keyed list, and "type" is added
// on top. A new member of a report stays out of the event until it is added to the members copied.
TEST_F(ReportEvents, TheTaskEndEventCopiesTheFifteenMembersOnly) {
    start(sharing());
    json full = report("r1", json::array());
    full["agent"] = {{"name", "claude"}, {"version", "2.1"}};
    full["model"] = "gpt-5.1";
    full["tokens"] = {{"input", 10}};
    full["turns"] = 3;
    full["tools"] = {{"calls", 4}};
    full["duration_ms"] = {{"total", 9}};
    full["user"] = {{"stopped", true}};
    full["flags"] = {{"loop", false}};
    full["checks"] = {{"tests_after", "pass"}};
    full["rating"] = 5;
    full["useful"] = true;
    full["tags"] = {"hizli"};
    ASSERT_TRUE(derive({Added{.report = full}, Added{.report = report("r2", json::array())}}));
    const MeasurementState measurement = after();
    ASSERT_EQ(measurement.queue.size(), 2u);
    // Derived from the full report by taking away the three members that must stay out, so
    // anything else lost or changed on the way makes the comparison fail.
    json expected = full;
    expected.erase("rating");
    expected.erase("useful");
    expected.erase("tags");
    expected["type"] = "task_end";
    EXPECT_EQ(measurement.queue[0], expected);
    // Members the report lacks are left out, never written as null.
    EXPECT_EQ(measurement.queue[1], json::parse(R"({"id":"r2","at":5000,"agent":{"name":"codex"},
                  "app":"zuvskills-desktop/0.8.3","os":"linux","outcome":"completed",
                  "task":{"category":"kod"},"skills":[],"type":"task_end"})"));
}

// A report the line reader made puts its task-end event together from the runs of its text:
// the same bytes as the event copied member by member, whichever members the report has.
TEST_F(ReportEvents, AReadLinesEventsAreTheOnesItsReportGives) {
    // The lines vary which members are present, and with that where the runs of text begin and
    // end: none of the optional ones, nearly all of them, or unwanted ones such as "rating" and
    // "tags" between wanted ones.
    const std::string lines[] = {
        R"({"outcome":"completed"})",
        R"({"outcome":"failed","agent":{"name":"claude","version":"2"},"model":"m-1","rating":5,"tags":["hizli"],"useful":true,"user":{"stopped":true},"skills":["pdf-tools",{"name":"docs-writer","loaded_tokens":7}]})",
        R"({"outcome":"partial","checks":{"tests_after":"pass"},"duration_ms":{"total":3},"flags":{"loop":false},"tokens":{"input":1},"tools":{"calls":2},"turns":4,"useful":false,"installed_skills":["frontend"],"skill_errors":["pdf-tools"]})",
        R"({"outcome":"abandoned","rating":2,"tags":["yavas"],"turns":0})",
        R"({"outcome":"completed","user":{"corrections":1},"skills":["frontend"]})",
    };
    // Runs the same lines through either way of adding and returns the text of the saved file.
    // start() puts back an empty queue each time; otherwise the second run would find the ids
    // already queued and add nothing.
    const auto queue_text = [&](bool from_runs) {
        start(sharing());
        ReportEventQueue events(state, context);
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            const std::string id = "report-" + std::to_string(i);
            // The time and the id are fixed by the test, so the two runs cannot differ by clock or
            // by a generated id.
            const auto line = read_report_line(
                lines[i],
                ReportLineContext{
                    .agent_hint = "codex", .skills = context, .now_ms = 9000, .report_id = id},
                true);
            // The lambda returns a value, and a fatal assertion needs a void function. So the
            // failure is noted and the line is skipped before it is dereferenced.
            EXPECT_TRUE(line.has_value()) << lines[i];
            if (!line) {
                continue;
            }
            // The first way hands over the line as it was read, the second its parts one by one,
            // which makes the queue copy the members from the parsed report.
            if (from_runs) {
                events.add(*line, id);
            } else {
                events.add(line->report, id, line->agent, line->skills, line->installed_skills,
                           line->skill_errors);
            }
        }
        EXPECT_TRUE(std::move(events).finish());
        return read("measurement.json");
    };
    const std::string copied = queue_text(false);
    // Compares the text of the files and not the parsed JSON, so a difference in member order or
    // spacing counts as well.
    EXPECT_EQ(queue_text(true), copied);
    // Guards against two equal but empty files. The five lines give 1, 2, 3, 1 and 2 events: the
    // third, for example, has an install, a task end and an error.
    EXPECT_EQ(load_measurement_state(state).queue.size(), 9u);
}

// A report is passed over when its agent is unknown, missing or no text, or when an event with its
// id is already queued. The last check covers events made earlier in the same call.
TEST_F(ReportEvents, ReportsOfOtherAgentsAndQueuedReportsMakeNothing) {
    MeasurementState measurement = sharing();
    measurement.queue.push_back({{"id", "r-queued"}, {"type", "task_end"}, {"at", 1}});
    start(measurement);
    json no_agent = report("r3", json::array());
    no_agent.erase("agent");
    json agent_not_text = report("r4", json::array());
    agent_not_text["agent"]["name"] = 4;
    const json skills = json::parse(R"([{"id":"k:pdf-tools"}])");
    // "r5" comes twice, and the second time with a skill. If it were taken again, "r5-active"
    // would appear in the queue.
    ASSERT_TRUE(
        derive({Added{.report = report("r-queued", skills)},
                Added{.report = report("r2", skills, "other")}, Added{.report = no_agent},
                Added{.report = agent_not_text}, Added{.report = report("r5", json::array())},
                Added{.report = report("r5", skills)}}));
    const MeasurementState changed = after();
    EXPECT_EQ(ids_of(changed), (std::vector<std::string>{"r-queued", "r5"}));
    // Three of the reports passed over carry a known key. A report that makes no events must not
    // teach "seen" anything either.
    EXPECT_TRUE(changed.seen.empty());
}

// Two separate reasons not to write: sharing is off though there is a report, and sharing is on
// but there are no reports. The file's time is checked too, because rewriting the same content
// would go unnoticed otherwise.
TEST_F(ReportEvents, NothingIsWrittenWhileSharingIsOffOrWithoutReports) {
    MeasurementState off;
    off.queue.push_back({{"id", "x"}});
    for (const bool enabled : {false, true}) {
        off.enabled = enabled;
        start(off);
        // An old time that any write would replace.
        const timespec old[2] = {{.tv_sec = 1000, .tv_nsec = 0}, {.tv_sec = 1000, .tv_nsec = 0}};
        // Has to come after start(), which writes the file itself and would set a current time
        // again.
        ASSERT_EQ(::utimensat(AT_FDCWD, file("measurement.json").c_str(), old, 0), 0);
        if (enabled) {
            ASSERT_TRUE(derive({}));
        } else {
            ASSERT_TRUE(derive({Added{.report = report("r1", json::array())}}));
        }
        struct stat info {};
        ASSERT_EQ(::stat(file("measurement.json").c_str(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, 1000) << enabled;
        EXPECT_EQ(after(), off) << enabled;
    }
}

// The batch in flight is the front of the queue, counted by batch_len. Putting an event in among
// those would change which events the count covers, so merging starts behind them.
TEST_F(ReportEvents, NewEventsAreMergedByTimeAfterTheBatchInFlight) {
    MeasurementState measurement = sharing();
    // 150 queued events at times 0, 10, 20, ...; the first 100 are the batch in flight.
    for (int i = 0; i < 150; ++i) {
        measurement.queue.push_back(
            {{"id", "old-" + std::to_string(i)}, {"type", "task_end"}, {"at", 10 * i}});
    }
    measurement.queue[120]["at"] = "late"; // no integer time: first of the rest
    measurement.batch_len = 100;
    start(measurement);
    // Chosen for three places: time 5 is older than nearly the whole queue, 1205 lies between two
    // queued events, and 1300 equals the time of old-130.
    ASSERT_TRUE(derive({Added{.report = report("early", json::array(), "codex", 5)},
                        Added{.report = report("mid", json::array(), "codex", 1205)},
                        Added{.report = report("tie", json::array(), "codex", 1300)}}));
    const std::vector<std::string> ids = ids_of(after());
    ASSERT_EQ(ids.size(), 153u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], "old-" + std::to_string(i));
    }
    EXPECT_EQ(ids[100], "old-120");
    // By its time, 5, it belongs between old-0 and old-1, but those are in flight. It goes ahead
    // of old-100, whose time is 1000.
    EXPECT_EQ(ids[101], "early");
    EXPECT_EQ(ids[102], "old-100");
    // 1205 falls between 1190 and 1210; a new event of equal time follows the old one.
    const auto at = [&](const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) - ids.begin();
    };
    // old-120 would have stood here with time 1200, but it lost its integer time and moved to the
    // front of the rest. The neighbours are therefore old-119 and old-121.
    EXPECT_EQ(at("mid"), at("old-119") + 1);
    EXPECT_EQ(at("mid") + 1, at("old-121"));
    EXPECT_EQ(at("tie"), at("old-130") + 1);
    EXPECT_EQ(ids.back(), "old-149");
}

// Makes the write fail while reading still works, so the call gets past loading the state and the
// failure comes from saving it.
TEST_F(ReportEvents, AFailedWriteIsTheWritersTextAndChangesNothing) {
    start(sharing());
    // The private folder reached through a link: readable, but the writer refuses it.
    const std::filesystem::path real = state.privateDir.parent_path() / "real";
    std::filesystem::rename(state.privateDir, real);
    std::filesystem::create_directory_symlink(real, state.privateDir);
    // Read through the link, which shows that the state can still be reached there, and kept to
    // compare with the file after the failed call.
    const std::string before = read("measurement.json");
    const auto failed = derive({Added{.report = report("r1", json::array())}});
    // Fatal, because asking a successful result for its error is undefined.
    ASSERT_FALSE(failed.has_value());
    EXPECT_FALSE(failed.error().empty());
    EXPECT_EQ(read("measurement.json"), before);
}

} // namespace
} // namespace zuv::reports::measurement

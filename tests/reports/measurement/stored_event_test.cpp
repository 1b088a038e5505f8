// The queue kept as event texts: measurement.json is written byte for byte as the state of
// generic values writes it, and every file, however laid out, broken or foreign, reads as the
// state of generic values reads it; the id and the time come from the event's top level.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/measurement/report_events.hpp"
#include "reports/measurement/state.hpp"
#include "reports/measurement/stored_event.hpp"
#include "reports/reports_folder.hpp"

namespace zuv::reports::measurement {
namespace {

using nlohmann::json;

StoredMeasurementState as_stored(const MeasurementState& generic) {
    StoredMeasurementState stored{
        .enabled = generic.enabled,
        .deletion_pending = generic.deletion_pending,
        .inventory = generic.inventory,
        .seen = generic.seen,
        .queue = {},
        .batch_len = generic.batch_len,
        .attempt = generic.attempt,
        .next_attempt_at = generic.next_attempt_at,
        .forgotten_at = generic.forgotten_at,
    };
    for (const json& event : generic.queue) {
        stored.queue.emplace_back(event);
    }
    return stored;
}

// Events with what a layout can trip over: brackets, commas, colons and quotes in strings,
// escapes, text beyond ASCII, empty containers, numbers of every kind, deep nesting.
MeasurementState varied_state() {
    MeasurementState state;
    state.enabled = true;
    state.inventory["k:a"] = {"claude", "uygulama"};
    state.seen["k:b"] = {"codex", "otonom"};
    state.queue = {
        json::parse(R"({"agent":"claude","at":1,"id":"e1","skills":[{"id":"k:a",)"
                    R"("installed_via":"uygulama"}],"type":"install"})"),
        json::parse(R"({"agent":{"name":"codex","version":"2.1"},"at":-5,"checks":{},)"
                    R"("id":"r\"1\\ {x}, [y]: z","skills":[],"tokens":{"input":10},)"
                    R"("type":"task_end"})"),
        json::parse("{\"id\":\"ç😀\\n\\t\\u0001\",\"n\":[0,-1,18446744073709551615,1.5,1e21,"
                    "-0.0,null,true,false],\"z\":[[[],{}],{\"a\":{\"b\":[{}]}}]}"),
        json::array(),
        json("a bare text"),
        json(7),
        json::object(),
    };
    state.batch_len = 2;
    state.attempt = 3;
    state.next_attempt_at = 9;
    state.forgotten_at = 11;
    return state;
}

class StoredQueue : public test::ReportsFolderTest {
protected:
    // Both readings of the file agree, sharing off for a faulty file included.
    void expect_same_reading(std::string_view what) const {
        EXPECT_EQ(load_stored_measurement_state(state), as_stored(load_measurement_state(state)))
            << what;
    }
};

TEST_F(StoredQueue, TheFileIsWrittenAsTheGenericStateWritesIt) {
    const MeasurementState generic = varied_state();
    ASSERT_TRUE(save_measurement_state(state, generic));
    const std::string written = read(measurement_file);
    ASSERT_TRUE(save_measurement_state(state, as_stored(generic)));
    EXPECT_EQ(read(measurement_file), written);
    // Read back and written again without a change: the same bytes, every event kept as it is.
    const StoredMeasurementState stored = load_stored_measurement_state(state);
    EXPECT_EQ(stored, as_stored(generic));
    ASSERT_TRUE(save_measurement_state(state, stored));
    EXPECT_EQ(read(measurement_file), written);
}

TEST_F(StoredQueue, TheEventsOfAnIngestAreWrittenAsGenericValuesWouldBe) {
    MeasurementState on;
    on.enabled = true;
    on.queue.push_back(json::parse(R"({"at":1,"id":"old","type":"task_end"})"));
    ASSERT_TRUE(save_measurement_state(state, on));
    const json report = json::parse(
        R"({"agent":{"name":"codex","version":"1.0"},"app":"zuvskills-desktop/0.8.3",)"
        R"("at":5000,"checks":{"tests_after":"pass"},"duration_ms":{"total":9},"id":"r\"1",)"
        R"("model":"gpt ç","os":"linux","outcome":"completed","rating":5,"skills":[],)"
        R"("tags":["hizli"],"task":{"category":"kod"},"tokens":{"input":10},)"
        R"("tools":{"calls":4},"turns":3,"useful":true,"user":{"stopped":true}})");
    const std::vector<NewReportLists> added = {
        NewReportLists{.report = &report,
                       .installed_skills = json::parse(R"([{"id":"k:x","installed_via":"elle"}])"),
                       .skill_errors = json::parse(R"([{"id":"k:local"}])")}};
    SkillKeyContext context;
    ASSERT_TRUE(derive_report_events(state, added, context));
    EXPECT_EQ(read(measurement_file),
              zuv::json::dump(load_measurement_state(state), zuv::json::Style::pretty));
    EXPECT_EQ(read(measurement_file), R"({
  "enabled": true,
  "deletion_pending": false,
  "inventory": {},
  "seen": {},
  "queue": [
    {
      "at": 1,
      "id": "old",
      "type": "task_end"
    },
    {
      "agent": {
        "name": "codex",
        "version": "1.0"
      },
      "app": "zuvskills-desktop/0.8.3",
      "at": 5000,
      "checks": {
        "tests_after": "pass"
      },
      "duration_ms": {
        "total": 9
      },
      "id": "r\"1",
      "model": "gpt ç",
      "os": "linux",
      "outcome": "completed",
      "skills": [],
      "task": {
        "category": "kod"
      },
      "tokens": {
        "input": 10
      },
      "tools": {
        "calls": 4
      },
      "turns": 3,
      "type": "task_end",
      "user": {
        "stopped": true
      }
    }
  ],
  "batch_len": 0,
  "attempt": 0,
  "next_attempt_at": 0,
  "forgotten_at": 0
})");
}

// Events read from the file keep its layout for the next save; wherever that layout does not
// fit (another writer's style or depth, a file laid out otherwise, a queue that changed), the
// bytes are still those the generic state writes.
TEST_F(StoredQueue, EventsReadFromTheFileAreWrittenAsGenericValuesWouldBeAnywhere) {
    const MeasurementState generic = varied_state();
    ASSERT_TRUE(save_measurement_state(state, generic));
    const std::string written = read(measurement_file);
    StoredMeasurementState stored = load_stored_measurement_state(state);

    EXPECT_EQ(zuv::json::dump(stored), zuv::json::dump(generic));
    EXPECT_EQ(zuv::json::dump(stored.queue, zuv::json::Style::pretty),
              zuv::json::dump(generic.queue, zuv::json::Style::pretty));
    const std::vector<std::vector<StoredEvent>> nested = {stored.queue};
    const std::vector<std::vector<json>> nested_generic = {generic.queue};
    EXPECT_EQ(zuv::json::dump(nested, zuv::json::Style::pretty),
              zuv::json::dump(nested_generic, zuv::json::Style::pretty));

    // The first events sent: the rest are written as the generic state writes them.
    MeasurementState shorter = generic;
    shorter.queue.erase(shorter.queue.begin(), shorter.queue.begin() + 2);
    stored.queue.erase(stored.queue.begin(), stored.queue.begin() + 2);
    stored.attempt = 0;
    shorter.attempt = 0;
    ASSERT_TRUE(save_measurement_state(state, stored));
    const std::string after_send = read(measurement_file);
    ASSERT_TRUE(save_measurement_state(state, shorter));
    EXPECT_EQ(after_send, read(measurement_file));

    // Line ends of two bytes: nothing of that layout reaches the next save.
    std::string crlf;
    for (const char c : written) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    plant(measurement_file, crlf);
    ASSERT_TRUE(save_measurement_state(state, load_stored_measurement_state(state)));
    EXPECT_EQ(read(measurement_file), written);
}

TEST_F(StoredQueue, EveryFileReadsAsTheGenericStateReadsIt) {
    ASSERT_TRUE(save_measurement_state(state, varied_state()));
    const std::string written = read(measurement_file);
    const auto with_queue = [](std::string_view queue) {
        return R"({"enabled":true,"queue":)" + std::string(queue) + "}";
    };
    const std::vector<std::pair<std::string, std::string>> files = {
        {"as written", written},
        {"compact", zuv::json::dump(varied_state())},
        {"line ends of two bytes",
         [&] {
             std::string crlf;
             for (const char c : written) {
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             }
             return crlf;
         }()},
        {"members in another order", with_queue(R"([{"type":"install","at":2,"id":"x"}])")},
        {"other escapes", with_queue(R"([{"id":"\u0041\/","at":1}])")},
        {"other numbers", with_queue(R"([{"at":1E2,"n":[1.50,-0,1e400]}])")},
        {"a key twice", with_queue(R"([{"at":1,"at":1}])")},
        {"a key twice further in", with_queue(R"([{"a":{"b":1,"b":2}}])")},
        {"too deep", with_queue("[" + std::string(200, '[') + std::string(200, ']') + "]")},
        {"not UTF-8", with_queue("[{\"id\":\"\xff\"}]")},
        {"a lone surrogate", with_queue(R"([{"id":"\ud800"}])")},
        {"a control byte in a string", with_queue("[{\"id\":\"a\x01\"}]")},
        {"no queue array", with_queue(R"({"id":"x"})")},
        {"an unclosed event", with_queue(R"([{"id":"x")")},
        {"trailing text", written + " x"},
        {"a comment", with_queue(R"([/* no */ {"id":"x"}])")},
    };
    for (const auto& [what, bytes] : files) {
        plant(measurement_file, bytes);
        expect_same_reading(what);
    }
}

// The file's text read as load_measurement_state and load_stored_measurement_state read it.
template <class State>
State read_text(std::string_view bytes) {
    return zuv::json::read<State>(bytes).value_or(State{});
}

TEST_F(StoredQueue, AFileChangedAnywhereReadsAsTheGenericStateReadsIt) {
    ASSERT_TRUE(save_measurement_state(state, varied_state()));
    const std::string written = read(measurement_file);
    // Every byte removed, doubled, replaced and preceded by white space or a quote: most of
    // these files are broken, some are good JSON in another layout.
    for (std::size_t at = 0; at < written.size(); ++at) {
        std::vector<std::string> changed = {
            written.substr(0, at) + written.substr(at + 1),
            written.substr(0, at + 1) + written.substr(at),
            written.substr(0, at) + "x" + written.substr(at + 1),
        };
        for (const char* inserted : {" ", "\n", "\t", "\""}) {
            changed.push_back(written.substr(0, at) + inserted + written.substr(at));
        }
        for (const std::string& bytes : changed) {
            ASSERT_EQ(read_text<StoredMeasurementState>(bytes),
                      as_stored(read_text<MeasurementState>(bytes)))
                << bytes;
        }
    }
}

TEST(StoredEvent, TakesTheIdAndTheTimeFromTheTopLevel) {
    struct Case {
        const char* text;
        std::optional<std::string> id;
        std::optional<std::int64_t> at;
    };
    const std::vector<Case> cases = {
        {R"({"at":5,"id":"a"})", "a", 5},
        {R"({"at":-9223372036854775808,"id":""})", "", INT64_MIN},
        {R"({"at":9223372036854775807})", std::nullopt, INT64_MAX},
        {R"({"at":9223372036854775808})", std::nullopt, std::nullopt},
        {R"({"at":1.0,"id":"a\"b\\c\nd"})", "a\"b\\c\nd", std::nullopt},
        {R"({"at":"5","id":7})", std::nullopt, std::nullopt},
        {R"({"x":{"at":1,"id":"inner"}})", std::nullopt, std::nullopt},
        {R"([{"at":1,"id":"inner"}])", std::nullopt, std::nullopt},
        {R"("id")", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const StoredEvent event(json::parse(c.text));
        EXPECT_EQ(event.text(), c.text);
        EXPECT_EQ(event.id(), c.id) << c.text;
        EXPECT_EQ(event.at(), c.at) << c.text;
        EXPECT_EQ(event.value(), json::parse(c.text));
    }
}

} // namespace
} // namespace zuv::reports::measurement

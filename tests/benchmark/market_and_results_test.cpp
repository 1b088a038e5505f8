// benchmark_market passes the site's overview object on with its keys sorted and refuses any
// other value; benchmark_results never fails, taking each member of the reply over its default
// only when it has the right kind.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "benchmark/benchmark_fixture.hpp"

namespace zuv::benchmark::testing {
namespace {

using nlohmann::json;

// What benchmark_results answers when the reply offers nothing usable. The counts start at 0,
// while success, rating and tokens are null, so a missing figure differs from a measured zero.
const json default_results = {
    {"window_days", 30},
    {"totals",
     {{"reports", 0},
      {"installs", 0},
      {"success", nullptr},
      {"rating", nullptr},
      {"tokens", nullptr}}},
    {"agents", json::array()},
    {"models", json::array()},
    {"days", json::array()},
    {"skills", json::array()},
};

TEST_F(BenchmarkCommands, TheMarketIsTheFakeSitesOverview) {
    const Outcome outcome = call("benchmark_market");
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    EXPECT_EQ(outcome.value.at("board").size(), 60U);
    EXPECT_EQ(outcome.value.at("board")[0].at("source"), "saha");
    EXPECT_EQ(outcome.value.at("agents").size(), 7U);
    EXPECT_TRUE(outcome.value.at("agents")[0].contains("race"));
    // One entry per day: 30 in November and 15 in December, so index 44 is the last.
    EXPECT_EQ(outcome.value.at("index").size(), 45U);
    EXPECT_EQ(outcome.value.at("index")[0].at("day"), "2026-11-01");
    EXPECT_EQ(outcome.value.at("index")[44].at("day"), "2026-12-15");
    EXPECT_EQ(outcome.value.at("totals").at("sales7"), 27);
    // Exactly one request goes out, and it carries no query.
    EXPECT_EQ(benchmark_targets(), std::vector<std::string>{"/api/benchmark"});
}

// The answer's text is compared rather than its parsed value, since parsing sorts the keys and
// would hide a wrong order. Sorting reaches objects inside lists, a repeated key keeps its last
// value ("a" becomes 3), and list order is untouched. Text after a complete object, as in "{} {}",
// is refused like broken JSON.
TEST_F(BenchmarkCommands, TheMarketIsAnyObjectWithItsKeysSortedAtEveryLevel) {
    const struct {
        std::string body;
        bool ok;
        std::string answer; // the answer's text, or the refusal; empty: the reader's text
    } cases[] = {
        {"{}", true, "{}"},
        {R"({"z":1,"a":{"y":[{"d":1,"c":2}],"b":null},"m":"x"})", true,
         R"({"a":{"b":null,"y":[{"c":2,"d":1}]},"m":"x","z":1})"},
        {R"({"a":1,"b":2,"a":3})", true, R"({"a":3,"b":2})"},
        {"[]", false, "Invalid benchmark response."},
        {R"("ok")", false, "Invalid benchmark response."},
        {"null", false, "Invalid benchmark response."},
        {"7", false, "Invalid benchmark response."},
        {"{", false, ""},
        {"{} {}", false, ""},
    };
    for (const auto& c : cases) {
        force_body(c.body);
        const Outcome outcome = call("benchmark_market");
        EXPECT_EQ(outcome.ok, c.ok) << c.body << ": " << outcome.text;
        if (c.ok) {
            EXPECT_EQ(outcome.text, c.answer) << c.body;
        } else if (c.answer.empty()) {
            // Broken JSON is refused with the reader's own message, so only its position part is
            // checked.
            EXPECT_NE(outcome.refusal.find(" at line "), std::string::npos) << outcome.refusal;
        } else {
            EXPECT_EQ(outcome.refusal, c.answer) << c.body;
        }
    }
    // The body would pass on its own; the status alone leads to a refusal, with a different text
    // from the one for a wrong kind of value.
    force_body("{}", 503);
    EXPECT_EQ(call("benchmark_market").refusal, "Invalid catalog response.");
}

TEST_F(BenchmarkCommands, TheResultsAreTheFakeSitesResults) {
    const Outcome outcome = call("benchmark_results");
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    EXPECT_EQ(outcome.value.at("window_days"), 30);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(outcome.value.at("totals"), (json{{"reports", 574},
                                                {"installs", 38},
                                                {"success", 82},
                                                {"rating", 4.1},
                                                {"tokens", 1'250'000}}));
    // Passed on as the site sent them, the row without a label included.
    EXPECT_EQ(outcome.value.at("agents").size(), 8U);
    EXPECT_EQ(outcome.value.at("models").size(), 3U);
    EXPECT_EQ(outcome.value.at("days").size(), 30U);
    EXPECT_EQ(outcome.value.at("skills").size(), 2U);
    // Both commands read the same path; this query is what tells the results request from the
    // market one.
    EXPECT_EQ(benchmark_targets(), std::vector<std::string>{"/api/benchmark?sira=sonuclar"});
}

TEST_F(BenchmarkCommands, TheResultsTakeEachMemberOfTheRightKindOverItsDefault) {
    // A merge patch goes into nested objects, so changing totals.success to 0.82 keeps reports at
    // 0, while a list is replaced whole. A null member would delete its key, so the changes name
    // only members that take a new value.
    const auto over_defaults = [](const json& changes) {
        json expected = default_results;
        expected.merge_patch(changes);
        return expected;
    };
    // Each member is judged alone. window_days takes whole numbers from 0 up, so 2.5, -1 and "7"
    // leave 30. Each total takes any number, even -2 or 3.5, and otherwise keeps its default, so a
    // null for reports stays 0. The lists need only be arrays, with their elements passed on
    // unchecked, which is why an object for skills is ignored. Unknown names such as "uploads" and
    // "extra" are dropped, and a 503 discards even a valid body.
    const struct {
        const char* name;
        std::string body;
        int status;
        json expected;
    } cases[] = {
        {"503", R"({"window_days":7})", 503, default_results},
        {"a list", "[]", 200, default_results},
        {"a text", R"("ok")", 200, default_results},
        {"not JSON", "{", 200, default_results},
        {"window 7", R"({"window_days":7})", 200, over_defaults({{"window_days", 7}})},
        {"window 0", R"({"window_days":0})", 200, over_defaults({{"window_days", 0}})},
        {"window 2.5", R"({"window_days":2.5})", 200, default_results},
        {"window -1", R"({"window_days":-1})", 200, default_results},
        {"window \"7\"", R"({"window_days":"7"})", 200, default_results},
        {"totals with nulls and texts",
         R"({"totals":{"reports":null,"installs":"12","success":0.82,"rating":"4",)"
         R"("tokens":null,"uploads":5}})",
         200, over_defaults({{"totals", {{"success", 0.82}}}})},
        {"totals with numbers", R"({"totals":{"reports":3.5,"installs":-2,"tokens":9}})", 200,
         over_defaults({{"totals", {{"reports", 3.5}, {"installs", -2}, {"tokens", 9}}}})},
        {"totals not an object", R"({"totals":[1,2]})", 200, default_results},
        {"lists copied unchecked",
         R"({"days":[1,"x",{"b":1,"a":2}],"skills":{"a":1},"agents":[null],"extra":1})", 200,
         over_defaults({{"days", {1, "x", {{"a", 2}, {"b", 1}}}}, {"agents", {nullptr}}})},
        {"a repeated key keeps the last", R"({"window_days":7,"window_days":9})", 200,
         over_defaults({{"window_days", 9}})},
    };
    for (const auto& c : cases) {
        force_body(c.body, c.status);
        const Outcome outcome = call("benchmark_results");
        // Success is required in every case, including the 503 and the broken JSON.
        ASSERT_TRUE(outcome.ok) << c.name << ": " << outcome.refusal;
        EXPECT_EQ(outcome.value, c.expected) << c.name;
    }
}

TEST_F(BenchmarkCommands, TheResultsAreWrittenWithTheirKeysSorted) {
    const Outcome outcome = call("benchmark_results");
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    // Parsing sorts the keys, so writing the value again gives sorted compact text; equality shows
    // that the answer already had that form.
    EXPECT_EQ(outcome.text, outcome.value.dump());
    force_body("{}");
    EXPECT_EQ(call("benchmark_results").text,
              R"({"agents":[],"days":[],"models":[],"skills":[],"totals":{"installs":0,)"
              R"("rating":null,"reports":0,"success":null,"tokens":null},"window_days":30})");
}

// The body is 2,097,153 spaces, one byte more than 2 MiB, sent with declare_length off. The
// command must answer with the defaults instead of refusing.
TEST_F(BenchmarkCommands, TheResultsOfABodyTooLongAreTheDefaults) {
    site.force("/api/benchmark",
               {.body = std::string(2 * 1024 * 1024 + 1, ' '), .declare_length = false});
    const Outcome outcome = call("benchmark_results");
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    EXPECT_EQ(outcome.value, default_results);
}

// Builds its own app because the fixture's setup already points the site at the running fake one.
// The same connection failure is handled in two ways: benchmark_results hides it behind the
// defaults, while the other two commands refuse.
TEST(BenchmarkResultsOffline, AnUnreachableSiteGivesTheDefaultsAndTheOthersItsText) {
    zuv::testing::TempDir home;
    // Both folders are declared before the app, so they are destroyed after it and outlive its use
    // of them.
    zuv::testing::TempDir data;
    app::HeadlessApp app{benchmark_bindings()};
    auto peers = config::build_peer_config();
    // Nothing listens on the loopback's port 1.
    peers.site = "http://127.0.0.1:1";
    ASSERT_TRUE(app.setup({.home = home.path(), .data_dir = data.path(), .peers = peers}));
    const Outcome results = Outcome::of(app.call("benchmark_results"));
    ASSERT_TRUE(results.ok) << results.refusal;
    EXPECT_EQ(results.value, default_results);
    const Outcome market = Outcome::of(app.call("benchmark_market"));
    EXPECT_FALSE(market.ok);
    EXPECT_FALSE(market.refusal.empty());
    const Outcome board = Outcome::of(app.call("read_benchmark", {{"query", json::object()}}));
    EXPECT_FALSE(board.ok);
    // The exact wording is left open; the two commands only have to pass on the same text.
    EXPECT_EQ(board.refusal, market.refusal);
}

} // namespace
} // namespace zuv::benchmark::testing

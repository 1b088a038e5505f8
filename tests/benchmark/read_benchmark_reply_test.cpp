// read_benchmark's reading of the site's reply: the fake board answered whole and by page,
// every malformed reply refused with the reader's text or "Invalid benchmark response.", the
// page's keys in their order and the rows' own keys only.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "benchmark/benchmark_fixture.hpp"

namespace zuv::benchmark::testing {
namespace {

using nlohmann::json;

// A complete, valid row. The malformed cases change or remove one member of it, so a refusal can
// come from that member only. nlohmann's json keeps object keys sorted, so the scores are written
// as claude, codex whatever the order here.
json row(const std::string& id) {
    return {{"id", id},
            {"title", "Tool " + id},
            {"href", "/k/" + id},
            {"kind", "free"},
            {"power", 80},
            {"change", 2},
            {"scores", {{"codex", 90}, {"claude", 70}}}};
}

// The ids run from t0 to t(n-1), so the rows are distinct. With n = 0 the result is an empty
// array, not null.
json rows(std::size_t n) {
    json list = json::array();
    for (std::size_t i = 0; i < n; ++i) {
        list.push_back(row("t" + std::to_string(i)));
    }
    return list;
}

// The query decides which list of the reply is used: the whole board is read from "board", a
// filtered view from "items". The tests below force the body and pick one of these two to choose
// the reading.
const json board_query = json::object();
const json filtered_query = {{"agent", "codex"}};

TEST_F(BenchmarkCommands, TheWholeBoardIsTheFakeSitesBoardInItsOrder) {
    const Outcome outcome = read_benchmark(board_query);
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    const json& page = outcome.value;
    EXPECT_EQ(page.at("updatedAt"), 1'765'000'000'000U);
    EXPECT_EQ(page.at("more"), false);
    // The sizes are asserted before the elements are indexed, because operator[] on a const json
    // does not check its range.
    ASSERT_EQ(page.at("agents").size(), 7U);
    EXPECT_EQ(page.at("agents")[1], (json{{"key", "claude"}, {"name", "Claude Code"}}));
    ASSERT_EQ(page.at("rows").size(), 60U);
    EXPECT_EQ(page.at("rows")[0].at("id"), "bench-1");
    EXPECT_EQ(page.at("rows")[59].at("id"), "bench-60");
    // The seventh row has no change; no row keeps the site's source.
    EXPECT_EQ(page.at("rows")[6].at("change"), nullptr);
    for (const json& r : page.at("rows")) {
        // The seven keys are id, title, href, kind, power, change and scores. A leaked source
        // would make eight, and a change left out instead of written as null would make six.
        EXPECT_EQ(r.size(), 7U) << r;
    }
}

// Page 1 is full with 40 rows and so promises more; page 2 comes back shorter and ends the list.
// The exact length of the second page is left open.
TEST_F(BenchmarkCommands, AFilteredViewIsOnePageOfTheLibrarySearch) {
    const Outcome first = read_benchmark({{"search", "e"}, {"page", 1}});
    ASSERT_TRUE(first.ok) << first.refusal;
    EXPECT_EQ(first.value.at("rows").size(), 40U);
    EXPECT_EQ(first.value.at("more"), true);
    const Outcome second = read_benchmark({{"search", "e"}, {"page", 2}});
    ASSERT_TRUE(second.ok) << second.refusal;
    EXPECT_LT(second.value.at("rows").size(), 40U);
    EXPECT_EQ(second.value.at("more"), false);
    const Outcome narrow = read_benchmark({{"search", "lint"}, {"agent", "gemini"}});
    ASSERT_TRUE(narrow.ok) << narrow.refusal;
    // Without this the loop below would pass on an empty answer and prove nothing about the two
    // filters working together.
    ASSERT_FALSE(narrow.value.at("rows").empty());
    for (const json& r : narrow.value.at("rows")) {
        EXPECT_NE(r.at("title").get<std::string>().find("Lint"), std::string::npos) << r;
        EXPECT_TRUE(r.at("scores").contains("gemini")) << r;
    }
}

TEST_F(BenchmarkCommands, ThePageIsWrittenInItsKeyOrder) {
    // The dumped body has its keys in alphabetical order: agents, at, items. The reply has to
    // rename and reorder them, with at becoming updatedAt in first place and items becoming rows.
    force_body(
        json{{"items", {row("a")}}, {"at", 7}, {"agents", {{{"name", "N"}, {"key", "k"}}}}}.dump());
    const Outcome outcome = read_benchmark(filtered_query);
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    // Compares the raw text, since a parsed value would sort the keys and hide their order. One
    // row is less than a full page, so more is false.
    EXPECT_EQ(outcome.text, R"({"updatedAt":7,"agents":[{"key":"k","name":"N"}],"rows":[{"id":"a",)"
                            R"("title":"Tool a","href":"/k/a","kind":"free","power":80,"change":2,)"
                            R"("scores":{"claude":70,"codex":90}}],"more":false})");
}

TEST_F(BenchmarkCommands, AMalformedReplyIsRefusedWhole) {
    // Both helpers take the row by value and return the changed copy, so no case can affect
    // another.
    const auto without = [](json value, const std::string& key) {
        value.erase(key);
        return value;
    };
    const auto with = [](json value, const std::string& key, json member) {
        value[key] = std::move(member);
        return value;
    };
    // The repeated keys are written as raw text because a json object cannot hold the same key
    // twice. Each number is tried just outside its type: 256 is the first value too large for a
    // u8, and -1 the first too small for a u64. The items case shows that a list the view does not
    // use is still read strictly: its row without a title refuses the whole board.
    const struct {
        const char* name;
        json query;
        std::string body;
        std::string refusal; // the whole text, or a part of the JSON reader's text
    } cases[] = {
        {"a repeated key", board_query, R"({"board":[],"at":1,"at":2})", "duplicate field `at`"},
        {"a repeated key in a row", board_query,
         R"({"board":[{"id":"a","id":"b","title":"t","href":"h","kind":"k","power":1,"scores":{}}]})",
         "duplicate field `id`"},
        {"power 87.5", board_query, json{{"board", {with(row("a"), "power", 87.5)}}}.dump(),
         "floating point `87.5`, expected u8"},
        {"power 256", board_query, json{{"board", {with(row("a"), "power", 256)}}}.dump(),
         "integer `256`, expected u8"},
        {"a score 300", board_query,
         json{{"board", {with(row("a"), "scores", {{"codex", 300}})}}}.dump(),
         "integer `300`, expected u8"},
        {"a score \"5\"", board_query,
         json{{"board", {with(row("a"), "scores", {{"codex", "5"}})}}}.dump(),
         "string \"5\", expected u8"},
        {"change 1.5", board_query, json{{"board", {with(row("a"), "change", 1.5)}}}.dump(),
         "expected i64"},
        {"no scores", board_query, json{{"board", {without(row("a"), "scores")}}}.dump(),
         "missing field `scores`"},
        {"no title", board_query, json{{"board", {without(row("a"), "title")}}}.dump(),
         "missing field `title`"},
        {"at -1", board_query, json{{"board", json::array()}, {"at", -1}}.dump(),
         "integer `-1`, expected u64"},
        {"at 1.5", board_query, json{{"board", json::array()}, {"at", 1.5}}.dump(),
         "floating point `1.5`, expected u64"},
        {"a malformed items in board mode", board_query,
         json{{"board", rows(1)}, {"items", {{{"id", "x"}}}}}.dump(), "missing field `title`"},
        {"agents null", board_query, json{{"board", rows(1)}, {"agents", nullptr}}.dump(),
         "invalid type: null, expected a sequence"},
        {"an agent without a name", board_query,
         json{{"board", rows(1)}, {"agents", {{{"key", "k"}}}}}.dump(), "missing field `name`"},
        {"not JSON", board_query, "{\"board\":[]", "EOF while parsing"},
        {"text after the value", board_query, R"({"board":[]} x)", "trailing characters"},
        {"board null", board_query, json{{"board", nullptr}}.dump(), "Invalid benchmark response."},
        {"board absent, items given", board_query, json{{"items", rows(1)}}.dump(),
         "Invalid benchmark response."},
        {"items null", filtered_query, json{{"items", nullptr}, {"board", rows(1)}}.dump(),
         "Invalid benchmark response."},
        {"items absent", filtered_query, json{{"board", rows(1)}}.dump(),
         "Invalid benchmark response."},
    };
    for (const auto& c : cases) {
        force_body(c.body);
        const Outcome outcome = read_benchmark(c.query);
        EXPECT_FALSE(outcome.ok) << c.name << ": " << outcome.text;
        // There are two kinds of refusal. A body that reads well but lacks the list its view needs
        // gets the fixed text, compared whole. A body the reader rejects gets the reader's own
        // text, which must also name the position.
        if (c.refusal == "Invalid benchmark response.") {
            EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
        } else {
            EXPECT_NE(outcome.refusal.find(c.refusal), std::string::npos)
                << c.name << ": " << outcome.refusal;
            EXPECT_NE(outcome.refusal.find(" at line "), std::string::npos)
                << c.name << ": " << outcome.refusal;
        }
    }
}

// more is worked out from the number of items: 39 gives false, 40 gives true. 41 gives true as
// well, and all 41 rows are passed on without a cut to the page size. A whole board has no next
// page, whatever its length.
TEST_F(BenchmarkCommands, MoreFollowsAFullPageOfTheLibrarySearchOnly) {
    const struct {
        std::size_t items;
        bool more;
    } cases[] = {{0, false}, {39, false}, {40, true}, {41, true}};
    for (const auto& c : cases) {
        force_body(json{{"items", rows(c.items)}}.dump());
        const Outcome filtered = read_benchmark(filtered_query);
        ASSERT_TRUE(filtered.ok) << c.items << ": " << filtered.refusal;
        EXPECT_EQ(filtered.value.at("rows").size(), c.items);
        EXPECT_EQ(filtered.value.at("more"), c.more) << c.items;

        // The same count as a whole board; this body replaces the one forced above.
        force_body(json{{"board", rows(c.items)}}.dump());
        const Outcome board = read_benchmark(board_query);
        ASSERT_TRUE(board.ok) << c.items << ": " << board.refusal;
        EXPECT_EQ(board.value.at("rows").size(), c.items);
        EXPECT_EQ(board.value.at("more"), false) << c.items;
    }
}

// A change that is absent and one that is null both come out as null, so the page always finds the
// key. The negative one shows that change is signed, unlike power. At the top level, a null at
// gives a null updatedAt, missing agents give an empty array, and the unknown key is ignored.
TEST_F(BenchmarkCommands, MissingAndNullMembersTakeTheirDefaultsAndExtraKeysAreDropped) {
    json bare = row("a");
    bare.erase("change");
    bare["source"] = "saha";
    bare["extra"] = {{"deep", true}};
    json negative = row("b");
    negative["change"] = -3;
    json null_change = row("c");
    null_change["change"] = nullptr;
    force_body(
        json{{"board", {bare, negative, null_change}}, {"at", nullptr}, {"other", 1}}.dump());
    const Outcome outcome = read_benchmark(board_query);
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    EXPECT_EQ(outcome.value.at("updatedAt"), nullptr);
    EXPECT_EQ(outcome.value.at("agents"), json::array());
    const json& answered = outcome.value.at("rows");
    ASSERT_EQ(answered.size(), 3U);
    EXPECT_EQ(answered[0].at("change"), nullptr);
    EXPECT_FALSE(answered[0].contains("source"));
    EXPECT_FALSE(answered[0].contains("extra"));
    EXPECT_EQ(answered[1].at("change"), -3);
    EXPECT_EQ(answered[2].at("change"), nullptr);
    EXPECT_EQ(answered[0].at("power"), 80);
}

TEST_F(BenchmarkCommands, TheFetchsLimitsAndFailuresAreTheCommandsTexts) {
    // The body itself would be accepted; the status alone causes the refusal. The text is the
    // catalogue fetch's, not "Invalid benchmark response.", because the reply never reaches the
    // reader.
    force_body(R"({"board":[]})", 503);
    EXPECT_EQ(read_benchmark(board_query).refusal, "Invalid catalog response.");
    // 2 MiB and one byte, sent without a declared length.
    std::string huge = R"({"board":[],"pad":")";
    // The opening text is 19 bytes and the closing quote and brace take 2, so 2097132 fillers
    // bring the body to 2097153 bytes. The body stays valid JSON, so its size is the only reason
    // to refuse it.
    huge += std::string(2 * 1024 * 1024 + 1 - huge.size() - 2, 'x');
    huge += "\"}";
    ASSERT_EQ(huge.size(), 2U * 1024 * 1024 + 1);
    site.force("/api/benchmark", {.body = huge, .declare_length = false});
    EXPECT_EQ(read_benchmark(board_query).refusal, "Catalog response is too large.");
    // The same body with its length declared is refused with the other text, so the two ways of
    // sending it are told apart.
    site.force("/api/benchmark", {.body = huge});
    EXPECT_EQ(read_benchmark(board_query).refusal, "Invalid catalog response.");
    // Exactly 2 MiB is read.
    huge.erase(huge.size() - 3, 1);
    site.force("/api/benchmark", {.body = huge, .declare_length = false});
    EXPECT_TRUE(read_benchmark(board_query).ok);
}

} // namespace
} // namespace zuv::benchmark::testing

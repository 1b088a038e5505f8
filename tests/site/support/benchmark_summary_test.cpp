// The benchmark summary: the number rules of the window, the totals and the rows, the rows
// without a label left out, each list with only its own metrics, and a golden answer.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/record.hpp"
#include "site/support/updates/benchmark_summary.hpp"
#include "support_golden.hpp"

namespace zuv::site::support::benchmark_summary_test {
namespace {

using nlohmann::json;

// The summary as the command answers it, parsed back; the error's JSON when it fails.
json summary_of(const json& reply) {
    const auto summary = build_benchmark_summary(reply);
    return summary ? json::parse(zuv::json::dump(*summary)) : json(summary.error());
}

TEST(BenchmarkSummary, AnEmptyObjectGivesTheDefaults) {
    EXPECT_EQ(zuv::json::dump(*build_benchmark_summary(json::object())),
              R"({"window_days":30,"totals":{"reports":0,"installs":0,"success":null,)"
              R"("rating":null,"tokens":null},"agents":[],"models":[],"days":[],"skills":[]})");
}

TEST(BenchmarkSummary, AReplyThatIsNoObjectIsABadResponseOfStatus200) {
    const json bad_response = {{"kind", "server"}, {"status", 200}, {"code", "bad-response"}};
    for (const json& reply : {json::array(), json("ok"), json(nullptr), json(3)}) {
        EXPECT_EQ(summary_of(reply), bad_response) << reply.dump();
    }
}

TEST(BenchmarkSummary, TheWindowIsAWholeNumberOfAtLeastOneElseThirty) {
    const struct {
        json value;
        json days;
    } cases[] = {
        {7.9, 7},
        {7, 7},
        {1, 1},
        {0.5, 30},
        {0, 30},
        {-3, 30},
        {"7", 30},
        {nullptr, 30},
        {json::array(), 30},
        {1e300, json::parse("9223372036854775807")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summary_of({{"window_days", c.value}}).at("window_days"), c.days)
            << c.value.dump();
    }
}

TEST(BenchmarkSummary, CountsAreRoundedAndNeverNegativeNumbersFiniteOrNull) {
    const struct {
        json value;
        json count;
        json number;
    } cases[] = {
        {12.5, 13, 12.5},   {12.4, 12, 12.4},   {-4, 0, -4.0},
        {-0.4, 0, -0.4},    {"12", 0, nullptr}, {nullptr, 0, nullptr},
        {true, 0, nullptr}, {87.5, 88, 87.5},   {1e300, json::parse("9223372036854775807"), 1e300},
    };
    for (const auto& c : cases) {
        const json totals = summary_of({{"totals",
                                         {{"reports", c.value},
                                          {"installs", c.value},
                                          {"success", c.value},
                                          {"rating", c.value},
                                          {"tokens", c.value}}}})
                                .at("totals");
        EXPECT_EQ(totals.at("reports"), c.count) << c.value.dump();
        EXPECT_EQ(totals.at("installs"), c.count) << c.value.dump();
        EXPECT_EQ(totals.at("success"), c.number) << c.value.dump();
        EXPECT_EQ(totals.at("rating"), c.number) << c.value.dump();
        EXPECT_EQ(totals.at("tokens"), c.number) << c.value.dump();
    }
    EXPECT_EQ(summary_of({{"totals", json::array({1, 2})}}).at("totals").at("reports"), 0);
}

TEST(BenchmarkSummary, RowsNeedALabelThatIsNotBlank) {
    const json agents = summary_of({{"agents",
                                     {{{"agent", "  "}, {"reports", 1}},
                                      {{"agent", " codex "}, {"reports", 2}},
                                      {{"agent", 7}, {"reports", 3}},
                                      {{"agent", nullptr}, {"reports", 4}},
                                      {{"key", "claude"}, {"reports", 5}},
                                      "claude",
                                      {{"agent", ""}}}}})
                            .at("agents");
    ASSERT_EQ(agents.size(), 2U) << agents.dump();
    EXPECT_EQ(agents[0].at("agent"), " codex ");
    EXPECT_EQ(agents[1].at("agent"), "7");
    EXPECT_EQ(agents[1].at("reports"), 3);
    EXPECT_EQ(summary_of(json::parse(R"({"days":[{"day":"x"}],"models":{"model":"m"}})")),
              json::parse(R"({"window_days":30,"totals":{"reports":0,"installs":0,"success":null,)"
                          R"("rating":null,"tokens":null},"agents":[],"models":[],)"
                          R"("days":[{"day":"x","reports":0,"success":null}],"skills":[]})"));
}

TEST(BenchmarkSummary, EachListCarriesOnlyItsOwnMetrics) {
    const json every_metric = {{"reports", 2},  {"success", 50}, {"rating", 4},
                               {"tokens", 900}, {"installs", 3}, {"extra", 1}};
    const auto one_row = [&](const std::string& list, const std::string& label) {
        json element = every_metric;
        element[label] = "x";
        return summary_of({{list, {element}}}).at(list).at(0);
    };
    EXPECT_EQ(one_row("agents", "agent"), (json{{"agent", "x"},
                                                {"reports", 2},
                                                {"success", 50.0},
                                                {"rating", 4.0},
                                                {"tokens", 900.0}}));
    EXPECT_EQ(one_row("models", "model"),
              (json{{"model", "x"}, {"reports", 2}, {"success", 50.0}, {"rating", 4.0}}));
    EXPECT_EQ(one_row("days", "day"), (json{{"day", "x"}, {"reports", 2}, {"success", 50.0}}));
    EXPECT_EQ(one_row("skills", "skill"), (json{{"skill", "x"},
                                                {"reports", 2},
                                                {"success", 50.0},
                                                {"rating", 4.0},
                                                {"tokens", 900.0},
                                                {"installs", 3}}));
    EXPECT_EQ(summary_of({{"skills", {{{"skill", "x"}}}}}).at("skills").at(0),
              (json{{"skill", "x"},
                    {"reports", 0},
                    {"success", nullptr},
                    {"rating", nullptr},
                    {"tokens", nullptr},
                    {"installs", 0}}));
}

TEST(BenchmarkSummaryGolden, TheReplyAnswersAsTheGoldenFile) {
    const auto summary =
        build_benchmark_summary(json::parse(golden_text("benchmark-summary.reply.json")));
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(zuv::json::dump(*summary), golden_text("benchmark-summary.answer.json"));
}

} // namespace
} // namespace zuv::site::support::benchmark_summary_test

// The rating and token lists behind the usage rows: only non-negative JSON integers count, a
// tokens object always gives a count, and the sums never wrap.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "json/document.hpp"
#include "reports/measurement/usage.hpp"

namespace zuv::reports::measurement {
namespace {

constexpr std::uint64_t max = 18'446'744'073'709'551'615U;

// The reports read as the outbox's reader reads them.
std::vector<nlohmann::json> reports_of(const std::vector<std::string>& texts) {
    std::vector<nlohmann::json> reports;
    for (const std::string& text : texts) {
        auto value = zuv::json::parse_value(text);
        EXPECT_TRUE(value) << text;
        reports.push_back(value ? *value : nlohmann::json());
    }
    return reports;
}

std::vector<const nlohmann::json*> pointers(const std::vector<nlohmann::json>& reports) {
    std::vector<const nlohmann::json*> all;
    for (const nlohmann::json& report : reports) {
        all.push_back(&report);
    }
    return all;
}

struct UsageCase {
    std::string name;
    std::vector<std::string> reports;
    std::vector<std::uint64_t> ratings;
    std::vector<std::uint64_t> token_counts;
};

class UsageFigures : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageFigures, CountOnlyNonNegativeIntegers) {
    const UsageCase& c = GetParam();
    const std::vector<nlohmann::json> reports = reports_of(c.reports);
    EXPECT_EQ(collect_ratings(pointers(reports)), c.ratings);
    EXPECT_EQ(collect_token_counts(pointers(reports)), c.token_counts);
}

INSTANTIATE_TEST_SUITE_P(
    Usage, UsageFigures,
    ::testing::Values(
        UsageCase{"NoReports", {}, {}, {}},
        UsageCase{"OnlyTheWholeRatingCounts",
                  {R"({"rating":5})", R"({"rating":4.5})", R"({"rating":-1})", R"({"rating":"3"})",
                   R"({})"},
                  {5},
                  {}},
        UsageCase{"AFractionOrExponentIsNoInteger",
                  {R"({"rating":5.0})", R"({"rating":5e0})", R"({"rating":0})",
                   R"({"rating":18446744073709551615})", R"({"rating":18446744073709551616})"},
                  {0, max},
                  {}},
        UsageCase{"RatingsKeepTheReportOrder",
                  {R"({"rating":2})", R"({"rating":null})", R"({"rating":5})", R"({"rating":2})"},
                  {2, 5, 2},
                  {}},
        UsageCase{"ATokensObjectAlwaysGivesACount",
                  {R"({"tokens":{"input":1200}})", R"({"tokens":{"input":10,"output":2.5}})",
                   R"({"tokens":[1,2]})", R"({"tokens":{}})", R"({"tokens":{"cache_read":50}})",
                   R"({"tokens":{"input":"5","output":-3}})", R"({"tokens":7})", R"({})"},
                  {},
                  {1200, 10, 0, 0, 0}},
        UsageCase{"InputAndOutputAddUp",
                  {R"({"tokens":{"input":1500,"output":501}})",
                   R"({"tokens":{"input":18446744073709551615,"output":1}})"},
                  {},
                  {2001, max}},
        UsageCase{"AReportThatIsNoObjectGivesNothing",
                  {R"([{"rating":3}])", R"("rating")", R"(null)"},
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<UsageCase>& param) { return param.param.name; });

} // namespace
} // namespace zuv::reports::measurement

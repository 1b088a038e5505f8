// The rating and token figures of reports as the outbox keeps them: only non-negative JSON
// integers count, a tokens object always gives a count, the sums never wrap, and the lists keep
// the reports' order.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/measurement/usage.hpp"
#include "reports/stored_report_text.hpp"
#include "reports/summary_members.hpp"

namespace zuv::reports::measurement {
namespace {

// The largest value a std::uint64_t can hold. The cases use it both as the last number that still
// counts and as the ceiling where a sum stops.
constexpr std::uint64_t max = 18'446'744'073'709'551'615U;

// Each row gives report texts and the two lists expected from them. A list can be shorter than
// reports, because a report without a usable figure adds no entry instead of a zero.
struct UsageCase {
    std::string name;
    std::vector<std::string> reports;
    std::vector<std::uint64_t> ratings;
    std::vector<std::uint64_t> token_counts;
};

class UsageFigures : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageFigures, CountOnlyNonNegativeIntegers) {
    const UsageCase& c = GetParam();
    std::vector<ReportUsage> usage;
    for (const std::string& text : c.reports) {
        usage.push_back(summary_members(test::stored_report_of(text)).usage);
    }
    // The pointers are taken only once usage is complete: a later push_back could move its
    // elements and leave earlier pointers dangling.
    std::vector<const ReportUsage*> reports;
    for (const ReportUsage& report : usage) {
        reports.push_back(&report);
    }
    EXPECT_EQ(collect_ratings(reports), c.ratings);
    EXPECT_EQ(collect_token_counts(reports), c.token_counts);
}

// In InputAndOutputAddUp, 501 + 1500 gives 2001, and max + 1 stays at max. The third report gives
// 0, because an object and 4e1 are no integers and the input inside nested is not looked at. The
// names become parts of test names, so they must be unique and free of spaces.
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
                  {R"({"rating":2})", R"({"rating":null})", R"({"rating":5})",
                   R"({"tokens":{},"rating":2})"},
                  {2, 5, 2},
                  {0}},
        UsageCase{"ATokensObjectAlwaysGivesACount",
                  {R"({"tokens":{"input":1200}})", R"({"tokens":{"input":10,"output":2.5}})",
                   R"({"tokens":[1,2]})", R"({"tokens":{}})", R"({"tokens":{"cache_read":50}})",
                   R"({"tokens":{"input":"5","output":-3}})", R"({"tokens":7})", R"({})"},
                  {},
                  {1200, 10, 0, 0, 0}},
        UsageCase{"InputAndOutputAddUp",
                  {R"({"tokens":{"output":501,"input":1500}})",
                   R"({"tokens":{"input":18446744073709551615,"output":1}})",
                   R"({"tokens":{"input":{"n":3},"output":4e1,"nested":{"input":9}}})"},
                  {},
                  {2001, max, 0}},
        UsageCase{"AReportThatIsNoObjectGivesNothing",
                  {R"([{"rating":3}])", R"("rating")", R"(null)"},
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<UsageCase>& param) { return param.param.name; });

TEST(UsageFigures, TheValueTextOfACount) {
    EXPECT_EQ(count_of_text("0"), 0U);
    EXPECT_EQ(count_of_text("18446744073709551615"), max);
    // Absent must stay distinct from a count of 0. The number one above max has to give no value,
    // where plain 64-bit arithmetic would wrap it to 0.
    for (const char* absent : {"", "-1", "1.0", "1e2", "\"5\"", "18446744073709551616", "true"}) {
        EXPECT_EQ(count_of_text(absent), std::nullopt) << absent;
    }
}

} // namespace
} // namespace zuv::reports::measurement

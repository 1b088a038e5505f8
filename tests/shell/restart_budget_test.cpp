/*
 * Runs a budget of three restarts per 60 seconds through lists of request times and compares its
 * answers, in order, with the expected ones. The test passes the time in, so no case sleeps. One
 * budget lives for a whole case, because an answer depends on the grants before it.
 */
#include <chrono>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "shell/restart_budget.hpp"

namespace zuv::shell {
namespace {

using namespace std::chrono_literals;

struct BudgetCase {
    const char* name;
    std::vector<std::chrono::seconds> asked; // seconds after the start
    std::vector<bool> granted;
};

void PrintTo(const BudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class RestartBudgetCases : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(RestartBudgetCases, GrantsAFewRestartsWithinTheWhile) {
    const BudgetCase& c = GetParam();
    RestartBudget budget(3, 60s);
    const RestartBudget::Clock::time_point start{};
    std::vector<bool> granted;
    for (const auto at : c.asked) {
        // A grant stops counting at exactly 60 s. With grants at 0, 10 and 20, the request at 60
        // passes, while the one at 61 still finds 10, 20 and 60.
        granted.push_back(budget.grant(start + at));
    }
    EXPECT_EQ(granted, c.granted);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, RestartBudgetCases,
    ::testing::Values(
        BudgetCase{"AtOnceAgainAndAgain", {0s, 1s, 2s, 3s, 4s}, {true, true, true, false, false}},
        BudgetCase{"SpreadOut", {0s, 60s, 120s, 180s, 240s}, {true, true, true, true, true}},
        // A refused restart counts for nothing: once the oldest leaves the while, one more.
        BudgetCase{"AfterTheOldestLeft",
                   {0s, 10s, 20s, 30s, 60s, 61s},
                   {true, true, true, false, true, false}},
        BudgetCase{"ExactlyAtTheEdge", {0s, 0s, 0s, 59s, 60s}, {true, true, true, false, true}}),
    [](const ::testing::TestParamInfo<BudgetCase>& param_info) {
        return std::string(param_info.param.name);
    });

} // namespace
} // namespace zuv::shell

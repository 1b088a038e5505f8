#include "base/try.hpp"

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Text = std::expected<std::string, std::string>;

Text word(bool ok, std::string text) {
    if (!ok) {
        return std::unexpected("no " + text);
    }
    return text;
}

std::expected<void, std::string> check(bool ok, std::vector<std::string>& steps) {
    steps.push_back("checked");
    if (!ok) {
        return std::unexpected(std::string("refused"));
    }
    return {};
}

// Two steps; each failure ends the function with its own text, and nothing after it runs.
std::expected<std::size_t, std::string> both(bool first, bool second,
                                             std::vector<std::string>& steps) {
    const std::string a = ZUV_TRY(word(first, "a"));
    steps.push_back("after " + a);
    ZUV_TRY(check(second, steps));
    steps.push_back("done");
    return a.size();
}

std::expected<std::unique_ptr<int>, std::string> boxed(int value) {
    return std::make_unique<int>(value);
}

std::expected<int, std::string> unboxed(int value) {
    std::unique_ptr<int> box = ZUV_TRY(boxed(value));
    return *box + 1;
}

TEST(Try, UnwrapsValuesAndReturnsTheFirstErrorEarly) {
    struct Case {
        bool first;
        bool second;
        std::expected<std::size_t, std::string> answer;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {true, true, 1U, {"after a", "checked", "done"}},
        {false, true, std::unexpected("no a"), {}},
        {true, false, std::unexpected("refused"), {"after a", "checked"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        EXPECT_EQ(both(c.first, c.second, steps), c.answer);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(Try, MovesAMoveOnlyValueOut) {
    EXPECT_EQ(unboxed(41), 42);
}

} // namespace

/*
 * Exercises ZUV_TRY, which unwraps a std::expected inside an expression or returns its error from
 * the enclosing function. Small helpers succeed or fail on request and append to a list as they
 * run. The tests compare the returned value or error and, where early return matters, that list,
 * which shows how far the function got. Later helpers place one use inside the arguments of
 * another.
 */
#include <algorithm>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/try.hpp"

namespace {

using Text = std::expected<std::string, std::string>;

Text word(bool ok, std::string text) {
    if (!ok) {
        return std::unexpected("no " + text);
    }
    return text;
}

// The step is recorded before the decision, so a refusal still leaves "checked" in the list.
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

// A unique_ptr cannot be copied, so this compiles only if the macro moves the value out of the
// expected.
std::expected<int, std::string> unboxed(int value) {
    std::unique_ptr<int> box = ZUV_TRY(boxed(value));
    return *box + 1;
}

// Success answers 1, the length of "a". Failing the first step leaves the list empty, as even the
// line after it is skipped. Failing the second leaves "after a" and "checked" but no "done".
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

// ---- uses inside uses ----

// A word that records that it was asked for, so a case sees which calls an early return skips.
Text recorded_word(bool ok, std::string text, std::vector<std::string>& calls) {
    calls.push_back(text);
    return word(ok, std::move(text));
}

// Its "join" entry is the sign that both inner uses succeeded, because the call cannot start
// before its arguments are unwrapped.
Text joined_words(const std::string& left, const std::string& right,
                  std::vector<std::string>& calls) {
    calls.push_back("join");
    return left + "+" + right;
}

// The entry carries the unwrapped text, so "accept w" also proves what the inner use delivered.
std::expected<void, std::string> accepted(bool ok, const std::string& text,
                                          std::vector<std::string>& calls) {
    calls.push_back("accept " + text);
    if (!ok) {
        return std::unexpected("refused " + text);
    }
    return {};
}

// Two value uses beside each other inside a third.
Text nested_value(bool left, bool right, std::vector<std::string>& calls) {
    const std::string whole =
        ZUV_TRY(joined_words(ZUV_TRY(recorded_word(left, "l", calls)),
                             ZUV_TRY(recorded_word(right, "r", calls)), calls));
    return whole + "!";
}

// A value use inside a void use, then a second void use in the same scope.
std::expected<void, std::string> nested_void(bool inner, bool outer,
                                             std::vector<std::string>& calls) {
    ZUV_TRY(accepted(outer, ZUV_TRY(recorded_word(inner, "w", calls)), calls));
    ZUV_TRY(accepted(true, "second", calls));
    calls.push_back("end");
    return {};
}

// No case fails both words: which error came back would then depend on the order in which the
// arguments are evaluated. With a single failure the answer is fixed, "no l" or "no r", and "join"
// must be absent.
TEST(Try, NestedValueUsesUnwrapAndAnInnerErrorReturnsBeforeTheOuterCall) {
    struct Case {
        bool left;
        bool right;
        Text answer;
        bool joined;
    };
    const std::vector<Case> cases = {
        {true, true, "l+r!", true},
        {false, true, std::unexpected("no l"), false},
        {true, false, std::unexpected("no r"), false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        EXPECT_EQ(nested_value(c.left, c.right, calls), c.answer);
        // The two inner calls run in an order of the compiler's choosing; only the outer
        // call's place is certain.
        EXPECT_EQ(std::ranges::count(calls, "join"), c.joined ? 1 : 0) << c.left << c.right;
    }
}

// Here the order is certain, since the inner use is an argument of the outer call, so the full
// list can be compared. A failed inner use leaves only "w". A refused outer call leaves "w" and
// "accept w", and neither "second" nor "end" follows.
TEST(Try, NestedVoidUsesReturnTheFirstErrorEarly) {
    struct Case {
        bool inner;
        bool outer;
        std::expected<void, std::string> answer;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {true, true, {}, {"w", "accept w", "accept second", "end"}},
        {false, true, std::unexpected("no w"), {"w"}},
        {true, false, std::unexpected("refused w"), {"w", "accept w"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        EXPECT_EQ(nested_void(c.inner, c.outer, calls), c.answer);
        EXPECT_EQ(calls, c.calls);
    }
}

} // namespace

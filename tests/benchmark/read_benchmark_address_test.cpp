// read_benchmark's request as the fake site logs it: the whole board without a query, the
// library search with its page, trimmed and cut search text and the agent only when it is a
// site key; a page outside 1 to 100000 in the filtered view sends nothing.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "benchmark/benchmark_fixture.hpp"

namespace zuv::benchmark::testing {
namespace {

using nlohmann::json;

// n copies of a text.
std::string repeated(const std::string& text, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += text;
    }
    return out;
}

// The form encoding of "😀" (U+1F600), n times.
std::string encoded_emoji(std::size_t n) {
    return repeated("%F0%9F%98%80", n);
}

TEST_F(BenchmarkCommands, EachQueryAsksForItsViewOfTheBoard) {
    // U+1F600 is four bytes in UTF-8 and becomes four percent escapes in the address, so
    // encoded_emoji writes twelve characters for each copy.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The search is trimmed first, so blanks alone, U+3000 included, still ask for the whole
    // board, where page 0 and page 200000 are both accepted. The cut counts code points, not
    // bytes: 200 emoji become 180, which is 720 bytes before encoding. An agent is dropped when it
    // holds a space or a non-ASCII letter or is 161 bytes long, yet it still selects the filtered
    // view.
    const struct {
        const char* name;
        json query;
        // Compared as exact text, so the parameter order counts. In the filtered view q stays even
        // when empty, while ajan is left out altogether.
        std::string target;
    } cases[] = {
        {"empty", json::object(), "/api/benchmark"},
        {"white space only, page 0", {{"search", " \t\u3000 "}, {"page", 0}}, "/api/benchmark"},
        {"board ignores a large page", {{"page", 200000}}, "/api/benchmark"},
        {"agent without search",
         {{"agent", "claude"}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q=&ajan=claude"},
        {"search with a space",
         {{"search", "mcp server"}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q=mcp+server"},
        {"search trimmed",
         {{"search", "  lint  "}, {"page", 3}},
         "/api/benchmark?sira=kutuphane&sayfa=3&q=lint"},
        {"search of 200 emoji",
         {{"search", repeated(emoji, 200)}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q=" + encoded_emoji(180)},
        {"agent with a space", {{"agent", "a b"}}, "/api/benchmark?sira=kutuphane&sayfa=1&q="},
        {"agent of 161 bytes",
         {{"agent", std::string(161, 'a')}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q="},
        {"agent of 160 bytes",
         {{"agent", std::string(160, 'a')}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q=&ajan=" + std::string(160, 'a')},
        {"agent with a non-ASCII letter",
         {{"agent", "cl\xC3\xA4ude"}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q="},
        {"agent untrimmed is filtered",
         {{"agent", " "}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q="},
        {"both, last page",
         {{"search", "a&b"}, {"agent", "open-code_2"}, {"page", 100000}},
         "/api/benchmark?sira=kutuphane&sayfa=100000&q=a%26b&ajan=open-code_2"},
    };
    for (const auto& c : cases) {
        // One fixture serves the whole table and its log keeps growing, so each case is measured
        // against the count before it.
        const auto before = benchmark_targets().size();
        const Outcome outcome = read_benchmark(c.query);
        EXPECT_TRUE(outcome.ok) << c.name << ": " << outcome.refusal;
        const auto targets = benchmark_targets();
        // Must stop the test on failure: without a new entry, back() would read the previous
        // case's address, or an empty vector.
        ASSERT_EQ(targets.size(), before + 1) << c.name;
        EXPECT_EQ(targets.back(), c.target) << c.name;
    }
}

// The third query shows that the agent as given decides the view: "a b" would never reach the
// address, but it still makes page 0 invalid, whereas the whole board accepts page 0.
TEST_F(BenchmarkCommands, AFilteredPageOutsideItsRangeIsRefusedAndNothingIsSent) {
    for (const json& query :
         {json{{"agent", "claude"}, {"page", 0}}, json{{"search", "lint"}, {"page", 100001}},
          json{{"agent", "a b"}, {"page", 0}}}) {
        const Outcome outcome = read_benchmark(query);
        EXPECT_FALSE(outcome.ok) << query;
        EXPECT_EQ(outcome.refusal, "Invalid benchmark page.") << query;
    }
    // Checked once after the loop, so a single request from any of the three queries fails the
    // test.
    EXPECT_EQ(benchmark_targets(), std::vector<std::string>{});
}

TEST_F(BenchmarkCommands, TheRequestAsksForJsonWithoutCookie) {
    ASSERT_TRUE(read_benchmark(json::object()).ok);
    const auto requests = site.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
    // nullopt means the header was not sent at all, which differs from an empty value.
    EXPECT_EQ(requests[0].header("Cookie"), std::nullopt);
}

} // namespace
} // namespace zuv::benchmark::testing

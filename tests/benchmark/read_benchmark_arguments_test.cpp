// read_benchmark's argument: a BenchmarkQuery object, or an array of at most three elements in
// the order search, agent, page; strings never null, the page a whole number from 0.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "benchmark/benchmark_fixture.hpp"

namespace zuv::benchmark::testing {
namespace {

using nlohmann::json;

// Elements are read by position and those left out take their defaults, so ["mcp"] searches page 1
// and an empty array asks for the whole board. A fourth element is refused, while an unknown key
// in an object is ignored. In the table {nullptr} is an array holding null, and the bare nullptr
// is a null query.
TEST_F(BenchmarkCommands, TheQueryMayBeAnArrayOfUpToThreeElements) {
    const struct {
        json query;
        std::string target; // empty: refused before anything is sent
    } cases[] = {
        {json::array(), "/api/benchmark"},
        {{"mcp"}, "/api/benchmark?sira=kutuphane&sayfa=1&q=mcp"},
        {{"", "claude"}, "/api/benchmark?sira=kutuphane&sayfa=1&q=&ajan=claude"},
        {{"x", "codex", 4}, "/api/benchmark?sira=kutuphane&sayfa=4&q=x&ajan=codex"},
        {{"", "", 0}, "/api/benchmark"},
        {{"x", "codex", 4, true}, ""},
        {{{"search", "x"},
          {"unknown",
           [] {
               return json::array({1, 2});
           }()}},
         "/api/benchmark?sira=kutuphane&sayfa=1&q=x"},
        {{{"search", nullptr}}, ""},
        {{{"agent", nullptr}}, ""},
        {{{"page", nullptr}}, ""},
        {{{"page", 2.5}}, ""},
        {{{"page", -1}}, ""},
        {{{"page", "2"}}, ""},
        {{{"search", 5}}, ""},
        {{nullptr}, ""},
        {"board", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        // The log is shared by all cases, so a refusal must leave this count as it is and an
        // accepted query must raise it by one.
        const auto before = benchmark_targets().size();
        const Outcome outcome = read_benchmark(c.query);
        if (c.target.empty()) {
            EXPECT_FALSE(outcome.ok) << c.query;
            // Only the prefix is fixed here; the rest of the text depends on what was wrong and is
            // printed on failure.
            EXPECT_TRUE(
                outcome.refusal.starts_with("invalid args `query` for command `read_benchmark`: "))
                << c.query << ": " << outcome.refusal;
            EXPECT_EQ(benchmark_targets().size(), before) << c.query;
        } else {
            EXPECT_TRUE(outcome.ok) << c.query << ": " << outcome.refusal;
            ASSERT_EQ(benchmark_targets().size(), before + 1) << c.query;
            EXPECT_EQ(benchmark_targets().back(), c.target) << c.query;
        }
    }
}

TEST_F(BenchmarkCommands, AQueryIsRequired) {
    // Goes to the dispatcher directly so that the arguments hold no query key at all. A query that
    // is present but null is another case, covered by the table above.
    const Outcome outcome = Outcome::of(app.call("read_benchmark", json::object()));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.refusal, "invalid args `query` for command `read_benchmark`: command "
                               "read_benchmark missing required key query");
    EXPECT_TRUE(benchmark_targets().empty());
}

} // namespace
} // namespace zuv::benchmark::testing

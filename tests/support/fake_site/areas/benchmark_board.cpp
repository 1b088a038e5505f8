/*
 * Computes the benchmark figures from row, agent and day numbers, so every run gives the same
 * values and tests can rely on them. The board is built once and shared, while the agent averages,
 * the index and the results are made anew on each call. The market reply joins the board with the
 * averages and the index; the community results use the same agents and calendar but their own
 * figures.
 */
#include "support/fake_site/areas/benchmark_board.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace zuv::testing::fake_site {
namespace {

struct BenchmarkBoardAgent {
    std::string_view key;
    std::string_view name;
};

// The position in this list feeds the formulas for scores, averages and reports, so reordering the
// agents changes their figures, not just the order of output.
constexpr std::array<BenchmarkBoardAgent, 7> benchmark_board_agents = {{
    {"codex", "Codex"},
    {"claude", "Claude Code"},
    {"pi", "Pi"},
    {"cursor", "Cursor"},
    {"opencode", "OpenCode"},
    {"antigravity", "Antigravity"},
    {"gemini", "Gemini CLI"},
}};

constexpr std::array<std::string_view, 10> benchmark_title_words = {
    "Deploy", "Lint", "Docs", "Test", "Query", "Image", "Review", "Schema", "Cache", "Notes"};
constexpr std::array<std::string_view, 6> benchmark_title_ends = {"Helper",     "Kit",   "Runner",
                                                                  "MCP Server", "Guide", "Tools"};
constexpr std::array<std::string_view, 5> benchmark_board_kinds = {"free", "paid", "katalog", "zuv",
                                                                   "topluluk"};

// The word changes with every rank and the ending with every third, and the number at the end
// keeps titles distinct. Rank 13 takes word 3 and ending 4, which gives "Test Guide 14".
std::string benchmark_row_title(std::size_t rank) {
    return std::string(benchmark_title_words[rank % benchmark_title_words.size()]) + " " +
           std::string(benchmark_title_ends[(rank / 3) % benchmark_title_ends.size()]) + " " +
           std::to_string(rank + 1);
}

// Day `day` (0 to 44) of the index: November 2026, then December.
std::string benchmark_board_day_text(std::size_t day) {
    // Day 29 is still 30 November (29 + 1), day 30 becomes 1 December (30 - 29), and day 44, the
    // last one, is 15 December. A day past 60 would run beyond the end of December.
    const bool november = day < 30;
    const std::size_t of_month = november ? day + 1 : day - 29;
    return std::string(november ? "2026-11-" : "2026-12-") + (of_month < 10 ? "0" : "") +
           std::to_string(of_month);
}

nlohmann::json benchmark_board_row(std::size_t rank) {
    // Power falls by one per rank, from 96 down to 37 on the last of the 60 rows, which keeps the
    // board in best-first order without sorting.
    const int power = 96 - static_cast<int>(rank);
    nlohmann::json scores = nlohmann::json::object();
    for (std::size_t a = 0; a < benchmark_board_agents.size(); ++a) {
        // At most one agent is missing from a row: rank 0 lacks the agent at position 4,
        // "opencode", while ranks 5 and 6 have all seven scores.
        if ((rank + a) % 9 != 4) {
            scores[std::string(benchmark_board_agents[a].key)] =
                std::max(0, power - static_cast<int>((rank * 7 + a * 5) % 13) + 4);
        }
    }
    const std::string slug = "bench-" + std::to_string(rank + 1);
    nlohmann::json row = {{"id", slug},
                          {"title", benchmark_row_title(rank)},
                          {"href", "/k/" + slug},
                          {"kind", benchmark_board_kinds[rank % benchmark_board_kinds.size()]},
                          {"power", power},
                          {"scores", scores},
                          {"source", rank % 4 == 3 ? "tahmini" : "saha"}};
    // The change runs from -5 to 5. Rank 5 has a change of 0, which is a different case from rank
    // 6, where the member is absent.
    if (rank % 7 != 6) {
        row["change"] = static_cast<int>(rank % 11) - 5;
    }
    return row;
}

} // namespace

// These averages come from the agent's position alone and are not worked out from the board's
// scores. The count likewise drops by four per agent, from 60 to 36, whatever gaps the rows have.
nlohmann::json benchmark_agents() {
    nlohmann::json agents = nlohmann::json::array();
    for (std::size_t a = 0; a < benchmark_board_agents.size(); ++a) {
        agents.push_back({{"key", benchmark_board_agents[a].key},
                          {"name", benchmark_board_agents[a].name},
                          {"race", 72 - static_cast<int>(a) * 3},
                          {"free", 68 - static_cast<int>(a) * 2},
                          {"count", benchmark_board_size - a * 4}});
    }
    return agents;
}

namespace {

// The two series repeat with different periods, nine days for free and five for paid, so their
// distance varies: day 0 has 60 and 66, day 8 has 68 and 69.
nlohmann::json benchmark_power_index() {
    nlohmann::json days = nlohmann::json::array();
    for (std::size_t day = 0; day < 45; ++day) {
        days.push_back({{"day", benchmark_board_day_text(day)},
                        {"free", {{"all", 60 + static_cast<int>(day % 9)}}},
                        {"paid", {{"all", 66 + static_cast<int>(day % 5)}}}});
    }
    return days;
}

} // namespace

const nlohmann::json& benchmark_board() {
    // The board is built on the first call and lives until the program ends, so the returned
    // reference stays valid and library searches do not rebuild it.
    static const nlohmann::json board = [] {
        nlohmann::json rows = nlohmann::json::array();
        for (std::size_t rank = 0; rank < benchmark_board_size; ++rank) {
            rows.push_back(benchmark_board_row(rank));
        }
        return rows;
    }();
    return board;
}

nlohmann::json benchmark_market() {
    return {{"at", benchmark_board_at},
            {"board", benchmark_board()},
            {"agents", benchmark_agents()},
            {"index", benchmark_power_index()},
            {"totals",
             {{"free", 1840}, {"paid", 212}, {"zuv", 36}, {"community", 410}, {"sales7", 27}}}};
}

// The rows as the site sends them: the label under the list's own key, success in percent,
// and some metrics that their list does not name (and a row without a label) that a reader
// leaves out.
nlohmann::json benchmark_results() {
    nlohmann::json agents = nlohmann::json::array();
    for (std::size_t a = 0; a < benchmark_board_agents.size(); ++a) {
        agents.push_back({{"agent", benchmark_board_agents[a].key},
                          {"reports", 120 - a * 11},
                          {"success", 90 - static_cast<double>(a) * 4},
                          {"rating", 4.5 - static_cast<double>(a) * 0.2},
                          {"tokens", 52'000 - a * 3'000},
                          {"installs", 9}});
    }
    // The label is only blanks, not empty, so a reader has to trim it before it can tell that the
    // row has no label.
    agents.push_back({{"agent", "  "}, {"reports", 5}, {"success", 100}});
    nlohmann::json days = nlohmann::json::array();
    // Days 15 to 44 are the last 30 days of the index, 16 November to 15 December, and must match
    // the window_days given below.
    for (std::size_t day = 15; day < 45; ++day) {
        days.push_back({{"day", benchmark_board_day_text(day)},
                        {"reports", 10 + day % 6},
                        {"success", 80},
                        {"rating", 4}});
    }
    // The reports of the two named models, 300 and 274, add up to the 574 of the totals; the
    // agents' reports do not, so no reader should expect that sum.
    return {{"window_days", 30},
            {"totals",
             {{"reports", 574},
              {"installs", 38},
              {"success", 82},
              {"rating", 4.1},
              {"tokens", 1'250'000}}},
            {"agents", agents},
            {"models",
             {{{"model", "model-a"}, {"reports", 300}, {"success", 85}, {"tokens", 7}},
              {{"model", "model-b"}, {"reports", 274}, {"success", 79}, {"rating", 4.0}},
              {{"model", ""}, {"reports", 1}, {"success", 1}}}},
            {"days", days},
            {"skills",
             {{{"skill", "k:bench-1"},
               {"reports", 41},
               {"success", 93},
               {"rating", 4.6},
               {"tokens", 8'400},
               {"installs", 12}},
              {{"skill", "k:bench-2"}, {"reports", 33}, {"success", 88}, {"rating", 4.4}}}}};
}

} // namespace zuv::testing::fake_site

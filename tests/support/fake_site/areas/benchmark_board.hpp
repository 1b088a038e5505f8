#pragma once
// The fake site's made-up benchmark: a ranked board of 60 tools scored on seven agents, the
// agents' averages, 45 days of the power index, the catalogue totals and the community
// results of the uploaded task reports. All figures are our own, fixed by formula.

#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace zuv::testing::fake_site {

inline constexpr std::size_t benchmark_board_size = 60;
inline constexpr std::uint64_t benchmark_board_at = 1'765'000'000'000;

// The board's rows, best first: id, title, href, kind, power, change (absent on every
// seventh row), scores (an agent left out on some rows) and source.
const nlohmann::json& benchmark_board();

// The seven agents with their average power: key, name, race, free, count.
nlohmann::json benchmark_agents();

// The whole overview: at, board, agents (key, name, race, free, count), index, totals.
nlohmann::json benchmark_market();

// The results over a window of 30 days: window_days, totals, agents, models, days, skills,
// with rows that a reader of the summary leaves out or cuts to its own metrics.
nlohmann::json benchmark_results();

} // namespace zuv::testing::fake_site

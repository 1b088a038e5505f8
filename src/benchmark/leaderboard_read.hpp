#pragma once
// read_benchmark's work: one view of the leaderboard fetched through the live catalogue's
// client and read strictly into the page the command answers.

#include <expected>
#include <string>
#include <string_view>

#include "benchmark/leaderboard_address.hpp"
#include "benchmark/leaderboard_records.hpp"
#include "catalog/forward.hpp"

namespace zuv::benchmark {

// The reply's body read as a BenchmarkResponse and turned into the page of the view: the
// JSON reader's text when the body does not fit the record, "Invalid benchmark response." when
// the view's list (`board` for the whole board, `items` for a filtered page) is absent or null.
[[nodiscard]] std::expected<BenchmarkPage, std::string> read_leaderboard_page(std::string_view body,
                                                                              BoardView view);

// The page of `query` from the site at `site`; fails with the address's, the fetch's or the
// reply's text.
[[nodiscard]] std::expected<BenchmarkPage, std::string>
fetch_benchmark_page(const catalog::LiveCatalog& live, std::string_view site,
                     const BenchmarkQuery& query);

} // namespace zuv::benchmark

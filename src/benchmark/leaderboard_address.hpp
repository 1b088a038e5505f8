#pragma once
// The address of one view of the leaderboard: the whole board without a query, or a page of
// the site's library search ("sira=kutuphane") with its page, search text and agent.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "benchmark/leaderboard_records.hpp"

namespace zuv::benchmark {

enum class BoardView : std::uint8_t { whole_board, filtered };

// The site pages a library search in pages of this many rows.
inline constexpr std::size_t filtered_page_size = 40;
inline constexpr std::uint64_t last_filtered_page = 100'000;
// The most characters (code points) of the search text that are sent.
inline constexpr std::size_t search_characters = 180;

struct LeaderboardRequest {
    std::string url;
    BoardView view = BoardView::whole_board;
};

// The request for `query` on the site at `site` (its base URL without a trailing "/"). Fails
// with the URL parser's text when the address does not parse, and with "Invalid benchmark
// page." for a filtered view whose page lies outside 1 to 100000 (the whole board ignores the
// page).
[[nodiscard]] std::expected<LeaderboardRequest, std::string>
leaderboard_request(std::string_view site, const BenchmarkQuery& query);

} // namespace zuv::benchmark

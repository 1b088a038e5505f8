/*
 * Fetches one view of the leaderboard and shapes the reply into the command's page. The address
 * step picks the view, and that same view later selects the list to read, so URL and reply can't
 * disagree. The first step that fails ends the read with its own text.
 */
#include "benchmark/leaderboard_read.hpp"

#include <utility>

#include "base/try.hpp"
#include "benchmark/benchmark_texts.hpp"
#include "catalog/live/live_fetch.hpp"
#include "json/record.hpp"

namespace zuv::benchmark {

std::expected<BenchmarkPage, std::string> read_leaderboard_page(std::string_view body,
                                                                BoardView view) {
    auto reply = json::read<BenchmarkResponse>(body, json::strict());
    if (!reply) {
        return std::unexpected(reply.error().to_string());
    }
    auto& rows = view == BoardView::filtered ? reply->items : reply->board;
    if (!rows) {
        return std::unexpected(std::string(invalid_benchmark_response_text));
    }
    // The reply's total isn't read, so a full page stands for more to come: 40 filtered rows give
    // true, 39 give false. The whole board arrives in one piece and gives false at any length.
    const bool more = view == BoardView::filtered && rows->size() >= filtered_page_size;
    return BenchmarkPage{.updatedAt = reply->at,
                         .agents = std::move(reply->agents),
                         .rows = std::move(*rows),
                         .more = more};
}

std::expected<BenchmarkPage, std::string> fetch_benchmark_page(const catalog::LiveCatalog& live,
                                                               std::string_view site,
                                                               const BenchmarkQuery& query) {
    const LeaderboardRequest request = ZUV_TRY(leaderboard_request(site, query));
    const std::string body = ZUV_TRY(catalog::fetch_live_resource(live, request.url, json_accept));
    return read_leaderboard_page(body, request.view);
}

} // namespace zuv::benchmark

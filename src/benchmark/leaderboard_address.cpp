/*
 * Turns a benchmark query into the URL to fetch and the view that tells the reader which list of
 * the reply to use. The base address is parsed first, so a bad site fails before the query is
 * looked at.
 */
#include "benchmark/leaderboard_address.hpp"

#include <utility>

#include "benchmark/benchmark_texts.hpp"
#include "catalog/query/live_rows.hpp"
#include "text/form_encoding.hpp"
#include "text/white_space.hpp"
#include "url/url.hpp"

namespace zuv::benchmark {

std::expected<LeaderboardRequest, std::string> leaderboard_request(std::string_view site,
                                                                   const BenchmarkQuery& query) {
    auto url = url::parse_url(std::string(site) + std::string(benchmark_path));
    if (!url) {
        return std::unexpected(std::move(url.error()));
    }
    // Trimming comes before the cut, so leading blanks don't use up the 180 characters and a
    // search of blanks alone counts as empty.
    const std::string_view search =
        catalog::first_characters(text::trim_white_space(query.search), search_characters);
    // Returning before the page check is what lets page 0 pass for the whole board.
    if (search.empty() && query.agent.empty()) {
        return LeaderboardRequest{.url = url->serialize(), .view = BoardView::whole_board};
    }
    if (query.page < 1 || query.page > last_filtered_page) {
        return std::unexpected(std::string(invalid_benchmark_page_text));
    }
    std::string parameters;
    text::append_form_pair(parameters, "sira", "kutuphane");
    text::append_form_pair(parameters, "sayfa", std::to_string(query.page));
    text::append_form_pair(parameters, "q", search);
    // An agent that is no site key is left out: the search still goes, unfiltered by agent.
    if (catalog::is_site_key(query.agent)) {
        text::append_form_pair(parameters, "ajan", query.agent);
    }
    url->query = std::move(parameters);
    return LeaderboardRequest{.url = url->serialize(), .view = BoardView::filtered};
}

} // namespace zuv::benchmark

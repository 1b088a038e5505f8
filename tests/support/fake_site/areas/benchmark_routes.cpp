// The public benchmark, "api/benchmark", over the made-up board: without "sira" the market
// (the whole board and the overview); "sira=kutuphane" the library search, the board filtered
// by "q" (in the title, ASCII case not counted) and by "ajan" (rows scored on that agent), in
// pages of 40 ("sayfa", from 1) under "items"; "sira=sonuclar" the community results.

#include <string>
#include <vector>

#include "support/fake_site/areas/benchmark_board.hpp"
#include "support/fake_site/areas/listing_page.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::size_t benchmark_library_page_size = 40;

bool in_benchmark_library_search(const nlohmann::json& row, const std::string& search,
                                 const std::string& agent) {
    const std::string title = ascii_lower(row.value("title", ""));
    return (search.empty() || title.find(search) != std::string::npos) &&
           (agent.empty() || row.at("scores").contains(agent));
}

SiteReply benchmark_library_search(const SiteRequest& request) {
    const std::string search = ascii_lower(request.query_value("q"));
    const std::string agent = request.query_value("ajan");
    std::vector<nlohmann::json> rows;
    for (const nlohmann::json& row : benchmark_board()) {
        if (in_benchmark_library_search(row, search, agent)) {
            rows.push_back(row);
        }
    }
    const ListingPage page = listing_page(request, benchmark_library_page_size, rows.size());
    return json_reply({{"at", benchmark_board_at},
                       {"agents", benchmark_agents()},
                       {"items", std::vector<nlohmann::json>(
                                     rows.begin() + static_cast<std::ptrdiff_t>(page.first),
                                     rows.begin() + static_cast<std::ptrdiff_t>(page.last))}});
}

SiteReply benchmark_page_reply(SiteStore&, const SiteRequest& request) {
    const std::string order = request.query_value("sira");
    if (order == "kutuphane") {
        return benchmark_library_search(request);
    }
    if (order == "sonuclar") {
        return json_reply(benchmark_results());
    }
    return json_reply(benchmark_market());
}

constexpr Route benchmark_routes_table[] = {
    {"GET", "/api/benchmark", &benchmark_page_reply},
};

} // namespace

RouteTable benchmark_routes() {
    return benchmark_routes_table;
}

} // namespace zuv::testing::fake_site

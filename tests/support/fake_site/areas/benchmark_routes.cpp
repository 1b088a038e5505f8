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

constexpr std::size_t library_page_size = 40;

bool in_library_search(const nlohmann::json& row, const std::string& search,
                       const std::string& agent) {
    const std::string title = ascii_lower(row.value("title", ""));
    return (search.empty() || title.find(search) != std::string::npos) &&
           (agent.empty() || row.at("scores").contains(agent));
}

SiteReply library_search(const SiteRequest& request) {
    const std::string search = ascii_lower(request.query_value("q"));
    const std::string agent = request.query_value("ajan");
    std::vector<nlohmann::json> rows;
    for (const nlohmann::json& row : benchmark_board()) {
        if (in_library_search(row, search, agent)) {
            rows.push_back(row);
        }
    }
    const ListingPage page = listing_page(request, library_page_size, rows.size());
    return json_reply({{"at", benchmark_board_at},
                       {"agents", benchmark_agents()},
                       {"items", std::vector<nlohmann::json>(
                                     rows.begin() + static_cast<std::ptrdiff_t>(page.first),
                                     rows.begin() + static_cast<std::ptrdiff_t>(page.last))}});
}

SiteReply benchmark(SiteStore&, const SiteRequest& request) {
    const std::string order = request.query_value("sira");
    if (order == "kutuphane") {
        return library_search(request);
    }
    if (order == "sonuclar") {
        return json_reply(benchmark_results());
    }
    return json_reply(benchmark_market());
}

constexpr Route routes[] = {
    {"GET", "/api/benchmark", &benchmark},
};

} // namespace

RouteTable benchmark_routes() {
    return routes;
}

} // namespace zuv::testing::fake_site

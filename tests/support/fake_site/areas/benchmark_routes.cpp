// The public benchmark, "api/benchmark", over the made-up board: without "sira" the market
// (the whole board and the overview); "sira=kutuphane" the library search, the board filtered
// by "q" (in the title, ASCII case not counted) and by "ajan" (rows scored on that agent), in
// pages of 40 ("sayfa", from 1) under "items"; "sira=sonuclar" the community results.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/fake_site/areas/benchmark_board.hpp"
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
    const long asked = std::strtol(request.query_value("sayfa").c_str(), nullptr, 10);
    const std::size_t page = asked > 0 ? static_cast<std::size_t>(asked) : 1;
    const std::size_t first = std::min(rows.size(), (page - 1) * library_page_size);
    const std::size_t last = std::min(rows.size(), first + library_page_size);
    return json_reply(
        {{"at", benchmark_board_at},
         {"agents", benchmark_agents()},
         {"items", std::vector<nlohmann::json>(rows.begin() + first, rows.begin() + last)}});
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

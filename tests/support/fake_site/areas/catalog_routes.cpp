// The catalogue over the fixture: the listing pages of "api/catalog" (24 rows a page; "q"
// matches title and description without regard to ASCII case, "tur" the type, "alan" the
// category; "sira" orders by "ad" or "yildiz", else the fixture's order), the counts of
// "api/catalog/alanlar" and the item pages "k/<slug>" with their "kur-veri" data block.

#include <algorithm>
#include <map>

#include "support/fake_site/areas/catalog_fixture.hpp"
#include "support/fake_site/areas/listing_page.hpp"
#include "support/fake_site/areas/site_text.hpp"
#include "support/fake_site/site_areas.hpp"

namespace zuv::testing::fake_site {
namespace {

constexpr std::size_t catalog_page_size = 24;

// All filters must hold together, and an empty value switches its filter off. Only the text search
// ignores ASCII case; type and category must match exactly.
bool catalog_entry_matches(const nlohmann::json& row, const SiteRequest& request) {
    const std::string search = ascii_lower(request.query_value("q"));
    const std::string kind = request.query_value("tur");
    const std::string category = request.query_value("alan");
    // Title and description are joined with a space, so a search can run across the two: "weather
    // forecasts" finds the entry titled "Weather" whose description begins with "Forecasts".
    const std::string text =
        ascii_lower(row.value("title", "") + " " + row.value("description", ""));
    return (search.empty() || text.find(search) != std::string::npos) &&
           (kind.empty() || row.value("type", "") == kind) &&
           (category.empty() || row.value("category", "") == category);
}

// Filtering comes first, then ordering, then cutting out the page, so the total and the page
// bounds count only matching rows, and the order holds across pages.
SiteReply catalog_listing(SiteStore&, const SiteRequest& request) {
    std::vector<nlohmann::json> rows;
    for (const CatalogEntry& entry : catalog_fixture()) {
        if (catalog_entry_matches(entry.row, request)) {
            rows.push_back(entry.row);
        }
    }
    const std::string order = request.query_value("sira");
    if (order == "ad") {
        // Titles compare byte by byte, so capitals come before small letters. The sort is stable,
        // which keeps rows with equal titles in fixture order.
        std::ranges::stable_sort(rows, {},
                                 [](const nlohmann::json& r) { return r.value("title", ""); });
    } else if (order == "yildiz") {
        // Most stars first; a row without stars counts as 0 and ends up behind the others, and
        // ties keep the fixture's order.
        std::ranges::stable_sort(rows, std::greater<>(),
                                 [](const nlohmann::json& r) { return r.value("stars", 0); });
    }
    const auto [page, first, last] = listing_page(request, catalog_page_size, rows.size());
    return json_reply(
        {{"page", page},
         {"more", last < rows.size()},
         {"items", std::vector<nlohmann::json>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                               rows.begin() + static_cast<std::ptrdiff_t>(last))},
         {"total", rows.size()}});
}

SiteReply catalog_counts(SiteStore&, const SiteRequest&) {
    // The ordered map makes the answer list the categories by code, "icerik", "kod", "veri",
    // whatever the order of the fixture. An entry without a category would be counted under an
    // empty code.
    std::map<std::string, std::size_t> by_category;
    for (const CatalogEntry& entry : catalog_fixture()) {
        ++by_category[entry.row.value("category", "")];
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [code, count] : by_category) {
        rows.push_back({{"code", code}, {"count", count}});
    }
    return json_reply({{"total", catalog_fixture().size()}, {"alanlar", rows}});
}

// The slug is compared exactly, case included, and the first matching entry gives the page. Its
// data block is written as JSON into the script element, where a reader finds it by the element's
// id.
SiteReply catalog_item_page(SiteStore&, const SiteRequest& request) {
    const std::string slug = request.param("slug");
    for (const CatalogEntry& entry : catalog_fixture()) {
        // Slug and title are read with at(), which throws when the member is missing, so each
        // fixture row needs both, while the listing falls back to defaults.
        if (entry.row.at("slug") == slug) {
            return SiteReply{.status = 200,
                             .headers = {},
                             .body = "<!doctype html><html><body><h1>" +
                                     entry.row.at("title").get<std::string>() +
                                     R"(</h1><script type="application/json" id="kur-veri">)" +
                                     entry.block.dump() + "</script></body></html>",
                             .content_type = "text/html; charset=utf-8"};
        }
    }
    return error_reply(404, "yok");
}

constexpr Route catalog_routes_table[] = {
    {"GET", "/api/catalog", &catalog_listing},
    {"GET", "/api/catalog/alanlar", &catalog_counts},
    {"GET", "/k/{slug}", &catalog_item_page},
};

} // namespace

RouteTable catalog_routes() {
    return catalog_routes_table;
}

} // namespace zuv::testing::fake_site

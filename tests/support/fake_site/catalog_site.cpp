/*
 * Answers catalogue requests from a fixed table of entries held in memory. answer_catalog_route
 * picks the reply by path; the listing filters, sorts and then cuts out a page, while the counts
 * and the item pages read the table directly. Nothing here changes the table, so one request
 * cannot affect the reply to the next.
 */
#include "support/fake_site/catalog_site.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace zuv::testing::fake_site {
namespace {

// The three fixture entries fit on page 1, so `more` is false on whichever page is asked for.
constexpr std::size_t page_size = 24;

// Shifts only A to Z, so the bytes of UTF-8 letters pass unchanged and the locale plays no part.
std::string ascii_lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// A missing key and an empty value both give "", which matches() takes as no filter.
std::string query_value(const SiteRequest& request, const std::string& key) {
    const auto found = request.query.find(key);
    return found == request.query.end() ? std::string() : found->second;
}

bool matches(const nlohmann::json& row, const SiteRequest& request) {
    const std::string search = ascii_lower(query_value(request, "q"));
    const std::string kind = query_value(request, "tur");
    const std::string category = query_value(request, "alan");
    // Joined by one space, so a search may run from the title into the description: "weather fore"
    // finds the first entry.
    const std::string text =
        ascii_lower(row.value("title", "") + " " + row.value("description", ""));
    // Filters that are set must all hold. Type and category compare exactly, case included, so
    // "MCP" finds nothing.
    return (search.empty() || text.find(search) != std::string::npos) &&
           (kind.empty() || row.value("type", "") == kind) &&
           (category.empty() || row.value("category", "") == category);
}

SiteReply listing(const SiteRequest& request) {
    std::vector<nlohmann::json> rows;
    for (const CatalogEntry& entry : catalog_fixture()) {
        if (matches(entry.row, request)) {
            rows.push_back(entry.row);
        }
    }
    // Sorting comes before the page is cut, so the order runs across pages. Another value, or
    // none, leaves the fixture's order, and the stable sorts keep it among equals.
    const std::string order = query_value(request, "sira");
    if (order == "ad") {
        std::ranges::stable_sort(rows, {},
                                 [](const nlohmann::json& r) { return r.value("title", ""); });
    } else if (order == "yildiz") {
        // Descending, so the fixture gives 120, 45, 7; a row without stars counts as 0.
        std::ranges::stable_sort(rows, std::greater<>(),
                                 [](const nlohmann::json& r) { return r.value("stars", 0); });
    }
    // strtol gives 0 for missing or non-numeric text; that and negative numbers become page 1.
    const long asked = std::strtol(query_value(request, "sayfa").c_str(), nullptr, 10);
    const std::size_t page = asked > 0 ? static_cast<std::size_t>(asked) : 1;
    // Both ends are held to the row count to keep the iterators below in range. Page 2 of three
    // rows gives first = min(3, 24) = 3 and last = 3, an empty page.
    const std::size_t first = std::min(rows.size(), (page - 1) * page_size);
    const std::size_t last = std::min(rows.size(), first + page_size);
    // `total` counts the rows that passed the filters, before the cut.
    return json_reply(
        {{"page", page},
         {"more", last < rows.size()},
         {"items", std::vector<nlohmann::json>(rows.begin() + first, rows.begin() + last)},
         {"total", rows.size()}});
}

SiteReply counts() {
    // The map sorts by code, so the reply lists icerik, kod, veri, one entry each.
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

// Gives none for an unknown slug and leaves the reply to the caller.
std::optional<SiteReply> item_page(const std::string& slug) {
    for (const CatalogEntry& entry : catalog_fixture()) {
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
    return std::nullopt;
}

} // namespace

const std::vector<CatalogEntry>& catalog_fixture() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<CatalogEntry> entries = {
        {{{"slug", "weather"},
          {"type", "mcp"},
          {"title", "Weather"},
          {"description", "Forecasts for any city"},
          {"category", "veri"},
          {"repo", "alice/weather-mcp"},
          {"stars", 120}},
         {{"antigravity", {"https://mcp.weather.example/v1"}},
          {"codex", {"codex mcp add weather --url https://mcp.weather.example/v1"}}}},
        {{{"slug", "pdf-tools"},
          {"type", "skill"},
          {"title", "PDF Tools"},
          {"description", "Reads and fills PDF forms"},
          {"category", "icerik"},
          {"repo", "alice/pdf-tools"},
          {"stars", 45}},
         {{"openclaw", {"clawhub install @alice/pdf-tools"}}}},
        {{{"slug", "runner"},
          {"type", "mcp"},
          {"title", "Runner"},
          {"description", "Runs project scripts"},
          {"category", "kod"},
          {"repo", "bob/runner-mcp"},
          {"stars", 7}},
         {{"claude", {"claude mcp add runner -- uvx runner-mcp"}}}},
    };
    return entries;
}

std::optional<SiteReply> answer_catalog_route(const SiteRequest& request) {
    if (request.method != "GET") {
        return std::nullopt;
    }
    if (request.path == "/api/catalog") {
        return listing(request);
    }
    if (request.path == "/api/catalog/alanlar") {
        return counts();
    }
    if (request.path.starts_with("/k/")) {
        // substr(3) drops "/k/", turning "/k/runner" into "runner". An unknown slug is answered
        // with 404, not none, since the path still belongs to the catalogue.
        if (auto page = item_page(request.path.substr(3))) {
            return page;
        }
        return error_reply(404, "yok");
    }
    return std::nullopt;
}

} // namespace zuv::testing::fake_site

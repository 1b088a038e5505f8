#pragma once
// The catalogue query: the argument of `query_catalog` and the page it answers.
//
// A Query is read by the JSON toolkit from an object (unknown keys skipped, every key may be
// missing) or from an array of its fields in declaration order (at most ten); null, negative
// and fractional numbers are refused. A CatalogPage is written compactly in declaration order,
// leaving out `hasMore`, `totalCapped` and `origin` when absent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/item.hpp"
#include "json/schema.hpp"

namespace zuv::catalog {

struct Query {
    std::string search;   // free text, turned into search words
    std::string kind;     // "skill" or "mcp"; empty or "all" keeps both
    std::string category; // exact category key, or empty
    std::string author;   // exact author, or empty
    std::string tag;      // exact tag, or empty
    bool onlyReady = false;
    bool favoritesOnly = false;
    std::string sort;       // "name", "author", "stars"; anything else ranks
    std::uint64_t page = 0; // counted from 0
    std::uint64_t pageSize = 0;

    bool operator==(const Query&) const = default;
};

constexpr auto json_schema(json::tag<Query>) {
    using json::defaulted;
    return json::record<Query>(
               "Query", defaulted("search", &Query::search), defaulted("kind", &Query::kind),
               defaulted("category", &Query::category), defaulted("author", &Query::author),
               defaulted("tag", &Query::tag), defaulted("onlyReady", &Query::onlyReady),
               defaulted("favoritesOnly", &Query::favoritesOnly), defaulted("sort", &Query::sort),
               defaulted("page", &Query::page), defaulted("pageSize", &Query::pageSize))
        .allow_array();
}

struct CatalogPage {
    std::vector<Item> items; // copies, in result order
    std::uint64_t total = 0;
    std::uint64_t page = 0;     // the page answered
    std::uint64_t pageSize = 0; // the page size used
    std::optional<bool> hasMore;
    std::optional<bool> totalCapped;
    std::optional<std::string> origin; // "live", "local" or "offline"

    bool operator==(const CatalogPage&) const = default;
};

constexpr auto json_schema(json::tag<CatalogPage>) {
    using json::optional;
    using json::required;
    return json::record<CatalogPage>(
        "CatalogPage", required("items", &CatalogPage::items),
        required("total", &CatalogPage::total), required("page", &CatalogPage::page),
        required("pageSize", &CatalogPage::pageSize),
        optional("hasMore", &CatalogPage::hasMore).omit_if_absent(),
        optional("totalCapped", &CatalogPage::totalCapped).omit_if_absent(),
        optional("origin", &CatalogPage::origin).omit_if_absent());
}

// Appends the compact JSON text of the page, keys in declaration order.
void write_catalog_page(const CatalogPage& page, std::string& out);

// The same members as a generic value (objects keep their members sorted by key).
nlohmann::json catalog_page_to_value(const CatalogPage& page);

} // namespace zuv::catalog

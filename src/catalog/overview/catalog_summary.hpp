#pragma once
// What the overview tells of the shared catalogue: item counts, the first featured items and
// the author, tag and category facets. The catalogue never changes after start-up, so this is
// computed once per catalogue.

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.hpp"
#include "json/schema.hpp"

namespace zuv::catalog {

struct FacetCount {
    std::string name;
    std::uint64_t count = 0;

    bool operator==(const FacetCount&) const = default;
};

// Written as a pair: ["name",count].
constexpr auto json_schema(json::tag<FacetCount>) {
    return json::record<FacetCount>("FacetCount", json::required("name", &FacetCount::name),
                                    json::required("count", &FacetCount::count))
        .allow_array()
        .written_as_array();
}

struct CatalogSummary {
    std::uint64_t total = 0;
    std::uint64_t skills = 0;      // `type` exactly "skill"
    std::uint64_t mcp = 0;         // `type` exactly "mcp"
    std::uint64_t installable = 0; // an install recipe present
    std::vector<Item> featured;    // the first six flagged items, in catalogue order
    // Highest count first, equal counts by name in byte order; authors cut to 100 (the empty
    // author counted too), tags to 40 (a tag twice in one item counts twice), categories whole
    // (an empty category is not counted).
    std::vector<FacetCount> authors;
    std::vector<FacetCount> tags;
    std::vector<FacetCount> categories;
};

inline constexpr std::size_t featured_limit = 6;
inline constexpr std::size_t author_facet_limit = 100;
inline constexpr std::size_t tag_facet_limit = 40;

CatalogSummary summarize_catalog(const Catalog& catalog);

} // namespace zuv::catalog

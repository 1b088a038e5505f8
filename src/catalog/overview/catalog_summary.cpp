/*
 * Computes the overview's counts, featured items and facets in one pass over the catalogue. Names
 * are tallied in sorted maps during the pass and ranked once it ends. The summary holds copies, so
 * it does not depend on the catalogue staying alive.
 */
#include "catalog/overview/catalog_summary.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>

namespace zuv::catalog {
namespace {

// std::string's ordering compares bytes as unsigned values, which is the byte order wanted.
using Counts = std::map<std::string, std::uint64_t, std::less<>>;

void add_one(Counts& counts, const std::string& name) {
    const auto found = counts.find(name);
    if (found != counts.end()) {
        ++found->second;
    } else {
        counts.emplace(name, 1);
    }
}

// Sorts first and cuts afterwards, so the limit drops the lowest ranks. For a=2, b=5, c=2 and a
// limit of 2 the result is b=5, a=2: the tie goes to the earlier name.
std::vector<FacetCount> ranked(const Counts& counts, std::size_t limit) {
    std::vector<FacetCount> pairs;
    pairs.reserve(counts.size());
    for (const auto& [name, count] : counts) {
        pairs.push_back({name, count});
    }
    // The map gives names in ascending order; a stable sort by count keeps it among equals.
    std::ranges::stable_sort(pairs, std::ranges::greater{}, &FacetCount::count);
    if (pairs.size() > limit) {
        pairs.resize(limit);
    }
    return pairs;
}

} // namespace

CatalogSummary summarize_catalog(const Catalog& catalog) {
    CatalogSummary summary;
    Counts authors;
    Counts tags;
    Counts categories;
    for (const Item& item : catalog.items) {
        ++summary.total;
        // An item of another type adds to the total alone, so skills and mcp need not sum up to
        // it.
        if (item.type == "skill") {
            ++summary.skills;
        } else if (item.type == "mcp") {
            ++summary.mcp;
        }
        if (item.install) {
            ++summary.installable;
        }
        // The limit ends only the copying; a seventh featured item still counts in the totals and
        // facets below.
        if (item.featured && summary.featured.size() < featured_limit) {
            summary.featured.push_back(item);
        }
        add_one(authors, item.author);
        if (!item.category.empty()) {
            add_one(categories, item.category);
        }
        for (const std::string& tag : item.tags) {
            add_one(tags, tag);
        }
    }
    summary.authors = ranked(authors, author_facet_limit);
    summary.tags = ranked(tags, tag_facet_limit);
    // No map can hold more names than this limit, so the categories are ranked but not cut.
    summary.categories = ranked(categories, std::numeric_limits<std::size_t>::max());
    return summary;
}

} // namespace zuv::catalog

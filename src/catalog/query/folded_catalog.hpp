#pragma once
// The embedded catalogue with every item's search texts folded once, so that a query folds
// only its own words, and indexed by their word starts. Built on the first local query and
// shared read-only afterwards.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/forward.hpp"
#include "catalog/query/relevance.hpp"
#include "catalog/query/search_index.hpp"

namespace zuv::catalog {

// An item as the local query sees it: the item and its folded texts, referred to, not owned,
// the number of its publisher group (its repository, or its author when it has none), and
// copies of its sort keys, so that ordering a large catalogue reads this array only.
struct SearchEntry {
    static constexpr std::uint32_t unranked = UINT32_MAX;

    const Item* item = nullptr;
    const FoldedItem* folded = nullptr;
    std::uint32_t group = 0;
    // The place of the item in the catalogue ordered by name bytes, then catalogue order;
    // `unranked` for an item from outside the catalogue.
    std::uint32_t nameRank = unranked;
    std::optional<std::uint64_t> stars;
};

// The group numbers of publishers: "repo:" and the repository, or "author:" and the author.
class PublisherGroups {
public:
    // The number of the item's group, given anew when the group was not met before.
    std::uint32_t number(const Item& item);
    // The number of the item's group if it was met before.
    std::optional<std::uint32_t> find(const Item& item) const;
    std::uint32_t size() const { return static_cast<std::uint32_t>(numbers_.size()); }

private:
    std::unordered_map<std::string, std::uint32_t> numbers_;
};

class FoldedCatalog {
public:
    explicit FoldedCatalog(std::shared_ptr<const Catalog> catalog);
    // The entries and the index refer into the catalogue itself: it stays where it was built.
    FoldedCatalog(const FoldedCatalog&) = delete;
    FoldedCatalog& operator=(const FoldedCatalog&) = delete;

    const Catalog& catalog() const { return *catalog_; }
    const std::shared_ptr<const Catalog>& shared() const { return catalog_; }
    // The catalogue's items in order.
    const std::vector<SearchEntry>& entries() const { return entries_; }
    const PublisherGroups& groups() const { return groups_; }
    // The word starts of the folded texts, in catalogue order as entries() is.
    const SearchIndex& index() const { return index_; }
    // The positions of the items with these ids (an id may stand more than once), in
    // catalogue order, each once.
    std::vector<std::uint32_t> positions_of(const std::vector<std::string>& ids) const;

private:
    std::shared_ptr<const Catalog> catalog_;
    PublisherGroups groups_;
    // Each id's first position, and from each position the next one of the same id.
    std::unordered_map<std::string_view, std::uint32_t> first_of_id_;
    std::vector<std::uint32_t> next_of_id_;
    std::vector<FoldedItem> folded_;
    std::vector<SearchEntry> entries_;
    SearchIndex index_;
};

// Folds a catalogue once, on first use, for every later caller (a different catalogue is
// folded anew). Safe to call from several threads.
class FoldedCatalogCache {
public:
    std::shared_ptr<const FoldedCatalog> get(const std::shared_ptr<const Catalog>& catalog);

private:
    std::mutex mutex_;
    std::shared_ptr<const FoldedCatalog> folded_;
};

} // namespace zuv::catalog

#pragma once
// The embedded catalogue with every item's search texts folded once, so that a query folds
// only its own words. Built on the first local query and shared read-only afterwards.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "live_catalog/catalog.hpp"
#include "live_catalog/query/relevance.hpp"

namespace zuv::catalog {

// An item as the local query sees it: the item and its folded texts, referred to, not owned.
struct SearchEntry {
    const Item* item = nullptr;
    const FoldedItem* folded = nullptr;
};

class FoldedCatalog {
public:
    explicit FoldedCatalog(std::shared_ptr<const Catalog> catalog);

    const Catalog& catalog() const { return *catalog_; }
    const std::shared_ptr<const Catalog>& shared() const { return catalog_; }
    // The catalogue's items in order.
    const std::vector<SearchEntry>& entries() const { return entries_; }

private:
    std::shared_ptr<const Catalog> catalog_;
    std::vector<FoldedItem> folded_;
    std::vector<SearchEntry> entries_;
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

/*
 * Prepares a catalogue for local queries: folds its items, numbers their publishers and ranks them
 * by name. The entries point into the catalogue's items and folded_, so both must stay unchanged
 * while entries are in use. The cache keeps one such result and hands it out by shared ownership.
 */
#include "live_catalog/query/folded_catalog.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zuv::catalog {
namespace {

// The prefixes keep an author and a repository with the same text apart.
std::string group_key(const Item& item) {
    return item.repo.empty() ? "author:" + item.author : "repo:" + item.repo;
}

} // namespace

std::uint32_t PublisherGroups::number(const Item& item) {
    return numbers_.try_emplace(group_key(item), size()).first->second;
}

std::optional<std::uint32_t> PublisherGroups::find(const Item& item) const {
    const auto found = numbers_.find(group_key(item));
    if (found == numbers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

FoldedCatalog::FoldedCatalog(std::shared_ptr<const Catalog> catalog)
    : catalog_(std::move(catalog)) {
    const std::vector<Item>& items = catalog_->items;
    folded_.reserve(items.size());
    for (const Item& item : items) {
        folded_.push_back(fold_item(item));
    }
    std::vector<std::uint32_t> by_name(items.size());
    std::iota(by_name.begin(), by_name.end(), 0U);
    // Stable, so equal names keep catalogue order: names b, a, b give by_name 1, 0, 2 and so ranks
    // 1, 0, 2.
    std::stable_sort(by_name.begin(), by_name.end(), [&](std::uint32_t a, std::uint32_t b) {
        return items[a].name < items[b].name;
    });
    entries_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        entries_[i] = SearchEntry{&items[i], &folded_[i], groups_.number(items[i]),
                                  SearchEntry::unranked, items[i].stars};
    }
    for (std::size_t rank = 0; rank < by_name.size(); ++rank) {
        entries_[by_name[rank]].nameRank = static_cast<std::uint32_t>(rank);
    }
}

std::shared_ptr<const FoldedCatalog>
FoldedCatalogCache::get(const std::shared_ptr<const Catalog>& catalog) {
    // Held while folding, so simultaneous first callers wait and share one result.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!folded_ || folded_->shared() != catalog) {
        folded_ = std::make_shared<const FoldedCatalog>(catalog);
    }
    return folded_;
}

} // namespace zuv::catalog

/*
 * Prepares a catalogue for local search by folding its texts, numbering publishers, ranking names,
 * chaining items that share an id and indexing words. FoldedCatalog does all of this in its
 * constructor and offers only const access afterwards. FoldedCatalogCache keeps the latest result
 * and shares it with callers until a different catalogue is passed.
 */
#include "catalog/query/folded_catalog.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "catalog/catalog.hpp"

namespace zuv::catalog {
namespace {

constexpr std::uint32_t no_position = UINT32_MAX;

std::string group_key(const Item& item) {
    // The prefixes keep an author and a repository of the same name in separate groups.
    return item.repo.empty() ? "author:" + item.author : "repo:" + item.repo;
}

} // namespace

std::uint32_t PublisherGroups::number(const Item& item) {
    // size() is evaluated before the insertion, so new groups get 0, 1, 2 and so on; a known group
    // keeps its number.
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
    // The stable sort leaves equal names in catalogue order: names b, a, a sort to positions 1, 2,
    // 0, which gives the items ranks 2, 0, 1.
    std::stable_sort(by_name.begin(), by_name.end(), [&](std::uint32_t a, std::uint32_t b) {
        return items[a].name < items[b].name;
    });
    entries_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Stores addresses of elements, so folded_ has to be complete by now and must not grow
        // later.
        entries_[i] = SearchEntry{&items[i], &folded_[i], groups_.number(items[i]),
                                  SearchEntry::unranked, items[i].stars};
    }
    for (std::size_t rank = 0; rank < by_name.size(); ++rank) {
        entries_[by_name[rank]].nameRank = static_cast<std::uint32_t>(rank);
    }
    next_of_id_.assign(items.size(), no_position);
    first_of_id_.reserve(items.size());
    std::unordered_map<std::string_view, std::uint32_t> last_of_id;
    // Links repeated ids into a chain: for ids x, y, x the first position of x is 0,
    // next_of_id_[0] is 2, and the other links stay no_position.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto position = static_cast<std::uint32_t>(i);
        const auto [first, added] = first_of_id_.try_emplace(items[i].id, position);
        if (!added) {
            next_of_id_[last_of_id.at(items[i].id)] = position;
        }
        last_of_id[items[i].id] = position;
    }
    index_ = SearchIndex(folded_);
}

std::vector<std::uint32_t> FoldedCatalog::positions_of(const std::vector<std::string>& ids) const {
    std::vector<std::uint32_t> positions;
    positions.reserve(ids.size());
    for (const std::string& id : ids) {
        const auto found = first_of_id_.find(id);
        if (found == first_of_id_.end()) {
            continue;
        }
        for (std::uint32_t at = found->second; at != no_position; at = next_of_id_[at]) {
            positions.push_back(at);
        }
    }
    // Positions were gathered in the order of the ids asked for; sorting restores catalogue order
    // and brings repeats from an id given twice together for unique.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::shared_ptr<const FoldedCatalog>
FoldedCatalogCache::get(const std::shared_ptr<const Catalog>& catalog) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Catalogues are compared by pointer, not content. The lock is held while folding, so
    // simultaneous first callers wait and share one result; holders of a replaced one keep it
    // alive themselves.
    if (!folded_ || folded_->shared() != catalog) {
        folded_ = std::make_shared<const FoldedCatalog>(catalog);
    }
    return folded_;
}

} // namespace zuv::catalog

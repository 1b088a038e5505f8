#include "live_catalog/query/folded_catalog.hpp"

#include <utility>

namespace zuv::catalog {

FoldedCatalog::FoldedCatalog(std::shared_ptr<const Catalog> catalog)
    : catalog_(std::move(catalog)) {
    const std::vector<Item>& items = catalog_->items;
    folded_.reserve(items.size());
    for (const Item& item : items) {
        folded_.push_back(fold_item(item));
    }
    entries_.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        entries_.push_back(SearchEntry{&items[i], &folded_[i]});
    }
}

std::shared_ptr<const FoldedCatalog>
FoldedCatalogCache::get(const std::shared_ptr<const Catalog>& catalog) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!folded_ || folded_->shared() != catalog) {
        folded_ = std::make_shared<const FoldedCatalog>(catalog);
    }
    return folded_;
}

} // namespace zuv::catalog

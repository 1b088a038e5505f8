#include "app/commands/catalog_source.hpp"

#include "catalog/commands/item_lookup.hpp"

namespace zuv::app {

// The item as find_catalog_entry finds it: a live record first, then the embedded catalogue.
std::expected<std::string, std::string> catalog_item_source(const catalog::CatalogState& state,
                                                            std::string_view id) {
    auto item = catalog::find_catalog_entry(state, id);
    if (!item) {
        return std::unexpected(std::move(item.error()));
    }
    return std::move(item->source);
}

} // namespace zuv::app

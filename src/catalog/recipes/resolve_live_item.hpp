#pragma once
// Resolving a live item before it is shown in full or installed: a record without a recipe has
// its page read and its recipe derived, and is remembered with it.

#include <expected>
#include <string>
#include <string_view>

#include "catalog/forward.hpp"
#include "catalog/live/live_record.hpp"
#include "catalog/recipes/live_page_recipe.hpp"

namespace zuv::catalog {

// The item at once when it already carries a recipe (nothing read, nothing remembered);
// otherwise the item with the recipe its page gives, if any, after the record was remembered.
// Fails only when the page cannot be read (see derive_live_recipe); nothing is remembered then.
[[nodiscard]] std::expected<Item, std::string>
resolve_live_item(LiveCatalog& live, LiveRecord record, const LivePagePeers& peers);

// The full item of an id: a live record resolved, else the embedded or pick item unchanged,
// else "Catalog entry was not found.".
[[nodiscard]] std::expected<Item, std::string> resolve_catalog_item(LiveCatalog& live,
                                                                    const Catalog& catalog,
                                                                    const LivePagePeers& peers,
                                                                    std::string_view id);

} // namespace zuv::catalog

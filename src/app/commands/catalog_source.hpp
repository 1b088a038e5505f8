#pragma once
// The source link of a catalogue item, for `open_source`.

#include <expected>
#include <string>
#include <string_view>

#include "catalog/catalog_state.hpp"

namespace zuv::app {

inline constexpr char catalog_entry_missing_text[] = "Catalog entry was not found.";

// The `source` of the catalogue item with this id, or catalog_entry_missing_text.
[[nodiscard]] std::expected<std::string, std::string>
catalog_item_source(const catalog::CatalogState& state, std::string_view id);

} // namespace zuv::app

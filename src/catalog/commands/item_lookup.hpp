#pragma once
// Looking a catalogue entry up for a command: the application's live catalogue first, then
// its embedded catalogue.

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "catalog/catalog_state.hpp"
#include "catalog/item.hpp"

namespace zuv::catalog {

// A copy of the entry, or "Catalog entry was not found.".
[[nodiscard]] std::expected<Item, std::string> find_catalog_entry(const CatalogState& state,
                                                                  std::string_view id);

// The `get_item` command: the entry as JSON.
[[nodiscard]] std::expected<nlohmann::json, std::string> get_item(const CatalogState& state,
                                                                  const std::string& id);

} // namespace zuv::catalog

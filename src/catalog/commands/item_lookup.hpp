#pragma once
// Looking a catalogue entry up for a command: the application's live catalogue first, then
// its embedded catalogue.

#include <expected>
#include <string>
#include <string_view>

#include "catalog/catalog_state.hpp"
#include "catalog/item.hpp"

namespace zuv::catalog {

// A copy of the entry, or "Catalog entry was not found.". Also the `get_item` command, whose
// answer is the entry as write_item writes it.
[[nodiscard]] std::expected<Item, std::string> find_catalog_entry(const CatalogState& state,
                                                                  std::string_view id);

} // namespace zuv::catalog

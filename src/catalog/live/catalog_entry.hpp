#pragma once
// Finding a catalogue entry by id: a live record first (so it hides an embedded item of the
// same id), then the first embedded item of that id.

#include <expected>
#include <string>
#include <string_view>

#include "catalog/forward.hpp"
#include "catalog/item.hpp"

namespace zuv::catalog {

inline constexpr std::string_view catalog_entry_not_found_text = "Catalog entry was not found.";

// `catalog` is the one the live catalogue was built over; its id index then answers as a scan
// of the items in order would.
[[nodiscard]] std::expected<Item, std::string>
find_catalog_entry(const LiveCatalog& live, const Catalog& catalog, std::string_view id);

} // namespace zuv::catalog

#pragma once
// The catalogue as start-up completes it before sharing it: the embedded document read (a
// failure ends start-up), registry recipes derived for its items, then the built-in picks put
// in front (a picks document that cannot be read costs the picks only, with one warning line).

#include <expected>
#include <ostream>
#include <string>
#include <string_view>

#include "catalog/catalog.hpp"

namespace zuv::catalog {

// Reads the catalogue document and derives the registry recipes (against the registry's
// host); the error is the reader's message with its line and column.
[[nodiscard]] std::expected<Catalog, std::string>
read_embedded_catalog(std::string_view document, std::string_view registry_host);

// Loads the picks document and merges its picks into the catalogue. When it cannot be read,
// writes "ZUV skills could not load the staff picks: " and the failure on one line to
// `warnings` and leaves the catalogue as it was.
void add_builtin_picks(Catalog& catalog, std::string_view picks_document, std::ostream& warnings);

} // namespace zuv::catalog

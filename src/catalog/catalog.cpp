/*
 * Reads and writes the catalogue document through its record schema, with the nesting limit
 * applied on reading.
 */
#include "catalog/catalog.hpp"

#include "json/record.hpp"

namespace zuv::catalog {

std::expected<Catalog, json::Error> read_catalog(std::string_view text) {
    return json::read<Catalog>(text, json::strict(catalog_max_depth));
}

void write_catalog(const Catalog& catalog, std::string& out) {
    json::write(catalog, out);
}

} // namespace zuv::catalog

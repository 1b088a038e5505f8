/*
 * Turns a catalogue page into JSON through its record schema, as appended text or as a generic
 * value.
 */
#include "catalog/query/query_records.hpp"

#include "json/record.hpp"

namespace zuv::catalog {

void write_catalog_page(const CatalogPage& page, std::string& out) {
    json::write(page, out);
}

nlohmann::json catalog_page_to_value(const CatalogPage& page) {
    return json::to_nlohmann(page);
}

} // namespace zuv::catalog

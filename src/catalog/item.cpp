/*
 * Hands the reading and writing of an Item to the json layer, which takes the members from the
 * schema declared beside the struct, so a new member is added there and not here.
 */
#include "catalog/item.hpp"

#include "json/record.hpp"

namespace zuv::catalog {

std::expected<Item, json::Error> read_item(std::string_view text) {
    return json::read<Item>(text, json::strict());
}

void write_item(const Item& item, std::string& out) {
    json::write(item, out);
}

void write_item(const Item& item, json::Writer& writer) {
    json::write(writer, item);
}

nlohmann::json item_to_value(const Item& item) {
    return json::to_nlohmann(item);
}

} // namespace zuv::catalog

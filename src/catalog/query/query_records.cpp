#include "catalog/query/query_records.hpp"

#include "json/writer.hpp"

namespace zuv::catalog {

void write_catalog_page(const CatalogPage& page, std::string& out) {
    json::Writer writer(out);
    writer.begin_object();
    writer.key("items");
    writer.begin_array();
    for (const Item& item : page.items) {
        write_item(item, writer);
    }
    writer.end_array();
    writer.key("total");
    writer.number(page.total);
    writer.key("page");
    writer.number(page.page);
    writer.key("pageSize");
    writer.number(page.pageSize);
    if (page.hasMore) {
        writer.key("hasMore");
        writer.boolean(*page.hasMore);
    }
    if (page.totalCapped) {
        writer.key("totalCapped");
        writer.boolean(*page.totalCapped);
    }
    if (page.origin) {
        writer.key("origin");
        writer.string(*page.origin);
    }
    writer.end_object();
}

nlohmann::json catalog_page_to_value(const CatalogPage& page) {
    nlohmann::json items = nlohmann::json::array();
    for (const Item& item : page.items) {
        items.push_back(item_to_value(item));
    }
    nlohmann::json value = {
        {"items", std::move(items)},
        {"total", page.total},
        {"page", page.page},
        {"pageSize", page.pageSize},
    };
    if (page.hasMore) {
        value["hasMore"] = *page.hasMore;
    }
    if (page.totalCapped) {
        value["totalCapped"] = *page.totalCapped;
    }
    if (page.origin) {
        value["origin"] = *page.origin;
    }
    return value;
}

} // namespace zuv::catalog

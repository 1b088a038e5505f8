#pragma once
// Catalogue items for the query tests, written as short JSON objects: missing texts are empty,
// `type` is "skill" and `id` is the `name` when not given.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/catalog.hpp"
#include "catalog/item.hpp"
#include "catalog/query/folded_catalog.hpp"

namespace zuv::testing {

inline catalog::Item test_item(nlohmann::json fields) {
    for (const char* key : {"name", "description", "author", "repo", "source"}) {
        if (!fields.contains(key)) {
            fields[key] = "";
        }
    }
    if (!fields.contains("type")) {
        fields["type"] = "skill";
    }
    if (!fields.contains("id")) {
        fields["id"] = fields["name"];
    }
    auto item = catalog::read_item(fields.dump());
    if (!item) {
        throw std::runtime_error("bad test item: " + item.error().to_string());
    }
    return std::move(*item);
}

inline std::shared_ptr<const catalog::Catalog> test_catalog(const nlohmann::json& items) {
    auto catalog = std::make_shared<catalog::Catalog>();
    catalog->source = "test";
    catalog->generatedAt = "2026-01-01T00:00:00Z";
    for (const auto& fields : items) {
        catalog->items.push_back(test_item(fields));
    }
    return catalog;
}

inline std::vector<std::string> ids_of(const std::vector<catalog::Item>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

} // namespace zuv::testing

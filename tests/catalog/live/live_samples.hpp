#pragma once
// Small catalogue items and live records for the live catalogue's tests.

#include <string>
#include <utility>

#include "catalog/catalog_ids.hpp"
#include "catalog/item.hpp"
#include "catalog/live/live_record.hpp"

namespace zuv::catalog::testing {

inline Item sample_item(std::string id, std::string repo = "acme/tools",
                        std::string name = "Tool") {
    Item item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.description = "A tool.";
    item.type = "skill";
    item.author = "acme";
    item.repo = std::move(repo);
    item.source = "https://github.com/" + item.repo;
    return item;
}

// A live record of "zuv-live:" + slug.
inline LiveRecord live_record(const std::string& slug, std::string repo = "acme/tools") {
    return LiveRecord{sample_item(std::string(live_id_prefix) + slug, std::move(repo)), slug};
}

} // namespace zuv::catalog::testing

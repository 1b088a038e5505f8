#pragma once
// The fake site's catalogue: a small fixture that its catalogue and find routes answer from.

#include <vector>

#include <nlohmann/json.hpp>

namespace zuv::testing::fake_site {

struct CatalogEntry {
    nlohmann::json row;   // the listing row: slug, type, title, description, category, repo, ...
    nlohmann::json block; // the item page's data block: install commands by agent
};

// Three entries: the MCP server "weather" (over HTTP), the registry skill "pdf-tools" and the
// MCP server "runner" (by command).
const std::vector<CatalogEntry>& catalog_fixture();

} // namespace zuv::testing::fake_site

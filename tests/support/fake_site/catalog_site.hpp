#pragma once
// The fake site's catalogue over a small fixture: the listing pages of "api/catalog" (24 rows a
// page; "q" matches title and description without regard to ASCII case, "tur" the type, "alan"
// the category; "sira" orders by "ad" or "yildiz", else the fixture's order), the counts of
// "api/catalog/alanlar" and the item pages "k/<slug>" with their "kur-veri" data block.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_site/site_exchange.hpp"

namespace zuv::testing::fake_site {

struct CatalogEntry {
    nlohmann::json row;   // the listing row: slug, type, title, description, category, repo, ...
    nlohmann::json block; // the item page's data block: install commands by agent
};

// Three entries: the MCP server "weather" (over HTTP), the registry skill "pdf-tools" and the
// MCP server "runner" (by command).
const std::vector<CatalogEntry>& catalog_fixture();

// The answer of a catalogue route; none for a path that is not one.
std::optional<SiteReply> answer_catalog_route(const SiteRequest& request);

} // namespace zuv::testing::fake_site

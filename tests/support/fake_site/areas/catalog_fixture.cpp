/*
 * Holds the catalogue entries as literal JSON, each one pairing its listing row with the install
 * block of its item page.
 */
#include "support/fake_site/areas/catalog_fixture.hpp"

namespace zuv::testing::fake_site {

// The entries are built on the first call and shared by reference after that. Their order is the
// listing's default order, and slugs must stay unique because the item page answers with the first
// match. In a block, an agent's list holds either an install command or, as for "antigravity", the
// server's bare address.
const std::vector<CatalogEntry>& catalog_fixture() {
    static const std::vector<CatalogEntry> entries = {
        {{{"slug", "weather"},
          {"type", "mcp"},
          {"title", "Weather"},
          {"description", "Forecasts for any city"},
          {"category", "veri"},
          {"repo", "alice/weather-mcp"},
          {"stars", 120}},
         {{"antigravity", {"https://mcp.weather.example/v1"}},
          {"codex", {"codex mcp add weather --url https://mcp.weather.example/v1"}}}},
        {{{"slug", "pdf-tools"},
          {"type", "skill"},
          {"title", "PDF Tools"},
          {"description", "Reads and fills PDF forms"},
          {"category", "icerik"},
          {"repo", "alice/pdf-tools"},
          {"stars", 45}},
         {{"openclaw", {"clawhub install @alice/pdf-tools"}}}},
        {{{"slug", "runner"},
          {"type", "mcp"},
          {"title", "Runner"},
          {"description", "Runs project scripts"},
          {"category", "kod"},
          {"repo", "bob/runner-mcp"},
          {"stars", 7}},
         {{"claude", {"claude mcp add runner -- uvx runner-mcp"}}}},
    };
    return entries;
}

} // namespace zuv::testing::fake_site

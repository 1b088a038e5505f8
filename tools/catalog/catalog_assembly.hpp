#pragma once
// Turns the source records into the catalogue archive's items, in the archive's order.

#include <string>

#include "catalog_sources.hpp"
#include "catalog/catalog.hpp"

namespace zuv::catalog_tool {

// Where the items' pages are: GitHub's web site, the skills registry and the MCP registry.
struct Hosts {
    std::string github_web;
    std::string skills_registry;
    std::string mcp_registry;
};

struct Assembly {
    catalog::Catalog catalog;
    std::vector<std::string> notes; // records left out, and why
};

// Items with an install recipe first (GitHub skills, then GitHub MCP servers, then the other
// MCP servers), the three featured skills at the very front; then the GitHub skills without a
// recipe, the registry skills, the GitHub MCP servers and the other MCP servers without one.
Assembly assemble_catalog(const Sources& sources, const Hosts& hosts, std::string generated_at);

} // namespace zuv::catalog_tool

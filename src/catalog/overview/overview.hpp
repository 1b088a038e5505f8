#pragma once
// The answer of `overview`, written compactly with its members in declaration order (the order
// the screens' workspace expects): counts and labels of the shared catalogue, the agents, the
// store's records, the featured items and facets, and where the state lives.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/item.hpp"
#include "catalog/overview/catalog_summary.hpp"
#include "json/raw_value.hpp"
#include "json/schema.hpp"
#include "storage/install_records.hpp"
#include "storage/preferences.hpp"

namespace zuv::catalog {

struct Overview {
    std::uint64_t total = 0;
    std::uint64_t skills = 0;
    std::uint64_t mcp = 0;
    std::uint64_t installable = 0;
    std::string generatedAt;
    std::string source;
    std::vector<json::RawValue> agents; // each as agents::agent_json wrote it
    std::vector<storage::Installed> installed;
    std::vector<storage::Activity> history; // the newest 200
    std::vector<std::string> favorites;
    storage::Preferences preferences;
    std::vector<Item> featured;
    std::vector<FacetCount> authors;
    std::vector<FacetCount> tags;
    std::vector<FacetCount> categories;
    std::string stateDir;
    std::uint64_t backups = 0;
    std::optional<std::string> recoveryWarning; // left out when there is none
};

constexpr auto json_schema(json::tag<Overview>) {
    using json::optional;
    using json::required;
    return json::record<Overview>(
        "Overview", required("total", &Overview::total), required("skills", &Overview::skills),
        required("mcp", &Overview::mcp), required("installable", &Overview::installable),
        required("generatedAt", &Overview::generatedAt), required("source", &Overview::source),
        required("agents", &Overview::agents), required("installed", &Overview::installed),
        required("history", &Overview::history), required("favorites", &Overview::favorites),
        required("preferences", &Overview::preferences), required("featured", &Overview::featured),
        required("authors", &Overview::authors), required("tags", &Overview::tags),
        required("categories", &Overview::categories), required("stateDir", &Overview::stateDir),
        required("backups", &Overview::backups),
        optional("recoveryWarning", &Overview::recoveryWarning).omit_if_absent());
}

} // namespace zuv::catalog

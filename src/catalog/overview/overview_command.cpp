#include "catalog/overview/overview_command.hpp"

#include <cstddef>
#include <optional>
#include <utility>

#include "agents/agent_registry.hpp"
#include "agents/detection.hpp"
#include "catalog/overview/backup_count.hpp"
#include "catalog/overview/catalog_summary.hpp"
#include "json/record.hpp"
#include "storage/utf8_text.hpp"

namespace zuv::catalog {
namespace {

using Json = nlohmann::json;

constexpr std::size_t history_limit = 200;
constexpr char invalid_path_text[] = "path contains invalid UTF-8 characters";

// Facet pairs as [name, count] arrays.
Json facet_pairs(const std::vector<FacetCount>& facets) {
    Json pairs = Json::array();
    for (const FacetCount& facet : facets) {
        pairs.push_back(Json::array({facet.name, facet.count}));
    }
    return pairs;
}

Json catalog_part_of(const Catalog& catalog) {
    const CatalogSummary summary = summarize_catalog(catalog);
    Json featured = Json::array();
    for (const Item& item : summary.featured) {
        featured.push_back(item_to_value(item));
    }
    return Json{{"total", summary.total},
                {"skills", summary.skills},
                {"mcp", summary.mcp},
                {"installable", summary.installable},
                {"generatedAt", catalog.generatedAt},
                {"source", catalog.source},
                {"featured", std::move(featured)},
                {"authors", facet_pairs(summary.authors)},
                {"tags", facet_pairs(summary.tags)},
                {"categories", facet_pairs(summary.categories)}};
}

// Fills an empty slot and runs the recovery there. A busy or poisoned slot skips it.
std::expected<std::optional<std::string>, std::string>
settle_workspace(const OverviewSources& sources, const PendingChangeRecovery& recovery) {
    auto held = sources.workspace.try_lock();
    if (!held) {
        return std::nullopt;
    }
    std::optional<storage::Workspace>& slot = **held;
    if (!slot) {
        auto loaded = storage::load_store(sources.home, sources.dataDir, sources.catalog);
        if (!loaded) {
            return std::unexpected(std::move(loaded.error()));
        }
        slot = std::move(*loaded);
    }
    if (auto recovered = recovery(*slot); !recovered) {
        return std::move(recovered.error());
    }
    return std::nullopt;
}

std::expected<Json, std::string> agents_of(const std::filesystem::path& home) {
    Json agents = Json::array();
    for (const agents::Agent& agent : agents::detect_agents(agents::agent_registry(home), home)) {
        auto value = agents::agent_json(agent);
        if (!value) {
            return std::unexpected(std::move(value.error()));
        }
        agents.push_back(std::move(*value));
    }
    return agents;
}

void store_part(const storage::Store& store, Json& answer) {
    Json installed = Json::array();
    for (const storage::Installed& record : store.installed) {
        installed.push_back(Json::parse(storage::installed_json(record)));
    }
    answer["installed"] = std::move(installed);
    Json history = Json::array();
    const std::size_t count = std::min(store.history.size(), history_limit);
    for (std::size_t i = 0; i < count; ++i) {
        history.push_back(zuv::json::to_nlohmann(store.history[i]));
    }
    answer["history"] = std::move(history);
    answer["favorites"] = store.favorites;
    answer["preferences"] = zuv::json::to_nlohmann(store.preferences);
}

} // namespace

std::shared_ptr<const Json>
OverviewCatalogPart::for_catalog(std::shared_ptr<const Catalog> catalog) {
    const std::lock_guard lock(mutex_);
    if (!part_ || catalog_ != catalog) {
        part_ = std::make_shared<const Json>(catalog_part_of(*catalog));
        catalog_ = std::move(catalog);
    }
    return part_;
}

std::expected<Json, std::string> overview(const OverviewSources& sources,
                                          OverviewCatalogPart& catalog_part,
                                          const PendingChangeRecovery& recovery) {
    auto warning = settle_workspace(sources, recovery);
    if (!warning) {
        return std::unexpected(std::move(warning.error()));
    }
    // A fresh read, independent of the slot, that sees what the recovery wrote.
    auto fresh = storage::load_store(sources.home, sources.dataDir, sources.catalog);
    if (!fresh) {
        return std::unexpected(std::move(fresh.error()));
    }
    const std::string state_dir = fresh->dataDir.string();
    if (!storage::is_valid_utf8(state_dir)) {
        return std::unexpected(std::string(invalid_path_text));
    }
    auto agents = agents_of(fresh->home);
    if (!agents) {
        return std::unexpected(std::move(agents.error()));
    }

    Json answer = *catalog_part.for_catalog(fresh->catalog);
    answer["agents"] = std::move(*agents);
    try {
        store_part(fresh->store, answer);
    } catch (const Json::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
    answer["stateDir"] = state_dir;
    answer["backups"] = count_backups(fresh->dataDir);
    if (*warning) {
        answer["recoveryWarning"] = std::move(**warning);
    }
    return answer;
}

} // namespace zuv::catalog

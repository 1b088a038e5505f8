/*
 * Answers the overview command in two stages. First the shared workspace slot is filled if empty
 * and the recovery runs on it; then the store is loaded afresh and the answer is put together from
 * that load, the agents found, the cached catalogue summary and the number of backups. A store
 * that cannot be read ends the command with an error, while a failed recovery only adds a warning
 * to the answer.
 */
#include "catalog/overview/overview_command.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "agents/agent_registry.hpp"
#include "agents/detection.hpp"
#include "catalog/overview/backup_count.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::catalog {
namespace {

constexpr std::size_t history_limit = 200;
constexpr char invalid_path_text[] = "path contains invalid UTF-8 characters";

// Fills an empty slot and runs the recovery there. A busy or poisoned slot skips it.
std::expected<std::optional<std::string>, std::string>
settle_workspace(const OverviewSources& sources, const PendingChangeRecovery& recovery) {
    // Trying instead of waiting keeps the overview from hanging behind whoever holds the slot. The
    // recovery is then not run, and the answer carries no warning.
    auto held = sources.workspace.try_lock();
    if (!held) {
        return std::nullopt;
    }
    std::optional<storage::Workspace>& slot = **held;
    // When the load fails the slot stays empty, so the next call tries again.
    if (!slot) {
        auto loaded = storage::load_store(sources.home, sources.dataDir, sources.catalog);
        if (!loaded) {
            return std::unexpected(std::move(loaded.error()));
        }
        slot = std::move(*loaded);
    }
    // Runs on every call that gets the lock, not just the one that fills the slot, so a warning
    // comes back for as long as its cause remains.
    if (auto recovered = recovery(*slot); !recovered) {
        // Returned as the value and not as unexpected: the caller puts this text into
        // recoveryWarning and still answers.
        return std::move(recovered.error());
    }
    return std::nullopt;
}

std::expected<std::vector<json::RawValue>, std::string>
agents_of(const std::filesystem::path& home) {
    std::vector<json::RawValue> agents;
    for (const agents::Agent& agent : agents::detect_agents(agents::agent_registry(home), home)) {
        auto written = agents::agent_json(agent);
        if (!written) {
            // One agent that cannot be written fails the whole list; no shortened list is
            // returned.
            return std::unexpected(std::move(written.error()));
        }
        agents.push_back(std::move(*written));
    }
    return agents;
}

void add_catalog_part(const Catalog& catalog, const CatalogSummary& summary, Overview& answer) {
    answer.total = summary.total;
    answer.skills = summary.skills;
    answer.mcp = summary.mcp;
    answer.installable = summary.installable;
    answer.generatedAt = catalog.generatedAt;
    answer.source = catalog.source;
    answer.featured = summary.featured;
    answer.authors = summary.authors;
    answer.tags = summary.tags;
    answer.categories = summary.categories;
}

void add_store_part(storage::Store store, Overview& answer) {
    answer.installed = std::move(store.installed);
    // Cuts from the back, so 250 entries leave the first 200. This gives the newest ones only as
    // long as the history is kept newest first.
    if (store.history.size() > history_limit) {
        store.history.resize(history_limit);
    }
    answer.history = std::move(store.history);
    answer.favorites = std::move(store.favorites);
    answer.preferences = std::move(store.preferences);
}

} // namespace

std::shared_ptr<const CatalogSummary>
OverviewCatalogPart::for_catalog(std::shared_ptr<const Catalog> catalog) {
    const std::lock_guard lock(mutex_);
    // Catalogues are compared by address, not by content. Holding catalog_ keeps the summarized
    // catalogue alive, so a later one cannot turn up at the same address and be given the old
    // summary.
    if (!part_ || catalog_ != catalog) {
        // Computed under the lock, so callers arriving together wait and share one result. The
        // handle is replaced only afterwards, because the summary reads through it and an
        // exception here must leave the old pair matching.
        part_ = std::make_shared<const CatalogSummary>(summarize_catalog(*catalog));
        catalog_ = std::move(catalog);
    }
    return part_;
}

std::expected<Overview, std::string> overview(const OverviewSources& sources,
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
    std::string state_dir = fresh->dataDir.string();
    // A folder name may hold bytes that are not UTF-8 on some platforms, and stateDir goes out as
    // JSON text.
    if (!text::is_well_formed_utf8(state_dir)) {
        return std::unexpected(std::string(invalid_path_text));
    }
    auto agents = agents_of(fresh->home);
    if (!agents) {
        return std::unexpected(std::move(agents.error()));
    }

    Overview answer;
    add_catalog_part(*fresh->catalog, *catalog_part.for_catalog(fresh->catalog), answer);
    answer.agents = std::move(*agents);
    // Only the store is moved out of the fresh workspace; its data folder is still read for the
    // backup count below.
    add_store_part(std::move(fresh->store), answer);
    answer.stateDir = std::move(state_dir);
    answer.backups = count_backups(fresh->dataDir);
    // Absent both when the recovery succeeded and when it was skipped.
    answer.recoveryWarning = std::move(*warning);
    return answer;
}

} // namespace zuv::catalog

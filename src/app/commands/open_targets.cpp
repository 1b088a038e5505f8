/*
 * Turns ids sent by the page into something to open. Fixed ids are compared first and the rest
 * fall through to a lookup, in the catalogue for links and in the agent registry for folders.
 * Links are returned unchecked here, while folders must exist.
 */
#include "app/commands/open_targets.hpp"

#include <system_error>

#include "agents/agent_registry.hpp"
#include "app/commands/catalog_source.hpp"

namespace zuv::app {
namespace {

std::expected<std::filesystem::path, std::string> folder_of(const storage::Folders& state,
                                                            std::string_view id) {
    if (id == "backups") {
        return state.dataDir / "backups";
    }
    if (id == "app") {
        return state.dataDir;
    }
    // Reached after the fixed ids, so an agent with the id "app" or "backups" would not be found
    // here.
    for (auto& agent : agents::agent_registry(state.home)) {
        if (agent.id == id) {
            return std::move(agent.root);
        }
    }
    return std::unexpected(agent_missing_text);
}

} // namespace

std::expected<std::string, std::string> source_link(const catalog::CatalogState& catalogs,
                                                    const std::string& site_url,
                                                    std::string_view id) {
    if (id == "website") {
        return site_url;
    }
    if (id == "website:abonelik") {
        return site_url + "/abonelik";
    }
    if (id == "website:kutuphane") {
        return site_url + "/kutuphane";
    }
    return catalog_item_source(catalogs, id);
}

std::expected<std::filesystem::path, std::string> existing_folder(const storage::Folders& state,
                                                                  std::string_view id) {
    auto folder = folder_of(state, id);
    if (!folder) {
        return folder;
    }
    std::error_code error;
    // With the error code a failed query gives false instead of throwing, so a folder that cannot
    // be examined is also reported as missing.
    if (!std::filesystem::is_directory(*folder, error)) {
        return std::unexpected(folder_missing_text);
    }
    return folder;
}

} // namespace zuv::app

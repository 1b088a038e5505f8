/*
 * Checks theme, layout and target together, then puts the new preferences in the store and saves
 * it, going back to the old ones if the save fails. save_preferences only supplies the locked
 * workspace; the rules are in save_preferences_body.
 */
#include "catalog/commands/preferences_command.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "agents/agent_registry.hpp"

namespace zuv::catalog {
namespace {

constexpr std::array<std::string_view, 3> themes = {"dark", "light", "system"};
constexpr std::array<std::string_view, 2> layouts = {"grid", "list"};

bool one_of(std::span<const std::string_view> accepted, std::string_view value) {
    return std::ranges::find(accepted, value) != accepted.end();
}

bool known_target(const storage::Workspace& workspace, std::string_view target) {
    // Accepted before the agent registry is asked for, so an empty target does not depend on any
    // agent.
    if (target.empty()) {
        return true;
    }
    const auto agents = agents::agent_registry(workspace.home);
    return std::ranges::any_of(agents,
                               [&](const agents::Agent& agent) { return agent.id == target; });
}

} // namespace

std::expected<storage::Preferences, std::string>
save_preferences_body(storage::Workspace& workspace, const storage::Preferences& preferences) {
    // Every check comes before the first write, so one bad value refuses the whole set and leaves
    // both store and file as they were.
    if (!one_of(themes, preferences.theme) || !one_of(layouts, preferences.layout) ||
        !known_target(workspace, preferences.target)) {
        return std::unexpected(std::string(invalid_preference_text));
    }
    // A copy of the preferences is enough for the rollback, as nothing else in the store changes
    // here.
    storage::Preferences before = workspace.store.preferences;
    workspace.store.preferences = preferences;
    if (auto saved = storage::save_store(workspace); !saved) {
        workspace.store.preferences = std::move(before);
        return std::unexpected(std::move(saved.error()));
    }
    return workspace.store.preferences;
}

std::expected<storage::Preferences, std::string>
save_preferences(storage::WorkspaceSlot& slot, const storage::Preferences& preferences) {
    return storage::with_workspace(slot, [&](storage::Workspace& workspace) {
        return save_preferences_body(workspace, preferences);
    });
}

} // namespace zuv::catalog

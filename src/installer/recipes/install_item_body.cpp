/*
 * Runs one install from start to finish: it settles an interrupted change, checks the
 * preconditions, prepares a new record and hands it to the install way that the recipe selects.
 * That way fills in the rest of the record and commits it. The order matters, because the
 * duplicate check reads the store that the recovery may have changed. The first failure ends the
 * run with its text, and the closing report is sent after the way has succeeded.
 */
#include "installer/recipes/install_item_body.hpp"

#include <algorithm>

#include "agents/agent_registry.hpp"
#include "agents/detection.hpp"
#include "installer/recipes/install_ways.hpp"
#include "installer/recipes/recipe_rules.hpp"
#include "installer/records/now_text.hpp"
#include "platform/uuid.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::installer {
namespace {

enum class Way { registry_skill, repo_skill, mcp_server, unsupported };

// A missing key and a value that is not a string both count as no match, so callers need no type
// checks of their own.
bool is_text(const nlohmann::json& object, const char* key, std::string_view value) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() && found->get<std::string>() == value;
}

Way way_of(const nlohmann::json& recipe) {
    if (!recipe.is_object()) {
        return Way::unsupported;
    }
    if (is_text(recipe, "kind", "skill")) {
        // Every skill whose provider is not exactly "clawhub", including one with no provider at
        // all, is treated as a repository skill; install_repo_skill then refuses it if its own
        // members are missing.
        return is_text(recipe, "provider", "clawhub") ? Way::registry_skill : Way::repo_skill;
    }
    if (is_text(recipe, "kind", "mcp")) {
        return Way::mcp_server;
    }
    return Way::unsupported;
}

std::optional<agents::Agent> detected_agent(const std::filesystem::path& home,
                                            std::string_view agent_id) {
    // Detection runs afresh for each install. An agent that is known but not detected gives the
    // same empty result as an unknown id.
    for (agents::Agent& agent : agents::detect_agents(agents::agent_registry(home), home)) {
        if (agent.id == agent_id && agent.detected) {
            return std::move(agent);
        }
    }
    return std::nullopt;
}

} // namespace

// A native path may hold bytes that are not UTF-8, while the record keeps the path as text. The
// install ways call this before they write anything for the agent.
std::expected<void, std::string> check_record_path(const std::filesystem::path& path) {
    if (!text::is_well_formed_utf8(path.native())) {
        return std::unexpected(std::string("path contains invalid UTF-8 characters"));
    }
    return {};
}

std::expected<storage::Installed, std::string>
install_item_body(storage::Workspace& workspace, const InstallServices& services,
                  const catalog::Item& item, std::string_view agent_id,
                  std::optional<bool> verified, const ProgressCallback& progress,
                  std::optional<std::string> replaces) {
    // Has to run before the store is read below; the recovery is optional, and its failure stops
    // the install.
    if (services.recover) {
        if (auto recovered = services.recover(workspace); !recovered) {
            return std::unexpected(recovered.error());
        }
    }
    if (!item.install) {
        return std::unexpected(std::string(no_recipe_text));
    }
    const std::optional<agents::Agent> agent = detected_agent(workspace.home, agent_id);
    if (!agent) {
        return std::unexpected(std::string(agent_not_found_text));
    }
    // An empty `replaces` is unequal to every id, so any record of this item in this agent blocks
    // the install. With an id given, that one record is passed over, but a second record of the
    // same pair still blocks.
    if (std::ranges::any_of(workspace.store.installed, [&](const storage::Installed& record) {
            return record.itemId == item.id && record.agentId == agent_id && record.id != replaces;
        })) {
        return std::unexpected(std::string(already_installed_text));
    }
    const ProgressReporter reporter(item.id, std::string(agent_id), progress);
    reporter.report_progress(InstallStage::prepare, "Hedef ve kaynak denetleniyor");

    auto id = platform::new_uuid_v4();
    if (!id) {
        return std::unexpected(id.error());
    }
    // The path stays empty here and is filled in on the way chosen below; the time is taken now,
    // before any download starts.
    storage::Installed record{.id = std::move(*id),
                              .itemId = item.id,
                              .agentId = std::string(agent_id),
                              .name = item.name,
                              .type = item.type,
                              .at = now_text(),
                              .path = {}};
    const InstallWay way{workspace, services, item, *item.install, *agent, reporter, replaces};
    std::expected<void, std::string> installed;
    switch (way_of(*item.install)) {
    case Way::registry_skill:
        installed = install_registry_skill(way, record);
        break;
    case Way::repo_skill:
        installed = install_repo_skill(way, record, verified);
        break;
    case Way::mcp_server:
        installed = install_mcp_server(way, record);
        break;
    case Way::unsupported:
        // Reached after the "prepare" report, so a recipe of an unknown kind ends with that report
        // as the last one.
        return std::unexpected(std::string(unsupported_recipe_text));
    }
    if (!installed) {
        return std::unexpected(installed.error());
    }
    reporter.report_progress(InstallStage::done, install_done_text);
    return record;
}

} // namespace zuv::installer

/*
 * Turns an id into a stored record, and a record into the agent it names. Both results are values
 * of the caller's own, so a later change to the store does not reach a record already handed out.
 */
#include "installer/lifecycle/record_lookup.hpp"

#include <algorithm>

#include "agents/agent_registry.hpp"

namespace zuv::installer {

std::expected<storage::Installed, std::string> find_install_record(const storage::Store& store,
                                                                   std::string_view id) {
    const auto same_id = [&](const storage::Installed& record) { return record.id == id; };
    const auto found = std::ranges::find_if(store.installed, same_id);
    if (found == store.installed.end()) {
        return std::unexpected(std::string(record_not_found_text));
    }
    // find_if stops at the first match, so a second one shows only by counting: one record of the
    // id gives 1 and passes, two give 2 and the error.
    if (std::ranges::count_if(store.installed, same_id) > 1) {
        return std::unexpected(std::string(record_twice_text));
    }
    return *found;
}

std::expected<agents::Agent, std::string> find_record_agent(const std::filesystem::path& home,
                                                            const storage::Installed& record) {
    for (agents::Agent& agent : agents::agent_registry(home)) {
        if (agent.id == record.agentId) {
            return std::move(agent);
        }
    }
    return std::unexpected(std::string(record_agent_not_found_text));
}

} // namespace zuv::installer

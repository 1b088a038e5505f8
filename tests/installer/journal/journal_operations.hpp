#pragma once
// The guarded agent changes as their callers make them, each with the files and state.json it
// starts from: the rows of the crash matrix and of the order log, staging among them. A later
// change (backups) joins by adding a row to agent_changes().

#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "installer/journal/journal_world.hpp"
#include "storage/workspace.hpp"

namespace zuv::installer::test {

struct AgentChange {
    const char* name;
    // Puts the agent's files and state.json where the change starts, in a fresh world.
    std::function<void(const JournalWorld&)> prepare;
    // The change, on a workspace loaded from that world.
    std::function<std::expected<void, std::string>(const JournalWorld&, storage::Workspace&)> run;
    // For a change made of two journaled changes in a row: the first alone, whose end is the
    // one further state a crash may leave.
    std::function<std::expected<void, std::string>(const JournalWorld&, storage::Workspace&)>
        first_of_two = {};
};

const std::vector<AgentChange>& agent_changes();

} // namespace zuv::installer::test
